/*
 * Runs corvel-host's render command on small generated sound files and checks the exit status, the
 * messages and the samples written. Each test takes its own scratch directory, writes a fixture
 * there, runs the host and looks at what it left behind, often through expectPieces(). The
 * expected numbers rest on the plug-in's defaults: no dry signal, and a wet signal at full level
 * 441 samples late, which is 10 ms at 44100 Hz. Cases of one table share a directory, so a later
 * case can overwrite the files of an earlier one.
 */
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/wav_files.h"

namespace tooltest {
namespace {

const std::string kBundle = CORVEL_BUNDLE;

// Stereo fixtures have a right channel of -0.5 times the left one, so a
// swapped or shared channel shows; -0.5 is exact through the delay's gains.
constexpr float kRight = -0.5f;

// Sets frame 0 and leaves the rest silent, so frames must be at least 1. With the default height
// the left channel gets 0.5 and the right one -0.25; a third channel, as the refusal test uses,
// gets the plain height.
Wav impulse(int subtype, int channels, long frames, float height = 0.5f) {
  Wav w{44100, channels, subtype, std::vector<float>(size_t(frames * channels), 0.0f)};
  for (int c = 0; c < channels; ++c) w.samples[size_t(c)] = c == 1 ? height * kRight : height;
  return w;
}

// Fills both channels with the value, then overwrites the odd entries, which are the right channel
// of the interleaved frames: 0.25 on the left goes with -0.125 on the right.
Wav constant(long frames, float value) {
  Wav w{44100, 2, SF_FORMAT_FLOAT, std::vector<float>(size_t(frames * 2), value)};
  for (long t = 0; t < frames; ++t) w.samples[size_t(t * 2 + 1)] = value * kRight;
  return w;
}

// Piecewise-constant expectation for the left channel (the right one is
// kRight times it; a mono output only has the left): `value` from `from` up
// to the next piece.
struct Piece {
  long from;
  float value;
};

// Compares each sample exactly, without a tolerance, so expected values should be ones that
// survive the output format unrounded, such as 0.5 or 0.125. The length is not checked here;
// callers that care about it assert frames() themselves.
void expectPieces(const Wav& w, const std::vector<Piece>& pieces, const std::string& what,
                  float right = kRight) {
  for (long t = 0; t < w.frames(); ++t) {
    float want = 0;
    // The last piece that has started wins, so pieces must be listed in ascending order of `from`.
    // With {0, 0}, {441, 0.5}, {442, 0}, sample 441 matches the first two and takes 0.5, while
    // sample 442 is back to 0.
    for (const Piece& p : pieces) {
      if (t >= p.from) want = p.value;
    }
    for (int c = 0; c < w.channels; ++c) {
      const float wantHere = c == 1 ? want * right : want;
      if (w.at(t, c) != wantHere) {
        // One failure is reported and the check stops, since a signal shifted by one sample would
        // otherwise fail thousands of times.
        ADD_FAILURE() << what << ": sample " << t << " channel " << c << " is " << w.at(t, c)
                      << ", want " << wantHere;
        return;
      }
    }
  }
}

// Options go after the two file names. The status is left to the caller, which should assert it
// before reading the output file.
RunResult render(const std::string& in, const std::string& out,
                 std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"render", kBundle, in, out};
  args.insert(args.end(), extra.begin(), extra.end());
  return runHost(args);
}

// The basic case: both channels of the impulse come out once, 441 samples late, at full height and
// with nothing before or after them.
TEST(Render, ImpulseWithTheDefaultsArrivesAtSample441) {
  std::string dir = scratchDir("impulse");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_PCM_16, 2, 1000));
  writeFile(dir + "/out.wav", "an older output");  // replaced on success
  RunResult r = render(dir + "/in.wav", dir + "/out.wav");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  Wav out = readWav(dir + "/out.wav");
  EXPECT_EQ(out.subtype, SF_FORMAT_PCM_16);
  EXPECT_EQ(out.rate, 44100);
  ASSERT_EQ(out.channels, 2);
  EXPECT_EQ(out.frames(), 1000 + 441);  // the input and the reported tail
  expectPieces(out, {{0, 0}, {441, 0.5f}, {442, 0}}, "defaults");
  // The exact listing also shows that the render leaves no temporary or extra file beside the
  // output.
  EXPECT_EQ(listDir(dir), (std::vector<std::string>{"in.wav", "out.wav"}));
}

