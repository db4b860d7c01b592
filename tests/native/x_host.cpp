/*
 * Drives an X server and helper programs from a test process and turns their asynchronous results
 * into bounded waits. Host queues requests on its own connection, and its sync() is the barrier
 * that makes their effects visible to other clients before a test goes on. Its drain() and
 * waitEvent() share one list of held-back events, so waiting for one event does not lose the
 * others. waitFor() is the polling loop under the event, window and process waits. Process owns a
 * child's pid and output pipe, and both go back to -1 once released, which makes later cleanup a
 * no-op.
 */
#include "x_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

// POSIX leaves this declaration to the program. Children get this environment, so a helper
// connects to the DISPLAY set at the moment it starts.
extern char** environ;

namespace xhost {

using namespace std::chrono_literals;

std::optional<std::string> missingDisplay() {
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d)
    return std::string(
        "DISPLAY is not set: X11 tests need an X server (scripts/run-tests.sh "
        "starts Xvfb)");
  // xcb_connect returns a connection object even on failure, so the error has to be asked for, and
  // the object released with xcb_disconnect in both cases.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  const int err = xcb_connection_has_error(c);
  xcb_disconnect(c);
  if (err) return "cannot connect to X display " + std::string(d);
  return std::nullopt;
}

bool displayRequired() {
  const char* r = std::getenv("CORVEL_REQUIRE_X");
  // Just the exact value "1" counts; unset, "0" or "true" leave the tests skipping.
  return r && std::strcmp(r, "1") == 0;
}

void resetFocus(Host& x) {
  xcb_set_input_focus(x.conn(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                      XCB_CURRENT_TIME);
  x.sync();
}

// The condition is tested before the clock, so it runs at least once even with a zero limit. The
// limit is checked between calls only: a `done` that blocks extends the wait.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
}

Host::Host() {
  int screen = 0;
  conn_ = xcb_connect(nullptr, &screen);
  // A server that went away or reset since the display was checked: the
  // test fails here, and every call below stays off the missing screen.
  if (xcb_connection_has_error(conn_)) {
    ADD_FAILURE() << "xhost: cannot connect to the X display";
    return;
  }
  auto it = xcb_setup_roots_iterator(xcb_get_setup(conn_));
  // The screen number comes from the display name: for ":0.1" it is 1, so the iterator advances
  // once. If the server has fewer screens, `rem` reaches 0 and screen_ stays null.
  for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
  if (it.rem) screen_ = it.data;
  if (!screen_) ADD_FAILURE() << "xhost: the X display has no screen " << screen;
}

// A failed connection is still disconnected, but gets no requests. The final sync makes sure the
// windows are gone from the server before the next test looks at it.
Host::~Host() {
  if (!conn_) return;
  if (!xcb_connection_has_error(conn_)) {
    for (auto w : made_) xcb_destroy_window(conn_, w);
    for (auto c : colormaps_) xcb_free_colormap(conn_, c);
    sync();
  }
  xcb_disconnect(conn_);
}

// Returns the first match in the server's order. 0 is never a valid visual id, but makeParent
// reads it as "use the root visual", so check the result before passing it on.
xcb_visualid_t Host::findVisual(uint8_t depth, uint8_t cls) const {
  if (!screen_) return 0;
  for (auto di = xcb_screen_allowed_depths_iterator(screen_); di.rem; xcb_depth_next(&di)) {
    if (di.data->depth != depth) continue;
    for (auto vi = xcb_depth_visuals_iterator(di.data); vi.rem; xcb_visualtype_next(&vi)) {
      if (vi.data->_class == cls) return vi.data->visual_id;
    }
  }
  return 0;
}

xcb_window_t Host::makeParent(int w, int h, uint32_t eventMask, xcb_visualid_t visual,
                              uint8_t depth, int x, int y) {
  if (!ok() || !screen_) {
    ADD_FAILURE() << "xhost: no X connection to make a window on";
    return 0;
  }
  const bool rootVisual = visual == 0;
  // With the root visual the caller's `depth` is overridden, because a window's depth and visual
  // must match or the server refuses it.
  if (rootVisual) {
    visual = screen_->root_visual;
    depth = screen_->root_depth;
  }
  xcb_colormap_t cmap = screen_->default_colormap;
  // A window's colormap must belong to its own visual, so the screen's default one serves the root
  // visual only.
  if (!rootVisual) {
    cmap = xcb_generate_id(conn_);
    xcb_create_colormap(conn_, XCB_COLORMAP_ALLOC_NONE, cmap, screen_->root, visual);
    colormaps_.push_back(cmap);
  }
  const xcb_window_t id = xcb_generate_id(conn_);
  // The values must follow the order of the mask bits, lowest first: background, border,
  // override-redirect, events, colormap. Border and colormap are given explicitly because the
  // inherited defaults fail with BadMatch when the depth differs from the root's.
  // Override-redirect keeps a window manager from moving or reparenting the window.
  const uint32_t values[] = {0x404040, 0, 1, eventMask, cmap};
  xcb_create_window(conn_, depth, id, screen_->root, static_cast<int16_t>(x),
                    static_cast<int16_t>(y), static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT |
                        XCB_CW_EVENT_MASK | XCB_CW_COLORMAP,
                    values);
  xcb_map_window(conn_, id);
  made_.push_back(id);
  sync();
  return id;
}

