/*
 * Instantiates one LV2 plug-in through lilv, connects its audio and control ports to storage the
 * instance holds, and moves audio and state in and out. Create fixes that storage and the feature
 * array; the run, control and state calls then work on them. Control values live in one array
 * indexed by port, which the plug-in reads and writes directly, so a value set here is seen by the
 * next run and an output can be read back after it. State passes through callbacks that use stack
 * objects, valid only while the save or restore call lasts.
 */
#include "host/lv2/lv2_instance.h"

#include <algorithm>
#include <cstring>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/state/state.h>

namespace host {

support::Error Lv2Instance::Create(Lv2World& world, const std::string& uri, double rate,
                                   uint32_t maxBlock, std::unique_ptr<Lv2Instance>* out,
                                   bool bounded, uint32_t nominal) {
  std::unique_ptr<Lv2Instance> self(new Lv2Instance);
  self->world_ = &world;
  self->info_ = world.find(uri);
  self->plugin_ = world.lilvPlugin(uri);
  // Both lookups are needed: the world's own list leaves out plug-ins that failed verification,
  // while lilv may still know them.
  if (self->info_ == nullptr || self->plugin_ == nullptr) {
    return support::wrapWithMessage(uri, {ErrNoLv2Plugin()});
  }
  self->maxBlock_ = maxBlock;
  Lv2UridMap& u = world.urids();
  // With a maxBlock of 1024 and a nominal of 256, a bounded instance is told 1024 and an unbounded
  // one 256; an unbounded one with nominal 0 is told 1024.
  self->blockLength_ = static_cast<int32_t>(bounded || nominal == 0 ? maxBlock : nominal);
  const LV2_URID intType = u.map(LV2_ATOM__Int);
  // The option holds the address of blockLength_, so the value must stay in this heap object for
  // as long as the plug-in may read its options.
  self->options_.push_back(
      {LV2_OPTIONS_INSTANCE, 0,
       u.map(bounded ? LV2_BUF_SIZE__maxBlockLength : LV2_BUF_SIZE__nominalBlockLength),
       sizeof(int32_t), intType, &self->blockLength_});
  // The zeroed entry ends the array. It has to be added before options_.data() is taken below,
  // since growth could move the elements.
  self->options_.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});
  self->mapFeature_ = {LV2_URID__map, u.mapFeature()};
  self->unmapFeature_ = {LV2_URID__unmap, u.unmapFeature()};
  self->optionsFeature_ = {LV2_OPTIONS__options, self->options_.data()};
  self->boundedFeature_ = {LV2_BUF_SIZE__boundedBlockLength, nullptr};
  self->features_ = {&self->mapFeature_, &self->unmapFeature_, &self->optionsFeature_};
  if (bounded) self->features_.push_back(&self->boundedFeature_);
  // The null ends the feature list, which is also handed to the later state calls and so is kept
  // as a member.
  self->features_.push_back(nullptr);
  self->instance_ = lilv_plugin_instantiate(self->plugin_, rate, self->features_.data());
  if (self->instance_ == nullptr) return support::newError(uri + ": instantiate failed");
  // One slot for each port, audio ports included, so a port index is used directly as the array
  // index. With audio ports 0 and 1 and a control at 2, the control's value is controls_[2].
  self->controls_.assign(self->info_->ports.size(), 0.0f);
  for (const Lv2Port& p : self->info_->ports) {
    if (p.audio) {
      auto& buffers = p.input ? self->audioIn_ : self->audioOut_;
      (p.input ? self->audioInPorts_ : self->audioOutPorts_).push_back(p.index);
      buffers.emplace_back(maxBlock, 0.0f);
      lilv_instance_connect_port(self->instance_, p.index, buffers.back().data());
    } else if (p.control) {
      // A control input with a full range starts at its declared default; outputs and other inputs
      // start at 0.
      self->controls_[p.index] = p.input && p.hasRange ? p.defaultValue : 0.0f;
    }
  }
  // Connected after every vector is in place: no element moves again.
  for (const Lv2Port& p : self->info_->ports) {
    if (p.control) lilv_instance_connect_port(self->instance_, p.index, &self->controls_[p.index]);
  }
  for (size_t i = 0; i < self->audioInPorts_.size(); ++i) {
    lilv_instance_connect_port(self->instance_, self->audioInPorts_[i], self->audioIn_[i].data());
  }
  for (size_t i = 0; i < self->audioOutPorts_.size(); ++i) {
    lilv_instance_connect_port(self->instance_, self->audioOutPorts_[i], self->audioOut_[i].data());
  }
  *out = std::move(self);
  return {};
}

Lv2Instance::~Lv2Instance() {
  // Null when Create gave up before or during instantiation, so there is nothing to deactivate or
  // free.
  if (instance_ == nullptr) return;
  // LV2 wants an active instance deactivated before cleanup; on an inactive one this does nothing.
  deactivate();
  lilv_instance_free(instance_);
}

