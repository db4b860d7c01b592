// The host record a test host hands to create_plugin, with the host-side
// extensions it offers: "clap.thread-check", "clap.log" and "clap.params"
// (whose rescans and flush requests it counts).
//
// Threads. The thread that constructs a ClapHost is its main thread. A
// thread is the audio thread while it holds an AudioThreadScope (the
// instance's audio calls open one), and then it is not the main thread,
// even when it is the same OS thread. get_extension, the requests and log
// are thread-safe; the log takes a mutex, which is the host's business.
// A ClapHost outlives every instance made with it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clap/clap_plugin.h"
#include "clap/ext/log.h"
#include "clap/ext/params.h"
#include "clap/ext/thread_check.h"

namespace host {

struct ClapLogLine {
  clap::log_severity severity = clap::LOG_SEVERITY_DEBUG;
  std::string message;
};

class ClapHost {
 public:
  ClapHost();
  ClapHost(const ClapHost&) = delete;
  ClapHost& operator=(const ClapHost&) = delete;

  const clap::host* record() const { return &record_; }

  // Marks the calling thread as the audio thread for the scope's life.
  class AudioThreadScope {
   public:
    AudioThreadScope();
    ~AudioThreadScope();
    AudioThreadScope(const AudioThreadScope&) = delete;
    AudioThreadScope& operator=(const AudioThreadScope&) = delete;
  };
  bool onMainThread() const;
  static bool onAudioThread();

  // What the plug-in logged, in order.
  std::vector<ClapLogLine> logLines() const;
  int restartRequests() const { return restarts_.load(); }
  int processRequests() const { return processes_.load(); }
  int callbackRequests() const { return callbacks_.load(); }
  // host_params: request_flush calls, those of them made on an audio
  // thread (which the rules forbid), and rescans with the flags of the last.
  int flushRequests() const { return flushes_.load(); }
  int flushRequestsFromAudio() const { return audioFlushes_.load(); }
  int rescans() const { return rescans_.load(); }
  uint32_t lastRescanFlags() const { return rescanFlags_.load(); }

 private:
  static ClapHost& self(const clap::host* h);
  static const void* getExtension(const clap::host* h, const char* id);
  static void requestRestart(const clap::host* h);
  static void requestProcess(const clap::host* h);
  static void requestCallback(const clap::host* h);
  static bool isMainThread(const clap::host* h);
  static bool isAudioThread(const clap::host* h);
  static void log(const clap::host* h, clap::log_severity severity, const char* msg);
  static void paramsRescan(const clap::host* h, clap::param_rescan_flags flags);
  static void paramsClear(const clap::host* h, clap::id id, clap::param_clear_flags flags);
  static void paramsRequestFlush(const clap::host* h);

  clap::host record_{};
  std::thread::id main_;
  mutable std::mutex logMu_;
  std::vector<ClapLogLine> log_;
  std::atomic<int> restarts_{0}, processes_{0}, callbacks_{0};
  std::atomic<int> flushes_{0}, audioFlushes_{0}, rescans_{0};
  std::atomic<uint32_t> rescanFlags_{0};
};

}  // namespace host
