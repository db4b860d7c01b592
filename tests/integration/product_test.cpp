// The delay's product registration, linked directly (not through the bundle).
#include "plugins/corvel-line/product.h"

#include <gtest/gtest.h>

#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/guard.h"

namespace {

using corvelline::effect;
using corvelline::Product;

std::vector<std::string> classNames() {
  std::vector<std::string> names;
  if (const auto* list = tarnic::factoryClasses()) {
    for (const auto& c : *list) names.push_back(c.name);
  }
  return names;
}

TEST(Product, RegistersVendorAndClassesInOrder) {
  ASSERT_FALSE(corvelline::corvelLineProduct().Register());
  EXPECT_EQ(classNames(), (std::vector<std::string>{"Corvel", "Corvel (Host Panel)"}));
  EXPECT_EQ(tarnic::globalFactoryInfo().Vendor, "Orvane Labs");
  EXPECT_EQ(tarnic::globalFactoryInfo().Email, "");

  const struct {
    bool hostPanel;
    const char* id;
    const char* name;
  } cases[] = {{false, "com.orvanelabs.corvel-line", "Corvel"},
               {true, "com.orvanelabs.corvel-line.host-panel", "Corvel (Host Panel)"}};
  for (const auto& c : cases) {
    tarnic::Info info = effect(c.hostPanel).GetInfo();
    EXPECT_EQ(info.ID, c.id);
    EXPECT_EQ(info.Name, c.name);
    EXPECT_EQ(info.Version, "1.0.0");
    EXPECT_EQ(info.Vendor, "Orvane Labs");
    EXPECT_EQ(info.Category, "Fx");
  }
}

TEST(Product, LeavesEarlierRegistrationAloneWhenItHasNothingOrFails) {
  ASSERT_FALSE(corvelline::corvelLineProduct().Register());
  const std::vector<std::string> earlier = classNames();

  Product empty{"Nothing", {"Someone Else", "https://else.test", "x@else.test"}, {}};
  EXPECT_FALSE(empty.Register());
  EXPECT_EQ(tarnic::globalFactoryInfo().Vendor, "Orvane Labs");

  Product twice{
      "Corvel Line", {}, {std::make_shared<effect>(false), std::make_shared<effect>(false)}};
  support::Error err = twice.Register();
  EXPECT_EQ(err.message(),
            "Corvel Line: register class 1: duplicate class ID for \"com.orvanelabs.corvel-line\"");
  EXPECT_EQ(classNames(), earlier);
  EXPECT_THROW(twice.MustRegister(), tarnic::Panic);

  // No vendor information at all keeps the current one.
  Product anonymous{"Anon", {}, {std::make_shared<effect>(true)}};
  EXPECT_FALSE(anonymous.Register());
  EXPECT_EQ(tarnic::globalFactoryInfo().Vendor, "Orvane Labs");
  EXPECT_EQ(classNames(), (std::vector<std::string>{"Corvel (Host Panel)"}));
}

}  // namespace