xcb_window_t Host::makeInputOnly(int w, int h) {
  if (!ok() || !screen_) {
    ADD_FAILURE() << "xhost: no X connection to make a window on";
    return 0;
  }
  const xcb_window_t id = xcb_generate_id(conn_);
  // Input-only windows require depth 0 and border width 0. This one is left unmapped.
  xcb_create_window(conn_, 0, id, screen_->root, 0, 0, static_cast<uint16_t>(w),
                    static_cast<uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    0, nullptr);
  made_.push_back(id);
  sync();
  return id;
}

// The server handles one connection's requests in order, so the reply to this cheap query proves
// that the earlier ones were processed. The reply's content is not used.
void Host::sync() {
  reply<xcb_get_input_focus_reply_t> r(
      xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
}

xcb_atom_t Host::atom(const char* name) {
  // The 0 is only_if_exists: an unknown name creates the atom instead of returning none.
  reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
      conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : 0;
}

// Events held back by waitEvent come first, then those that have arrived since, so the order of
// arrival is kept. It does not block.
std::vector<std::unique_ptr<xcb_generic_event_t, freeReply<xcb_generic_event_t>>> Host::drain() {
  auto out = std::move(pending_);
  pending_.clear();
  while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) out.emplace_back(e);
  return out;
}

std::optional<xcb_generic_event_t> Host::waitEvent(
    const std::function<bool(const xcb_generic_event_t&)>& match, std::chrono::milliseconds limit) {
  std::optional<xcb_generic_event_t> found;
  waitFor(
      [&] {
        // drain() has moved pending_ out, so pushing back into it while looping is sound. With A,
        // B, C queued and B matching, B is returned and A, C stay pending in order. Later matches
        // in the same batch are kept too, and after a timeout nothing is lost.
        for (auto& e : drain()) {
          if (!found && match(*e)) {
            found = *e;
          } else {
            pending_.push_back(std::move(e));
          }
        }
        return found.has_value();
      },
      limit);
  return found;
}

void Host::motion(int rootX, int rootY) {
  // Detail 0 makes the coordinates absolute on the given root, not relative to the pointer.
  xcb_test_fake_input(conn_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root(),
                      static_cast<int16_t>(rootX), static_cast<int16_t>(rootY), 0);
  sync();
}

void Host::button(uint8_t b, bool press) {
  xcb_test_fake_input(conn_, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, b, XCB_CURRENT_TIME,
                      XCB_NONE, 0, 0, 0);
  sync();
}

void Host::key(uint8_t keycode, bool press) {
  xcb_test_fake_input(conn_, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME,
                      XCB_NONE, 0, 0, 0);
  sync();
}

uint8_t Host::keycodeOf(uint32_t keysym) {
  const xcb_setup_t* s = xcb_get_setup(conn_);
  const int count = s->max_keycode - s->min_keycode + 1;
  reply<xcb_get_keyboard_mapping_reply_t> r(xcb_get_keyboard_mapping_reply(
      conn_, xcb_get_keyboard_mapping(conn_, s->min_keycode, static_cast<uint8_t>(count)),
      nullptr));
  if (!r) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r.get());
  const int per = r->keysyms_per_keycode;
  // The column is the outer loop so that a key giving the symbol unshifted wins over one that
  // needs Shift. With 7 symbols per key and a lowest keycode of 8, keycode 10 in column 1 is index
  // 2 * 7 + 1 = 15. The result doesn't say which column matched.
  for (int col = 0; col < 2 && col < per; ++col) {
    for (int k = 0; k < count; ++k) {
      if (syms[k * per + col] == keysym) return static_cast<uint8_t>(s->min_keycode + k);
    }
  }
  return 0;
}

uint16_t Host::pointerState() {
  reply<xcb_query_pointer_reply_t> r(
      xcb_query_pointer_reply(conn_, xcb_query_pointer(conn_, root()), nullptr));
  return r ? r->mask : 0;
}

void Host::setLock(uint32_t lockKeysym, uint16_t stateBit, bool on) {
  // A lock key toggles, so pressing it when the state is already right would undo it.
  if (((pointerState() & stateBit) != 0) == on) return;
  const uint8_t code = keycodeOf(lockKeysym);
  key(code, true);
  key(code, false);
}

std::string Host::property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t* type, uint8_t* format) {
  // The length is in 32-bit units, so up to 4 MiB are read and a longer value is cut. The property
  // is not deleted.
  reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
      conn_, xcb_get_property(conn_, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20), nullptr));
  if (!r) return {};
  if (type) *type = r->type;
  if (format) *format = r->format;
  // This is a byte count whatever the format: two 32-bit items give 8. The string may hold zero
  // bytes.
  const int bytes = xcb_get_property_value_length(r.get());
  return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                     static_cast<size_t>(bytes));
}