// Writes the slot the plug-in is connected to. The value is stored as given, without clamping to
// the port's range, and output ports are refused with false.
bool Lv2Instance::setControl(const std::string& symbol, float value) {
  for (const Lv2Port& p : info_->ports) {
    if (p.control && p.input && p.symbol == symbol) {
      controls_[p.index] = value;
      return true;
    }
  }
  return false;
}

// Reads inputs and outputs alike. An unknown symbol also gives 0, so a caller who must tell the
// two apart has to check the port list.
float Lv2Instance::control(const std::string& symbol) const {
  for (const Lv2Port& p : info_->ports) {
    if (p.control && p.symbol == symbol) return controls_[p.index];
  }
  return 0.0f;
}

float Lv2Instance::latency() const {
  for (const Lv2Port& p : info_->ports) {
    if (p.control && !p.input && p.reportsLatency) return controls_[p.index];
  }
  return 0.0f;
}

void Lv2Instance::activate() {
  // The flag keeps activate and deactivate strictly paired, however often either is called.
  if (active_) return;
  lilv_instance_activate(instance_);
  active_ = true;
}

void Lv2Instance::deactivate() {
  if (!active_) return;
  lilv_instance_deactivate(instance_);
  active_ = false;
}

void Lv2Instance::run(const std::vector<const float*>& inputs, uint32_t frames,
                      std::vector<float>& out, bool inPlace) {
  // A longer request is cut, not split: with a maximum of 512, asking for 600 frames runs 512 and,
  // for a stereo plug-in, appends 1024 floats.
  frames = std::min(frames, maxBlock_);
  for (size_t ch = 0; ch < audioIn_.size(); ++ch) {
    const float* src = ch < inputs.size() ? inputs[ch] : nullptr;
    if (src != nullptr) {
      std::copy(src, src + frames, audioIn_[ch].begin());
    } else {
      std::fill(audioIn_[ch].begin(), audioIn_[ch].begin() + frames, 0.0f);
    }
  }
  // Sharing needs as many inputs as outputs, because output ch is paired with input ch. With other
  // counts the run quietly uses the separate output buffers.
  const bool shared = inPlace && audioIn_.size() == audioOut_.size();
  for (size_t ch = 0; ch < audioOut_.size(); ++ch) {
    float* data = shared ? audioIn_[ch].data() : audioOut_[ch].data();
    lilv_instance_connect_port(instance_, audioOutPorts_[ch], data);
  }
  lilv_instance_run(instance_, frames);
  for (uint32_t i = 0; i < frames; ++i) {
    for (size_t ch = 0; ch < audioOut_.size(); ++ch) {
      out.push_back(shared ? audioIn_[ch][i] : audioOut_[ch][i]);
    }
  }
  // Puts the outputs back on their own buffers, so that a following runConnected writes where
  // outputBuffer reads.
  if (shared) {
    for (size_t ch = 0; ch < audioOut_.size(); ++ch) {
      lilv_instance_connect_port(instance_, audioOutPorts_[ch], audioOut_[ch].data());
    }
  }
}

namespace {

// Carries one property through the plug-in's state callbacks: saving fills bytes and found,
// restoring reads bytes and type.
struct propertyStore {
  LV2_URID key = 0;
  LV2_URID type = 0;
  std::vector<uint8_t> bytes;
  bool found = false;
};

LV2_State_Status storeProperty(LV2_State_Handle handle, uint32_t key, const void* value,
                               size_t size, uint32_t, uint32_t) {
  auto* s = static_cast<propertyStore*>(handle);
  // Other properties are answered with success though they are dropped, so the plug-in carries on
  // to the wanted one.
  if (key != s->key) return LV2_STATE_SUCCESS;
  const auto* b = static_cast<const uint8_t*>(value);
  s->bytes.assign(b, b + size);
  s->found = true;
  return LV2_STATE_SUCCESS;
}

const void* retrieveProperty(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                             uint32_t* flags) {
  auto* s = static_cast<propertyStore*>(handle);
  // Null is how LV2 says that a property is not there.
  if (key != s->key) return nullptr;
  *size = s->bytes.size();
  *type = s->type;
  *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
  // Points into the store, which lives until restoreProperty returns.
  return s->bytes.data();
}

const LV2_State_Interface* stateInterface(LilvInstance* instance) {
  return static_cast<const LV2_State_Interface*>(
      lilv_instance_get_extension_data(instance, LV2_STATE__interface));
}

}  // namespace

// Lets the plug-in save everything and keeps only the property with this key. On failure *bytes is
// left as it was.
support::Error Lv2Instance::saveProperty(const std::string& key, std::vector<uint8_t>* bytes) {
  const LV2_State_Interface* state = stateInterface(instance_);
  if (state == nullptr || state->save == nullptr) return support::newError("no state interface");
  propertyStore store;
  store.key = world_->urids().map(key.c_str());
  const LV2_State_Status st =
      state->save(lilv_instance_get_handle(instance_), storeProperty, &store,
                  LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features_.data());
  if (st != LV2_STATE_SUCCESS) return support::newError("state save failed");
  // A plug-in can save successfully without storing this key, so the status alone is not enough.
  if (!store.found) return support::newError("state save stored no " + key);
  *bytes = std::move(store.bytes);
  return {};
}

