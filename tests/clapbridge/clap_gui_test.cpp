// The delay's editor through the CLAP ABI in a real host window under X:
// the embedded sequence at scales 1 and 2, show and hide, destroy with the
// editor open, the host timers and descriptor it registers, the calls it
// refuses, and a drag on a dial through XTEST input.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "clap/ext/gui.h"
#include "clap/ext/params.h"
#include "clap/ext/posix_fd_support.h"
#include "clap/ext/timer_support.h"
#include "host/window/host_window.h"
#include "tests/clapbridge/clap_out_events_check.h"
#include "tests/clapbridge/clap_side.h"
#include "tests/common/alloc_counter.h"
#include "tests/native/x_host.h"

namespace {

using namespace std::chrono_literals;
using claptest::ClapDelay;

// Opens the editor inside an X window and checks what the server, the host's records and the
// plug-in's own answers say about it. guiHost joins a ClapDelay to a host window and a
// hand-stepped clock; a test calls open(), acts through the gui table, then uses Sync() and tick()
// so that the X work is done before it looks. Time stands still between ticks, so timers fall due
// at steps the test chooses. The drag fixture adds pointer input and audio blocks on top and
// gathers the events process sends out.
constexpr int32_t kAt = 40;  // the host window's place on the screen

constexpr double kFeedbackX = 220, kKnobY = 93;  // the Feedback dial at scale 1
// Used as the id in events and also as the index for get_info; SetUp checks that the two agree.
constexpr clap::id kFeedback = 1;

using xhost::desktopDPI;

// The delay with a host whose loop runs on a clock the test steps.
struct guiHost {
  explicit guiHost(host::ClapHostOptions o = {}, const char* id = claptest::kDelayId)
      : d(id, true, withClock(o)) {}

  // The clock reads now through this, so the object has to stay at one address for as long as the
  // host lives; the tests hold it as a local, a fixture member or behind a unique_ptr.
  host::ClapHostOptions withClock(host::ClapHostOptions o) {
    o.clock = [this] { return now; };
    return o;
  }
  host::ClapHost& h() { return d.host(); }
  const clap::plugin* p() const { return d.plugin(); }
  const clap::plugin_gui* gui() const { return d.ext<clap::plugin_gui>(clap::EXT_GUI); }

  // One 16 ms step of the loop: due timers, readable descriptors.
  void tick(int n = 1) {
    // The clock moves before the loop runs, so the editor's 16 ms timer falls due within the same
    // step; tick(2) moves it 32 ms in two separate runs.
    for (int i = 0; i < n; ++i) {
      now += 16ms;
      h().loop().RunOnce(0ms);
    }
  }

  // create, set_scale, get_size, the host window of that size, set_parent,
  // show: false (with a failure) when a step fails.
  // No scale: set_scale is not called.
  bool open(std::optional<double> scale = 1.0) {
    const clap::plugin_gui* g = gui();
    if (g == nullptr || !g->create(p(), clap::WINDOW_API_X11, false)) return false;
    // Set ahead of get_size, so the size read next is the scaled one and the host window is opened
    // to fit.
    if (scale && !g->set_scale(p(), *scale)) return false;
    if (!g->get_size(p(), &width, &height)) return false;
    hostwin::WindowOptions wo;
    wo.title = "clap editor test";
    wo.width = static_cast<int32_t>(width);
    wo.height = static_cast<int32_t>(height);
    // The drag test finds the dial by adding kAt to editor coordinates, so the window has to sit
    // at exactly this place.
    wo.managed = false;
    wo.x = kAt;
    wo.y = kAt;
    if (support::Error err = hostwin::HostWindow::Open(wo, &window)) {
      ADD_FAILURE() << err.message();
      return false;
    }
    window->Serve(h().loop().runLoop());
    // In place before set_parent: an editor opened without a host scale asks for its desktop size
    // before open() returns, and that request must reach the window.
    h().onResizeRequest = [this](uint32_t w, uint32_t hh) {
      return window->Resize(static_cast<int32_t>(w), static_cast<int32_t>(hh));
    };
    clap::window parent{};
    parent.api = clap::WINDOW_API_X11;
    parent.x11 = window->id();
    if (!g->set_parent(p(), &parent) || !g->show(p())) return false;
    window->Sync();
    tick(2);
    return window->child() != 0;
  }

