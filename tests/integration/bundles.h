// The bundles the build makes and what their factories must report, for the
// tests that hold every bundle to the same rules.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace integration {

struct ExpectedClass {
  std::string name;
  std::string cidHex;  // pinned: a changed id loses the class in saved projects
  std::string subCategories;
};

struct BundleCase {
  std::string stem;  // NAME of NAME.vst3, also the test-name suffix
  std::string dir;
  std::string library;
  std::string vendor;
  std::string url;
  std::string version;
  std::vector<ExpectedClass> classes;
};

const std::vector<BundleCase>& bundleCases();

// gtest prints a failing case by its stem.
inline void PrintTo(const BundleCase& b, std::ostream* os) { *os << b.stem; }

// For INSTANTIATE_TEST_SUITE_P: the stem.
struct BundleName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.stem;
  }
};

}  // namespace integration
