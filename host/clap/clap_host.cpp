/*
 * Fills the C record a plug-in receives and answers its calls, finding the ClapHost again through
 * host_data. getExtension hands out tables of static functions; the gui, timer and descriptor
 * tables depend on the options, the others do not. Requests only raise atomic counters and log
 * lines go under a mutex, so these may arrive on any thread. Thread checks combine the id of the
 * constructing thread with a per-thread count of open audio scopes.
 */
#include "host/clap/clap_host.h"

#include <cstring>

#include "host/clap/clap_loop_watch.h"

namespace host {

namespace {

// A count and not a flag, so that scopes nest: after two opens and one close it is 1 and the
// thread is still the audio thread. It belongs to the thread, not to a host, so it holds for all
// ClapHosts used there.
thread_local int audioScopes = 0;

// Texts from the plug-in are bounded: a missing NUL costs a cut line, not a
// read past the end of its buffer.
constexpr size_t maxLogLine = 4096;

}  // namespace

ClapHost::AudioThreadScope::AudioThreadScope() { ++audioScopes; }
ClapHost::AudioThreadScope::~AudioThreadScope() { --audioScopes; }

// The record stores this and its address is given to the plug-in, so the object must stay where it
// was built. The constructing thread becomes the main thread here.
ClapHost::ClapHost(const ClapHostOptions& options)
    : options_(options), main_(std::this_thread::get_id()), loop_(RunLoop::create(options.clock)) {
  record_.clap_version = clap::VERSION;
  record_.host_data = this;
  record_.name = "corvel-host";
  record_.vendor = "";
  record_.url = "";
  record_.version = "1.0.0";
  record_.get_extension = getExtension;
  record_.request_restart = requestRestart;
  record_.request_process = requestProcess;
  record_.request_callback = requestCallback;
}

bool ClapHost::onMainThread() const {
  return audioScopes == 0 && std::this_thread::get_id() == main_;
}

bool ClapHost::onAudioThread() { return audioScopes > 0; }

std::vector<ClapLogLine> ClapHost::logLines() const {
  std::lock_guard<std::mutex> lock(logMu_);
  return log_;
}

// Does not check for null; callers that can be given a null host test it first.
ClapHost& ClapHost::self(const clap::host* h) { return *static_cast<ClapHost*>(h->host_data); }

const void* ClapHost::getExtension(const clap::host* h, const char* id) {
  // One set of tables serves all hosts, since each function takes its host from the h argument.
  // Being static, they stay valid after any one ClapHost is gone.
  static const clap::host_thread_check threadCheck = {isMainThread, isAudioThread};
  static const clap::host_log logTable = {log};
  static const clap::host_params params = {paramsRescan, paramsClear, paramsRequestFlush};
  static const clap::host_gui gui = {guiResizeHintsChanged, guiRequestResize, guiRequestShow,
                                     guiRequestHide, guiClosed};
  static const clap::host_timer_support timers = {registerTimer, unregisterTimer};
  static const clap::host_posix_fd_support fds = {registerFd, modifyFd, unregisterFd};
  if (h == nullptr || id == nullptr) return nullptr;
  const ClapHostOptions& o = self(h).options_;
  if (clap::idIs(id, clap::EXT_THREAD_CHECK)) return &threadCheck;
  if (clap::idIs(id, clap::EXT_LOG)) return &logTable;
  if (clap::idIs(id, clap::EXT_PARAMS)) return &params;
  if (o.gui && clap::idIs(id, clap::EXT_GUI)) return &gui;
  if (o.timers && clap::idIs(id, clap::EXT_TIMER_SUPPORT)) return &timers;
  if (o.fds && clap::idIs(id, clap::EXT_POSIX_FD_SUPPORT)) return &fds;
  return nullptr;
}

void ClapHost::requestRestart(const clap::host* h) {
  if (h != nullptr) ++self(h).restarts_;
}
void ClapHost::requestProcess(const clap::host* h) {
  if (h != nullptr) ++self(h).processes_;
}
void ClapHost::requestCallback(const clap::host* h) {
  if (h != nullptr) ++self(h).callbacks_;
}

void ClapHost::paramsRescan(const clap::host* h, clap::param_rescan_flags flags) {
  if (h == nullptr) return;
  ++self(h).rescans_;
  // Flags replace the earlier ones and are not merged. Count and flags are two separate atomics,
  // so a reader on another thread can see the new count with the old flags.
  self(h).rescanFlags_ = flags;
}
void ClapHost::paramsClear(const clap::host*, clap::id, clap::param_clear_flags) {}
void ClapHost::paramsRequestFlush(const clap::host* h) {
  if (h == nullptr) return;
  ++self(h).flushes_;
  // Counted in both totals: one flush request from an audio thread makes flushes_ 1 and
  // audioFlushes_ 1.
  if (onAudioThread()) ++self(h).audioFlushes_;
}

bool ClapHost::isMainThread(const clap::host* h) { return h != nullptr && self(h).onMainThread(); }
bool ClapHost::isAudioThread(const clap::host*) { return onAudioThread(); }

void ClapHost::log(const clap::host* h, clap::log_severity severity, const char* msg) {
  if (h == nullptr) return;
  ClapHost& host = self(h);
  ClapLogLine line;
  line.severity = severity;
  // A message of 5000 characters is kept as its first 4096; a null message still leaves a line,
  // with empty text. The line is built before the lock is taken, so the mutex covers only the
  // append.
  if (msg != nullptr) line.message.assign(msg, ::strnlen(msg, maxLogLine));
  std::lock_guard<std::mutex> lock(host.logMu_);
  host.log_.push_back(std::move(line));
}

}  // namespace host
