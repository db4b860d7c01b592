// info and render through a .clap file: the same output and option meanings
// as the VST3 commands, with the CLAP test host in host/clap.
#include "tools/corvel-host/clap_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "clap/ext/audio_ports.h"
#include "clap/ext/params.h"
#include "clap/ext/state.h"
#include "clap/ext/tail.h"
#include "host/clap/clap_events.h"
#include "host/clap/clap_host.h"
#include "host/clap/clap_instance.h"
#include "host/clap/clap_module.h"
#include "host/clap/clap_streams.h"
#include "host/strict_number.h"
#include "support/format.h"
#include "tools/corvel-host/audio_file.h"
#include "tools/corvel-host/commands.h"
#include "tools/corvel-host/progress.h"
#include "tools/corvel-host/render_steps.h"
#include "tools/corvel-host/whole_files.h"

namespace host {

// Inspects or renders through a CLAP plug-in, with helpers that turn command-line text into
// parameter ids, plain values and descriptors. Both commands load the module, create an instance
// against a ClapHost and read its parameters into a list, in which resolve looks names up.
// clapRender resolves the settings before activation, sends them as events while it walks the
// input block by block, then adds the tail and writes the audio file last, so an earlier error
// leaves no new output. Path detection is case-sensitive, and a bare ".clap" doesn't count.
bool isClapPath(std::string_view path) {
  constexpr std::string_view ext = ".clap";
  return path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext;
}

// Lists the parameters the plug-in describes. One whose get_info fails is left out, so a position
// in the result may differ from the plug-in's own index. A plug-in without the params extension
// gives an empty list.
std::vector<ClapParam> readParams(const ClapInstance& inst) {
  std::vector<ClapParam> out;
  const auto* params = inst.extension<clap::plugin_params>(clap::EXT_PARAMS);
  if (params == nullptr) return out;
  const uint32_t n = params->count(inst.plugin());
  for (uint32_t i = 0; i < n; ++i) {
    ClapParam p;
    if (!params->get_info(inst.plugin(), i, &p.info)) continue;
    // Forces an end on the fixed-size array before it is read as a C string, in case the plug-in
    // filled it completely.
    p.info.name[sizeof p.info.name - 1] = '\0';
    p.name = p.info.name;
    out.push_back(p);
  }
  return out;
}

std::string valueText(const ClapInstance& inst, clap::id id, double value) {
  const auto* params = inst.extension<clap::plugin_params>(clap::EXT_PARAMS);
  char text[256] = {};
  if (params == nullptr || !params->value_to_text(inst.plugin(), id, value, text, sizeof text)) {
    return "(no text)";
  }
  text[sizeof text - 1] = '\0';
  return text;
}

namespace {

void printPorts(const ClapInstance& inst, bool input) {
  const auto* ports = inst.extension<clap::plugin_audio_ports>(clap::EXT_AUDIO_PORTS);
  // Without the extension the count is 0, so the loop never touches the null pointer.
  const uint32_t n = ports ? ports->count(inst.plugin(), input) : 0;
  std::printf("  Audio %s ports: %u\n", input ? "input" : "output", n);
  for (uint32_t i = 0; i < n; ++i) {
    clap::audio_port_info info{};
    if (!ports->get(inst.plugin(), i, input, &info)) {
      std::printf("    [%u] (unreadable)\n", i);
      continue;
    }
    info.name[sizeof info.name - 1] = '\0';
    std::printf("    [%u] id %u: %s, %u channels%s%s\n", i, info.id, info.name, info.channel_count,
                (info.flags & clap::AUDIO_PORT_IS_MAIN) ? ", main" : "",
                info.in_place_pair != clap::INVALID_ID ? ", in place" : "");
  }
}

// By exact name, then name ignoring ASCII case, then a decimal id, as the
// VST3 parameters are found.
const ClapParam* findParam(const std::vector<ClapParam>& params, std::string_view key) {
  // Each pass covers the whole list before the next begins, so an exact name anywhere wins over a
  // case-insensitive one, and a parameter named "7" wins over the one with id 7. The pointer
  // returned is into params.
  for (const ClapParam& p : params) {
    if (p.name == key) return &p;
  }
  auto lower = [](std::string_view s) {
    std::string t(s);
    for (char& c : t) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return t;
  };
  for (const ClapParam& p : params) {
    if (lower(p.name) == lower(key)) return &p;
  }
  int64_t id = 0;
  if (parseInt(key, id)) {
    for (const ClapParam& p : params) {
      // Compared in 64 bits, so a key of -1 can't match id 4294967295.
      if (int64_t(p.info.id) == id) return &p;
    }
  }
  return nullptr;
}

std::string titles(const std::vector<ClapParam>& params) {
  std::vector<std::string> names;
  for (const ClapParam& p : params) names.push_back(p.name);
  return joined(names);
}

}  // namespace

// A number must lie within the parameter's range, both ends included. Text that parseDouble
// refuses goes to the plug-in's own parser, whose result must be finite. value is written only on
// success, id as soon as the parameter is found.
support::Error resolve(const ClapInstance& inst, const std::vector<ClapParam>& params,
                       const Assignment& a, clap::id& id, double& value) {
  const ClapParam* p = findParam(params, a.target);
  if (p == nullptr) {
    return support::errorf("unknown parameter %q (parameters: %s)", a.target, titles(params));
  }
  id = p->info.id;
  double v = 0;
  if (parseDouble(a.value, v)) {
    if (v < p->info.min_value || v > p->info.max_value) {
      return support::errorf("value %s for %q is out of range %v..%v", a.value, p->name,
                             p->info.min_value, p->info.max_value);
    }
    value = v;
    return {};
  }
  const auto* ext = inst.extension<clap::plugin_params>(clap::EXT_PARAMS);
  if (ext == nullptr || !ext->text_to_value(inst.plugin(), id, a.value.c_str(), &v) ||
      !std::isfinite(v)) {
    return support::errorf("%q is not a valid value for %q", a.value, p->name);
  }
  value = v;
  return {};
}

// Tries an id first, then an index, so a plug-in whose id happens to be a number is still found by
// id. With two plug-ins, "1" picks the second and "2" is reported as out of range 0..1. out points
// into the module's list and is good only while the module lives.
support::Error selectDescriptor(const ClapModule& module, const std::string& selector,
                                const ClapDescriptor*& out) {
  const auto& ds = module.descriptors();
  if (ds.empty()) return support::errorf("%s has no plug-in", module.path());
  if (selector.empty()) {
    out = &ds.front();
    return {};
  }
  if (const ClapDescriptor* d = module.findDescriptor(selector)) {
    out = d;
    return {};
  }
  int64_t index = -1;
  if (parseInt(selector, index)) {
    if (index < 0 || index >= int64_t(ds.size())) {
      return support::errorf("plug-in %s is out of range 0..%d", selector, int64_t(ds.size()) - 1);
    }
    out = &ds[size_t(index)];
    return {};
  }
  std::vector<std::string> ids;
  for (const ClapDescriptor& d : ds) ids.push_back(d.id);
  return support::errorf("no plug-in with id %q (plug-ins: %s)", selector, joined(ids));
}

namespace {

// One parameter change at an absolute sample position. text is what the warning shows when the
// render ends before a timed change is due.
struct Change {
  int64_t sample;
  clap::id id;
  double value;
  std::string text;
};

}  // namespace

int clapInfo(const std::string& path) {
  std::unique_ptr<ClapModule> module;
  if (auto err = ClapModule::Load(path, &module)) return fail(err);
  ClapHost clapHost;
  std::printf("Module:  %s\n", module->path().c_str());
  std::printf("Plug-ins: %zu\n", module->descriptors().size());
  size_t index = 0;
  for (const ClapDescriptor& d : module->descriptors()) {
    std::printf("  [%zu] %s\n", index++, d.name.c_str());
    std::printf("      ID:       %s\n", d.id.c_str());
    std::printf("      Vendor:   %s\n", d.vendor.c_str());
    std::printf("      Version:  %s\n", d.version.c_str());
    std::printf("      URL:      %s\n", d.url.c_str());
    std::printf("      Features: %s\n", joined(d.features).c_str());
    // A fresh instance per descriptor, destroyed at the end of the iteration; it is only queried,
    // never activated.
    std::unique_ptr<ClapInstance> inst;
    if (auto err = ClapInstance::Create(*module, d.id, clapHost, &inst)) return fail(err);
    printPorts(*inst, true);
    printPorts(*inst, false);
    const std::vector<ClapParam> params = readParams(*inst);
    std::printf("  Parameters: %zu\n", params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      const clap::param_info& p = params[i].info;
      std::printf("    [%zu] id %u: %s\n", i, p.id, params[i].name.c_str());
      std::printf("        Range:   %s .. %s%s\n", support::formatFloat(p.min_value).c_str(),
                  support::formatFloat(p.max_value).c_str(),
                  (p.flags & clap::PARAM_IS_STEPPED) ? " (stepped)" : "");
      std::printf("        Default: %s (%s)\n", support::formatFloat(p.default_value).c_str(),
                  valueText(*inst, p.id, p.default_value).c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}

support::Error clapRender(const RenderOptions& opt) {
  if (!opt.program.empty()) {
    return support::errorf(
        "--program does not apply to a .clap file: the program is a parameter, set it with --set");
  }
  if (opt.normalized) {
    return support::errorf("--normalized does not apply to a .clap file: its values are plain");
  }
  Audio in;
  if (auto err = readAudio(opt.input, in)) return err;
  // The rate chosen here governs activation, automation times, the tail cap and the output file
  // alike.
  const int32_t rate = opt.rate > 0 ? opt.rate : in.rate;

  std::unique_ptr<ClapModule> module;
  if (auto err = ClapModule::Load(opt.bundle, &module)) return err;
  const ClapDescriptor* desc = nullptr;
  if (auto err = selectDescriptor(*module, opt.classSelector, desc)) return err;
  ClapHost clapHost;
  std::unique_ptr<ClapInstance> inst;
  if (auto err = ClapInstance::Create(*module, desc->id, clapHost, &inst)) return err;

  const auto* ports = inst->extension<clap::plugin_audio_ports>(clap::EXT_AUDIO_PORTS);
  auto mainChannels = [&](bool input) -> int32_t {
    clap::audio_port_info info{};
    if (ports == nullptr || ports->count(inst->plugin(), input) == 0 ||
        !ports->get(inst->plugin(), 0, input, &info)) {
      return 0;
    }
    // Looks at port 0 only and caps the count at 64, which also bounds the buffers allocated
    // below.
    return int32_t(std::min<uint32_t>(info.channel_count, 64));
  };
  const int32_t inChannels = mainChannels(true);
  const int32_t outChannels = mainChannels(false);
  if (inChannels == 0) return support::errorf("the plug-in has no audio input");
  if (outChannels == 0) return support::errorf("the plug-in has no audio output");
  if (auto err = checkInputChannels(in, opt.input, inChannels)) return err;
  int fileFormat = 0;
  // Settled before any audio is processed, so an unsuitable output name fails early rather than
  // after the render.
  if (auto err = outputFormat(opt.output, opt.format, in.subtype, outChannels, rate, fileFormat)) {
    return err;
  }

  const auto* state = inst->extension<clap::plugin_state>(clap::EXT_STATE);
  // The state goes in before the parameters are read and before the --set values are sent, so
  // --set overrides what the state holds.
  if (!opt.loadState.empty()) {
    std::vector<uint8_t> bytes;
    if (auto err = readFile(opt.loadState, bytes)) return err;
    ClapInStream stream(bytes);
    if (state == nullptr || !state->load(inst->plugin(), stream.stream())) {
      return support::errorf("cannot load the state from %s", opt.loadState);
    }
  }

  const std::vector<ClapParam> params = readParams(*inst);
  std::vector<Change> initial;
  for (const Assignment& a : opt.sets) {
    clap::id id = 0;
    double v = 0;
    if (auto err = resolve(*inst, params, a, id, v)) return err;
    initial.push_back({0, id, v, a.target + "=" + a.value});
  }
  std::vector<Change> timed;
  for (const Automation& a : opt.automation) {
    clap::id id = 0;
    double v = 0;
    if (auto err = resolve(*inst, params, a.change, id, v)) {
      return support::errorf("--at %s: %w", a.text, err);
    }
    timed.push_back({a.at.toSamples(rate), id, v, a.text});
  }
  // The render loop walks this list once with an index, so it must be in time order. The stable
  // sort keeps points at the same sample in option order, so the last one given is delivered last.
  std::stable_sort(timed.begin(), timed.end(),
                   [](const Change& x, const Change& y) { return x.sample < y.sample; });

  if (auto err = inst->Activate(double(rate), 1, uint32_t(opt.block))) return err;
  if (auto err = inst->StartProcessing()) return err;

  const int64_t inFrames = in.frames();
  Audio out;
  out.rate = rate;
  out.channels = outChannels;
  out.samples.reserve(size_t(inFrames) * size_t(outChannels));

  std::vector<std::vector<float>> inStore(size_t(inChannels),
                                          std::vector<float>(size_t(opt.block)));
  std::vector<std::vector<float>> outStore(size_t(outChannels),
                                           std::vector<float>(size_t(opt.block)));
  std::vector<float*> inBuf, outBuf;
  for (auto& b : inStore) inBuf.push_back(b.data());
  for (auto& b : outStore) outBuf.push_back(b.data());
  // Room for the worst case, every setting and automation point landing in the first block.
  const size_t maxEvents = initial.size() + timed.size() + 2;
  ClapEventList events(maxEvents * sizeof(clap::event_param_value), uint32_t(maxEvents));

  const auto* tail = inst->extension<clap::plugin_tail>(clap::EXT_TAIL);
  Progress progress;
  size_t nextTimed = 0;
  int64_t pos = 0;
  int64_t total = inFrames;
  bool tailKnown = false;
  const int64_t cap = int64_t(opt.tailCapSeconds * rate);
  while (true) {
    // The tail length is asked for once, after all the input has gone through, so it reflects the
    // plug-in's settings at that point. Blocks stop at the input's end: 1000 frames at block 512
    // run as 512 and 488, and a 300-frame tail then adds one block of 300.
    if (pos >= inFrames && !tailKnown) {
      tailKnown = true;
      int64_t length = 0;
      if (!opt.noTail && tail != nullptr) {
        uint32_t reported = tail->get(inst->plugin());
        length = cappedTail(reported, UINT32_MAX, cap);
      }
      total = inFrames + length;
      out.samples.reserve(size_t(total) * size_t(outChannels));
    }
    if (pos >= total) break;
    const int32_t n = int32_t(std::min<int64_t>(opt.block, total - pos));
    copyInputBlock(in, pos, n, inBuf);
    // A channel the plug-in leaves unwritten then comes out silent rather than repeating the
    // previous block.
    for (auto& b : outStore) std::fill(b.begin(), b.end(), 0.0f);
    events.clear();
    // Sent once, at offset 0 of the first block and ahead of the timed points, so a point at
    // sample 0 comes after the settings.
    if (pos == 0) {
      for (const Change& c : initial) {
        clap::event_param_value ev = paramValueEvent(0, c.id, c.value);
        if (!events.push(&ev.header)) return support::errorf("too many settings");
      }
    }
    // Event times are offsets into the block: with pos 1024 and n 512, a point at sample 1500 goes
    // in at 476, while one at 1536 waits for the next block and offset 0.
    for (; nextTimed < timed.size() && timed[nextTimed].sample < pos + n; ++nextTimed) {
      const Change& c = timed[nextTimed];
      clap::event_param_value ev = paramValueEvent(uint32_t(c.sample - pos), c.id, c.value);
      if (!events.push(&ev.header)) {
        return support::errorf("too many automation points in one block");
      }
    }
    ClapProcessCall call;
    call.frames = uint32_t(n);
    call.inputs = inBuf;
    call.outputs = outBuf;
    call.events = &events;
    ClapProcessResult result;
    if (auto err = inst->Process(call, &result)) return err;
    // Only an error status ends the render; any other keeps the loop going to the computed total.
    if (result.status == clap::PROCESS_ERROR) return support::errorf("process failed");
    appendOutputBlock(outBuf, n, out);
    pos += n;
    progress.update(pos, total);
  }
  progress.finish();
  // Points at or beyond the end of the render, tail included, were never sent.
  for (; nextTimed < timed.size(); ++nextTimed) warnAutomationAfterEnd(timed[nextTimed].text);

  // CLAP wants processing stopped before deactivation. The state is saved after both, so it
  // includes the changes made during the render.
  if (auto err = inst->StopProcessing()) return err;
  if (auto err = inst->Deactivate()) return err;
  if (!opt.saveState.empty()) {
    ClapOutStream stream;
    if (state == nullptr || !state->save(inst->plugin(), stream.stream())) {
      return support::errorf("cannot save the state to %s", opt.saveState);
    }
    if (auto err = writeReplacing(opt.saveState, stream.data())) return err;
  }
  inst.reset();
  if (auto err = writeAudioReplacing(opt.output, out, fileFormat)) return err;

  printRenderSummary(opt.output, out, fileFormat, rate);
  return {};
}

}  // namespace host