// The output of the delay is fed back inverted at half level, so the left channel reads 0.5,
// -0.25, 0.125 and so on. Halving a float only changes its exponent, which is why the echoes can
// be compared exactly.
TEST(Render, FeedbackHalfMakesEchoesAlternateAndHalve) {
  std::string dir = scratchDir("feedback");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_FLOAT, 2, 100));
  RunResult r = render(dir + "/in.wav", dir + "/out.wav", {"--set", "Feedback=50"});
  ASSERT_EQ(r.status, 0) << r.err;
  Wav out = readWav(dir + "/out.wav");
  // The reported tail ends on an echo: 441 + 20 * 442 = 9281, the echo that is 2^-20 of the first
  // one.
  ASSERT_EQ(out.frames(), 100 + 9281);
  std::vector<Piece> echoes = {{0, 0}};
  float v = 0.5f;
  // The first echo comes after 441 samples but the later ones are 442 apart, as the way round the
  // feedback loop takes one sample more. Each echo needs two pieces, one to raise the level and
  // one to drop it again a sample later.
  for (long t = 441; t < out.frames(); t += 442, v *= -0.5f) {
    echoes.push_back({t, v});
    echoes.push_back({t + 1, 0});
  }
  // Guards against a loop that builds almost nothing: 21 echoes fit into the 9381 frames, which
  // makes 43 pieces with the leading silence.
  ASSERT_GE(echoes.size(), 40u);
  expectPieces(out, echoes, "feedback 50");
}

