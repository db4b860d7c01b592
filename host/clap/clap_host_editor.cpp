// The host's editor side: gui requests, and the plug-in's timers and
// descriptors on the host's run loop.
#include <algorithm>

#include "host/clap/clap_host.h"
#include "host/clap/clap_loop_watch.h"

namespace host {

namespace {

// The plug-in's table for `id`, or null.
template <class T>
const T* extensionOf(const clap::plugin* p, const char* id) {
  // Also null when no plug-in is bound, so callers need just one test on the result.
  return p != nullptr && p->get_extension != nullptr
             ? static_cast<const T*>(p->get_extension(p, id))
             : nullptr;
}

}  // namespace

// The watches' callbacks refer to this host, so they are taken off the loop while loop_ and the
// vectors still exist. Unlike Bind(nullptr), this counts no fault for leftovers.
ClapHost::~ClapHost() { dropAll(); }

void ClapHost::Bind(const clap::plugin* plugin) {
  // Must look before dropAll empties the vectors. One unbind adds one fault, however much was
  // left: three timers and a descriptor still count once.
  if (plugin == nullptr && (!timers_.empty() || !fds_.empty())) fault();
  if (plugin == nullptr) dropAll();
  plugin_ = plugin;
}

// Empties both registries and the loop together. Each watch is still held by its vector while its
// handler is passed to the loop, so the vectors are cleared only after their loops.
void ClapHost::dropAll() {
  for (auto& w : timerWatches_) {
    w->disarm();
    loop_->runLoop()->vtbl->unregisterTimer(loop_->runLoop(), w->handler());
  }
  timerWatches_.clear();
  timers_.clear();
  for (auto& f : fds_) {
    f.watch->disarm();
    loop_->runLoop()->vtbl->unregisterEventHandler(loop_->runLoop(), f.watch->handler());
  }
  fds_.clear();
}

std::vector<int> ClapHost::fds() const {
  std::vector<int> out;
  for (const auto& f : fds_) out.push_back(f.fd);
  return out;
}

void ClapHost::guiResizeHintsChanged(const clap::host*) {}

bool ClapHost::guiRequestResize(const clap::host* h, uint32_t width, uint32_t height) {
  if (h == nullptr) return false;
  ClapHost& host = self(h);
  if (!host.onMainThread()) {
    host.fault();
    return false;
  }
  // Recorded before the answer is known, so resizeRequests also lists sizes that onResizeRequest
  // then refused. Calls off the main thread are turned away above and leave no entry.
  host.resizes_.emplace_back(width, height);
  return !host.onResizeRequest || host.onResizeRequest(width, height);
}

bool ClapHost::guiRequestShow(const clap::host*) { return false; }
bool ClapHost::guiRequestHide(const clap::host*) { return false; }
void ClapHost::guiClosed(const clap::host*, bool) {}

// Needs a bound plug-in, because the on_timer table is looked up through plugin_;
// ClapInstance::Create binds before init so that init can already register timers. A null host or
// id is refused without a fault. On any failure *id is left untouched.
bool ClapHost::registerTimer(const clap::host* h, uint32_t periodMs, clap::id* id) {
  if (h == nullptr || id == nullptr) return false;
  ClapHost& host = self(h);
  const auto* table =
      extensionOf<clap::plugin_timer_support>(host.plugin_, clap::EXT_TIMER_SUPPORT);
  if (!host.onMainThread() || table == nullptr || table->on_timer == nullptr) {
    host.fault();
    return false;
  }
  // Ids only count up and are not reused when a timer goes: after 1, 2, 3 and the removal of 2,
  // the next is 4. An id is also used up when the loop refuses the timer below.
  const clap::id timer = host.nextTimer_++;
  // A period below 30 Hz's is served as asked; 0 becomes 1 ms.
  const uint32_t period = std::max<uint32_t>(periodMs, 1);
  // The plug-in and its table are looked up again at every tick instead of being captured, so a
  // tick with nothing bound does nothing. The id is captured by value because the local is gone by
  // then.
  auto watch = clapTimerWatch::create([&host, timer] {
    const clap::plugin* plugin = host.plugin_;
    const auto* t = extensionOf<clap::plugin_timer_support>(plugin, clap::EXT_TIMER_SUPPORT);
    if (t != nullptr && t->on_timer != nullptr) t->on_timer(plugin, timer);
  });
  vst3::IRunLoop* loop = host.loop_->runLoop();
  // A refusal by the loop is not the plug-in's mistake, so no fault is counted, and nothing has
  // been added to the lists yet.
  if (loop->vtbl->registerTimer(loop, watch->handler(), period) != vst3::kResultOk) return false;
  // Keeps the period as asked, not as served: a request for 0 shows as 0 in timers() while the
  // loop got 1 ms. This and the next push must stay paired, since unregisterTimer uses one index
  // for both vectors.
  host.timers_.push_back({timer, periodMs});
  host.timerWatches_.push_back(std::move(watch));
  ++host.timersMade_;
  *id = timer;
  return true;
}

bool ClapHost::unregisterTimer(const clap::host* h, clap::id id) {
  if (h == nullptr) return false;
  ClapHost& host = self(h);
  auto it = std::find_if(host.timers_.begin(), host.timers_.end(),
                         [id](const ClapTimer& t) { return t.id == id; });
  if (!host.onMainThread() || it == host.timers_.end()) {
    host.fault();
    return false;
  }
  // Taken before the erase, which invalidates the iterator; the same index finds the watch in
  // timerWatches_.
  const size_t i = static_cast<size_t>(it - host.timers_.begin());
  // Moved out so that the watch outlives its vector slot: its handler is still needed to
  // unregister from the loop below.
  ObjectRef<clapTimerWatch> watch = std::move(host.timerWatches_[i]);
  host.timers_.erase(it);
  host.timerWatches_.erase(host.timerWatches_.begin() + static_cast<std::ptrdiff_t>(i));
  watch->disarm();
  vst3::IRunLoop* loop = host.loop_->runLoop();
  loop->vtbl->unregisterTimer(loop, watch->handler());
  return true;
}

bool ClapHost::registerFd(const clap::host* h, int fd, clap::posix_fd_flags flags) {
  if (h == nullptr) return false;
  ClapHost& host = self(h);
  const auto* table =
      extensionOf<clap::plugin_posix_fd_support>(host.plugin_, clap::EXT_POSIX_FD_SUPPORT);
  // A descriptor may be registered once at a time; after unregisterFd the same number is accepted
  // again.
  const bool twice = std::any_of(host.fds_.begin(), host.fds_.end(),
                                 [fd](const fdEntry& f) { return f.fd == fd; });
  if (!host.onMainThread() || table == nullptr || table->on_fd == nullptr || twice || fd < 0) {
    host.fault();
    return false;
  }
  // As with timers, the plug-in is looked up on each call and only the descriptor number is stored
  // with the callback. The descriptor itself stays the plug-in's: nothing here closes it.
  auto watch = fdWatch::create([&host, fd] {
    const clap::plugin* plugin = host.plugin_;
    const auto* t = extensionOf<clap::plugin_posix_fd_support>(plugin, clap::EXT_POSIX_FD_SUPPORT);
    if (t != nullptr && t->on_fd != nullptr) t->on_fd(plugin, fd, clap::POSIX_FD_READ);
  });
  vst3::IRunLoop* loop = host.loop_->runLoop();
  // The entry is added only once the loop has accepted the handler, so fds_ never lists a
  // descriptor the loop turned down.
  if (loop->vtbl->registerEventHandler(loop, watch->handler(), fd) != vst3::kResultOk) return false;
  host.fds_.push_back({fd, flags, std::move(watch)});
  ++host.fdsMade_;
  return true;
}

bool ClapHost::modifyFd(const clap::host* h, int fd, clap::posix_fd_flags flags) {
  if (h == nullptr) return false;
  ClapHost& host = self(h);
  auto it = std::find_if(host.fds_.begin(), host.fds_.end(),
                         [fd](const fdEntry& f) { return f.fd == fd; });
  if (!host.onMainThread() || it == host.fds_.end()) {
    host.fault();
    return false;
  }
  it->flags = flags;
  return true;
}

bool ClapHost::unregisterFd(const clap::host* h, int fd) {
  if (h == nullptr) return false;
  ClapHost& host = self(h);
  auto it = std::find_if(host.fds_.begin(), host.fds_.end(),
                         [fd](const fdEntry& f) { return f.fd == fd; });
  if (!host.onMainThread() || it == host.fds_.end()) {
    host.fault();
    return false;
  }
  // Erasing the entry would drop its reference, so the watch is taken out first and kept until the
  // loop has let go of its handler.
  ObjectRef<fdWatch> watch = std::move(it->watch);
  host.fds_.erase(it);
  watch->disarm();
  vst3::IRunLoop* loop = host.loop_->runLoop();
  loop->vtbl->unregisterEventHandler(loop, watch->handler());
  return true;
}

}  // namespace host
