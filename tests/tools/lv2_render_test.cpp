// corvel-host info and render through the built LV2 bundle: the render is
// the VST3 bundle's to the bit (without the tail, which LV2 does not
// report), automation lands on its sample, and states pass between the
// formats.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/wav_files.h"

namespace tooltest {
namespace {

const std::string kBundle = CORVEL_BUNDLE;
const std::string kLv2 = CORVEL_LV2;

Wav noise(long frames) { return stereoNoise(frames, 54321); }

TEST(Lv2Info, ListsPluginsPortsAndPresets) {
  RunResult r = runHost({"info", kLv2});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The first four ports carry audio, so parameter ports start at index 4 in the order of the CLAP
  // ids: Invert Feedback, id 2 there, is port 6, and Wet Mix, id 4, is port 8. The latency output
  // comes after them as port 9. A change in port order breaks these entries.
  for (const char* want : {
           "Plug-ins: 2\n",
           "  [0] Corvel\n      URI:      https://orvanelabs.com/lv2/com.orvanelabs.corvel-line\n",
           "      URI:      https://orvanelabs.com/lv2/com.orvanelabs.corvel-line.host-panel\n",
           "      Class:    Delay Plugin\n",
           "      Author:   Orvane Labs\n",
           "      Requires: http://lv2plug.in/ns/ext/urid#map\n",
           "    [0] input audio in_l: Input L\n",
           "    [3] output audio out_r: Output R\n",
           "    [4] input control delay_length: Delay Length (integer, unit frame)\n"
           "        Range:   0 .. 44100\n        Default: 441\n",
           "    [6] input control invert_feedback: Invert Feedback (toggled)\n",
           "    [8] input control wet_mix: Wet Mix (unit pc)\n        Range:   0 .. 100\n"
           "        Default: 100\n",
           "    [9] output control latency: Latency (integer, reports latency, unit frame)\n",
           "  Presets: 3\n",
           "    preset-1: Init\n",
       }) {
    EXPECT_NE(r.out.find(want), std::string::npos) << "missing: " << want << "\nin:\n" << r.out;
  }
  // Nothing was written under this name, so info must end with status 2 and the prefixed message.
  RunResult missing = runHost({"info", scratchDir("lv2-info") + "/none.lv2"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err.rfind("corvel-host: ", 0), 0u) << missing.err;
}

TEST(Lv2Render, BitIdenticalToTheVst3Render) {
  std::string dir = scratchDir("lv2-same");
  writeWav(dir + "/in.wav", noise(6000));
  std::vector<std::string> dense = {"--block", "32"};
  // The values wrap, so they jump instead of rising steadily: at t = 74 Feedback is 518 % 101 =
  // 13, and at frame 85 the delay is 1 + 962 % 900 = 63. The final delay change is at frame 6005,
  // past the end of the 6000 frame input, and the render must still accept it.
  for (int t = 0; t < 6000; t += 37) {
    dense.insert(dense.end(),
                 {"--at", std::to_string(t), "Feedback=" + std::to_string((t * 7) % 101)});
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
      {"100 % feedback", {"--set", "Feedback=100", "--block", "64"}},
      {"dense automation, block 32", dense},
  };
  for (const Case& c : cases) {
    // Works on a copy, because --no-tail is meant for the VST3 run alone. Without it the VST3 file
    // could run on past the input and differ from the LV2 one in length.
    std::vector<std::string> vst3 = c.args;
    vst3.push_back("--no-tail");
    RunResult v = renderFloat(kBundle, dir + "/in.wav", dir + "/v.wav", vst3);
    ASSERT_EQ(v.status, 0) << c.what << ": " << v.err;
    RunResult l = renderFloat(kLv2, dir + "/in.wav", dir + "/l.wav", c.args);
    ASSERT_EQ(l.status, 0) << c.what << ": " << l.err;
    // Both runs must also print the same messages, although their arguments differ by --no-tail.
    EXPECT_EQ(l.err, v.err) << c.what;
    expectSameSamples(readWav(dir + "/v.wav"), readWav(dir + "/l.wav"), c.what);
  }
  // By URI on LV2_PATH, with a preset: the first program is the defaults.
  RunResult byUri =
      runHost({"render", "https://orvanelabs.com/lv2/com.orvanelabs.corvel-line", dir + "/in.wav",
               dir + "/u.wav", "--format", "float", "--program", "0"},
              {"LV2_PATH=" + kLv2.substr(0, kLv2.rfind('/'))});
  // LV2_PATH lists directories that contain bundles, not the bundles themselves. Cutting kLv2 at
  // its last slash gives that directory: /a/b.lv2 becomes /a.
  ASSERT_EQ(byUri.status, 0) << byUri.err;
  // Rendered again with the defaults, since v.wav still holds the last case of the loop, the dense
  // automation.
  RunResult v = renderFloat(kBundle, dir + "/in.wav", dir + "/v.wav", {"--no-tail"});
  ASSERT_EQ(v.status, 0) << v.err;
  expectSameSamples(readWav(dir + "/v.wav"), readWav(dir + "/u.wav"), "by URI");
}

TEST(Lv2Render, StatesPassBetweenTheFormats) {
  std::string dir = scratchDir("lv2-state");
  writeWav(dir + "/in.wav", noise(3000));
  // --no-tail is part of the shared list so that the VST3 reference stops where the LV2 render
  // does. The LV2 runs below do not use this list and take their settings from the state file.
  const std::vector<std::string> set = {
      "--set", "Feedback=55", "--set",    "Delay Length=123", "--set", "Invert Feedback=On",
      "--set", "Dry Mix=30",  "--no-tail"};
  // The reference for the comparison below, made from command-line settings without a state file.
  ASSERT_EQ(renderFloat(kBundle, dir + "/in.wav", dir + "/set.wav", set).status, 0);
  std::vector<std::string> save = set;
  save.insert(save.end(), {"--save-state", dir + "/v.state"});
  // Run for the state file it saves; the audio goes to a file that is not read.
  ASSERT_EQ(renderFloat(kBundle, dir + "/in.wav", dir + "/ignored.wav", save).status, 0);
  ASSERT_EQ(
      renderFloat(kLv2, dir + "/in.wav", dir + "/l.wav", {"--load-state", dir + "/v.state"}).status, 0);
  expectSameSamples(readWav(dir + "/set.wav"), readWav(dir + "/l.wav"), "VST3 state in LV2");
  // Loads and saves in one run with no settings in between, so the state has to come out exactly
  // as it went in.
  ASSERT_EQ(renderFloat(kLv2, dir + "/in.wav", dir + "/ignored.wav",
                   {"--load-state", dir + "/v.state", "--save-state", dir + "/l.state"})
                .status,
            0);
  // Compares the raw files, so a reordered or rewritten entry would fail even if it meant the
  // same.
  EXPECT_EQ(fileContents(dir + "/l.state"), fileContents(dir + "/v.state"));
}

TEST(Lv2Render, BadInputExitsTwoWithOneLineAndKeepsTheOutput) {
  std::string dir = scratchDir("lv2-errors");
  writeWav(dir + "/in.wav", noise(100));
  writeFile(dir + "/garbage.state", "garbage");
  const std::string in = dir + "/in.wav", out = dir + "/out.wav";
  // Each command is valid but for one thing. Class 2 is one past the two listed plug-ins, and
  // preset 7 is beyond the three listed presets. The garbage state is a readable file, so it tests
  // a different step from the missing one.
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"no such bundle", {"render", dir + "/none.lv2", in, out}},
      {"no such plug-in URI", {"render", kLv2, in, out, "--class", "urn:nope"}},
      {"plug-in index", {"render", kLv2, in, out, "--class", "2"}},
      {"unknown parameter", {"render", kLv2, in, out, "--set", "Volume=3"}},
      {"plain value out of range", {"render", kLv2, in, out, "--set", "Feedback=101"}},
      {"not a value", {"render", kLv2, in, out, "--set", "Feedback=lots"}},
      {"--normalized", {"render", kLv2, in, out, "--normalized", "--set", "Feedback=0.5"}},
      {"no such preset", {"render", kLv2, in, out, "--program", "7"}},
      {"automation of an unknown parameter", {"render", kLv2, in, out, "--at", "10", "Nope=1"}},
      {"missing state", {"render", kLv2, in, out, "--load-state", dir + "/none.state"}},
      {"state the plug-in refuses",
       {"render", kLv2, in, out, "--load-state", dir + "/garbage.state"}},
  };
  // All cases share one output path, and the label names the failing case.
  for (const Case& c : cases) expectRefusedKeepingOutput(c.args, out, c.what);
  // The second plug-in must render with the same input and output paths, which shows that the
  // refusals above did not come from those.
  RunResult panel = runHost({"render", kLv2, in, out, "--class", "1"});
  EXPECT_EQ(panel.status, 0) << panel.err;
}

}  // namespace
}  // namespace tooltest
