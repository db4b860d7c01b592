// corvel-host bench BUNDLE: the cost of process() per frame for any effect,
// through the standard interfaces only, at several block sizes, on
// generated noise; the median of several timed runs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/class_selection.h"
#include "host/driver.h"
#include "host/module.h"
#include "support/format.h"
#include "tools/corvel-host/cli_options.h"
#include "tools/corvel-host/commands.h"

namespace host {

namespace {

// Times an effect at each requested block size and prints one row per size. bench loads the
// bundle, prepares a single Driver for the chosen class and passes it to measure for one size
// after another, stopping it in between because each size needs a new set-up. measure starts the
// driver, feeds it the noise from fillNoise and hands its result back in a Figure. The first error
// ends the command, and rows already printed stay.
constexpr const char* kUsage =
    "bench BUNDLE [--class NAME|INDEX] [--rate 48000] [--blocks 32,512,4096] [--seconds 1] [--runs "
    "5]";

// Deterministic white noise in [-0.5, 0.5).
void fillNoise(Driver& driver, int32_t frames) {
  // Each call starts from the same seed, so sizes and runs can be compared; the state carries on
  // from one channel to the next, so channels differ.
  uint32_t state = 0x9E3779B9u;
  for (int32_t b = 0; b < driver.busCount(vst3::kInput); ++b) {
    for (int32_t c = 0; c < driver.channelCount(vst3::kInput, b); ++c) {
      float* buf = driver.buffer(vst3::kInput, b, c);
      for (int32_t i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits convert to float exactly, so the quotient stays below 1 and the sample
        // below 0.5.
        buf[i] = float(state >> 8) / float(1u << 24) - 0.5f;
      }
    }
  }
}

struct Figure {
  int32_t block;
  double nsPerFrame;
  // How many times faster than playback: at 48000 Hz a frame lasts about 20833 ns, so 100 ns per
  // frame gives 208.3.
  double realtime;
};

support::Error measure(Driver& driver, const BenchOptions& opt, int32_t block, Figure& out) {
  Driver::Config config;
  config.sampleRate = opt.rate;
  config.maxBlock = block;
  config.processMode = vst3::kRealtime;
  if (auto err = driver.setupProcessing(config)) return err;
  if (auto err = driver.setActive(true)) return err;
  if (auto err = driver.setProcessing(true)) return err;
  driver.transport().setPlaying(true);
  fillNoise(driver, block);

  const int64_t frames = std::max<int64_t>(block, int64_t(std::llround(opt.seconds * opt.rate)));
  // Rounds up to whole blocks: 48000 frames at block 4096 make 12 blocks, or 49152 frames, and the
  // time below is divided by that larger count.
  const int64_t blocks = (frames + block - 1) / block;
  auto run = [&]() -> vst3::tresult {
    for (int64_t i = 0; i < blocks; ++i) {
      vst3::tresult r = driver.process(block);
      if (r != vst3::kResultOk) return r;
    }
    return vst3::kResultOk;
  };
  // One untimed pass settles caches and lazy set-up.
  if (vst3::tresult r = run(); r != vst3::kResultOk)
    return support::errorf("process failed (tresult %d)", r);
  std::vector<double> perFrame;
  for (int32_t i = 0; i < opt.runs; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    vst3::tresult r = run();
    auto t1 = std::chrono::steady_clock::now();
    if (r != vst3::kResultOk) return support::errorf("process failed (tresult %d)", r);
    double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
    perFrame.push_back(ns / double(blocks * block));
  }
  std::sort(perFrame.begin(), perFrame.end());
  size_t mid = perFrame.size() / 2;
  // Needs at least one run. Of 5 sorted times it takes the third; of 4, the mean of the second and
  // third.
  double median = perFrame.size() % 2 ? perFrame[mid] : (perFrame[mid - 1] + perFrame[mid]) / 2;
  out.block = block;
  out.nsPerFrame = median;
  out.realtime = median > 0 ? (1e9 / opt.rate) / median : INFINITY;
  return {};
}

support::Error bench(const BenchOptions& opt) {
  std::unique_ptr<Module> module;
  if (auto err = Module::Load(opt.bundle, &module)) return err;
  const ClassInfo* cls = nullptr;
  if (auto err = selectClass(*module, opt.classSelector, cls)) return err;

  Driver driver(module->factory());
  if (auto err = driver.prepare(cls->cid.data())) return err;

  std::printf("%s at %d Hz, %s s per run, median of %d runs\n", cls->name.c_str(), opt.rate,
              support::formatFloat(opt.seconds).c_str(), opt.runs);
  std::printf("%8s %12s %12s\n", "block", "ns/frame", "realtime");
  bool first = true;
  for (int32_t block : opt.blocks) {
    Figure f{};
    // The size before left the driver active and processing; both are undone, in reverse order,
    // before measure calls setupProcessing again.
    if (!first) {
      if (auto err = driver.setProcessing(false)) return err;
      if (auto err = driver.setActive(false)) return err;
    }
    first = false;
    if (auto err = measure(driver, opt, block, f)) return err;
    std::printf("%8d %12.3f %11.1fx\n", f.block, f.nsPerFrame, f.realtime);
    std::fflush(stdout);
  }
  return driver.stop();
}

int runBench(int argc, char** argv) { return runParsed(argc, argv, parseBenchOptions, bench); }

const CommandRegistration registration{{"bench", kUsage, runBench}};

}  // namespace

}  // namespace host
