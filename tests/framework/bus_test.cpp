/*
 * Checks how a bus layout is built, refused and then changed while in use. A builder collects
 * buses through chained calls, and the same problem comes back from it as a returned error, as an
 * error beside the configuration or as a thrown exception. The finished configuration is asked by
 * media type, direction and index, and answers with a copy of the bus record. That copy shares a
 * flag with the live bus, so switching the bus on or off later shows through copies taken earlier.
 */
#include <gtest/gtest.h>

#include "framework/bus/configuration.h"

namespace {

using bus::Direction;
using bus::MediaType;

// Each case is matched twice: by sentinel, which callers can branch on, and by full text, which
// must name the offending count and bus. Quotes inside a bus name come out escaped.
TEST(BusValidation, Messages) {
  struct Case {
    const char* name;
    bus::Builder builder;
    support::Error sentinel;
    std::string message;
  };
  Case cases[] = {
      {"only inputs", bus::NewBuilder().WithStereoInput("In"), bus::ErrNoMainOutputBus(),
       "configuration must have at least one main output bus (audio or event)"},
      {"aux output is not main",
       bus::NewBuilder().WithBus(MediaType::Audio, Direction::Output, "Aux", 2, bus::Type::Aux,
                                 true),
       bus::ErrNoMainOutputBus(),
       "configuration must have at least one main output bus (audio or event)"},
      {"33 channels", bus::NewBuilder().WithAudioOutput("Wide \"Out\"", 33),
       bus::ErrChannelCountTooHigh(),
       "channel count exceeds maximum: 33 exceeds 32 for bus \"Wide \\\"Out\\\"\""},
      {"zero channels on an input",
       bus::NewBuilder().WithStereoOutput("Out").WithAudioInput("Side", 0),
       bus::ErrInvalidChannelCount(), "invalid channel count 0 for bus \"Side\""},
      {"negative channels", bus::NewBuilder().WithAudioOutput("Out", -1),
       bus::ErrInvalidChannelCount(), "invalid channel count -1 for bus \"Out\""},
  };
  for (Case& c : cases) {
    // One builder goes through Validate, Build and MustBuild in turn, so none of them may use up
    // or alter the collected buses; otherwise the later calls would report something else.
    support::Error err = c.builder.Validate();
    EXPECT_TRUE(support::is(err, c.sentinel)) << c.name;
    EXPECT_EQ(err.message(), c.message) << c.name;
    auto [config, buildErr] = c.builder.Build();
    EXPECT_EQ(buildErr.message(), c.message) << c.name;
    EXPECT_THROW(c.builder.MustBuild(), bus::BuildFailure) << c.name;
  }
}

TEST(BusValidation, PassingConfigurations) {
  // A configuration with no audio at all passes, because an event output also counts as the main
  // output.
  EXPECT_FALSE(bus::NewBuilder().WithEventOutput("Notes").Validate());
  // The limit of 32 is inclusive; 33 is refused in the cases above.
  EXPECT_FALSE(bus::NewBuilder().WithAudioOutput("Max", 32).Validate());
  EXPECT_FALSE(bus::NewBuilder().WithEventInput("In").WithAudioOutput("Out", 1).Validate());
  // Channel counts are checked on audio buses only.
  EXPECT_FALSE(bus::NewBuilder()
                   .WithBus(MediaType::Event, Direction::Output, "Notes", 0, bus::Type::Main, true)
                   .WithBus(MediaType::Event, Direction::Input, "Many", 99, bus::Type::Aux, true)
                   .Validate());
}

TEST(BusValidation, BuilderErrorsComeFirstAndJoined) {
  // Media type 2 and direction 5 are outside the enums. The chained calls cannot return an error,
  // so the builder keeps both until Validate, which lists them in call order with a newline
  // between.
  support::Error err =
      bus::NewBuilder()
          .WithBus(static_cast<MediaType>(2), Direction::Output, "A", 2, bus::Type::Main, true)
          .WithBus(MediaType::Audio, static_cast<Direction>(5), "B", 2, bus::Type::Main, true)
          .Validate();
  EXPECT_EQ(err.message(),
            "builder errors: bus \"A\": invalid media type 2\nbus \"B\": invalid direction 5");
}

TEST(BusConfiguration, StereoDefault) {
  bus::Configuration c = bus::Stereo();
  EXPECT_EQ(c.GetBusCount(MediaType::Audio, Direction::Input), 1);
  EXPECT_EQ(c.GetBusCount(MediaType::Audio, Direction::Output), 1);
  EXPECT_EQ(c.GetBusCount(MediaType::Event, Direction::Output), 0);
  // An unknown media type counts as having no buses and is not an error.
  EXPECT_EQ(c.GetBusCount(static_cast<MediaType>(2), Direction::Input), 0);
  auto out = c.GetBusInfo(MediaType::Audio, Direction::Output, 0);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->Name, "Stereo Out");
  EXPECT_EQ(out->ChannelCount, 2);
  EXPECT_EQ(out->BusType, bus::Type::Main);
  EXPECT_TRUE(out->IsActive);
  EXPECT_EQ(c.GetBusInfo(MediaType::Audio, Direction::Input, 0)->Name, "Stereo In");

