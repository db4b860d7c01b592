// The bundle's Turtle, written by the binary from its own classes: every
// class with its ports (from the same layout the instance uses), ranges,
// defaults and units from the parameters, and the factory programs as
// presets. The build asks for it through the private description
// extension and writes the files; nothing here runs in a host.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "lv2bridge/lv2_classes.h"
#include "lv2bridge/lv2_description.h"
#include "lv2bridge/lv2_layout.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/api/plugin.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/guard.h"

namespace lv2bridge {
namespace {

constexpr const char* kPrefixes =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix bufsz: <http://lv2plug.in/ns/ext/buf-size#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    if (ch == '"' || ch == '\\') out += '\\';
    if (ch == '\n') {
      out += "\\n";
      continue;
    }
    out += ch;
  }
  return out + "\"";
}

std::string iri(std::string_view s) { return "<" + std::string(s) + ">"; }

// Integers as integers, other values with the digits a float port holds.
std::string number(double v) {
  char buf[64];
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.9g", v);
    if (std::strpbrk(buf, ".e") == nullptr) std::strcat(buf, ".0");
  }
  return buf;
}

// A C identifier from the parameter's name, unique among the ports.
std::string symbolOf(const param::Parameter& p, std::set<std::string>& taken) {
  std::string s;
  for (char ch : p.Name) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      s += static_cast<char>(std::tolower(c));
    } else if (!s.empty() && s.back() != '_') {
      s += '_';
    }
  }
  while (!s.empty() && s.back() == '_') s.pop_back();
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) s = "p_" + s;
  if (taken.count(s) != 0) s += "_" + std::to_string(p.ID);
  taken.insert(s);
  return s;
}

const char* unitOf(std::string_view unit) {
  static constexpr struct {
    std::string_view text;
    const char* unit;
  } units[] = {
      {"%", "units:pc"},          {"dB", "units:db"},      {"Samples", "units:frame"},
      {"samples", "units:frame"}, {"Hz", "units:hz"},      {"kHz", "units:khz"},
      {"ms", "units:ms"},         {"s", "units:s"},        {"bpm", "units:bpm"},
      {"BPM", "units:bpm"},       {"cents", "units:cent"}, {"semitones", "units:semitone12TET"}};
  for (const auto& u : units) {
    if (u.text == unit) return u.unit;
  }
  return nullptr;
}

const char* pluginClassOf(const tarnic::Info& info) {
  static constexpr struct {
    std::string_view sub;
    const char* lv2Class;
  } classes[] = {{"Delay", "lv2:DelayPlugin"},
                 {"Reverb", "lv2:ReverbPlugin"},
                 {"Filter", "lv2:FilterPlugin"},
                 {"Distortion", "lv2:DistortionPlugin"},
                 {"EQ", "lv2:EQPlugin"},
                 {"Dynamics", "lv2:DynamicsPlugin"},
                 {"Analyzer", "lv2:AnalyserPlugin"},
                 {"Tools", "lv2:UtilityPlugin"},
                 {"Synth", "lv2:InstrumentPlugin"},
                 {"Instrument", "lv2:InstrumentPlugin"}};
  std::string_view rest = info.SubCategories;
  while (!rest.empty()) {
    const size_t bar = rest.find('|');
    const std::string_view token = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    for (const auto& c : classes) {
      if (token == c.sub) return c.lv2Class;
    }
  }
  return nullptr;
}

// "1.2.3": minor 2, micro 3 (the major version is the URI's business).
void versionOf(const std::string& version, int& minor, int& micro) {
  int major = 0;
  minor = micro = 0;
  (void)std::sscanf(version.c_str(), "%d.%d.%d", &major, &minor, &micro);
  minor = std::max(minor, 0);
  micro = std::max(micro, 0);
}

// Whether the class shows an editor of its own: asked of a processor
// without any host, only when the UI lines are wanted.
bool hasEditor(tarnic::Processor& processor) {
  auto* provider = dynamic_cast<tarnic::EditorProvider*>(&processor);
  if (provider == nullptr) return false;
  return tarnic::recoverPanic(
      "lv2 describe editor",
      [&] { return provider->CreateEditor(tarnic::EditorContext{}) != nullptr; }, false);
}

