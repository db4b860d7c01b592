// The delay through its CLAP entry, linked into the test (registered at
// load as in its .clap file): one instance driven by hand through the
// plug-in record, so a test sees each answer of the layer itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clap/clap_plugin.h"
#include "clap/entry.h"
#include "clap/ext/audio_ports.h"
#include "clap/ext/latency.h"
#include "clap/ext/params.h"
#include "clap/ext/state.h"
#include "clap/ext/tail.h"
#include "host/clap/clap_events.h"
#include "host/clap/clap_host.h"

namespace claptest {

inline constexpr const char* kDelayId = "com.orvanelabs.corvel-line";
inline constexpr const char* kPanelId = "com.orvanelabs.corvel-line.host-panel";

// init on construction, deinit on destruction.
class Entry {
 public:
  Entry();
  ~Entry();
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;
  const clap::plugin_factory* factory() const { return factory_; }

 private:
  const clap::plugin_factory* factory_ = nullptr;
};

class ClapDelay {
 public:
  static constexpr uint32_t kMaxBlock = 512;

  explicit ClapDelay(const char* id = kDelayId, bool activate = true,
                     const host::ClapHostOptions& options = {});
  ~ClapDelay();
  ClapDelay(const ClapDelay&) = delete;
  ClapDelay& operator=(const ClapDelay&) = delete;

  const clap::plugin* plugin() const { return plugin_; }
  host::ClapHost& host() { return host_; }
  template <class T>
  const T* ext(const char* id) const {
    return static_cast<const T*>(plugin_->get_extension(plugin_, id));
  }
  const clap::plugin_params& params() const { return *ext<clap::plugin_params>(clap::EXT_PARAMS); }

  // The plug-in's end (stopped and deactivated first); the host stays.
  void destroyPlugin();
  bool activate();
  void deactivate();
  bool start();
  void stop();

  // One block of `frames` from `left` and `right` into out (interleaved
  // pairs appended); `events` sorted by time. In place when asked.
  clap::process_status process(const float* left, const float* right, uint32_t frames,
                               const host::ClapEventList* events, std::vector<float>& out,
                               bool inPlace = false, uint64_t inputMask = 0);
  // params.flush with `events` (null: none), on the thread the state
  // names: the main thread while inactive, the audio thread while active.
  void flush(const host::ClapEventList* events = nullptr);
  // reset, as the audio thread.
  void reset();
  // What the plug-in pushed in the last process or flush call, into a list
  // that takes at most `maxEvents` per call (the default takes plenty).
  const host::ClapEventList& output() const { return *outEvents_; }
  void limitOutput(uint32_t maxEvents);
  // The core instance behind the record, as the editor names it.
  uintptr_t handle() const;

 private:
  Entry entry_;
  host::ClapHost host_;
  const clap::plugin* plugin_ = nullptr;
  bool active_ = false, processing_ = false;
  std::array<std::vector<float>, 2> in_, out_;
  host::ClapEventList noEvents_{64, 1};
  std::unique_ptr<host::ClapEventList> outEvents_ =
      std::make_unique<host::ClapEventList>(64 * 1024, 2048);
};

}  // namespace claptest
