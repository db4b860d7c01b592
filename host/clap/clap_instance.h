// One plug-in instance made through a ClapModule's factory, driven through
// the life cycle by the rules hosts follow, so that a test sees what the
// plug-in does and never a host mistake.
//
// Life cycle: Create calls create_plugin and init (an instance whose init
// fails is destroyed at once). Activate, StartProcessing, StopProcessing
// and Deactivate move it through the states; a call that is not legal in the
// current state, or with arguments the rules forbid, is refused with
// ErrLifecycle and never reaches the plug-in. Process makes one process
// call while processing. The destructor stops
// processing, deactivates and destroys, whatever state it is in.
//
// Threads: main-thread calls on the ClapHost's main thread; the audio ones
// (StartProcessing, StopProcessing) run on the calling thread inside an
// AudioThreadScope. The module and host outlive the instance.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "clap/clap_plugin.h"
#include "host/clap/clap_events.h"
#include "host/clap/clap_host.h"
#include "host/clap/clap_module.h"
#include "support/error.h"

namespace host {

const support::Error& ErrNoSuchPlugin();  // create_plugin answered null
const support::Error& ErrLifecycle();     // refused by the host: not legal now
const support::Error& ErrRefused();       // the plug-in answered false

// One process call with one main audio port each way (an empty span: no
// port). Buffers may alias for in-place processing.
struct ClapProcessCall {
  uint32_t frames = 0;
  std::span<float* const> inputs;
  std::span<float* const> outputs;
  uint64_t inputConstantMask = 0;
  const ClapEventList* events = nullptr;  // null: no events
  ClapEventList* outEvents = nullptr;     // null: a list that takes nothing
  const clap::event_transport* transport = nullptr;
};

struct ClapProcessResult {
  clap::process_status status = clap::PROCESS_ERROR;
  uint64_t outputConstantMask = 0;
};

class ClapInstance {
 public:
  enum class State { Inactive, Active, Processing };

  static support::Error Create(const ClapModule& module, std::string_view pluginId, ClapHost& host,
                               std::unique_ptr<ClapInstance>* out);
  ~ClapInstance();
  ClapInstance(const ClapInstance&) = delete;
  ClapInstance& operator=(const ClapInstance&) = delete;

  const clap::plugin* plugin() const { return plugin_; }
  ClapHost& host() const { return host_; }
  State state() const { return state_; }

  // The plug-in's table for `id`, or null.
  const void* extension(const char* id) const;
  template <class Table>
  const Table* extension(const char* id) const {
    return static_cast<const Table*>(extension(id));
  }

  // sample_rate > 0, 1 <= minFrames <= maxFrames <= INT32_MAX.
  support::Error Activate(double sampleRate, uint32_t minFrames, uint32_t maxFrames);
  support::Error Deactivate();  // only while active and not processing
  support::Error StartProcessing();
  support::Error StopProcessing();
  // Only while processing, with activate's min <= frames <= max; steady
  // time starts at 0 and grows by the frames of each call.
  support::Error Process(const ClapProcessCall& call, ClapProcessResult* result);
  // params.flush: only while not processing, on the main thread while
  // inactive and as the audio thread while active. Null lists stand for
  // empty ones; ErrRefused when the plug-in has no params table.
  support::Error Flush(const ClapEventList* in, ClapEventList* out);
  // reset, as the audio thread, only while active or processing.
  support::Error Reset();

 private:
  ClapInstance(const clap::plugin* plugin, ClapHost& host) : plugin_(plugin), host_(host) {}

  const clap::plugin* plugin_;
  ClapHost& host_;
  State state_ = State::Inactive;
  uint32_t minFrames_ = 0, maxFrames_ = 0;
  int64_t steadyTime_ = 0;
  // Stand in for the lists a call does not give, so Process allocates
  // nothing.
  ClapEventList noEvents_{0, 0};
  ClapEventList noOutput_{0, 0};
};

}  // namespace host