// A constant input makes a parameter change visible as a step, and the step must fall on the exact
// sample whatever the block size. At block 512, sample 1000 is offset 488 of the second block; at
// block 500 it is the first sample of the third.
TEST(Render, AutomationLandsOnItsSample) {
  std::string dir = scratchDir("automation");
  writeWav(dir + "/in.wav", constant(2000, 0.25f));
  // The dry path has no delay, so a change of Dry Mix shows on the very sample it is set for. With
  // wet sound in the mix the step would be blurred by input from 441 samples earlier.
  const std::vector<std::string> dryOnly = {"--set", "Wet Mix=0", "--set", "Dry Mix=100",
                                            "--no-tail"};
  struct Case {
    const char* what;
    std::vector<std::string> args;
    // Times given in seconds or milliseconds are turned into samples at the render rate: 0.02 s is
    // 882 and 10 ms is 441 at 44100 Hz, but 0.1 s is 800 at 8000 Hz.
    std::vector<Piece> expected;
  } cases[] = {
      {"samples, block 512", {"--at", "1000", "Dry Mix=0"}, {{0, 0.25f}, {1000, 0}}},
      {"samples, block 64",
       {"--block", "64", "--at", "1000", "Dry Mix=0"},
       {{0, 0.25f}, {1000, 0}}},
      {"on a block start",
       {"--block", "500", "--at", "1000", "Dry Mix=0"},
       {{0, 0.25f}, {1000, 0}}},
      {"block of one", {"--block", "1", "--at", "7", "Dry Mix=0"}, {{0, 0.25f}, {7, 0}}},
      {"seconds", {"--at", "0.02s", "Dry Mix=0"}, {{0, 0.25f}, {882, 0}}},
      {"milliseconds", {"--at", "10ms", "Dry Mix=0"}, {{0, 0.25f}, {441, 0}}},
      {"two points",
       {"--at", "300", "Dry Mix=0", "--at", "1500", "Dry Mix=100"},
       {{0, 0.25f}, {300, 0}, {1500, 0.25f}}},
      {"seconds at the chosen rate",
       {"--rate", "8000", "--at", "0.1s", "Dry Mix=0"},
       {{0, 0.25f}, {800, 0}}},
      {"normalized values everywhere",
       {"--normalized", "--set", "Wet Mix=0", "--set", "Dry Mix=1", "--at", "600", "Dry Mix=0.5"},
       {{0, 0.25f}, {600, 0.125f}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    // dryOnly is written in plain values, and its Dry Mix=100 would not fit the 0 to 1 range of
    // --normalized. That case therefore brings its own settings and only needs --no-tail added.
    if (args.front() != "--normalized")
      args.insert(args.begin(), dryOnly.begin(), dryOnly.end());
    else
      args.push_back("--no-tail");
    RunResult r = render(dir + "/in.wav", dir + "/out.wav", args);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    Wav out = readWav(dir + "/out.wav");
    // This holds for --rate 8000 too: the rate is changed without resampling, so 2000 frames stay
    // 2000 frames and keep their values.
    ASSERT_EQ(out.frames(), 2000) << c.what;
    bool slow = std::find(c.args.begin(), c.args.end(), "8000") != c.args.end();
    EXPECT_EQ(out.rate, slow ? 8000 : 44100) << c.what;
    expectPieces(out, c.expected, c.what);
  }
}

TEST(Render, ProgramChanges) {
  std::string dir = scratchDir("programs");
  writeWav(dir + "/in.wav", constant(2000, 0.25f));
  // Program 1 of a new instance is silent (wet and dry 0); program 0 holds
  // the defaults.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    // A switch to the silent program cuts the sound at once, at 700. A switch back at 1000 is
    // heard only at 1441, because the wet signal needs its 441 samples again and input from before
    // the switch does not come through.
    std::vector<Piece> expected;
  } cases[] = {
      {"--at by index", {"--at", "700", "Program=1"}, {{0, 0}, {441, 0.25f}, {700, 0}}},
      {"--at by name",
       {"--at", "700", "Program=Init"},
       {{0, 0}, {441, 0.25f}}},  // "Init" is program 0
      {"--program", {"--program", "1"}, {{0, 0}}},
      {"--program then a setting on top", {"--program", "1", "--set", "Dry Mix=100"}, {{0, 0.25f}}},
      {"back to the first",
       {"--program", "1", "--at", "1000", "Program=0"},
       {{0, 0}, {1441, 0.25f}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back("--no-tail");
    RunResult r = render(dir + "/in.wav", dir + "/out.wav", args);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    expectPieces(readWav(dir + "/out.wav"), c.expected, c.what);
  }
}

// With mono input both output channels carry the same signal, hence the factor of 1 for the right
// channel in place of kRight.
TEST(Render, MonoInputFeedsBothChannels) {
  std::string dir = scratchDir("mono");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_PCM_24, 1, 500));
  RunResult r = render(dir + "/in.wav", dir + "/out.wav");
  ASSERT_EQ(r.status, 0) << r.err;
  Wav out = readWav(dir + "/out.wav");
  ASSERT_EQ(out.channels, 2);
  EXPECT_EQ(out.subtype, SF_FORMAT_PCM_24);
  expectPieces(out, {{0, 0}, {441, 0.5f}, {442, 0}}, "mono", 1.0f);
}

// The input's sample format is the default and --format overrides it, in either direction between
// integer and float.
TEST(Render, OutputFormatFollowsTheInputUnlessChosen) {
  std::string dir = scratchDir("formats");
  struct Case {
    int in;
    const char* option;
    int out;
  } cases[] = {
      {SF_FORMAT_PCM_16, nullptr, SF_FORMAT_PCM_16}, {SF_FORMAT_PCM_24, nullptr, SF_FORMAT_PCM_24},
      {SF_FORMAT_FLOAT, nullptr, SF_FORMAT_FLOAT},   {SF_FORMAT_PCM_16, "float", SF_FORMAT_FLOAT},
      {SF_FORMAT_FLOAT, "pcm24", SF_FORMAT_PCM_24},  {SF_FORMAT_PCM_24, "pcm16", SF_FORMAT_PCM_16},
  };
  for (const Case& c : cases) {
    writeWav(dir + "/in.wav", impulse(c.in, 2, 100));
    std::vector<std::string> args;
    if (c.option) args = {"--format", c.option};
    RunResult r = render(dir + "/in.wav", dir + "/out.wav", args);
    ASSERT_EQ(r.status, 0) << r.err;
    Wav out = readWav(dir + "/out.wav");
    EXPECT_EQ(out.subtype, c.out) << c.in << " " << (c.option ? c.option : "-");
    // Both values are exact in 16-bit, 24-bit and float samples, so no case needs a tolerance. The
    // input has only 100 frames, so frame 441 exists only because the tail is rendered.
    EXPECT_EQ(out.at(441, 0), 0.5f);
    EXPECT_EQ(out.at(441, 1), -0.25f);
  }
}

// Every input libsndfile reads goes through; the lossless ones arrive bit
// for bit (as libsndfile decodes them), channels in their places.
TEST(Render, ReadsEveryFormatLibsndfileReads) {
  std::string dir = scratchDir("inputs");
  const struct {
    const char* name;
    int container;
    int subtype;
    bool lossless;
  } cases[] = {
      {"in.wav", SF_FORMAT_WAV, SF_FORMAT_PCM_U8, true},
      {"in.wav", SF_FORMAT_WAV, SF_FORMAT_PCM_16, true},
      {"in.wav", SF_FORMAT_WAV, SF_FORMAT_PCM_24, true},
      {"in.wav", SF_FORMAT_WAV, SF_FORMAT_PCM_32, true},
      {"in.wav", SF_FORMAT_WAV, SF_FORMAT_FLOAT, true},
      {"in.wav", SF_FORMAT_WAV, SF_FORMAT_DOUBLE, true},
      {"in.flac", SF_FORMAT_FLAC, SF_FORMAT_PCM_16, true},
      {"in.flac", SF_FORMAT_FLAC, SF_FORMAT_PCM_24, true},
      {"in.aiff", SF_FORMAT_AIFF, SF_FORMAT_PCM_16, true},
      {"in.ogg", SF_FORMAT_OGG, SF_FORMAT_VORBIS, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " subtype " + std::to_string(c.subtype));
    Wav in{44100, 2, c.subtype, std::vector<float>(2000 * 2, 0.0f), c.container};
    for (long t = 0; t < 2000; ++t) {
      // The sine stays within 0.4 of full scale, so no format clips it, and unlike an impulse it
      // has a different value on nearly each sample, which exposes shifts and swapped channels.
      const float v = 0.4f * float(std::sin(0.05 * double(t)));
      in.samples[size_t(t * 2)] = v;
      in.samples[size_t(t * 2 + 1)] = -0.5f * v;
    }
    writeWav(dir + "/" + c.name, in);
    // The reference is the decoded file and not the generated floats, since writing to 8 or 16
    // bits, or to Vorbis, has already changed those.
    const Wav decoded = readWav(dir + "/" + c.name);  // what libsndfile reads back
    RunResult r = render(dir + "/" + c.name, dir + "/out.wav", {"--no-tail"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Wav out = readWav(dir + "/out.wav");
    ASSERT_EQ(out.channels, 2);
    ASSERT_EQ(out.frames(), decoded.frames());
    // Follows the input where WAV can hold it; Vorbis becomes 24-bit PCM.
    EXPECT_EQ(out.subtype, c.subtype == SF_FORMAT_VORBIS ? SF_FORMAT_PCM_24 : c.subtype);
    // Starts where the delayed signal does: output frame 441 must equal decoded frame 0.
    for (long t = 441; t < out.frames(); ++t) {
      for (int ch = 0; ch < 2; ++ch) {
        const float want = decoded.at(t - 441, ch);
        const float got = out.at(t, ch);
        // For Vorbis the decoder's floats are rounded to 24 bits on output. One such step is about
        // 1.2e-7, so 1e-4 leaves ample room and still catches a wrong sample.
        if (c.lossless ? got != want : std::fabs(got - want) > 1e-4f) {
          ADD_FAILURE() << "sample " << t << " channel " << ch << " is " << got << ", want "
                        << want;
          // The break leaves only the channel loop; moving t to the end stops the frame loop as
          // well, so one mismatch is reported per format.
          t = out.frames();
          break;
        }
      }
    }
  }
}

// The extension picks the container, in upper or lower case, and --format picks the sample type
// inside it. Without the option the input's 16 bits are kept, except for Ogg, which gets Vorbis.
TEST(Render, WritesTheFormatTheExtensionNames) {
  std::string dir = scratchDir("outputs");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_PCM_16, 2, 1000));
  const struct {
    const char* name;
    const char* option;
    int container;
    int subtype;
  } cases[] = {
      {"out.flac", nullptr, SF_FORMAT_FLAC, SF_FORMAT_PCM_16},  // the input's width
      {"out.FLAC", "pcm24", SF_FORMAT_FLAC, SF_FORMAT_PCM_24},
      {"out.aiff", nullptr, SF_FORMAT_AIFF, SF_FORMAT_PCM_16},
      {"out.aif", "float", SF_FORMAT_AIFF, SF_FORMAT_FLOAT},
      {"out.wav", "pcm32", SF_FORMAT_WAV, SF_FORMAT_PCM_32},
      {"out.wav", "double", SF_FORMAT_WAV, SF_FORMAT_DOUBLE},
      {"out.wav", "pcm8", SF_FORMAT_WAV, SF_FORMAT_PCM_U8},
      {"out.w64", nullptr, SF_FORMAT_W64, SF_FORMAT_PCM_16},
      {"out.caf", "pcm24", SF_FORMAT_CAF, SF_FORMAT_PCM_24},
      {"out.ogg", nullptr, SF_FORMAT_OGG, SF_FORMAT_VORBIS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + (c.option ? c.option : "-"));
    std::vector<std::string> args = {"--no-tail"};
    if (c.option) args.insert(args.end(), {"--format", c.option});
    RunResult r = render(dir + "/in.wav", dir + "/" + c.name, args);
    ASSERT_EQ(r.status, 0) << r.err;
    const Wav out = readWav(dir + "/" + c.name);
    EXPECT_EQ(out.container, c.container);
    EXPECT_EQ(out.subtype, c.subtype);
    // Without the tail the length equals the input's, for the lossy format too, and the echo at
    // 441 still lies inside the 1000 frames.
    ASSERT_EQ(out.frames(), 1000);
    if (c.subtype == SF_FORMAT_VORBIS) {
      // Lossy, and a lone impulse is its worst case: only where it is.
      long loudest = 0;
      // The strict comparison keeps the first of several equally loud samples.
      for (long t = 0; t < out.frames(); ++t) {
        if (std::fabs(out.at(t, 0)) > std::fabs(out.at(loudest, 0))) loudest = t;
      }
      EXPECT_NEAR(double(loudest), 441.0, 3.0);
    } else if (c.subtype != SF_FORMAT_PCM_U8) {
      expectPieces(out, {{0, 0}, {441, 0.5f}, {442, 0}}, c.name);
    }
    // Several cases write out.wav, and removing it keeps a case from reading the file of the one
    // before.
    std::remove((dir + "/" + c.name).c_str());
  }
}

// The level is 20 * log10 of the largest sample: 0.5 gives -6.02 and 1.5 gives 3.52. The pcm16
// case reports 3.52 as well, so the peak is taken before the samples are limited to the file's
// range.
TEST(Render, ReportsThePeakLevel) {
  std::string dir = scratchDir("peak");
  writeWav(dir + "/half.wav", impulse(SF_FORMAT_FLOAT, 2, 100));
  writeWav(dir + "/loud.wav", impulse(SF_FORMAT_FLOAT, 2, 100, 1.5f));
  writeWav(dir + "/silence.wav", constant(100, 0.0f));
  const struct {
    const char* in;
    std::vector<std::string> args;
    const char* peak;
  } cases[] = {
      {"half.wav", {}, "peak -6.02 dBFS\n"},
      {"half.wav", {"--set", "Wet Mix=0"}, "peak -inf dBFS\n"},
      {"silence.wav", {}, "peak -inf dBFS\n"},
      {"loud.wav", {"--format", "float"}, "peak 3.52 dBFS\n"},
      {"loud.wav", {"--format", "pcm16"}, "peak 3.52 dBFS (clipped in the file)\n"},
  };
  for (const auto& c : cases) {
    RunResult r = render(dir + "/" + c.in, dir + "/out.wav", c.args);
    ASSERT_EQ(r.status, 0) << c.in << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.in;
    // Needed before the next line: if the output were shorter than the expected ending, the
    // unsigned subtraction would wrap and substr would throw.
    ASSERT_GE(r.out.size(), std::string(c.peak).size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - std::string(c.peak).size()), c.peak) << r.out;
    EXPECT_EQ(r.out.rfind(dir + "/out.wav: WAV, ", 0), 0u) << r.out;
  }
}