std::string audioSymbol(bool input, uint32_t ch, uint32_t count) {
  std::string s = input ? "in" : "out";
  if (count == 2) return s + (ch == 0 ? "_l" : "_r");
  if (count == 1) return s;
  return s + "_" + std::to_string(ch + 1);
}

std::string audioName(bool input, uint32_t ch, uint32_t count) {
  std::string s = input ? "Input" : "Output";
  if (count == 2) return s + (ch == 0 ? " L" : " R");
  if (count == 1) return s;
  return s + " " + std::to_string(ch + 1);
}

struct classView {
  const tarnic::factoryClass& cls;
  std::string uri;
  std::unique_ptr<tarnic::Processor> processor;
  portLayout layout;
  std::vector<std::string> symbols;  // per control port
  bool ui = false;                   // UI lines wanted and an editor shown
};

std::vector<classView> classViews(uint32_t flags) {
  std::vector<classView> out;
  const tarnic::factoryClassList* classes = tarnic::factoryClasses();
  if (classes == nullptr) return out;
  for (const tarnic::factoryClass& c : *classes) {
    classView v{
        c, classURI(c.info, tarnic::globalFactoryInfo()), c.plugin->CreateProcessor(), {}, {}};
    if (v.processor == nullptr) continue;
    v.layout = layoutOf(*v.processor);
    v.ui = (flags & kDescribeUI) != 0 && hasEditor(*v.processor);
    std::set<std::string> taken = {"in", "in_l", "in_r", "out", "out_l", "out_r", "latency"};
    param::Registry* reg = v.processor->GetParameters();
    for (uint32_t id : v.layout.parameterIds) v.symbols.push_back(symbolOf(*reg->Get(id), taken));
    out.push_back(std::move(v));
  }
  return out;
}

std::string uiURI(const classView& v) { return v.uri + "#ui"; }

std::string presetURI(const classView& v, size_t index) {
  return v.uri + "#preset-" + std::to_string(index);
}

std::string manifest(const std::vector<classView>& views, const std::string& binary,
                     const std::string& stem) {
  std::string t = kPrefixes;
  for (const classView& v : views) {
    t += iri(v.uri) + "\n  a lv2:Plugin ;\n  lv2:binary " + iri(binary) + " ;\n  rdfs:seeAlso " +
         iri(stem + ".ttl") + " .\n\n";
    if (v.ui) {
      t += iri(uiURI(v)) + "\n  a ui:X11UI ;\n  ui:binary " + iri(binary) + " ;\n  rdfs:seeAlso " +
           iri(stem + ".ttl") + " .\n\n";
    }
    if (auto* programs = dynamic_cast<tarnic::FactoryProgramProvider*>(v.processor.get())) {
      const tarnic::FactoryProgramList list = programs->FactoryPrograms();
      for (size_t i = 0; i < list.Names.size(); ++i) {
        t += iri(presetURI(v, i)) + "\n  a pset:Preset ;\n  lv2:appliesTo " + iri(v.uri) +
             " ;\n  rdfs:seeAlso <presets.ttl> .\n\n";
      }
    }
  }
  return t;
}

