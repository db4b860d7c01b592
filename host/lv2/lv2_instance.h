// One LV2 plug-in instance run as a host runs it, through lilv: the
// features a common host gives (urid map and unmap, options with the block
// lengths, bounded block length), every port connected (audio to the
// instance's buffers or the caller's, controls to values it holds), runs of
// stereo blocks, presets and state through lilv, and the plug-in's state
// interface called directly for the bytes of one property.
//
// Made and ended on the main thread; run from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <lilv/lilv.h>
#include <lv2/options/options.h>

#include "host/lv2/lv2_world.h"
#include "support/error.h"

namespace host {

class Lv2Instance {
 public:
  // `bounded`: the maximum block length option and the bounded block
  // length feature are offered; without it the plug-in is told only a
  // nominal length (`nominal`, 0: maxBlock) and may get longer blocks.
  static support::Error Create(Lv2World& world, const std::string& uri, double rate,
                               uint32_t maxBlock, std::unique_ptr<Lv2Instance>* out,
                               bool bounded = true, uint32_t nominal = 0);
  ~Lv2Instance();
  Lv2Instance(const Lv2Instance&) = delete;
  Lv2Instance& operator=(const Lv2Instance&) = delete;

  const Lv2PluginInfo& info() const { return *info_; }
  LilvInstance* lilv() const { return instance_; }
  uint32_t audioInputs() const { return static_cast<uint32_t>(audioIn_.size()); }
  uint32_t audioOutputs() const { return static_cast<uint32_t>(audioOut_.size()); }

  // A control port's value by symbol (false when there is none).
  bool setControl(const std::string& symbol, float value);
  float control(const std::string& symbol) const;
  float latency() const;  // the latency output after the last run

  void activate();
  void deactivate();
  // One block of `frames` (at most the maximum) from the planar inputs
  // (null: silence) into `out` (interleaved frames appended). In place:
  // the output ports share the input buffers.
  void run(const std::vector<const float*>& inputs, uint32_t frames, std::vector<float>& out,
           bool inPlace = false);
  // The raw run: the ports as connected now, outputs left in the
  // instance's buffers (outputBuffer).
  void runConnected(uint32_t frames) { lilv_instance_run(instance_, frames); }
  float* inputBuffer(uint32_t ch) { return audioIn_[ch].data(); }
  float* outputBuffer(uint32_t ch) { return audioOut_[ch].data(); }

  // The plug-in's state interface directly: every property it stores,
  // and the bytes of the one with `key`.
  support::Error saveProperty(const std::string& key, std::vector<uint8_t>* bytes);
  support::Error restoreProperty(const std::string& key, const std::vector<uint8_t>& bytes,
                                 const std::string& type = "http://lv2plug.in/ns/ext/atom#Chunk");

  // Through lilv: the whole state (port values and properties) as Turtle,
  // restored from it, and a preset applied (its port values set, its
  // properties restored).
  support::Error saveState(std::string* turtle);
  support::Error restoreState(const std::string& turtle);
  support::Error applyPreset(const std::string& presetUri);

 private:
  Lv2Instance() = default;
  Lv2World* world_ = nullptr;
  const Lv2PluginInfo* info_ = nullptr;
  const LilvPlugin* plugin_ = nullptr;
  LilvInstance* instance_ = nullptr;
  uint32_t maxBlock_ = 0;
  bool active_ = false;
  std::vector<std::vector<float>> audioIn_, audioOut_;
  std::vector<uint32_t> audioInPorts_, audioOutPorts_;
  std::vector<float> controls_;  // per port index
  int32_t blockLength_ = 0;
  std::vector<LV2_Options_Option> options_;
  LV2_Feature mapFeature_{}, unmapFeature_{}, optionsFeature_{}, boundedFeature_{};
  std::vector<const LV2_Feature*> features_;
};

}  // namespace host