TEST(Render, ProgressBarWithElapsedTimeOnlyOnATerminal) {
  std::string dir = scratchDir("progress");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_PCM_16, 2, 44100));
  RunResult tty = runHostOnTerminal({"render", kBundle, dir + "/in.wav", dir + "/out.wav"});
  ASSERT_EQ(tty.status, 0) << tty.err;
  // "rendered " is padded to the width of "rendering", so the final line covers the running one
  // exactly after the carriage return. The text stops at "0:" because the rest of the time differs
  // from run to run.
  const std::string done = "rendered  [" + std::string(30, '#') + "] 100%  0:";
  EXPECT_NE(tty.err.find("\r" + done), std::string::npos) << tty.err;
  EXPECT_EQ(tty.err.find("corvel-host:"), std::string::npos) << tty.err;
  // Not a terminal: nothing at all (the other render tests check the same).
  RunResult pipe = render(dir + "/in.wav", dir + "/out.wav");
  ASSERT_EQ(pipe.status, 0) << pipe.err;
  EXPECT_EQ(pipe.err, "");
}

// Scaled to 16 bits, 1.5 is 49152, which would wrap to -16384 and read back as -0.5. Clipped, it
// reads back as just under 1.
TEST(Render, FloatOutOfRangeIsClippedInPcm) {
  std::string dir = scratchDir("clip");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_FLOAT, 2, 10, 1.5f));
  RunResult r = render(dir + "/in.wav", dir + "/out.wav", {"--format", "pcm16"});
  ASSERT_EQ(r.status, 0) << r.err;
  Wav out = readWav(dir + "/out.wav");
  EXPECT_GT(out.at(441, 0), 0.99f);  // not wrapped around to a negative value
}