  // The child's geometry and map state as the host's connection sees them.
  struct childState {
    bool exists = false;
    uint16_t width = 0, height = 0;
    uint8_t mapState = 0;
  };
  childState child() {
    // Stays at exists = false when there is no child, or when the server answers either request
    // with an error, as for a window already gone; xcb then returns a null reply.
    childState s;
    xcb_connection_t* c = window->connection();
    xcb_window_t id = window->child();
    if (id == 0) return s;
    xhost::reply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    xhost::reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    if (!g || !a) return s;
    return {true, g->width, g->height, a->map_state};
  }
  // Children of the host window the server still has.
  int children() {
    xcb_connection_t* c = window->connection();
    xhost::reply<xcb_query_tree_reply_t> t(
        xcb_query_tree_reply(c, xcb_query_tree(c, window->id()), nullptr));
    // -1 keeps a failed query apart from an empty window, so a check for 0 children cannot pass on
    // a lost reply.
    return t ? t->children_len : -1;
  }

  // Declared before d, because d's host receives a clock that reads it and may do so while d is
  // being built.
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  ClapDelay d;
  uint32_t width = 0, height = 0;
  // Declared last and so destroyed first, while the host loop in d that open() hands to it still
  // exists.
  std::unique_ptr<hostwin::HostWindow> window;
};

// Scale 1 has to run first: its size lands in one[] and the scale 2 round compares against twice
// that. A new guiHost per round keeps resize requests, timers and descriptors from mixing.
TEST(ClapGui, EmbedsAtScalesOneAndTwoWithTheSizeGetSizeGave) {
  REQUIRE_X_DISPLAY();
  uint32_t one[2] = {0, 0};
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    guiHost g;
    ASSERT_TRUE(g.open(scale));
    const auto c = g.child();
    ASSERT_TRUE(c.exists);
    EXPECT_EQ(c.width, g.width);
    EXPECT_EQ(c.height, g.height);
    EXPECT_EQ(c.mapState, XCB_MAP_STATE_VIEWABLE);
    // The host scale came before the window: nothing to resize after.
    EXPECT_TRUE(g.h().resizeRequests().empty());
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(g.gui()->get_size(g.p(), &w, &h));
    EXPECT_EQ(w, g.width);
    EXPECT_EQ(h, g.height);
    if (scale == 1) {
      one[0] = w;
      one[1] = h;
    } else {
      EXPECT_EQ(w, 2 * one[0]);
      EXPECT_EQ(h, 2 * one[1]);
    }
    // One editor tick timer; the connection watched for reading.
    ASSERT_EQ(g.h().timers().size(), 1u);
    EXPECT_EQ(g.h().timers()[0].periodMs, 16u);
    EXPECT_EQ(g.h().fds().size(), 1u);

    g.gui()->destroy(g.p());
    g.window->Sync();
    EXPECT_EQ(g.children(), 0);
    EXPECT_TRUE(g.h().timers().empty());
    EXPECT_TRUE(g.h().fds().empty());
    EXPECT_EQ(g.h().faults(), 0);
  }
}

TEST(ClapGui, WithoutAHostScaleTheDesktopsIsAskedForAndAHostScaleWins) {
  REQUIRE_X_DISPLAY();
  xhost::Host x;
  // 192 dpi is twice the usual 96, so a scale taken from the desktop is 2 and the expected sizes
  // are 2 * base.
  const desktopDPI dpi(x, "Xft.dpi:\t192\n");
  uint32_t base[2] = {0, 0};
  {
    // The desktop already says 2 here, yet the host's 1.0 must win; this size is the base for the
    // rest. The scope closes this editor before the second one opens.
    guiHost g;
    ASSERT_TRUE(g.open(1.0));
    EXPECT_TRUE(g.h().resizeRequests().empty());
    base[0] = g.width;
    base[1] = g.height;
  }
  guiHost g;
  ASSERT_TRUE(g.open(std::nullopt));
  ASSERT_EQ(g.h().resizeRequests().size(), 1u);
  EXPECT_EQ(g.h().resizeRequests()[0], std::make_pair(2 * base[0], 2 * base[1]));
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(g.gui()->get_size(g.p(), &w, &h));
  EXPECT_EQ(w, 2 * base[0]);
  EXPECT_EQ(h, 2 * base[1]);
  g.window->Sync();
  EXPECT_EQ(g.child().width, 2 * base[0]);
  EXPECT_EQ(g.child().height, 2 * base[1]);
}

