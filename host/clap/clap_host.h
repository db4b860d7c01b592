// The host record a test host hands to create_plugin, with the host-side
// extensions it offers: "clap.thread-check", "clap.log", "clap.params"
// (requests counted), and for editors "clap.gui", "clap.timer-support" and
// "clap.posix-fd-support" (each may be left out, as hosts do).
//
// Timers and descriptors run on the host's run loop (host/run_loop.h, the
// one its windows are served by), whose callbacks go to the plug-in bound
// with Bind (ClapInstance binds the one it creates; one editor per host).
// The plug-in's mistakes the reference host treats as fatal (a timer or
// descriptor registered without the plug-in's callback table, an unknown
// timer id or descriptor, a descriptor registered twice, a call off the
// main thread) are refused and counted as faults instead.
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
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clap/clap_plugin.h"
#include "clap/ext/gui.h"
#include "clap/ext/log.h"
#include "clap/ext/params.h"
#include "clap/ext/posix_fd_support.h"
#include "clap/ext/thread_check.h"
#include "clap/ext/timer_support.h"
#include "host/clap/clap_loop_watch.h"
#include "host/com.h"
#include "host/fd_watch.h"
#include "host/run_loop.h"

namespace host {

struct ClapLogLine {
  clap::log_severity severity = clap::LOG_SEVERITY_DEBUG;
  std::string message;
};

struct ClapHostOptions {
  bool gui = true;
  bool timers = true;
  bool fds = true;
  // Tests step the loop's timers with a clock of their own.
  RunLoop::Clock clock;
};

struct ClapTimer {
  clap::id id = 0;
  uint32_t periodMs = 0;
};

class ClapHost {
 public:
  ClapHost() : ClapHost(ClapHostOptions{}) {}
  explicit ClapHost(const ClapHostOptions& options);
  ~ClapHost();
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

  // The plug-in whose on_timer and on_fd the loop calls; null unbinds (and
  // drops what it left registered, counted as a fault).
  void Bind(const clap::plugin* plugin);
  RunLoop& loop() { return *loop_; }

  // The plug-in's resize requests, in order; onResizeRequest answers them
  // (unset: accepted).
  std::function<bool(uint32_t width, uint32_t height)> onResizeRequest;
  std::vector<std::pair<uint32_t, uint32_t>> resizeRequests() const { return resizes_; }
  std::vector<ClapTimer> timers() const { return timers_; }
  std::vector<int> fds() const;
  int timersRegistered() const { return timersMade_; }
  int fdsRegistered() const { return fdsMade_; }
  int faults() const { return faults_; }

 private:
  struct fdEntry {
    int fd = -1;
    clap::posix_fd_flags flags = 0;
    ObjectRef<fdWatch> watch;
  };
  void fault() { ++faults_; }
  void dropAll();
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
  static void guiResizeHintsChanged(const clap::host* h);
  static bool guiRequestResize(const clap::host* h, uint32_t width, uint32_t height);
  static bool guiRequestShow(const clap::host* h);
  static bool guiRequestHide(const clap::host* h);
  static void guiClosed(const clap::host* h, bool wasDestroyed);
  static bool registerTimer(const clap::host* h, uint32_t periodMs, clap::id* id);
  static bool unregisterTimer(const clap::host* h, clap::id id);
  static bool registerFd(const clap::host* h, int fd, clap::posix_fd_flags flags);
  static bool modifyFd(const clap::host* h, int fd, clap::posix_fd_flags flags);
  static bool unregisterFd(const clap::host* h, int fd);

  ClapHostOptions options_;
  clap::host record_{};
  std::thread::id main_;
  mutable std::mutex logMu_;
  std::vector<ClapLogLine> log_;
  std::atomic<int> restarts_{0}, processes_{0}, callbacks_{0};
  std::atomic<int> flushes_{0}, audioFlushes_{0}, rescans_{0};
  std::atomic<uint32_t> rescanFlags_{0};

  // Main thread.
  ObjectRef<RunLoop> loop_;
  const clap::plugin* plugin_ = nullptr;
  std::vector<std::pair<uint32_t, uint32_t>> resizes_;
  std::vector<ClapTimer> timers_;
  std::vector<ObjectRef<clapTimerWatch>> timerWatches_;  // beside timers_
  std::vector<fdEntry> fds_;
  clap::id nextTimer_ = 1;
  int timersMade_ = 0, fdsMade_ = 0, faults_ = 0;
};

}  // namespace host