// The extra frames follow from the plug-in's state. The cap is in seconds, so 0.1 gives 4410
// frames where feedback 50 would report 9281, and 0.2 gives 8820 where the echoes do not die away.
// In the last case the tail is 1000, so it is taken after the automation has changed the delay.
TEST(Render, TailLength) {
  std::string dir = scratchDir("tail");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_FLOAT, 2, 1000));
  struct Case {
    const char* what;
    std::vector<std::string> args;
    long frames;
  } cases[] = {
      {"reported", {}, 1000 + 441},
      {"off", {"--no-tail"}, 1000},
      {"no wet signal", {"--set", "Wet Mix=0"}, 1000},
      {"capped", {"--set", "Feedback=50", "--tail-cap", "0.1"}, 1000 + 4410},
      {"infinite, capped",
       {"--set", "Feedback=100", "--set", "Invert Feedback=On", "--tail-cap", "0.2"},
       1000 + 8820},
      {"after automation", {"--at", "10", "Delay Length=1000"}, 1000 + 1000},
  };
  for (const Case& c : cases) {
    RunResult r = render(dir + "/in.wav", dir + "/out.wav", c.args);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(readWav(dir + "/out.wav").frames(), c.frames) << c.what;
  }
}

// The second render passes no settings, so its echoes can match only if Feedback and Delay Length
// come from the state file.
TEST(Render, StateRoundTrip) {
  std::string dir = scratchDir("state");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_FLOAT, 2, 100));
  RunResult a = render(
      dir + "/in.wav", dir + "/a.wav",
      {"--set", "Feedback=50", "--set", "Delay Length=100", "--save-state", dir + "/s.state"});
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_FALSE(fileContents(dir + "/s.state").empty());
  RunResult b = render(dir + "/in.wav", dir + "/b.wav", {"--load-state", dir + "/s.state"});
  ASSERT_EQ(b.status, 0) << b.err;
  Wav wa = readWav(dir + "/a.wav"), wb = readWav(dir + "/b.wav");
  // Equal lengths show that the tail follows the loaded state too, not just the samples.
  EXPECT_EQ(wa.frames(), wb.frames());
  EXPECT_EQ(wa.samples, wb.samples);
  EXPECT_EQ(wb.at(100, 0), 0.5f);
  // The second echo is 101 samples after the first, the delay of 100 plus the one sample of the
  // feedback loop, inverted and halved.
  EXPECT_EQ(wb.at(201, 0), -0.25f);
}

