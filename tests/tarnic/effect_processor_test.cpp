// The processor base effects derive from: its answers, and parameter
// definitions that cannot stand stopping the processor's construction.
#include "tarnic/api/effect_processor.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/bus/configuration.h"
#include "framework/param/builder.h"
#include "framework/param/parameter.h"
#include "tarnic/instances/guard.h"

namespace {

class Probe final : public tarnic::EffectProcessor {
 public:
  explicit Probe(const std::function<void(Probe&)>& define = nullptr) {
    if (define) define(*this);
  }
  void ProcessAudio(process::Context&) override {}
  using tarnic::EffectProcessor::AddParameter;
};

TEST(EffectProcessor, AnswersWhatAnEffectLeavesOut) {
  Probe p([](Probe& self) { self.AddParameter(param::New(3, "Level").Range(0, 10).Default(5)); });
  EXPECT_EQ(p.GetLatencySamples(), 0);
  EXPECT_EQ(p.GetTailSamples(), 0);
  EXPECT_FALSE(p.SetActive(true));
  EXPECT_EQ(p.SampleRate(), 0);
  EXPECT_FALSE(p.Initialize(48000, 512));
  EXPECT_EQ(p.SampleRate(), 48000);
  ASSERT_NE(p.GetBuses(), nullptr);
  EXPECT_EQ(p.GetBuses()->GetBusCount(bus::MediaType::Audio, bus::Direction::Input), 1);
  EXPECT_EQ(p.GetBuses()->GetBusCount(bus::MediaType::Audio, bus::Direction::Output), 1);
  ASSERT_EQ(p.GetParameters()->Count(), 1);
  EXPECT_EQ(p.GetParameters()->Get(3)->GetPlain(), 5);
}

TEST(EffectProcessor, BadDefinitionsStopTheConstruction) {
  const struct {
    const char* what;
    std::function<void(Probe&)> define;
    const support::Error& sentinel;
  } cases[] = {
      {"duplicate id",
       [](Probe& p) {
         p.AddParameter(param::New(1, "A"));
         p.AddParameter(param::New(1, "B"));
       },
       param::ErrDuplicateID()},
      {"empty range", [](Probe& p) { p.AddParameter(param::New(2, "C").Range(5, 5)); },
       param::ErrInvalidRange()},
  };
  for (const auto& c : cases) {
    try {
      Probe p(c.define);
      ADD_FAILURE() << c.what << ": constructed";
    } catch (const tarnic::Panic& e) {
      EXPECT_TRUE(support::is(e.error(), c.sentinel)) << c.what << ": " << e.what();
    }
  }
}

}  // namespace