TEST(ClapGui, ASecondScaleWhileOpenAsksTheHostAndTheFrameFollows) {
  REQUIRE_X_DISPLAY();
  guiHost g;
  ASSERT_TRUE(g.open(1));
  const uint32_t w1 = g.width, h1 = g.height;
  ASSERT_TRUE(g.gui()->set_scale(g.p(), 2));
  ASSERT_EQ(g.h().resizeRequests().size(), 1u);
  EXPECT_EQ(g.h().resizeRequests()[0], std::make_pair(2 * w1, 2 * h1));
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(g.gui()->get_size(g.p(), &w, &h));
  EXPECT_EQ(w, 2 * w1);
  EXPECT_EQ(h, 2 * h1);
  g.window->Sync();
  g.tick(2);
  const auto c = g.child();
  EXPECT_EQ(c.width, 2 * w1);
  EXPECT_EQ(c.height, 2 * h1);

  // A host that refuses keeps the editor at the size it has.
  g.h().onResizeRequest = [](uint32_t, uint32_t) { return false; };
  EXPECT_FALSE(g.gui()->set_scale(g.p(), 1));
  ASSERT_TRUE(g.gui()->get_size(g.p(), &w, &h));
  EXPECT_EQ(w, 2 * w1);
  EXPECT_EQ(h, 2 * h1);
}

TEST(ClapGui, HideUnmapsAndKeepsTimerAndDescriptorShowMapsAgain) {
  REQUIRE_X_DISPLAY();
  guiHost g;
  ASSERT_TRUE(g.open());
  const xcb_window_t child = g.window->child();
  // Copies taken before the first hide. Comparing the timer id and the descriptors, not just their
  // number, shows the registrations are the same ones throughout.
  const auto timers = g.h().timers();
  const auto fds = g.h().fds();
  struct step {
    bool show;
    uint8_t state;
  };
  // Two rounds, so a second hide and show is tried on an editor that has already been through one.
  for (const step s : {step{false, XCB_MAP_STATE_UNMAPPED}, step{true, XCB_MAP_STATE_VIEWABLE},
                       step{false, XCB_MAP_STATE_UNMAPPED}, step{true, XCB_MAP_STATE_VIEWABLE}}) {
    SCOPED_TRACE(s.show ? "show" : "hide");
    ASSERT_TRUE(s.show ? g.gui()->show(g.p()) : g.gui()->hide(g.p()));
    g.tick(2);
    g.window->Sync();
    EXPECT_EQ(g.window->child(), child);
    EXPECT_EQ(g.child().mapState, s.state);
    ASSERT_EQ(g.h().timers().size(), timers.size());
    EXPECT_EQ(g.h().timers()[0].id, timers[0].id);
    EXPECT_EQ(g.h().fds(), fds);
  }
  EXPECT_EQ(g.h().faults(), 0);
}

TEST(ClapGui, DestroyingThePlugInWithTheEditorShownEndsEverythingItRegistered) {
  REQUIRE_X_DISPLAY();
  // A hidden editor still holds its timer and descriptor, so in both states destroying the plug-in
  // alone, with no gui destroy call, has to end them.
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    std::unique_ptr<guiHost> g = std::make_unique<guiHost>();
    ASSERT_TRUE(g->open());
    if (hidden) {
      ASSERT_TRUE(g->gui()->hide(g->p()));
    }
    host::ClapHost& h = g->h();
    EXPECT_EQ(h.timersRegistered(), 1);
    EXPECT_EQ(h.fdsRegistered(), 1);
    // The plug-in goes first; the host and its window stay to look.
    g->d.destroyPlugin();
    EXPECT_TRUE(h.timers().empty());
    EXPECT_TRUE(h.fds().empty());
    EXPECT_EQ(h.faults(), 0);
    g->window->Sync();
    EXPECT_EQ(g->children(), 0);
  }
}