// Covers files, plug-in, settings, times and options. Each case must be refused before the output
// is touched, whichever stage finds the mistake.
TEST(Render, BadInputExitsTwoWithOneLineAndKeepsTheOutput) {
  std::string dir = scratchDir("errors");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_PCM_16, 2, 100));
  writeWav(dir + "/three.wav", impulse(SF_FORMAT_PCM_16, 3, 100));
  writeFile(dir + "/text.wav", "this is not audio\n");
  writeFile(dir + "/garbage.state", "garbage");
  const std::string in = dir + "/in.wav", out = dir + "/out.wav";
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"missing input", {"render", kBundle, dir + "/none.wav", out}},
      {"not audio", {"render", kBundle, dir + "/text.wav", out}},
      {"three channels", {"render", kBundle, dir + "/three.wav", out}},
      {"no such bundle", {"render", dir + "/none.vst3", in, out}},
      {"no such class", {"render", kBundle, in, out, "--class", "Nope"}},
      {"class index", {"render", kBundle, in, out, "--class", "5"}},
      {"unknown parameter", {"render", kBundle, in, out, "--set", "Volume=3"}},
      {"plain value out of range", {"render", kBundle, in, out, "--set", "Feedback=101"}},
      {"normalized out of range",
       {"render", kBundle, in, out, "--normalized", "--set", "Feedback=1.5"}},
      {"not a value", {"render", kBundle, in, out, "--set", "Feedback=lots"}},
      {"setting without value", {"render", kBundle, in, out, "--set", "Feedback="}},
      {"unknown program", {"render", kBundle, in, out, "--program", "Nope"}},
      {"program out of range", {"render", kBundle, in, out, "--program", "3"}},
      {"bad automation time", {"render", kBundle, in, out, "--at", "soon", "Feedback=1"}},
      {"automation without setting", {"render", kBundle, in, out, "--at", "10"}},
      {"automation of an unknown parameter", {"render", kBundle, in, out, "--at", "10", "Nope=1"}},
      {"unknown option", {"render", kBundle, in, out, "--loud"}},
      {"bad block size", {"render", kBundle, in, out, "--block", "0"}},
      {"bad rate", {"render", kBundle, in, out, "--rate", "fast"}},
      {"bad format", {"render", kBundle, in, out, "--format", "mp3"}},
      {"output name without a format", {"render", kBundle, in, dir + "/out.xyz"}},
      {"output name without an extension", {"render", kBundle, in, dir + "/out"}},
      {"format the container cannot hold", {"render", kBundle, in, out, "--format", "vorbis"}},
      {"Opus at a rate it does not take", {"render", kBundle, in, dir + "/out.opus"}},
      {"bad tail cap", {"render", kBundle, in, out, "--tail-cap", "-1"}},
      {"missing state", {"render", kBundle, in, out, "--load-state", dir + "/none.state"}},
      {"state the plug-in refuses",
       {"render", kBundle, in, out, "--load-state", dir + "/garbage.state"}},
      {"missing arguments", {"render", kBundle, in}},
  };
  // The file at `out` is written anew for each case, also for those that name a different output.
  for (const Case& c : cases) expectRefusedKeepingOutput(c.args, out, c.what);
  // Shows that refused names such as out.xyz, out and out.opus were not created either.
  EXPECT_EQ(listDir(dir), (std::vector<std::string>{"garbage.state", "in.wav", "out.wav",
                                                    "text.wav", "three.wav"}));
}

// The target directory does not exist, so there is no older output to keep and the shared refusal
// helper does not fit. The listing shows that the directory is not created on the way.
TEST(Render, UnwritableOutputIsAnError) {
  std::string dir = scratchDir("unwritable");
  writeWav(dir + "/in.wav", impulse(SF_FORMAT_PCM_16, 2, 10));
  RunResult r = render(dir + "/in.wav", dir + "/missing/out.wav");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.rfind("corvel-host: ", 0), 0u) << r.err;
  EXPECT_EQ(listDir(dir), std::vector<std::string>{"in.wav"});
}

}  // namespace
}  // namespace tooltest
