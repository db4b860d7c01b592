// info and render through an LV2 bundle, with the LV2 test host in
// host/lv2 (lilv).
#include "tools/corvel-host/lv2_commands.h"

#if CORVEL_HOST_LV2

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/lv2/lv2_instance.h"
#include "host/lv2/lv2_world.h"
#include "host/strict_number.h"
#include "support/format.h"
#include "tools/corvel-host/audio_file.h"
#include "tools/corvel-host/commands.h"
#include "tools/corvel-host/progress.h"
#include "tools/corvel-host/render_steps.h"
#include "tools/corvel-host/whole_files.h"

namespace host {

namespace {

// --load-state and --save-state both pass this key, so a state file saved by one run can be
// restored by another. Changing it would make the two runs look under different properties.
constexpr const char* kStateKey = "https://tarnic.dev/ns/lv2#componentState";

// "urn:a:b" is a URI; "dir/a:b" is not, because a '/' comes before the colon, and neither is ":a".
// Refusing an absent or leading colon also guarantees that s[0] exists when it is read below.
bool isURI(std::string_view s) {
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  return s.substr(0, colon).find('/') == std::string_view::npos &&
         std::isalpha(static_cast<unsigned char>(s[0]));
}

// Changes only ASCII letters and ignores the locale; other bytes, such as those of a UTF-8 name,
// pass through as they are.
std::string lower(std::string_view s) {
  std::string t(s);
  for (char& c : t) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return t;
}

// Takes what follows the last '#', or the whole URI when it has none: "urn:x#preset-3" gives
// "preset-3". lv2Info prints presets in this form and selectPreset accepts it, so a listed name
// can be typed back.
std::string shortURI(const std::string& uri) {
  const size_t hash = uri.rfind('#');
  return hash == std::string::npos ? uri : uri.substr(hash + 1);
}

// The world for a target: the bundle alone, or everything on LV2_PATH.
support::Error loadWorld(const std::string& target, std::unique_ptr<Lv2World>* world) {
  if (auto err = Lv2World::Load(isURI(target) ? "" : target, world)) return err;
  if (!(*world)->log().empty()) std::fputs((*world)->log().c_str(), stderr);
  // An empty list is an error here, which is what lets selectPlugin call ps.front() without a
  // check of its own.
  if ((*world)->plugins().empty()) {
    return isURI(target) ? support::errorf("no LV2 plug-in on LV2_PATH (looking for %s)", target)
                         : support::errorf("%s has no LV2 plug-in", target);
  }
  return {};
}

// --class: a URI or an index; empty: the target's URI, else the first.
support::Error selectPlugin(const Lv2World& world, const std::string& target,
                            const std::string& selector, const Lv2PluginInfo*& out) {
  // An explicit selector wins over the target's own URI. The key stays empty only for a path
  // without --class, and that case takes the first plug-in.
  const std::string key = selector.empty() && isURI(target) ? target : selector;
  const auto& ps = world.plugins();
  if (key.empty()) {
    out = &ps.front();
    return {};
  }
  // The URI is tried before the number. The pointer handed out refers to an entry of the world, so
  // the world has to outlive its use.
  if ((out = world.find(key)) != nullptr) return {};
  int64_t index = -1;
  if (parseInt(key, index)) {
    // With three plug-ins "2" selects the last one, while "3" and "-1" fail and name the range
    // 0..2.
    if (index < 0 || index >= int64_t(ps.size())) {
      return support::errorf("plug-in %s is out of range 0..%d", key, int64_t(ps.size()) - 1);
    }
    out = &ps[size_t(index)];
    return {};
  }
  std::vector<std::string> uris;
  for (const Lv2PluginInfo& p : ps) uris.push_back(p.uri);
  return support::errorf("no plug-in with URI %q (plug-ins: %s)", key, joined(uris));
}

// By symbol, name, then name ignoring ASCII case: a control input.
const Lv2Port* findControl(const Lv2PluginInfo& p, std::string_view key) {
  // The exact pass goes over the whole list before case is ignored, so an exact match on a later
  // port beats a looser match on an earlier one.
  for (const Lv2Port& port : p.ports) {
    if (port.control && port.input && (port.symbol == key || port.name == key)) return &port;
  }
  for (const Lv2Port& port : p.ports) {
    if (port.control && port.input && lower(port.name) == lower(key)) return &port;
  }
  return nullptr;
}

// A plain value: a number within the port's range, "on"/"off" for a
// toggle, or a scale point's label.
support::Error resolve(const Lv2PluginInfo& p, const Assignment& a, const Lv2Port*& port,
                       float& value) {
  // The port has to be known before the value can be read: its range, toggle flag and scale points
  // decide what the text means. The pointer refers into p.ports.
  port = findControl(p, a.target);
  if (port == nullptr) {
    std::vector<std::string> names;
    for (const Lv2Port& x : p.ports) {
      if (x.control && x.input) names.push_back(x.symbol);
    }
    return support::errorf("unknown parameter %q (controls: %s)", a.target, joined(names));
  }
  double v = 0;
  // A number is settled here either way, so a scale point whose label is itself numeric is never
  // reached by that label.
  if (parseDouble(a.value, v)) {
    // Values outside the range are refused, not clamped: with 0..1, "1.5" is an error. A port
    // without a range takes the number as given.
    if (port->hasRange && (v < port->minimum || v > port->maximum)) {
      return support::errorf("value %s for %q is out of range %v..%v", a.value, port->name,
                             double(port->minimum), double(port->maximum));
    }
    value = float(v);
    return {};
  }
  if (port->toggled && (lower(a.value) == "on" || lower(a.value) == "off")) {
    value = lower(a.value) == "on" ? 1.0f : 0.0f;
    return {};
  }
  for (const auto& [pointValue, label] : port->scalePoints) {
    if (lower(label) == lower(a.value)) {
      value = pointValue;
      return {};
    }
  }
  return support::errorf("%q is not a valid value for %q", a.value, port->name);
}

// Goes from strict to loose: the full or short URI, then a number N as the plug-in's URI plus
// "#preset-N", then the label without regard to case. The number is matched against that suffix
// and is not a position in the list, so "0" finds nothing if the suffixes start at 1. An unmatched
// number is still tried as a label.
support::Error selectPreset(const Lv2PluginInfo& p, const std::string& key, std::string& uri) {
  for (const Lv2Preset& preset : p.presets) {
    if (preset.uri == key || shortURI(preset.uri) == key) {
      uri = preset.uri;
      return {};
    }
  }
  int64_t index = -1;
  if (parseInt(key, index)) {
    const std::string wanted = p.uri + "#preset-" + std::to_string(index);
    for (const Lv2Preset& preset : p.presets) {
      if (preset.uri == wanted) {
        uri = preset.uri;
        return {};
      }
    }
  }
  for (const Lv2Preset& preset : p.presets) {
    if (lower(preset.label) == lower(key)) {
      uri = preset.uri;
      return {};
    }
  }
  std::vector<std::string> names;
  for (const Lv2Preset& preset : p.presets)
    names.push_back(shortURI(preset.uri) + " " + preset.label);
  return support::errorf("no preset %q (presets: %s)", key, joined(names));
}

// The result is either empty or starts with its own space, so lv2Info can print it directly after
// the port's name.
std::string properties(const Lv2Port& p) {
  std::vector<std::string> words;
  if (p.toggled) words.push_back("toggled");
  if (p.integer) words.push_back("integer");
  if (p.enumeration) words.push_back("enumeration");
  if (p.reportsLatency) words.push_back("reports latency");
  if (!p.unit.empty()) words.push_back("unit " + shortURI(p.unit));
  return words.empty() ? "" : " (" + joined(words) + ")";
}

}  // namespace

// Trailing slashes are dropped first, so "x.lv2//" counts as a bundle. The size comparison is
// strict: a bare ".lv2" has no name before the extension and does not match.
bool isLv2Target(std::string_view target) {
  std::string_view t = target;
  while (t.size() > 1 && t.back() == '/') t.remove_suffix(1);
  constexpr std::string_view ext = ".lv2";
  if (t.size() > ext.size() && t.substr(t.size() - ext.size()) == ext) return true;
  return isURI(target);
}

int lv2Info(const std::string& target) {
  std::unique_ptr<Lv2World> world;
  if (auto err = loadWorld(target, &world)) return fail(err);
  std::vector<const Lv2PluginInfo*> shown;
  // A URI loads everything on LV2_PATH, so the one plug-in asked for has to be picked out; a path
  // shows the bundle's whole list.
  if (isURI(target)) {
    const Lv2PluginInfo* p = world->find(target);
    if (p == nullptr) return fail(support::errorf("no LV2 plug-in %s on LV2_PATH", target));
    shown.push_back(p);
  } else {
    for (const Lv2PluginInfo& p : world->plugins()) shown.push_back(&p);
  }
  std::printf("Plug-ins: %zu\n", shown.size());
  size_t index = 0;
  for (const Lv2PluginInfo* p : shown) {
    std::printf("  [%zu] %s\n", index++, p->name.c_str());
    std::printf("      URI:      %s\n", p->uri.c_str());
    std::printf("      Class:    %s\n", p->className.c_str());
    std::printf("      Author:   %s\n", p->author.c_str());
    std::printf("      Version:  minor %d, micro %d\n", p->minorVersion, p->microVersion);
    std::printf("      Binary:   %s\n", p->binary.c_str());
    std::printf("      Requires: %s\n", joined(p->requiredFeatures).c_str());
    std::printf("      Optional: %s\n", joined(p->optionalFeatures).c_str());
    std::printf("  Ports: %zu\n", p->ports.size());
    for (const Lv2Port& port : p->ports) {
      std::printf("    [%u] %s %s %s: %s%s\n", port.index, port.input ? "input" : "output",
                  port.audio ? "audio" : (port.control ? "control" : "other"), port.symbol.c_str(),
                  port.name.c_str(), properties(port).c_str());
      // The default is printed only together with a range; a control without one shows just its
      // port line.
      if (port.control && port.input && port.hasRange) {
        std::printf("        Range:   %s .. %s\n", support::formatFloat(port.minimum).c_str(),
                    support::formatFloat(port.maximum).c_str());
        std::printf("        Default: %s\n", support::formatFloat(port.defaultValue).c_str());
      }
    }
    std::printf("  Presets: %zu\n", p->presets.size());
    for (const Lv2Preset& preset : p->presets) {
      std::printf("    %s: %s\n", shortURI(preset.uri).c_str(), preset.label.c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}

// The channel counts and the output format are checked before a preset or state is applied. The
// whole result is collected in memory, and the output file is written only after the run and any
// state save have succeeded, so an earlier error returns without touching it.
support::Error lv2Render(const RenderOptions& opt) {
  if (opt.normalized) {
    return support::errorf("--normalized does not apply to an LV2 plug-in: its values are plain");
  }
  Audio in;
  if (auto err = readAudio(opt.input, in)) return err;
  // The --at times below are converted to samples with this same rate, so they follow --rate when
  // it is given.
  const int32_t rate = opt.rate > 0 ? opt.rate : in.rate;

  std::unique_ptr<Lv2World> world;
  if (auto err = loadWorld(opt.bundle, &world)) return err;
  const Lv2PluginInfo* info = nullptr;
  if (auto err = selectPlugin(*world, opt.bundle, opt.classSelector, info)) return err;
  std::unique_ptr<Lv2Instance> inst;
  if (auto err = Lv2Instance::Create(*world, info->uri, rate, uint32_t(opt.block), &inst)) {
    return err;
  }
  const int32_t inChannels = int32_t(inst->audioInputs());
  const int32_t outChannels = int32_t(inst->audioOutputs());
  if (inChannels == 0) return support::errorf("the plug-in has no audio input");
  if (outChannels == 0) return support::errorf("the plug-in has no audio output");
  if (auto err = checkInputChannels(in, opt.input, inChannels)) return err;
  int fileFormat = 0;
  if (auto err = outputFormat(opt.output, opt.format, in.subtype, outChannels, rate, fileFormat)) {
    return err;
  }

  if (!opt.program.empty()) {
    std::string uri;
    if (auto err = selectPreset(*info, opt.program, uri)) return err;
    if (auto err = inst->applyPreset(uri)) return err;
  }
  if (!opt.loadState.empty()) {
    std::vector<uint8_t> bytes;
    if (auto err = readFile(opt.loadState, bytes)) return err;
    if (auto err = inst->restoreProperty(kStateKey, bytes)) {
      return support::errorf("cannot load the state from %s: %w", opt.loadState, err);
    }
  }
  struct Change {
    int64_t sample;
    std::string symbol;
    float value;
    std::string text;
  };
  // These come after the preset and the state, so a --set value replaces what either left in the
  // same control.
  for (const Assignment& a : opt.sets) {
    const Lv2Port* port = nullptr;
    float v = 0;
    if (auto err = resolve(*info, a, port, v)) return err;
    inst->setControl(port->symbol, v);
  }
  std::vector<Change> timed;
  for (const Automation& a : opt.automation) {
    const Lv2Port* port = nullptr;
    float v = 0;
    if (auto err = resolve(*info, a.change, port, v)) {
      return support::errorf("--at %s: %w", a.text, err);
    }
    timed.push_back({a.at.toSamples(rate), port->symbol, v, a.text});
  }
  // The sort is stable so that changes at the same sample keep their order in opt.automation, and
  // the later one is set last.
  std::stable_sort(timed.begin(), timed.end(),
                   [](const Change& x, const Change& y) { return x.sample < y.sample; });

  inst->activate();
  // LV2 reports no tail: the render is as long as the input.
  const int64_t total = in.frames();
  Audio out;
  out.rate = rate;
  out.channels = outChannels;
  out.samples.reserve(size_t(total) * size_t(outChannels));
  std::vector<float*> inBuf, outBuf;
  // The pointers are fetched once for the whole loop: copyInputBlock fills the inputs before a run
  // and appendOutputBlock collects the outputs after it.
  for (int32_t ch = 0; ch < inChannels; ++ch) inBuf.push_back(inst->inputBuffer(uint32_t(ch)));
  for (int32_t ch = 0; ch < outChannels; ++ch) outBuf.push_back(inst->outputBuffer(uint32_t(ch)));
  Progress progress;
  size_t nextTimed = 0;
  for (int64_t pos = 0; pos < total;) {
    // Controls change between runs: a block ends where the next change is.
    for (; nextTimed < timed.size() && timed[nextTimed].sample <= pos; ++nextTimed) {
      inst->setControl(timed[nextTimed].symbol, timed[nextTimed].value);
    }
    int64_t end = std::min<int64_t>(pos + opt.block, total);
    // Changes at or before pos were consumed above, so the next one lies later and the block
    // cannot become empty. With blocks of 512 and a change at 700, the runs cover 0..512, 512..700
    // and 700..1212.
    if (nextTimed < timed.size()) end = std::min(end, timed[nextTimed].sample);
    const int32_t n = int32_t(end - pos);
    copyInputBlock(in, pos, n, inBuf);
    inst->runConnected(uint32_t(n));
    appendOutputBlock(outBuf, n, out);
    pos += n;
    progress.update(pos, total);
  }
  progress.finish();
  // What remains lies at or past the end of the input, so no block ever began there to apply it.
  for (; nextTimed < timed.size(); ++nextTimed) warnAutomationAfterEnd(timed[nextTimed].text);
  inst->deactivate();
  // The state is read after the last run but before inst.reset(), as it needs the live instance.
  if (!opt.saveState.empty()) {
    std::vector<uint8_t> bytes;
    if (auto err = inst->saveProperty(kStateKey, &bytes)) {
      return support::errorf("cannot save the state to %s: %w", opt.saveState, err);
    }
    if (auto err = writeReplacing(opt.saveState, bytes)) return err;
  }
  inst.reset();
  if (auto err = writeAudioReplacing(opt.output, out, fileFormat)) return err;
  printRenderSummary(opt.output, out, fileFormat, rate);
  return {};
}

}  // namespace host

#else  // built without lilv

#include "tools/corvel-host/commands.h"

namespace host {

// This build recognises only the directory form; a URI gives false and stays with the caller's
// other paths.
bool isLv2Target(std::string_view target) {
  std::string_view t = target;
  while (t.size() > 1 && t.back() == '/') t.remove_suffix(1);
  return t.size() > 4 && t.substr(t.size() - 4) == ".lv2";
}

// Reached for ".lv2" paths, which isLv2Target still accepts, so that the user learns why the
// bundle cannot be opened.
int lv2Info(const std::string&) {
  return fail("this corvel-host was built without lilv (liblilv-dev): it cannot open LV2 plug-ins");
}

support::Error lv2Render(const RenderOptions&) {
  return support::newError(
      "this corvel-host was built without lilv (liblilv-dev): it cannot open LV2 plug-ins");
}

}  // namespace host

#endif