  // One past the end, a negative index and an unknown media type each give an empty result, so
  // callers must test it before reading a field.
  EXPECT_FALSE(c.GetBusInfo(MediaType::Audio, Direction::Output, 1));
  EXPECT_FALSE(c.GetBusInfo(MediaType::Audio, Direction::Output, -1));
  EXPECT_FALSE(c.GetBusInfo(static_cast<MediaType>(7), Direction::Output, 0));
  support::Error err = c.SetBusActive(MediaType::Audio, Direction::Output, 1, false);
  EXPECT_TRUE(support::is(err, bus::ErrBusNotFound()));
  // The message prints enum values as numbers: audio is 0 and output is 1.
  EXPECT_EQ(err.message(), "bus not found: mediaType=0, direction=1, index=1");
}

TEST(BusConfiguration, SnapshotsShareTheLiveFlag) {
  auto [c, err] = bus::NewBuilder()
                      .WithStereoInput("Main In")
                      .WithAudioInput("Side", 1)
                      .WithStereoOutput("Out")
                      .WithEventInput("Notes")
                      .Build();
  ASSERT_FALSE(err);
  // Indexes count within one media type and direction, in the order added: "Side" is audio input
  // 1, while "Notes", added last, is event input 0.
  auto before = c.GetBusInfo(MediaType::Audio, Direction::Input, 1);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->Name, "Side");
  EXPECT_TRUE(before->HasLiveFlag());

  ASSERT_FALSE(c.SetBusActive(MediaType::Audio, Direction::Input, 1, false));
  // The older copy sees the live state through the shared flag; its
  // snapshot field stays as taken.
  EXPECT_FALSE(before->Active());
  EXPECT_TRUE(before->IsActive);
  auto after = c.GetBusInfo(MediaType::Audio, Direction::Input, 1);
  EXPECT_FALSE(after->IsActive);
  EXPECT_FALSE(after->Active());
  // Three states can differ after a switch: IsActive is the state when the copy was taken,
  // Active() is the state now, and DefaultActive() stays as the bus was built.
  EXPECT_TRUE(after->DefaultActive());
  // Other buses are untouched.
  EXPECT_TRUE(c.GetBusInfo(MediaType::Audio, Direction::Input, 0)->Active());
  EXPECT_TRUE(c.GetBusInfo(MediaType::Event, Direction::Input, 0)->Active());

  ASSERT_FALSE(c.SetBusActive(MediaType::Audio, Direction::Input, 1, true));
  EXPECT_TRUE(before->Active());
}

TEST(BusConfiguration, RecordWithoutLiveFlag) {
  // A record filled in by hand has no shared flag, so Active() and DefaultActive() both fall back
  // to IsActive.
  bus::Info plain;
  plain.IsActive = true;
  EXPECT_FALSE(plain.HasLiveFlag());
  EXPECT_TRUE(plain.Active());
  EXPECT_TRUE(plain.DefaultActive());
}

TEST(BusConfiguration, TwoBuildsDoNotShareFlags) {
  bus::Builder b = bus::NewBuilder().WithStereoOutput("Out");
  // Each build must make its own flags. If they came from the builder, switching off a bus in one
  // configuration would switch it off in the other.
  bus::Configuration one = b.MustBuild();
  bus::Configuration two = b.MustBuild();
  ASSERT_FALSE(one.SetBusActive(MediaType::Audio, Direction::Output, 0, false));
  EXPECT_TRUE(two.GetBusInfo(MediaType::Audio, Direction::Output, 0)->Active());
}

}  // namespace