TEST(ClapGui, CallbacksForDescriptorsAndTimersNotItsOwnDoNothing) {
  REQUIRE_X_DISPLAY();
  guiHost g;
  ASSERT_TRUE(g.open());
  const auto* fd = g.d.ext<clap::plugin_posix_fd_support>(clap::EXT_POSIX_FD_SUPPORT);
  ASSERT_NE(fd, nullptr);
  ASSERT_EQ(g.h().fds().size(), 1u);
  // Unknown descriptors and a call without events do nothing.
  fd->on_fd(g.p(), -1, clap::POSIX_FD_READ);
  // One descriptor is registered, so adding 1000 gives a number the host does not hold; the timer
  // id below is made the same way.
  fd->on_fd(g.p(), g.h().fds()[0] + 1000, clap::POSIX_FD_READ);
  fd->on_fd(g.p(), g.h().fds()[0], clap::POSIX_FD_READ);
  const auto* timer = g.d.ext<clap::plugin_timer_support>(clap::EXT_TIMER_SUPPORT);
  ASSERT_NE(timer, nullptr);
  timer->on_timer(g.p(), g.h().timers()[0].id + 1000);
  EXPECT_EQ(g.h().faults(), 0);
}

TEST(ClapGui, WithoutTimerSupportCreateFailsAndWithoutFdSupportTheTimerServes) {
  REQUIRE_X_DISPLAY();
  {
    host::ClapHostOptions o;
    o.timers = false;
    guiHost g(o);
    ASSERT_NE(g.gui(), nullptr);
    // Create must refuse and leave no half-made editor: get_size still fails as it does before
    // create, and the host's log is not empty.
    EXPECT_FALSE(g.gui()->create(g.p(), clap::WINDOW_API_X11, false));
    uint32_t w = 0, h = 0;
    EXPECT_FALSE(g.gui()->get_size(g.p(), &w, &h));
    ASSERT_FALSE(g.h().logLines().empty());
  }
  {
    host::ClapHostOptions o;
    // Here the 16 ms timer alone has to serve the X connection, and open() still has to find the
    // child.
    o.fds = false;
    guiHost g(o);
    ASSERT_TRUE(g.open());
    EXPECT_EQ(g.h().timers().size(), 1u);
    EXPECT_EQ(g.h().fdsRegistered(), 0);
    g.gui()->destroy(g.p());
    EXPECT_TRUE(g.h().timers().empty());
  }
}

