// The CLAP layer on what a host hands it: the input is split into a state
// stream (read in chunks the input chooses) and a list of events of any
// type, size, time and value, processed in one block and flushed once.
// The same events then stand for editor edits (begin, perform, end on any
// parameter), flushed into a host list that takes as few a call as the
// input says. No crash, no sanitizer report, every output sample finite,
// every value within its range, a state that loads saves bytes that load
// again, and the gestures the host receives balanced.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "clap/clap_plugin.h"
#include "clap/entry.h"
#include "clap/ext/params.h"
#include "clap/ext/state.h"
#include "clapbridge/clap_plugin_instance.h"
#include "tarnic/api/editor_parameters.h"

namespace {

constexpr uint32_t kFrames = 256;

struct inStream {
  const uint8_t* data;
  size_t size, pos = 0, chunk;
};

int64_t readSome(const clap::istream* s, void* buffer, uint64_t size) {
  auto* in = static_cast<inStream*>(s->ctx);
  size_t n = in->size - in->pos;
  if (n > size) n = static_cast<size_t>(size);
  if (n > in->chunk) n = in->chunk;
  std::memcpy(buffer, in->data + in->pos, n);
  in->pos += n;
  return static_cast<int64_t>(n);
}

int64_t writeAll(const clap::ostream* s, const void* buffer, uint64_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(s->ctx);
  const auto* b = static_cast<const uint8_t*>(buffer);
  out->insert(out->end(), b, b + size);
  return static_cast<int64_t>(size);
}

// Events as a host stores them: each in its own aligned slot of the size of
// a parameter event, its header as the input says (size at most the slot).
struct eventStore {
  std::vector<clap::event_param_value> slots;
};

uint32_t listSize(const clap::input_events* list) {
  return static_cast<uint32_t>(static_cast<const eventStore*>(list->ctx)->slots.size());
}
const clap::event_header* listGet(const clap::input_events* list, uint32_t i) {
  const auto* store = static_cast<const eventStore*>(list->ctx);
  return i < store->slots.size() ? &store->slots[i].header : nullptr;
}
bool pushNothing(const clap::output_events*, const clap::event_header*) { return false; }

// A host list taking at most `room` events a call; it checks the gestures
// as they come.
struct gestureList {
  uint32_t room = 0, taken = 0;
  std::vector<clap::id> open;
};
bool pushGesture(const clap::output_events* list, const clap::event_header* h) {
  auto* g = static_cast<gestureList*>(list->ctx);
  if (g->taken >= g->room) return false;
  ++g->taken;
  if (h->space_id != clap::CORE_EVENT_SPACE_ID) std::abort();
  if (h->type == clap::EVENT_PARAM_VALUE) {
    if (h->size != sizeof(clap::event_param_value)) std::abort();
    return true;
  }
  if (h->size != sizeof(clap::event_param_gesture)) std::abort();
  clap::event_param_gesture e;
  std::memcpy(&e, h, sizeof e);
  auto it = std::find(g->open.begin(), g->open.end(), e.param_id);
  if (h->type == clap::EVENT_PARAM_GESTURE_BEGIN) {
    if (it != g->open.end()) std::abort();  // begun twice
    g->open.push_back(e.param_id);
  } else if (h->type == clap::EVENT_PARAM_GESTURE_END) {
    if (it == g->open.end()) std::abort();  // ended, never begun
    g->open.erase(it);
  } else {
    std::abort();
  }
  return true;
}

const void* noExtension(const clap::host*, const char*) { return nullptr; }
void noRequest(const clap::host*) {}

template <class T>
T take(const uint8_t*& p, const uint8_t* end) {
  T v{};
  const size_t n =
      static_cast<size_t>(end - p) < sizeof v ? static_cast<size_t>(end - p) : sizeof v;
  std::memcpy(&v, p, n);
  p += n;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool entered = clap_entry.init("/fuzz/CorvelLine.clap");
  if (!entered || size < 2) return 0;
  static const clap::host host{clap::VERSION, nullptr,     "fuzz",    "",        "",
                               "1",           noExtension, noRequest, noRequest, noRequest};
  // One instance for every run (making one per run would dominate the
  // time), put back to its defaults by its own first state at each start.
  struct instance {
    const clap::plugin* plugin;
    ~instance() {
      plugin->destroy(plugin);
      clap_entry.deinit();
    }
  };
  static const instance one{[] {
    const auto* factory =
        static_cast<const clap::plugin_factory*>(clap_entry.get_factory(clap::PLUGIN_FACTORY_ID));
    const clap::plugin* made = factory->create_plugin(factory, &host, "com.orvanelabs.corvel-line");
    if (made == nullptr || !made->init(made)) std::abort();
    return made;
  }()};
  const clap::plugin* plugin = one.plugin;
  const auto* state =
      static_cast<const clap::plugin_state*>(plugin->get_extension(plugin, clap::EXT_STATE));
  const auto* params =
      static_cast<const clap::plugin_params*>(plugin->get_extension(plugin, clap::EXT_PARAMS));
  static const std::vector<uint8_t> defaults = [&] {
    std::vector<uint8_t> bytes;
    const clap::ostream os{&bytes, writeAll};
    if (!state->save(plugin, &os)) std::abort();
    return bytes;
  }();
  {
    inStream reset{defaults.data(), defaults.size(), 0, defaults.size()};
    const clap::istream is{&reset, readSome};
    if (!state->load(plugin, &is)) std::abort();
  }

  // Byte 0: where the state ends; byte 1: the read chunk.
  const size_t split = 2 + (size - 2) * data[0] / 255;
  inStream in{data + 2, split - 2, 0, static_cast<size_t>(data[1] % 64) + 1};
  const clap::istream is{&in, readSome};
  if (state->load(plugin, &is)) {
    std::vector<uint8_t> saved;
    const clap::ostream os{&saved, writeAll};
    if (!state->save(plugin, &os)) std::abort();
    inStream again{saved.data(), saved.size(), 0, saved.size()};
    const clap::istream is2{&again, readSome};
    if (!state->load(plugin, &is2)) std::abort();
  }

  eventStore store;
  const uint8_t* p = data + split;
  const uint8_t* end = data + size;
  while (end - p >= 4 && store.slots.size() < 512) {
    clap::event_param_value e{};
    e.header.size = take<uint8_t>(p, end) % (sizeof e + 1);
    e.header.time = take<uint16_t>(p, end) % (kFrames + 8);
    const uint8_t kind = take<uint8_t>(p, end);
    e.header.space_id = kind & 0x80 ? 1 : 0;
    e.header.type = kind & 0x0f;
    e.param_id = take<uint8_t>(p, end) % 8;
    e.value = take<double>(p, end);
    store.slots.push_back(e);
  }
  const clap::input_events events{&store, listSize, listGet};
  const clap::output_events out{nullptr, pushNothing};

  if (plugin->activate(plugin, 44100, 1, kFrames) && plugin->start_processing(plugin)) {
    std::vector<float> l(kFrames, 0.5f), r(kFrames, -0.25f);
    float* ch[2] = {l.data(), r.data()};
    clap::audio_buffer inBuf{ch, nullptr, 2, 0, 0};
    clap::audio_buffer outBuf{ch, nullptr, 2, 0, 0};  // in place
    clap::process proc{-1, kFrames, nullptr, &inBuf, &outBuf, 1, 1, &events, &out};
    if (plugin->process(plugin, &proc) == clap::PROCESS_ERROR) std::abort();
    for (uint32_t i = 0; i < kFrames; ++i) {
      if (!std::isfinite(l[i]) || !std::isfinite(r[i])) std::abort();
    }
    plugin->stop_processing(plugin);
    params->flush(plugin, &events, &out);
    plugin->deactivate(plugin);
  }
  params->flush(plugin, &events, &out);

  // The events again, as the editor's edits; every gesture it began it
  // ends, as the editor does when it goes away.
  const tarnic::EditorParameters editor(clapbridge::instanceOf(plugin)->handle);
  std::vector<uint32_t> begun;
  for (const clap::event_param_value& e : store.slots) {
    const uint32_t id = e.param_id % 7;  // 6: unknown
    switch (e.header.type % 3) {
      case 0:
        if (!editor.BeginEdit(id)) begun.push_back(id);
        break;
      case 1:
        (void)editor.PerformEdit(id, e.value);
        break;
      default:
        if (!editor.EndEdit(id)) std::erase(begun, id);
        break;
    }
  }
  for (uint32_t id : begun) (void)editor.EndEdit(id);
  gestureList received;
  received.room = data[1] % 5 + 1;
  const clap::output_events gestures{&received, pushGesture};
  // The queue holds about a thousand events, so this many calls empty it
  // (and leave the next run a clean start).
  for (int call = 0; call < 4096; ++call) {
    received.taken = 0;
    params->flush(plugin, nullptr, &gestures);
    if (received.taken == 0) break;
  }
  if (received.taken != 0 || !received.open.empty()) std::abort();
  for (uint32_t i = 0; i < params->count(plugin); ++i) {
    clap::param_info info{};
    if (!params->get_info(plugin, i, &info)) std::abort();
    double v = 0;
    if (!params->get_value(plugin, info.id, &v) || !(v >= info.min_value && v <= info.max_value)) {
      std::abort();
    }
  }
  return 0;
}
