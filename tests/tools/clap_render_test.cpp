// corvel-host info and render through the built .clap file: the render is
// the VST3 bundle's to the bit, and states pass between the two formats.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/wav_files.h"

namespace tooltest {
namespace {

const std::string kBundle = CORVEL_BUNDLE;
const std::string kClap = CORVEL_CLAP;

Wav noise(long frames) { return stereoNoise(frames, 12345); }

TEST(ClapInfo, ListsDescriptorsPortsAndParameters) {
  RunResult r = runHost({"info", kClap});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Entries are searched for one by one, so their order in the output is not checked. Within an
  // entry the line breaks count: a range has to follow directly under its own parameter, and a
  // default under its range.
  for (const char* want : {
           "Plug-ins: 2\n",
           "  [0] Corvel\n      ID:       com.orvanelabs.corvel-line\n",
           "      ID:       com.orvanelabs.corvel-line.host-panel\n",
           "      Vendor:   Orvane Labs\n",
           "      Features: audio-effect, delay, stereo\n",
           "    [0] id 0: Input, 2 channels, main, in place\n",
           "    [0] id 0: Output, 2 channels, main, in place\n",
           "    [0] id 0: Delay Length\n        Range:   0 .. 44100 (stepped)\n"
           "        Default: 441 (441 Samples)\n",
           "    [1] id 1: Feedback\n        Range:   0 .. 100\n        Default: 0 (0.00 %)\n",
           "    [2] id 2: Invert Feedback\n        Range:   0 .. 1 (stepped)\n"
           "        Default: 0 (Off)\n",
           "    [4] id 4: Wet Mix\n        Range:   0 .. 100\n        Default: 100 (100.00 %)\n",
       }) {
    EXPECT_NE(r.out.find(want), std::string::npos) << "missing: " << want << "\nin:\n" << r.out;
  }
  // The path points into a scratch directory where no such file was written, so info must fail
  // with status 2 and its usual prefix.
  RunResult missing = runHost({"info", scratchDir("clap-info") + "/none.clap"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err.rfind("corvel-host: ", 0), 0u) << missing.err;
}

TEST(ClapRender, BitIdenticalToTheVst3Render) {
  std::string dir = scratchDir("clap-same");
  writeWav(dir + "/in.wav", noise(6000));
  std::vector<std::string> dense = {"--block", "32"};
  // Sets Feedback every 37 frames and Delay Length 11 frames after each. At t = 37 Feedback
  // becomes 259 % 101 = 57, and at frame 48 the delay becomes 1 + 481 % 900 = 482. The remainders
  // keep the values within 0 to 100 and 1 to 900, inside both ranges. As 37 is 5 more than the
  // block of 32, the changes fall at shifting places within the blocks. The last delay change, at
  // 5994 + 11 = 6005, lies past the 6000 input frames.
  for (int t = 0; t < 6000; t += 37) {
    dense.insert(dense.end(), {"--at", std::to_string(t),
                               "Feedback=" + std::to_string((t * 7) % 101)});
    dense.insert(dense.end(), {"--at", std::to_string(t + 11),
                               "Delay Length=" + std::to_string(1 + (t * 13) % 900)});
  }
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"defaults", {}},
      {"feedback and settings",
       {"--set", "Feedback=70", "--set", "Delay Length=300", "--at", "1000", "Wet Mix=40", "--at",
        "2000", "Invert Feedback=On", "--at", "0.1s", "Dry Mix=25.5", "--block", "100"}},
      {"infinite tail at 100 %", {"--set", "Feedback=100", "--tail-cap", "0.2", "--block", "64"}},
      {"dense automation, block 32", dense},
  };
  // Both formats get the same input and arguments. The two output files are overwritten on each
  // pass, so they have to be compared before the next case starts.
  for (const Case& c : cases) {
    RunResult v = renderFloat(kBundle, dir + "/in.wav", dir + "/v.wav", c.args);
    ASSERT_EQ(v.status, 0) << c.what << ": " << v.err;
    RunResult k = renderFloat(kClap, dir + "/in.wav", dir + "/c.wav", c.args);
    ASSERT_EQ(k.status, 0) << c.what << ": " << k.err;
    // The messages must agree as well, so a note that one format alone prints fails the test even
    // when the samples match.
    EXPECT_EQ(k.err, v.err) << c.what;
    expectSameSamples(readWav(dir + "/v.wav"), readWav(dir + "/c.wav"), c.what);
  }
}

TEST(ClapRender, StatesPassBetweenTheFormats) {
  std::string dir = scratchDir("clap-state");
  writeWav(dir + "/in.wav", noise(3000));
  const std::vector<std::string> set = {"--set", "Feedback=55", "--set", "Delay Length=123",
                                        "--set", "Invert Feedback=On", "--set", "Dry Mix=30"};
  // This render is the reference for both directions: the settings come from the command line and
  // no state is involved. Feedback, Delay Length and Invert Feedback all differ from their
  // defaults, so a state that lost one of them should be heard in the samples.
  ASSERT_EQ(renderFloat(kBundle, dir + "/in.wav", dir + "/set.wav",
                   {set.begin(), set.end()}).status, 0);
  // Repeats the reference settings and adds the save; the audio of this run is not compared.
  std::vector<std::string> save = set;
  save.insert(save.end(), {"--save-state", dir + "/v.state"});
  ASSERT_EQ(renderFloat(kBundle, dir + "/in.wav", dir + "/ignored.wav", save).status, 0);
  ASSERT_EQ(renderFloat(kClap, dir + "/in.wav", dir + "/c.wav", {"--load-state", dir + "/v.state"})
                .status,
            0);
  // The CLAP run was given no settings of its own, so a match means that they came out of the
  // state file.
  expectSameSamples(readWav(dir + "/set.wav"), readWav(dir + "/c.wav"), "VST3 state in CLAP");

  // And back: the state the CLAP render saves is the VST3 one, byte for byte.
  ASSERT_EQ(renderFloat(kClap, dir + "/in.wav", dir + "/ignored.wav",
                   {"--load-state", dir + "/v.state", "--save-state", dir + "/c.state"})
                .status,
            0);
  // Stricter than comparing sound: a difference in the stored bytes fails here even if both states
  // would render alike.
  EXPECT_EQ(fileContents(dir + "/c.state"), fileContents(dir + "/v.state"));
  ASSERT_EQ(renderFloat(kBundle, dir + "/in.wav", dir + "/v2.wav", {"--load-state", dir + "/c.state"})
                .status,
            0);
  expectSameSamples(readWav(dir + "/set.wav"), readWav(dir + "/v2.wav"), "CLAP state in VST3");
}

TEST(ClapRender, BadInputExitsTwoWithOneLineAndKeepsTheOutput) {
  std::string dir = scratchDir("clap-errors");
  writeWav(dir + "/in.wav", noise(100));
  // The file exists and can be read, so this case gets past opening the state, unlike the missing
  // one.
  writeFile(dir + "/garbage.state", "garbage");
  const std::string in = dir + "/in.wav", out = dir + "/out.wav";
  // Each case puts one fault into a command that would otherwise work. Some sit just past a limit:
  // with two plug-ins the indexes are 0 and 1, so class 2 is the first bad one, and Feedback=101
  // is one above its range.
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"no such file", {"render", dir + "/none.clap", in, out}},
      {"no such plug-in id", {"render", kClap, in, out, "--class", "com.example.nope"}},
      {"plug-in index", {"render", kClap, in, out, "--class", "2"}},
      {"unknown parameter", {"render", kClap, in, out, "--set", "Volume=3"}},
      {"plain value out of range", {"render", kClap, in, out, "--set", "Feedback=101"}},
      {"not a value", {"render", kClap, in, out, "--set", "Feedback=lots"}},
      {"--normalized", {"render", kClap, in, out, "--normalized", "--set", "Feedback=0.5"}},
      {"--program", {"render", kClap, in, out, "--program", "1"}},
      {"automation of an unknown parameter", {"render", kClap, in, out, "--at", "10", "Nope=1"}},
      {"missing state", {"render", kClap, in, out, "--load-state", dir + "/none.state"}},
      {"state the plug-in refuses",
       {"render", kClap, in, out, "--load-state", dir + "/garbage.state"}},
  };
  for (const Case& c : cases) expectRefusedKeepingOutput(c.args, out, c.what);
  // The host-panel class by its index renders too.
  RunResult panel = runHost({"render", kClap, in, out, "--class", "1"});
  // Index 1 has to work where index 2 was refused above, which pins the limit from both sides.
  EXPECT_EQ(panel.status, 0) << panel.err;
}

}  // namespace
}  // namespace tooltest