support::Error Lv2Instance::restoreProperty(const std::string& key,
                                            const std::vector<uint8_t>& bytes,
                                            const std::string& type) {
  const LV2_State_Interface* state = stateInterface(instance_);
  if (state == nullptr || state->restore == nullptr) return support::newError("no state interface");
  propertyStore store;
  store.key = world_->urids().map(key.c_str());
  store.type = world_->urids().map(type.c_str());
  store.bytes = bytes;
  const LV2_State_Status st =
      state->restore(lilv_instance_get_handle(instance_), retrieveProperty, &store,
                     LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features_.data());
  if (st != LV2_STATE_SUCCESS) {
    return support::newError("state restore failed (" + std::to_string(st) + ")");
  }
  return {};
}

namespace {

struct portSetter {
  Lv2Instance* self;
  LV2_URID floatType, doubleType, intType;
};

// Called by lilv for each port value in a state. Float, double and 32-bit int are taken when the
// size agrees, so an int 3 becomes 3.0f; other types leave the port unchanged. A symbol that
// matches no control input is skipped, as setControl's result is dropped.
void setPortValue(const char* symbol, void* user, const void* value, uint32_t size, uint32_t type) {
  auto* s = static_cast<portSetter*>(user);
  float v = 0;
  if (type == s->floatType && size == sizeof(float)) {
    std::memcpy(&v, value, sizeof v);
  } else if (type == s->doubleType && size == sizeof(double)) {
    double d;
    std::memcpy(&d, value, sizeof d);
    v = static_cast<float>(d);
  } else if (type == s->intType && size == sizeof(int32_t)) {
    int32_t i;
    std::memcpy(&i, value, sizeof i);
    v = static_cast<float>(i);
  } else {
    return;
  }
  s->self->setControl(symbol, v);
}

}  // namespace

support::Error Lv2Instance::saveState(std::string* turtle) {
  Lv2UridMap& u = world_->urids();
  const LV2_URID floatType = u.map(LV2_ATOM__Float);
  // The value needs an address that outlives the callback, so it sits here and is overwritten at
  // each query.
  struct getter {
    Lv2Instance* self;
    LV2_URID floatType;
    float value;
  } g{this, floatType, 0};
  // lilv copies each value before it asks for the next.
  auto get = [](const char* symbol, void* user, uint32_t* size, uint32_t* type) -> const void* {
    auto* gg = static_cast<getter*>(user);
    // The port is looked up first because control() answers 0 for an unknown symbol, where lilv
    // must get null.
    for (const Lv2Port& p : gg->self->info().ports) {
      if (p.control && p.input && p.symbol == symbol) {
        gg->value = gg->self->control(symbol);
        *size = sizeof(float);
        *type = gg->floatType;
        return &gg->value;
      }
    }
    *size = 0;
    *type = 0;
    return nullptr;
  };
  LilvState* state = lilv_state_new_from_instance(
      plugin_, instance_, u.mapFeature(), nullptr, nullptr, nullptr, nullptr, get, &g,
      LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features_.data());
  if (state == nullptr) return support::newError("lilv made no state");
  char* text = lilv_state_to_string(world_->world(), u.mapFeature(), u.unmapFeature(), state,
                                    "urn:corvel-host:state", nullptr);
  // The string is separate from the state, so the state can go before the text is checked.
  lilv_state_free(state);
  if (text == nullptr) return support::newError("lilv wrote no state");
  *turtle = text;
  lilv_free(text);
  return {};
}

support::Error Lv2Instance::restoreState(const std::string& turtle) {
  Lv2UridMap& u = world_->urids();
  LilvState* state = lilv_state_new_from_string(world_->world(), u.mapFeature(), turtle.c_str());
  if (state == nullptr) return support::newError("lilv read no state");
  portSetter s{this, u.map(LV2_ATOM__Float), u.map(LV2_ATOM__Double), u.map(LV2_ATOM__Int)};
  // Port values arrive through setPortValue and land in controls_; properties go to the plug-in's
  // own restore.
  lilv_state_restore(state, instance_, setPortValue, &s, 0, features_.data());
  lilv_state_free(state);
  return {};
}

support::Error Lv2Instance::applyPreset(const std::string& presetUri) {
  Lv2UridMap& u = world_->urids();
  LilvNode* node = lilv_new_uri(world_->world(), presetUri.c_str());
  // A preset's data may sit in a file that the manifest only points to, so it is loaded before the
  // state is read.
  lilv_world_load_resource(world_->world(), node);
  LilvState* state = lilv_state_new_from_world(world_->world(), u.mapFeature(), node);
  lilv_node_free(node);
  if (state == nullptr) return support::newError(presetUri + ": no such preset");
  portSetter s{this, u.map(LV2_ATOM__Float), u.map(LV2_ATOM__Double), u.map(LV2_ATOM__Int)};
  lilv_state_restore(state, instance_, setPortValue, &s, 0, features_.data());
  lilv_state_free(state);
  return {};
}

}  // namespace host