TEST(ClapGui, RefusesWhatItDoesNotDoAndCallsOutOfOrderOrOffTheMainThread) {
  REQUIRE_X_DISPLAY();
  guiHost g;
  const clap::plugin_gui* gui = g.gui();
  ASSERT_NE(gui, nullptr);
  const clap::plugin* p = g.p();

  struct apiCase {
    const char* api;
    bool floating;
    bool supported;
  };
  for (const apiCase c : {apiCase{"x11", false, true}, apiCase{"x11", true, false},
                          apiCase{"wayland", false, false}, apiCase{"wayland", true, false},
                          apiCase{"", false, false}, apiCase{nullptr, false, false}}) {
    SCOPED_TRACE(c.api ? c.api : "null");
    EXPECT_EQ(gui->is_api_supported(p, c.api, c.floating), c.supported);
    if (!c.supported) {
      EXPECT_FALSE(gui->create(p, c.api, c.floating));
    }
  }
  const char* api = nullptr;
  bool floating = true;
  ASSERT_TRUE(gui->get_preferred_api(p, &api, &floating));
  EXPECT_EQ(api, clap::WINDOW_API_X11);  // the constant itself
  EXPECT_FALSE(floating);
  EXPECT_FALSE(gui->get_preferred_api(p, nullptr, &floating));

  // Nothing but create before create.
  uint32_t w = 0, h = 0;
  clap::window parent{};
  parent.api = clap::WINDOW_API_X11;
  // Nonzero, so the refusal below comes from the missing create and not from an empty window.
  parent.x11 = 1;
  clap::gui_resize_hints hints{};
  EXPECT_FALSE(gui->get_size(p, &w, &h));
  EXPECT_FALSE(gui->set_scale(p, 2));
  EXPECT_FALSE(gui->set_parent(p, &parent));
  EXPECT_FALSE(gui->show(p));
  EXPECT_FALSE(gui->hide(p));
  EXPECT_FALSE(gui->get_resize_hints(p, &hints));
  gui->destroy(p);

  ASSERT_TRUE(gui->create(p, clap::WINDOW_API_X11, false));
  EXPECT_FALSE(gui->create(p, clap::WINDOW_API_X11, false));
  ASSERT_TRUE(gui->get_size(p, &w, &h));
  EXPECT_FALSE(gui->get_size(p, nullptr, &h));
  EXPECT_FALSE(gui->can_resize(p));
  // Filled with true beforehand, so the false values read back were written by the plug-in.
  hints = {true, true, true, 3, 4};
  ASSERT_TRUE(gui->get_resize_hints(p, &hints));
  EXPECT_FALSE(hints.can_resize_horizontally);
  EXPECT_FALSE(hints.can_resize_vertically);
  EXPECT_FALSE(hints.preserve_aspect_ratio);

  struct sizeCase {
    uint32_t w, h;
    bool ok;
  };
  // The editor has one size at its scale: with w and h from get_size, that pair passes and one
  // pixel more or less does not. adjust_size works on copies, and get_size must return w by h
  // after each attempt.
  for (const sizeCase c : {sizeCase{w, h, true}, sizeCase{w + 1, h, false},
                           sizeCase{w, h - 1, false}, sizeCase{2 * w, 2 * h, false},
                           sizeCase{0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    uint32_t aw = c.w, ah = c.h;
    EXPECT_EQ(gui->adjust_size(p, &aw, &ah), c.ok);
    EXPECT_EQ(gui->set_size(p, c.w, c.h), c.ok);
    uint32_t nw = 0, nh = 0;
    ASSERT_TRUE(gui->get_size(p, &nw, &nh));
    EXPECT_EQ(nw, w);
    EXPECT_EQ(nh, h);
  }
  for (double s : {0.0, -1.0, std::nan(""), 1e300}) EXPECT_FALSE(gui->set_scale(p, s)) << s;
  EXPECT_FALSE(gui->set_transient(p, &parent));
  gui->suggest_title(p, "title");

  // Floating, another api, no window: not embedded.
  clap::window wayland{};
  wayland.api = clap::WINDOW_API_WAYLAND;
  // Nonzero, so only the api is wrong here; none below has the right api and a zero window.
  wayland.x11 = 1;
  clap::window none{};
  none.api = clap::WINDOW_API_X11;
  EXPECT_FALSE(gui->set_parent(p, &wayland));
  EXPECT_FALSE(gui->set_parent(p, &none));
  EXPECT_FALSE(gui->set_parent(p, nullptr));
  // Not attached yet: nothing to show.
  EXPECT_FALSE(gui->show(p));

  // Every call off the main thread is refused, and reported once.
  const size_t logged = g.h().logLines().size();
  std::thread other([&] {
    EXPECT_FALSE(gui->is_api_supported(p, "x11", false));
    uint32_t ow = 0, oh = 0;
    EXPECT_FALSE(gui->get_size(p, &ow, &oh));
    EXPECT_FALSE(gui->set_scale(p, 2));
    EXPECT_FALSE(gui->show(p));
    gui->destroy(p);
  });
  other.join();
  EXPECT_EQ(g.h().logLines().size(), logged + 1);
  EXPECT_TRUE(gui->get_size(p, &w, &h));  // still created

  gui->destroy(p);
  EXPECT_FALSE(gui->get_size(p, &w, &h));
  EXPECT_EQ(g.h().faults(), 0);
}

// The editor's gestures through real X input, with the loop's timer or
// only the host's descriptor callback reading it, and audio processed in
// between.
class ClapGuiDrag : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    resetInput();
    ASSERT_TRUE(g.open());
    const clap::plugin_params& params = g.d.params();
    clap::param_info info{};
    ASSERT_TRUE(params.get_info(g.p(), kFeedback, &info));
    ASSERT_EQ(info.id, kFeedback);
    min = info.min_value;
    max = info.max_value;
    for (int warm = 0; warm < 4; ++warm) processBlock();
  }
  void TearDown() override { resetInput(); }

  void resetInput() { xhost::resetFocus(x); }
  double feedback() {
    // Below the dial's range, so a get_value that writes nothing cannot pass for a reading.
    double v = -1;
    EXPECT_TRUE(g.d.params().get_value(g.p(), kFeedback, &v));
    return v;
  }
  // One block on the test's thread (as the audio thread), its allocations
  // counted apart from the editor's.
  void processBlock() {
    out.clear();
    {
      alloctest::Scope scope;
      g.d.process(in.data(), in.data(), 256, nullptr, out);
      // The count is read before received() builds its vector, so only process is measured.
      audioAllocations += scope.count();
    }
    const std::vector<claptest::Got> got = claptest::received(g.d.output());
    sent.insert(sent.end(), got.begin(), got.end());
  }
  // A timer tick, or only what the host's descriptor callback reads.
  void serve(bool timers) {
    if (timers) {
      g.tick();
    } else {
      // now is not advanced, so no timer falls due and input arrives through the descriptor alone.
      g.h().loop().RunOnce(0ms);
    }
    processBlock();
  }
  void moveTo(double lx, double ly, bool timers) {
    // Editor coordinates plus kAt give screen ones: the Feedback dial at 220, 93 is at 260, 133.
    // This holds at scale 1, which SetUp opens.
    x.motion(kAt + static_cast<int>(lx), kAt + static_cast<int>(ly));
    serve(timers);
  }
  void button(bool down, bool timers) {
    x.button(1, down);
    serve(timers);
  }

  xhost::Host x;
  guiHost g;
  double min = 0, max = 0;
  std::vector<float> in = std::vector<float>(256, 0.25f);
  // One block appends 512 samples and clear() keeps the capacity, so process has room without
  // growing the vector.
  std::vector<float> out = std::vector<float>(1024);
  long audioAllocations = 0;
  // What process handed the host, every block.
  std::vector<claptest::Got> sent;
};