// The handler keeps a pointer to `r`, so the recorder must outlive the window. A failure is
// recorded without stopping the test, and callers must check the result for null.
std::unique_ptr<native::Window> open(xcb_window_t parent, Recorder& r, native::Size size,
                                     native::InputSet input, const std::string& title) {
  native::Options o;
  o.Size = size;
  o.Title = title;
  o.Input = input;
  o.Handler = r.handler();
  auto [w, err] = native::Window::Open(native::PlatformX11, parent, std::move(o));
  EXPECT_FALSE(err) << err.message();
  return std::move(w);
}

// `done` sees everything recorded since the last take(), including events from before this call.
bool pumpUntil(native::Window& w, Recorder& r,
               const std::function<bool(const std::vector<native::Event>&)>& done) {
  return waitFor([&] {
    w.Pump(256);
    return done(r.events);
  });
}

bool hasKind(const std::vector<native::Event>& events, native::EventKind k) {
  for (const auto& e : events) {
    if (e.Kind == k) return true;
  }
  return false;
}

std::map<std::string, std::string> threads() {
  std::map<std::string, std::string> out;
  DIR* d = opendir("/proc/self/task");
  while (dirent* e = d ? readdir(d) : nullptr) {
    if (e->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
    // Indexing creates the entry first, so a thread that exits before its name is read still
    // appears, with an empty name.
    std::getline(comm, out[e->d_name]);
  }
  if (d) closedir(d);
  return out;
}

int servingThreads() {
  int n = 0;
  for (auto& [id, name] : threads()) n += name == "native-clip";
  return n;
}

Process Process::start(const std::vector<std::string>& argv, const std::string& input, bool quiet) {
  int in[2], out[2];
  // Close-on-exec keeps the parent's pipe ends out of the child; dup2 clears the flag on 0 and 1
  // only. A child that inherited the write end of its own input would never see it end.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  if (quiet) posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Process p;
  const int rc = posix_spawnp(&p.pid_, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    p.pid_ = -1;
    close(in[1]);
    close(out[0]);
    return p;
  }
  // The helpers read small inputs; a pipe buffer holds them whole.
  size_t off = 0;
  // write may accept only part of the input, so it continues from `off`.
  while (off < input.size()) {
    const ssize_t n = write(in[1], input.data() + off, input.size() - off);
    if (n <= 0) break;
    off += static_cast<size_t>(n);
  }
  close(in[1]);
  // Non-blocking, so that readAvailable returns when the pipe is empty and wait() can keep to its
  // limit.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  p.outFd_ = out[0];
  return p;
}

Process::Process(Process&& o) noexcept
    : out(std::move(o.out)), pid_(std::exchange(o.pid_, -1)), outFd_(std::exchange(o.outFd_, -1)) {}

Process& Process::operator=(Process&& o) noexcept {
  if (this != &o) {
    // The child held so far is killed and reaped first, or its pid and descriptor would be lost.
    kill();
    out = std::move(o.out);
    pid_ = std::exchange(o.pid_, -1);
    outFd_ = std::exchange(o.outFd_, -1);
  }
  return *this;
}

Process::~Process() { kill(); }

void Process::readAvailable() {
  if (outFd_ < 0) return;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(outFd_, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
}

std::optional<int> Process::wait(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return std::nullopt;
  std::optional<int> status;
  waitFor(
      [&] {
        // Emptying the pipe on every poll keeps a child with much output from blocking on a full
        // pipe and never exiting.
        readAvailable();
        int st = 0;
        if (waitpid(pid_, &st, WNOHANG) == pid_) {
          // Death by signal is reported as in a shell: SIGKILL, 9, gives 137. After a timeout the
          // child is left running and wait() can be called again.
          status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
          return true;
        }
        return false;
      },
      limit);
  if (status) {
    // Picks up what the child wrote between the last read and its exit. The pid is then forgotten,
    // since the system may reuse it and kill() must not hit a stranger.
    readAvailable();
    pid_ = -1;
    if (outFd_ >= 0) close(outFd_);
    outFd_ = -1;
  }
  return status;
}

void Process::kill() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    // SIGKILL cannot be caught, so this wait without a limit ends, and no zombie is left.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (outFd_ >= 0) {
    close(outFd_);
    outFd_ = -1;
  }
}

std::optional<std::string> run(const std::vector<std::string>& argv,
                               std::chrono::milliseconds limit) {
  Process p = Process::start(argv);
  if (p.pid() <= 0) return std::nullopt;
  auto st = p.wait(limit);
  // On a timeout, p's destructor kills the child. The exit status is dropped: a command that fails
  // without output yields "", not nullopt.
  if (!st) return std::nullopt;
  return p.out;
}

xcb_window_t topLevelNamed(Host& x, const std::string& name) {
  reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x.conn(), xcb_query_tree(x.conn(), x.root()), nullptr));
  if (!tree) return 0;
  const xcb_window_t* w = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    // Direct children of the root only, compared by exact bytes. A window destroyed since the
    // query reads as an empty name.
    if (x.property(w[i], XCB_ATOM_WM_NAME) == name) return w[i];
  }
  return 0;
}

}  // namespace xhost
