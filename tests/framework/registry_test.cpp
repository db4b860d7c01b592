/*
 * Exercises a parameter registry through its ordinary lookups and its audio lookup, which have to
 * agree with each other. The tests keep most parameters alive in unique_ptrs and register raw
 * pointers; AddOwned instead hands the pointer over. An error converts to false on success, so
 * ASSERT_FALSE around a registration means it went through.
 */
#include "framework/param/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/param/builder.h"

namespace {

// Ids are not checked for repeats, which lets the duplicate test build two separate parameters
// with id 1.
std::vector<std::unique_ptr<param::Parameter>> makeParams(std::initializer_list<uint32_t> ids) {
  std::vector<std::unique_ptr<param::Parameter>> out;
  for (uint32_t id : ids) out.push_back(param::New(id, "p" + std::to_string(id)).Build());
  return out;
}

TEST(Registry, LookupsFollowRegistrationOrder) {
  auto ps = makeParams({40, 3, 17});
  param::Registry reg;
  ASSERT_FALSE(reg.Add(ps[0].get(), ps[1].get()));
  ASSERT_FALSE(reg.Add({ps[2].get()}));
  // Set after registration, so GetNormalized(3) has to return the current value and not one taken
  // during Add.
  ps[1]->SetNormalized(0.25);

  EXPECT_EQ(reg.Count(), 3);
  const uint32_t order[] = {40, 3, 17};
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(reg.GetByIndex(i)->ID, order[i]);
  EXPECT_EQ(reg.GetByIndex(-1), nullptr);
  EXPECT_EQ(reg.GetByIndex(3), nullptr);
  std::vector<param::Parameter*> all = reg.All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1], ps[1].get());

  EXPECT_EQ(reg.Get(17), ps[2].get());
  EXPECT_EQ(reg.Get(5), nullptr);
  EXPECT_EQ(reg.GetOK(3), std::make_pair(ps[1].get(), true));
  EXPECT_EQ(reg.GetOK(4), std::make_pair(static_cast<param::Parameter*>(nullptr), false));
  EXPECT_EQ(reg.GetNormalized(3), std::make_pair(0.25, true));
  EXPECT_EQ(reg.GetNormalized(4), std::make_pair(0.0, false));

  for (uint32_t id : {40u, 3u, 17u}) EXPECT_EQ(reg.AudioLookup(id), reg.Get(id)) << id;
  // The misses lie below the smallest id, between 3 and 17, just above 40 and at the top of the
  // 32-bit range.
  for (uint32_t id : {0u, 4u, 41u, 0xFFFFFFFFu}) EXPECT_EQ(reg.AudioLookup(id), nullptr) << id;
}

TEST(Registry, DuplicateIdStopsTheCall) {
  auto ps = makeParams({1, 2, 1, 3});
  param::Registry reg;
  ASSERT_FALSE(reg.Add(ps[0].get()));
  // The ids in this call are 2, 1 and 3: 2 is added, 1 collides with ps[0], and 3 is not reached.
  support::Error err = reg.Add(ps[1].get(), ps[2].get(), ps[3].get());
  ASSERT_TRUE(err);
  EXPECT_TRUE(support::is(err, param::ErrDuplicateID()));
  EXPECT_EQ(err.message(), "parameter ID already registered: 1");
  // The earlier parameter of the call stays, the later one is not added.
  EXPECT_EQ(reg.Count(), 2);
  EXPECT_EQ(reg.Get(1), ps[0].get());
  EXPECT_EQ(reg.AudioLookup(2), ps[1].get());
  EXPECT_EQ(reg.AudioLookup(3), nullptr);

  err = reg.Add(ps[2].get());
  EXPECT_EQ(err.message(), "parameter ID already registered: 1");
  EXPECT_EQ(reg.Count(), 2);
}

TEST(Registry, OwnedParametersAndEmptyRegistry) {
  param::Registry reg;
  EXPECT_EQ(reg.Count(), 0);
  EXPECT_EQ(reg.AudioLookup(0), nullptr);
  EXPECT_TRUE(reg.All().empty());
  ASSERT_FALSE(reg.AddOwned(param::New(5, "Program").Build()));
  EXPECT_TRUE(support::is(reg.AddOwned(param::New(5, "again").Build()), param::ErrDuplicateID()));
  EXPECT_EQ(reg.Count(), 1);
  EXPECT_EQ(reg.Get(5)->Name, "Program");
  // A null pointer is no error, but it adds no entry either.
  EXPECT_FALSE(reg.Add(static_cast<param::Parameter*>(nullptr)));
  EXPECT_EQ(reg.Count(), 1);
}

TEST(Registry, AudioLookupSeesManyRegistrations) {
  std::vector<std::unique_ptr<param::Parameter>> ps;
  param::Registry reg;
  for (uint32_t i = 0; i < 300; ++i) {
    // 7919 and 1000 share no factor, so the 300 ids are distinct; they arrive unsorted, as 0, 919,
    // 838 and so on.
    ps.push_back(param::New(i * 7919 % 1000, "p").Build());
    ASSERT_FALSE(reg.Add(ps.back().get()));
    // Earlier addresses stay valid through every republication.
    EXPECT_EQ(reg.AudioLookup(ps.front()->ID), ps.front().get());
  }
  for (const auto& p : ps) EXPECT_EQ(reg.AudioLookup(p->ID), p.get());
}

}  // namespace