void controlPort(std::string& t, const param::Parameter& p, uint32_t index,
                 const std::string& symbol) {
  t += "  [\n    a lv2:InputPort , lv2:ControlPort ;\n    lv2:index " + std::to_string(index) +
       " ;\n    lv2:symbol " + quoted(symbol) + " ;\n    lv2:name " + quoted(p.Name) + " ;\n";
  if (!p.ShortName.empty() && p.ShortName.size() <= 16) {
    t += "    lv2:shortName " + quoted(p.ShortName) + " ;\n";
  }
  const double max = plainMax(p);
  t += "    lv2:default " + number(plainDefault(p)) + " ;\n    lv2:minimum " + number(p.Min) +
       " ;\n    lv2:maximum " + number(max) + " ;\n";
  std::vector<std::string> props;
  if (p.StepCount == 1 && p.Min == 0 && max == 1) {
    props.push_back("lv2:toggled");
  } else if (p.StepCount > 0) {
    props.push_back("lv2:integer");
    if ((p.Flags & param::kIsList) != 0) props.push_back("lv2:enumeration");
  }
  if (p.LogarithmicFactor() > 0) props.push_back("pprops:logarithmic");
  for (size_t i = 0; i < props.size(); ++i) {
    t += (i == 0 ? "    lv2:portProperty " : " , ") + props[i];
  }
  if (!props.empty()) t += " ;\n";
  if ((p.Flags & param::kIsList) != 0 && p.StepCount > 0 && p.StepCount <= 128) {
    for (int32_t s = 0; s <= p.StepCount; ++s) {
      const double v = p.Min + s;
      t += std::string(s == 0 ? "    lv2:scalePoint " : " ,\n      ") + "[ rdfs:label " +
           quoted(p.FormatPlain(v)) + " ; rdf:value " + number(v) + " ]";
    }
    t += " ;\n";
  }
  if (const char* unit = unitOf(p.Unit)) t += std::string("    units:unit ") + unit + " ;\n";
  t.resize(t.size() - 3);  // the last " ;\n"
  t += "\n  ]";
}

std::string plugins(const std::vector<classView>& views) {
  std::string t = kPrefixes;
  const tarnic::FactoryInfo& factory = tarnic::globalFactoryInfo();
  for (const classView& v : views) {
    const tarnic::Info& info = v.cls.info;
    const std::string vendor = info.Vendor.empty() ? factory.Vendor : info.Vendor;
    int minor = 0, micro = 0;
    versionOf(info.Version, minor, micro);
    // A plug-in is also a project: the maintainer is its property.
    t += iri(v.uri) + "\n  a lv2:Plugin";
    if (const char* c = pluginClassOf(info)) t += std::string(" , ") + c;
    t += " , doap:Project";
    t += " ;\n  doap:name " + quoted(info.Name) + " ;\n";
    if (!vendor.empty()) {
      t += "  doap:maintainer [\n    foaf:name " + quoted(vendor);
      if (!factory.URL.empty()) t += " ;\n    foaf:homepage " + iri(factory.URL);
      t += "\n  ] ;\n";
    }
    t += "  lv2:minorVersion " + std::to_string(minor) + " ;\n  lv2:microVersion " +
         std::to_string(micro) + " ;\n";
    t += "  lv2:requiredFeature urid:map ;\n"
         "  lv2:optionalFeature lv2:hardRTCapable , opts:options , bufsz:boundedBlockLength ;\n"
         "  opts:supportedOption bufsz:maxBlockLength , bufsz:nominalBlockLength ;\n"
         "  lv2:extensionData state:interface ;\n";
    if (v.ui) {
      t += "  ui:ui " + iri(uiURI(v)) + " ;\n";
    }
    t += "  lv2:port\n";
    uint32_t index = 0;
    for (int dir = 0; dir < 2; ++dir) {
      const bool input = dir == 0;
      const uint32_t n = input ? v.layout.audioIn : v.layout.audioOut;
      for (uint32_t ch = 0; ch < n; ++ch, ++index) {
        t += std::string("  [\n    a ") + (input ? "lv2:InputPort" : "lv2:OutputPort") +
             " , lv2:AudioPort ;\n    lv2:index " + std::to_string(index) + " ;\n    lv2:symbol " +
             quoted(audioSymbol(input, ch, n)) + " ;\n    lv2:name " +
             quoted(audioName(input, ch, n)) + "\n  ] ,\n";
      }
    }
    param::Registry* reg = v.processor->GetParameters();
    for (size_t i = 0; i < v.layout.parameterIds.size(); ++i, ++index) {
      controlPort(t, *reg->Get(v.layout.parameterIds[i]), index, v.symbols[i]);
      t += " ,\n";
    }
    t += "  [\n    a lv2:OutputPort , lv2:ControlPort ;\n    lv2:index " + std::to_string(index) +
         " ;\n    lv2:symbol \"latency\" ;\n    lv2:name \"Latency\" ;\n"
         "    lv2:designation lv2:latency ;\n"
         "    lv2:portProperty lv2:reportsLatency , lv2:integer , pprops:notOnGUI ;\n"
         "    lv2:minimum 0 ;\n    lv2:maximum 2147483647 ;\n    units:unit units:frame\n  ] .\n\n";
    if (v.ui) {
      t += iri(uiURI(v)) +
           // The UI only embeds, and only runs while the host calls idle.
           "\n  a ui:X11UI ;\n  lv2:requiredFeature ui:parent , ui:idleInterface ;\n"
           "  lv2:optionalFeature ui:resize , ui:touch , urid:map , opts:options ;\n"
           "  lv2:extensionData ui:idleInterface , ui:showInterface , ui:resize .\n\n";
    }
  }
  return t;
}