TEST_F(ClapGuiDrag, ADragUpOnTheFeedbackDialSweepsHalfItsRangeInOneGesture) {
  for (bool timers : {true, false}) {
    SCOPED_TRACE(timers ? "timer ticks" : "descriptor callbacks only");
    // From the bottom of the range each time.
    clap::event_param_value e = host::paramValueEvent(0, kFeedback, min);
    host::ClapEventList events(1024, 4);
    ASSERT_TRUE(events.push(&e.header));
    g.d.process(in.data(), in.data(), 256, &events, out);
    ASSERT_EQ(feedback(), min);
    sent.clear();
    // The host's counter runs on across both rounds, so the check uses the difference.
    const int flushes = g.h().flushRequests();

    moveTo(kFeedbackX, kKnobY, timers);
    button(true, timers);
    // Four moves of 25 pixels make 100, half of the 200 that cover the range: from 0 to 100 the
    // steps are 12.5 and the dial ends at 50. The press sends begin without a value.
    for (int i = 1; i <= 4; ++i) moveTo(kFeedbackX, kKnobY - 25 * i, timers);
    button(false, timers);
    EXPECT_DOUBLE_EQ(feedback(), min + 0.5 * (max - min));
    // One gesture, a value per move, as the host's out events.
    const double step = (max - min) / 8;
    EXPECT_EQ(sent, (std::vector<claptest::Got>{
                        claptest::begin(kFeedback), claptest::value(kFeedback, min + step),
                        claptest::value(kFeedback, min + 2 * step),
                        claptest::value(kFeedback, min + 3 * step),
                        claptest::value(kFeedback, min + 4 * step), claptest::end(kFeedback)}));
    EXPECT_GE(g.h().flushRequests() - flushes, 1);
    EXPECT_EQ(g.h().flushRequestsFromAudio(), 0);
  }
  EXPECT_EQ(audioAllocations, 0);
  EXPECT_EQ(g.h().faults(), 0);
}

}  // namespace
