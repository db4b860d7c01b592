/*
 * Implements a plug-in with hand-built function tables, so that a host can drive it through the
 * binary interface of a real module. The factory makes an Obj for one of three class ids, and
 * flags on the object decide which interfaces it answers. Its faces point back to the same object,
 * so a call through one of them reaches the shared reference count and gain. Calls are noted in
 * one global record that tests read and reset; no lock guards it, so calls must not overlap.
 */
#include "tests/host/fake_plugin.h"

#include <atomic>
#include <cstring>

#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace fake {

namespace {

using namespace vst3;

Record gRecord;

// Appending can allocate, which is why the process call below updates plain fields instead of
// logging.
void log(std::string s) { gRecord.calls.push_back(std::move(s)); }

struct Obj;
// The table pointer comes first because a pointer to this struct doubles as the interface pointer.
// The second field leads from a face back to its object.
struct AnyFace {
  const void* vtbl;
  Obj* o;
};
// Works for each of the four faces, since they share this layout.
Obj* of(void* self) { return static_cast<AnyFace*>(self)->o; }

struct Obj {
  AnyFace comp, proc, ctrl, conn;
  // A new object starts with one reference, held by its creator.
  std::atomic<uint32_t> refs{1};
  bool hasComponent = false;
  bool hasController = false;
  bool split = false;
  // Indexed by bus direction: 0 is input, 1 is output.
  SpeakerArrangement arr[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
  // Normalized, so 0.1 is a plain gain of 1 and audio passes unchanged by default.
  double gainNorm = 0.1;
  double programNorm = 0;
  // An owned reference, given up when the handler is replaced or the object dies.
  IComponentHandler* handler = nullptr;

  Obj(bool component, bool controller, bool isSplit);
  ~Obj() {
    if (handler) handler->vtbl->release(handler);
    --gRecord.alive;
  }
};

tresult qi(void* self, const uint8_t* iid, void** obj) {
  Obj* o = of(self);
  void* face = nullptr;
  // FUnknown yields the same face whichever face is asked, as COM-style identity requires. The
  // controller class has no component half, so its controller face stands for the object.
  if (iidEqual(iid, FUnknown_iid))
    face = o->hasComponent ? &o->comp : &o->ctrl;
  else if (o->hasComponent && (iidEqual(iid, IComponent_iid) || iidEqual(iid, IPluginBase_iid)))
    face = &o->comp;
  else if (o->hasComponent && iidEqual(iid, IAudioProcessor_iid))
    face = &o->proc;
  else if (o->hasController && iidEqual(iid, IEditController_iid))
    face = &o->ctrl;
  else if (o->split && iidEqual(iid, IConnectionPoint_iid))
    face = &o->conn;
  *obj = face;
  // The null has already been stored, so a caller never sees a stale pointer after a refusal.
  if (!face) return kNoInterface;
  ++o->refs;
  return kResultOk;
}
uint32_t addRef(void* self) { return ++of(self)->refs; }
uint32_t release(void* self) {
  Obj* o = of(self);
  // Keeps the count in a local, because the object may be gone by the time it is returned.
  uint32_t n = --o->refs;
  if (n == 0) delete o;
  return n;
}

// One bit stands for one speaker: the stereo mask 3 is binary 11 and gives 2 channels.
int32_t channelsOf(SpeakerArrangement a) { return __builtin_popcountll(a); }

const IComponentVtbl kComponent = {
    qi,
    addRef,
    release,
    [](void* self, FUnknown* ctx) -> tresult {
      // A missing host context changes the logged text, so a test that expects plain initialize
      // also proves that a context was passed.
      log(std::string("initialize") + (ctx ? "" : "(null)"));
      (void)self;
      return kResultOk;
    },
    [](void*) -> tresult {
      log("terminate");
      return kResultOk;
    },
    [](void* self, uint8_t* cid) -> tresult {
      log("getControllerClassId");
      std::memset(cid, 0, 16);
      if (of(self)->split) std::memcpy(cid, kSplitController, 16);
      return kResultOk;
    },
    [](void*, IoMode) -> tresult { return kResultOk; },
    [](void*, MediaType type, BusDirection) -> int32_t { return type == kAudio ? 1 : 0; },
    [](void* self, MediaType type, BusDirection dir, int32_t index, BusInfo* bus) -> tresult {
      // There is one audio bus each way. The direction check also protects the array index used
      // below.
      if (type != kAudio || index != 0 || dir < 0 || dir > 1) return kResultFalse;
      *bus = BusInfo{};
      bus->mediaType = kAudio;
      bus->direction = dir;
      // Follows the last accepted arrangement, so a host must ask again after changing it; mono
      // would give 1.
      bus->channelCount = channelsOf(of(self)->arr[dir]);
      bus->flags = BusInfo::kDefaultActive;
      return kResultOk;
    },
    [](void*, RoutingInfo*, RoutingInfo*) -> tresult { return kNotImplemented; },
    [](void*, MediaType type, BusDirection dir, int32_t index, TBool state) -> tresult {
      log("activateBus(" + std::to_string(type) + "," + std::to_string(dir) + "," +
          std::to_string(index) + "," + std::to_string(state) + ")");
      return kResultOk;
    },
    [](void*, TBool state) -> tresult {
      log("setActive(" + std::to_string(state) + ")");
      return kResultOk;
    },
    [](void* self, IBStream* s) -> tresult {
      log("setState");
      double v = 0;
      int32_t got = 0;
      // The state is exactly eight bytes. A short read fails and leaves the gain as it was.
      if (s->vtbl->read(s, &v, 8, &got) != kResultOk || got != 8) return kResultFalse;
      of(self)->gainNorm = v;
      return kResultOk;
    },
    [](void* self, IBStream* s) -> tresult {
      log("getState");
      double v = of(self)->gainNorm;
      int32_t put = 0;
      // Succeeds only when the write reports success and all eight bytes went out.
      return s->vtbl->write(s, &v, 8, &put) == kResultOk && put == 8 ? kResultOk : kResultFalse;
    },
};

const IAudioProcessorVtbl kProcessor = {
    qi,
    addRef,
    release,
    [](void* self, SpeakerArrangement* in, int32_t nIn, SpeakerArrangement* out,
       int32_t nOut) -> tresult {
      // Logged before the check, so refused requests are recorded too. An empty side is written as
      // 0 without touching its array.
      log("setBusArrangements(" + std::to_string(nIn ? in[0] : 0) + "," +
          std::to_string(nOut ? out[0] : 0) + ")");
      if (nIn != 1 || nOut != 1) return kResultFalse;
      of(self)->arr[0] = in[0];
      of(self)->arr[1] = out[0];
      return kResultOk;
    },
    [](void* self, BusDirection dir, int32_t index, SpeakerArrangement* a) -> tresult {
      if (index != 0 || dir < 0 || dir > 1) return kResultFalse;
      *a = of(self)->arr[dir];
      return kResultOk;
    },
    [](void*, int32_t size) -> tresult { return size == kSample32 ? kResultTrue : kResultFalse; },
    [](void*) -> uint32_t { return 0; },
    [](void*, ProcessSetup* setup) -> tresult {
      log("setupProcessing");
      gRecord.lastMaxBlock = setup->maxSamplesPerBlock;
      gRecord.lastRate = setup->sampleRate;
      return kResultOk;
    },
    [](void*, TBool state) -> tresult {
      log("setProcessing(" + std::to_string(state) + ")");
      return kResultOk;
    },
    [](void* self, ProcessData* d) -> tresult {
      Record& r = gRecord;
      ++r.processCalls;
      r.lastNumSamples = d->numSamples;
      // Minus one marks a block that came without a transport.
      r.lastProjectTime = d->processContext ? d->processContext->projectTimeSamples : -1;
      // Old entries stay in the array; the count alone says how many belong to this block.
      r.changeCount = 0;
      Obj* o = of(self);
      IParameterChanges* pc = d->inputParameterChanges;
      // A null change list is allowed and skips the loop.
      for (int32_t q = 0; pc && q < pc->vtbl->getParameterCount(pc); ++q) {
        IParamValueQueue* queue = pc->vtbl->getParameterData(pc, q);
        for (int32_t p = 0; p < queue->vtbl->getPointCount(queue); ++p) {
          SeenChange c{queue->vtbl->getParameterId(queue), 0, 0};
          queue->vtbl->getPoint(queue, p, &c.offset, &c.value);
          // Records the first 16 points of a block. Further points are not recorded but still
          // reach the gain below.
          if (size_t(r.changeCount) < r.changes.size()) r.changes[size_t(r.changeCount++)] = c;
          // Offsets are not honoured: the last point read sets the gain for the whole block. With
          // 0.3 at offset 3 and 0.2 at offset 10, the block is scaled by 2.
          if (c.id == 7) o->gainNorm = c.value;
        }
      }
      float g = float(o->gainNorm * 10);
      // The output's channel count also indexes the input, so the input bus needs at least as many
      // channels.
      for (int32_t c = 0; c < d->outputs[0].numChannels; ++c) {
        for (int32_t i = 0; i < d->numSamples; ++i) {
          d->outputs[0].channelBuffers32[c][i] = d->inputs[0].channelBuffers32[c][i] * g;
        }
      }
      return kResultOk;
    },
    [](void*) -> uint32_t { return gRecord.tail; },
};

// Gain maps 0..1 to 0..10 and the program to 0..2, so a program value of 0.5 is step 1. The
// controller's plain-to-normalized slot must remain the inverse.
double toPlain(ParamID id, double v) { return id == 7 ? v * 10 : v * 2; }

const IEditControllerVtbl kController = {
    qi,
    addRef,
    release,
    [](void* self, FUnknown*) -> tresult {
      // The single object is initialized once, as its component.
      log(of(self)->hasComponent ? "controller.initialize(again)" : "controller.initialize");
      return kResultOk;
    },
    [](void*) -> tresult {
      log("controller.terminate");
      return kResultOk;
    },
    [](void* self, IBStream* s) -> tresult {
      log("setComponentState");
      double v = 0;
      int32_t got = 0;
      if (s->vtbl->read(s, &v, 8, &got) != kResultOk || got != 8) return kResultFalse;
      // The split controller is a separate object with its own gain, so this call is how it learns
      // the component's value.
      of(self)->gainNorm = v;
      return kResultOk;
    },
    [](void*, IBStream*) -> tresult { return kResultOk; },
    [](void*, IBStream*) -> tresult { return kResultOk; },
    [](void*) -> int32_t { return 2; },
    [](void*, int32_t index, ParameterInfo* info) -> tresult {
      if (index < 0 || index > 1) return kResultFalse;
      *info = ParameterInfo{};
      const char16_t* title = index == 0 ? u"Gain" : u"Program";
      // Copies no terminator; the record was zeroed just above, which ends the string.
      for (int i = 0; title[i]; ++i) info->title[i] = title[i];
      info->id = index == 0 ? 7 : 9;
      // A step count of 0 means continuous; 2 means three positions.
      info->stepCount = index == 0 ? 0 : 2;
      info->flags = index == 0 ? ParameterInfo::kCanAutomate
                               : ParameterInfo::kIsList | ParameterInfo::kIsProgramChange;
      return kResultOk;
    },
    [](void*, ParamID id, ParamValue v, TChar* out) -> tresult {
      static const char16_t* names[] = {u"Low", u"Mid", u"High"};
      if (id != 9) return kResultFalse;
      // Adding 0.5 rounds to the nearest step: 0.5 becomes int(1.5), which is Mid, and 1.0 becomes
      // int(2.5), which is High. The value must lie in 0..1 to stay inside the table.
      const char16_t* n = names[int(v * 2 + 0.5)];
      int i = 0;
      for (; n[i]; ++i) out[i] = n[i];
      out[i] = 0;
      return kResultOk;
    },
    [](void*, ParamID id, TChar* text, ParamValue* v) -> tresult {
      // Accepts a single word and refuses numbers, so a host has to convert text such as 5 by
      // itself.
      if (id == 7 && std::u16string(text) == u"max") {
        *v = 1;
        return kResultOk;
      }
      return kResultFalse;
    },
    [](void*, ParamID id, ParamValue v) -> ParamValue { return toPlain(id, v); },
    [](void*, ParamID id, ParamValue plain) -> ParamValue {
      return id == 7 ? plain / 10 : plain / 2;
    },
    [](void* self, ParamID id) -> ParamValue {
      return id == 7 ? of(self)->gainNorm : of(self)->programNorm;
    },
    [](void* self, ParamID id, ParamValue v) -> tresult {
      log("setParamNormalized(" + std::to_string(id) + ")");
      // Unknown ids are logged but refused.
      if (id == 7)
        of(self)->gainNorm = v;
      else if (id == 9)
        of(self)->programNorm = v;
      else
        return kResultFalse;
      return kResultOk;
    },
    [](void* self, IComponentHandler* h) -> tresult {
      log("setComponentHandler");
      Obj* o = of(self);
      // The new handler is retained before the old one is released, so setting the same handler
      // again cannot drop its last reference. Null just clears the field.
      if (h) h->vtbl->addRef(h);
      if (o->handler) o->handler->vtbl->release(o->handler);
      o->handler = h;
      return kResultOk;
    },
    [](void*, FIDString) -> IPlugView* { return nullptr; },
};

const IConnectionPointVtbl kConnection = {
    qi,
    addRef,
    release,
    [](void* self, IConnectionPoint*) -> tresult {
      // Both halves of the split plug-in share this table, and the flag tells which one was
      // called.
      log(of(self)->hasComponent ? "component.connect" : "controller.connect");
      return kResultOk;
    },
    [](void* self, IConnectionPoint*) -> tresult {
      log(of(self)->hasComponent ? "component.disconnect" : "controller.disconnect");
      return kResultOk;
    },
    [](void*, IMessage*) -> tresult { return kResultOk; },
};

Obj::Obj(bool component, bool controller, bool isSplit)
    : comp{&kComponent, this},
      proc{&kProcessor, this},
      ctrl{&kController, this},
      conn{&kConnection, this},
      hasComponent(component),
      hasController(controller),
      split(isSplit) {
  // Paired with the decrement in the destructor, so the count shows objects still referenced by
  // someone.
  ++gRecord.alive;
}

struct Factory {
  const IPluginFactoryVtbl* vtbl;
};

const IPluginFactoryVtbl kFactory = {
    [](void* self, const uint8_t*, void** obj) -> tresult {
      *obj = self;
      return kResultOk;
    },
    [](void*) -> uint32_t { return 1; },
    [](void*) -> uint32_t { return 1; },
    [](void*, PFactoryInfo*) -> tresult { return kResultOk; },
    [](void*) -> int32_t { return 3; },
    [](void*, int32_t, PClassInfo*) -> tresult { return kResultFalse; },
    [](void*, const uint8_t* cid, const uint8_t* iid, void** obj) -> tresult {
      *obj = nullptr;
      Obj* o = nullptr;
      // The flags are component, controller and split, in that order.
      if (std::memcmp(cid, kSingle, 16) == 0)
        o = new Obj(true, true, false);
      else if (std::memcmp(cid, kSplit, 16) == 0)
        o = new Obj(true, false, true);
      else if (std::memcmp(cid, kSplitController, 16) == 0)
        o = new Obj(false, true, true);
      else
        return kInvalidArgument;
      // Reached for known class ids only, so a refused id leaves no entry.
      log("createInstance");
      // The query adds a reference for the caller and the release drops the creator's. On success
      // the count goes 1, 2, 1; on an unsupported interface it goes from 1 to 0 and the object is
      // deleted. The component face serves here even for the controller class, as any face leads
      // to the object.
      tresult r = qi(&o->comp, iid, obj);
      release(&o->comp);
      return r == kResultOk ? kResultOk : kNoInterface;
    },
};

Factory gFactory{&kFactory};

}  // namespace

Record& record() { return gRecord; }
void resetRecord() {
  // Objects may outlive a reset, and zeroing their count would hide a leak or drive it negative
  // later.
  int alive = gRecord.alive;
  gRecord = Record{};
  gRecord.alive = alive;
}
IPluginFactory* factory() { return reinterpret_cast<IPluginFactory*>(&gFactory); }

}  // namespace fake