bool hasPresets(const std::vector<classView>& views) {
  for (const classView& v : views) {
    auto* programs = dynamic_cast<tarnic::FactoryProgramProvider*>(v.processor.get());
    if (programs != nullptr && !programs->FactoryPrograms().Names.empty()) return true;
  }
  return false;
}

// Each program's values, read from a processor that loaded it.
std::string presets(const std::vector<classView>& views) {
  std::string t = kPrefixes;
  for (const classView& v : views) {
    auto* programs = dynamic_cast<tarnic::FactoryProgramProvider*>(v.processor.get());
    if (programs == nullptr) continue;
    const tarnic::FactoryProgramList list = programs->FactoryPrograms();
    for (size_t i = 0; i < list.Names.size(); ++i) {
      std::unique_ptr<tarnic::Processor> fresh = v.cls.plugin->CreateProcessor();
      auto* provider = dynamic_cast<tarnic::FactoryProgramProvider*>(fresh.get());
      param::Registry* reg = fresh ? fresh->GetParameters() : nullptr;
      if (provider == nullptr || reg == nullptr) continue;
      provider->ApplyFactoryProgram(static_cast<int32_t>(i));
      t += iri(presetURI(v, i)) + "\n  a pset:Preset ;\n  lv2:appliesTo " + iri(v.uri) +
           " ;\n  rdfs:label " + quoted(list.Names[i]) + " ;\n  lv2:port";
      for (size_t k = 0; k < v.layout.parameterIds.size(); ++k) {
        const param::Parameter* p = reg->Get(v.layout.parameterIds[k]);
        t += std::string(k == 0 ? " [\n" : " , [\n") + "    lv2:symbol " + quoted(v.symbols[k]) +
             " ;\n    pset:value " + number(static_cast<float>(p->GetPlain())) + "\n  ]";
      }
      t += " .\n\n";
    }
  }
  return t;
}

size_t write(uint32_t file, const char* binary, const char* stem, uint32_t flags, char* out,
             size_t capacity) {
  if (binary == nullptr || stem == nullptr) return 0;
  return tarnic::recoverPanic(
      "lv2 describe",
      [&]() -> size_t {
        // The presets name no UI: no editor is made for them.
        const std::vector<classView> views = classViews(file == kPresetsFile ? 0 : flags);
        if (views.empty()) return 0;
        // No programs, no presets file: the manifest names none.
        if (file == kPresetsFile && !hasPresets(views)) return 0;
        std::string text;
        switch (file) {
          case kManifestFile:
            text = manifest(views, binary, stem);
            break;
          case kPluginsFile:
            text = plugins(views);
            break;
          case kPresetsFile:
            text = presets(views);
            break;
          default:
            return 0;
        }
        if (out != nullptr) std::memcpy(out, text.data(), std::min(capacity, text.size()));
        return text.size();
      },
      size_t{0});
}

const description table = {1, write};

}  // namespace

const void* describeExtension() { return &table; }

}  // namespace lv2bridge
