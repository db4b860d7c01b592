// corvel-host render BUNDLE IN OUT [options]: runs an audio file through a
// plug-in offline, with parameter settings, sample-accurate automation,
// program changes, state files and the plug-in's tail, and writes the
// format OUT's extension names.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/class_selection.h"
#include "host/driver.h"
#include "host/file_stream.h"
#include "host/module.h"
#include "host/parameters.h"
#include "host/replacing_file.h"
#include "support/format.h"
#include "tools/corvel-host/audio_file.h"
#include "tools/corvel-host/clap_commands.h"
#include "tools/corvel-host/lv2_commands.h"
#include "tools/corvel-host/cli_options.h"
#include "tools/corvel-host/commands.h"
#include "tools/corvel-host/progress.h"
#include "tools/corvel-host/render_steps.h"

namespace host {

namespace {

constexpr const char* kUsage =
    "render BUNDLE IN OUT [--class NAME|INDEX] [--rate HZ] [--block N] "
    "[--set NAME=VALUE]... [--normalized] [--at TIME NAME=VALUE]... [--program N|NAME] "
    "[--load-state FILE] [--save-state FILE] [--tail-cap SECONDS] [--no-tail] "
    "[--format pcm8|pcm16|pcm24|pcm32|float|double|vorbis|opus]\n"
    "      IN: any file libsndfile reads; OUT: .wav .flac .ogg .opus .mp3 .aiff .caf .w64 ...";

// A setting after its name and text have been resolved: sample counts from the start of the input,
// and value is the normalized one that setParamNormalized takes.
struct Change {
  int64_t sample;
  vst3::ParamID id;
  double value;
  std::string text;
};

// Serves both --set and --at, so the two accept the same names and values. id and value are
// meaningful only when no error is returned.
support::Error resolveSetting(const ParameterList& params, const Assignment& a, bool normalized,
                              vst3::ParamID& id, double& value) {
  const ParameterEntry* p = params.find(a.target);
  if (p == nullptr) {
    return support::errorf("unknown parameter %q (parameters: %s)", a.target, params.titles());
  }
  if (auto err = params.resolve(*p, a.value, normalized, value)) return err;
  id = p->id;
  return {};
}

support::Error saveState(Driver& driver, const std::string& path) {
  // commit comes last, after the stream has been closed without error; a failure in any earlier
  // step returns without it, so an incomplete state is never committed.
  ReplacingFile target;
  if (auto err = target.open(path)) return err;
  ObjectRef<FileStream> stream;
  if (auto err = FileStream::overDescriptor(target.fd(), stream)) return err;
  if (auto err = driver.saveState(stream->stream())) {
    return support::errorf("cannot save the state to %s: %w", path, err);
  }
  if (auto err = stream->close()) return err;
  return target.commit();
}

support::Error render(const RenderOptions& opt) {
  // Other plug-in formats are handed over before anything is read or loaded; the rest of this
  // function is the VST3 path.
  if (isClapPath(opt.bundle)) return clapRender(opt);
  if (isLv2Target(opt.bundle)) return lv2Render(opt);
  Audio in;
  if (auto err = readAudio(opt.input, in)) return err;
  const int32_t rate = opt.rate > 0 ? opt.rate : in.rate;

  // Declared before the driver, and so destroyed after it: the driver works with the factory that
  // this module provides.
  std::unique_ptr<Module> module;
  if (auto err = Module::Load(opt.bundle, &module)) return err;
  const ClassInfo* cls = nullptr;
  if (auto err = selectClass(*module, opt.classSelector, cls)) return err;

  Driver driver(module->factory());
  if (auto err = driver.prepare(cls->cid.data())) return err;

  Driver::Config config;
  config.sampleRate = rate;
  config.maxBlock = opt.block;
  config.processMode = vst3::kOffline;
  // Leaves room for all --at changes to fall on one parameter within one block: 100 of them give
  // 102, while 10 stay at the floor of 64.
  config.maxPointsPerQueue = std::max<int32_t>(64, int32_t(opt.automation.size()) + 2);
  if (auto err = driver.setupProcessing(config)) return err;

  const int32_t inChannels = driver.channelCount(vst3::kInput, 0);
  const int32_t outChannels = driver.channelCount(vst3::kOutput, 0);
  if (driver.busCount(vst3::kInput) == 0 || inChannels == 0) {
    return support::errorf("the plug-in has no audio input");
  }
  if (outChannels == 0) return support::errorf("the plug-in has no audio output");
  if (auto err = checkInputChannels(in, opt.input, inChannels)) return err;
  // Before any processing: a name without a known format fails at once.
  int fileFormat = 0;
  if (auto err = outputFormat(opt.output, opt.format, in.subtype, outChannels, rate, fileFormat)) {
    return err;
  }

  // The state is loaded before the settings are resolved and sent, so --program and --set act on
  // top of it.
  if (!opt.loadState.empty()) {
    ObjectRef<FileStream> stream;
    if (auto err = FileStream::openRead(opt.loadState, stream)) return err;
    if (auto err = driver.loadState(stream->stream())) {
      return support::errorf("cannot load the state from %s: %w", opt.loadState, err);
    }
  }

  ParameterList params;
  if (auto err = params.read(driver.controller())) return err;
  vst3::IEditController* controller = driver.controller();
  // A controller is demanded only when there is something to set; without such options a plug-in
  // that has none can still be rendered.
  bool needsController = !opt.program.empty() || !opt.sets.empty() || !opt.automation.empty();
  if (needsController && controller == nullptr) {
    return support::errorf("the plug-in has no edit controller to set parameters through");
  }

  // Settings at the start: the program first, so that --set values apply on
  // top of it; the processor receives them as changes at offset 0 and the
  // controller is told the same values.
  std::vector<Change> initial;
  if (!opt.program.empty()) {
    const ParameterEntry* p = params.programChange();
    if (p == nullptr) return support::errorf("the plug-in has no program-change parameter");
    double v = 0;
    // The program is resolved with normalized false even under --normalized, so that option
    // affects only --set and --at.
    if (auto err = params.resolve(*p, opt.program, false, v)) return err;
    initial.push_back({0, p->id, v, "--program " + opt.program});
  }
  for (const Assignment& a : opt.sets) {
    vst3::ParamID id = 0;
    double v = 0;
    if (auto err = resolveSetting(params, a, opt.normalized, id, v)) return err;
    initial.push_back({0, id, v, a.target + "=" + a.value});
  }
  std::vector<Change> timed;
  for (const Automation& a : opt.automation) {
    vst3::ParamID id = 0;
    double v = 0;
    if (auto err = resolveSetting(params, a.change, opt.normalized, id, v)) {
      return support::errorf("--at %s: %w", a.text, err);
    }
    timed.push_back({a.at.toSamples(rate), id, v, a.text});
  }
  // Stable, so changes at the same sample keep their order in opt.automation. The block loop also
  // relies on the sorting, as it walks the list just once.
  std::stable_sort(timed.begin(), timed.end(),
                   [](const Change& x, const Change& y) { return x.sample < y.sample; });
  // This reaches the controller only; the processor gets the same values with its first block.
  for (const Change& c : initial) controller->vtbl->setParamNormalized(controller, c.id, c.value);

  // Activation comes before processing starts, and the two are undone in the opposite order after
  // the loop.
  if (auto err = driver.setActive(true)) return err;
  if (auto err = driver.setProcessing(true)) return err;
  driver.transport().setPlaying(true);

  const int64_t inFrames = in.frames();
  Audio out;
  out.rate = rate;
  out.channels = outChannels;
  out.samples.reserve(size_t(inFrames) * size_t(outChannels));

  std::vector<float*> inBuf(static_cast<size_t>(inChannels));
  std::vector<float*> outBuf(static_cast<size_t>(outChannels));
  for (int32_t c = 0; c < inChannels; ++c) inBuf[size_t(c)] = driver.buffer(vst3::kInput, 0, c);
  for (int32_t c = 0; c < outChannels; ++c) outBuf[size_t(c)] = driver.buffer(vst3::kOutput, 0, c);

  Progress progress;
  size_t nextTimed = 0;
  int64_t pos = 0;
  int64_t total = inFrames;
  bool tailKnown = false;
  // The cap in samples: 10 seconds at 48000 Hz are 480000.
  const int64_t cap = int64_t(opt.tailCapSeconds * rate);
  while (true) {
    // Until this point total equals the input's length, so a block never spans input and tail.
    // This branch runs once and may raise total; with no tail the loop ends just below.
    if (pos >= inFrames && !tailKnown) {
      // The tail is asked for once the input is through: automation may have
      // changed it.
      tailKnown = true;
      int64_t tail = 0;
      if (!opt.noTail) {
        uint32_t reported = driver.tailSamples();
        tail = cappedTail(reported, vst3::kInfiniteTail, cap);
      }
      total = inFrames + tail;
      out.samples.reserve(size_t(total) * size_t(outChannels));
    }
    if (pos >= total) break;
    // The last block of the input, and that of the tail, may be shorter than opt.block: 1000
    // frames in blocks of 512 give 512 and 488.
    const int32_t n = int32_t(std::min<int64_t>(opt.block, total - pos));

    copyInputBlock(in, pos, n, inBuf);
    driver.clearBuffers(vst3::kOutput);
    if (pos == 0) {
      // Added before the timed changes, so a --at change at sample 0 follows the --set value of
      // the same parameter.
      for (const Change& c : initial) {
        if (!driver.inputChanges().add(c.id, 0, c.value))
          return support::errorf("too many settings");
      }
    }
    // Unlike the LV2 render, the block is not cut: a change travels with its offset inside it.
    // With blocks of 512, a change at 1000 goes into the block starting at 512, at offset 488.
    // Changes during the tail are delivered the same way.
    for (; nextTimed < timed.size() && timed[nextTimed].sample < pos + n; ++nextTimed) {
      const Change& c = timed[nextTimed];
      if (!driver.inputChanges().add(c.id, int32_t(c.sample - pos), c.value)) {
        return support::errorf("too many automation points in one block");
      }
    }
    vst3::tresult r = driver.process(n);
    if (r != vst3::kResultOk) return support::errorf("process failed (tresult %d)", r);
    appendOutputBlock(outBuf, n, out);
    pos += n;
    progress.update(pos, total);
  }
  progress.finish();
  // Only changes at or past the final total are left, tail included.
  for (; nextTimed < timed.size(); ++nextTimed) warnAutomationAfterEnd(timed[nextTimed].text);

  if (auto err = driver.setProcessing(false)) return err;
  if (auto err = driver.setActive(false)) return err;
  // The state is saved after processing has ended but before driver.stop(), and before the audio
  // is written, so a failed save leaves the output file unwritten.
  if (!opt.saveState.empty()) {
    if (auto err = saveState(driver, opt.saveState)) return err;
  }
  if (auto err = driver.stop()) return err;
  if (auto err = writeAudioReplacing(opt.output, out, fileFormat)) return err;

  printRenderSummary(opt.output, out, fileFormat, rate);
  return {};
}

int runRender(int argc, char** argv) { return runParsed(argc, argv, parseRenderOptions, render); }

// A namespace-scope object, so the command's name, usage and entry point are set up during static
// initialization, with no call from this code.
const CommandRegistration registration{{"render", kUsage, runRender}};

}  // namespace

}  // namespace host
