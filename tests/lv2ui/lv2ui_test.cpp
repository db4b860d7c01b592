// The delay's X11 UI as an LV2 host runs it: embedded in the host's parent
// window, ticked through the idle interface, values in through port_event
// and out through write_function with touch around each gesture, sized
// through ui:resize, and cleaned up while shown.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/lv2ui/lv2ui_host.h"
#include "host/png/rgba_image.h"
#include "host/window/host_window.h"
#include "tests/native/x_host.h"

extern "C" const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index);

namespace {

using namespace std::chrono_literals;

// The host window's top left corner on the screen.
constexpr int32_t kAt = 40;
// The delay's ports: two stereo audio buses, then one control port per
// parameter in id order.
constexpr uint32_t kFeedbackPort = 5;
constexpr uint32_t kWetPort = 8;
// The "Feedback" dial's centre, in logical units.
constexpr double kFeedbackX = 220, kFeedbackY = 93;

struct geometry {
  int32_t width = 0, height = 0;
};

class Lv2Ui : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    ASSERT_TRUE(x.ok());
    xhost::resetFocus(x);
    module = lv2host::uiModule::Linked(lv2ui_descriptor);
    const std::vector<std::string> uris = module->URIs();
    ASSERT_EQ(uris.size(), 1u) << "one UI: the host-panel class has none";
    uiURI = uris[0];
    ASSERT_TRUE(uiURI.ends_with("#ui")) << uiURI;
    pluginURI = uiURI.substr(0, uiURI.size() - 3);
  }
  void TearDown() override {
    ui.reset();
    window.reset();
    if (x.ok()) {
      xcb_delete_property(x.conn(), x.root(), XCB_ATOM_RESOURCE_MANAGER);
      x.button(1, false);
      xhost::resetFocus(x);
    }
  }

  // The host window at 440 x 190 and the UI in it; the host agrees to a
  // resize by resizing its window unless `options` answers otherwise.
  void open(lv2host::uiOptions options = {}) {
    hostwin::WindowOptions w;
    w.title = "lv2ui host";
    w.width = 440;
    w.height = 190;
    w.managed = false;
    w.x = w.y = kAt;
    ASSERT_FALSE(hostwin::HostWindow::Open(w, &window));
    window->TrackDamage();
    if (!options.onResize) {
      options.onResize = [this](int width, int height) {
        return window->Resize(width, height) ? 0 : 1;
      };
    }
    support::Error err =
        lv2host::uiHost::Open(module->Find(uiURI), pluginURI, window->id(), options, &ui);
    ASSERT_FALSE(err) << err.message();
    window->Sync();
  }

  // One host round: the UI's idle, then the host window's events.
  void idle(int n = 1) {
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(ui->Idle(), 0);
      window->Dispatch();
    }
  }

  geometry geometryOf(xcb_window_t w) {
    xhost::reply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(x.conn(), xcb_get_geometry(x.conn(), w), nullptr));
    if (!g) return {};
    return {g->width, g->height};
  }

  // The frame the UI shows once a whole one has reached the server since
  // the last reset.
  pngio::RgbaImage frame() {
    EXPECT_TRUE(window->WaitFor([&] { return window->damage().coveredAt(1).has_value(); },
                                std::chrono::steady_clock::now() + 3s))
        << "no frame drawn";
    window->Sync();
    pngio::RgbaImage img;
    if (support::Error err = window->Capture(img)) ADD_FAILURE() << err.message();
    window->ResetDamage();
    return img;
  }

  void moveTo(double lx, double ly) { x.motion(kAt + static_cast<int>(lx), kAt + static_cast<int>(ly)); }

  // Press on the Feedback dial, move up by `up` logical units in steps,
  // release; `tick` runs after each step.
  void dragFeedback(double up, const std::function<void()>& tick) {
    moveTo(kFeedbackX, kFeedbackY);
    tick();
    x.button(1, true);
    tick();
    for (int i = 1; i <= 4; ++i) {
      moveTo(kFeedbackX, kFeedbackY - up * i / 4);
      tick();
    }
    x.button(1, false);
    tick();
  }

  xhost::Host x;
  std::unique_ptr<lv2host::uiModule> module;
  std::string uiURI, pluginURI;
  std::unique_ptr<hostwin::HostWindow> window;
  std::unique_ptr<lv2host::uiHost> ui;
};

TEST_F(Lv2Ui, EmbedsInTheParentAtTheHostsScaleAndAsksForItsSize) {
  const struct {
    std::optional<float> scale;
    const char* resources;  // the desktop's, on the root window
    int32_t width, height;
  } cases[] = {
      {1.f, nullptr, 440, 190},
      {2.f, nullptr, 880, 380},
      // Without a host scale the desktop's applies; a host's wins over it.
      {std::nullopt, "Xft.dpi:\t192\n", 880, 380},
      {1.f, "Xft.dpi:\t192\n", 440, 190},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale.value_or(0) << " resources "
                                    << (c.resources ? c.resources : "none"));
    if (c.resources) {
      const std::string_view text = c.resources;
      xcb_change_property(x.conn(), XCB_PROP_MODE_REPLACE, x.root(), XCB_ATOM_RESOURCE_MANAGER,
                          XCB_ATOM_STRING, 8, static_cast<uint32_t>(text.size()), text.data());
    } else {
      xcb_delete_property(x.conn(), x.root(), XCB_ATOM_RESOURCE_MANAGER);
    }
    x.sync();
    lv2host::uiOptions o;
    o.scale = c.scale;
    open(o);
    ASSERT_TRUE(ui);
    const std::string resize = "resize " + std::to_string(c.width) + " " + std::to_string(c.height);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{resize});
    // The widget is the editor's own window, a child of the parent.
    ASSERT_NE(window->child(), 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ui->widget()), window->child());
    const geometry g = geometryOf(window->child());
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    idle();
    const pngio::RgbaImage img = frame();
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    ui.reset();
    window.reset();
  }
}

TEST_F(Lv2Ui, ADragReachesTheHostAsPlainWritesBetweenTouchGrabAndUngrab) {
  for (bool touch : {true, false}) {
    SCOPED_TRACE(touch ? "with ui:touch" : "without ui:touch");
    lv2host::uiOptions o;
    o.touch = touch;
    open(o);
    ASSERT_TRUE(ui);
    idle();
    ui->Take();
    dragFeedback(50, [&] { idle(); });
    const std::vector<std::string> calls = ui->Take();
    ASSERT_GE(calls.size(), touch ? 3u : 1u);
    if (touch) {
      EXPECT_EQ(calls.front(), "touch 5 on");
      EXPECT_EQ(calls.back(), "touch 5 off");
    }
    const size_t first = touch ? 1 : 0, last = calls.size() - (touch ? 1 : 0);
    float previous = -1;
    for (size_t i = first; i < last; ++i) {
      ASSERT_TRUE(calls[i].starts_with("write 5 ")) << calls[i];
      // Plain values: the dial's percent, rising as the pointer goes up.
      const float v = std::stof(calls[i].substr(8));
      EXPECT_GT(v, previous);
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 100);
      previous = v;
    }
    ASSERT_TRUE(ui->Written(kFeedbackPort));
    // The first write comes after the first step; the other three steps
    // are 37.5 of the 200 logical units of the full range.
    EXPECT_NEAR(*ui->Written(kFeedbackPort) - std::stof(calls[first].substr(8)), 18.75, 0.5);
    ui.reset();
    window.reset();
  }
}

TEST_F(Lv2Ui, OnlyTheHostsIdleRunsTheEditor) {
  open();
  ASSERT_TRUE(ui);
  idle();
  ui->Take();
  // Input waits in the window's queue until the host's next idle call.
  dragFeedback(40, [&] { window->Dispatch(); });
  EXPECT_TRUE(ui->Take().empty());
  idle();
  const std::vector<std::string> calls = ui->Take();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "touch 5 on");
  EXPECT_EQ(calls.back(), "touch 5 off");
}

TEST_F(Lv2Ui, AValueFromThePortRepaintsTheDialAndIsNotEchoed) {
  open();
  ASSERT_TRUE(ui);
  idle();
  ui->Take();
  const pngio::RgbaImage before = frame();
  ui->PortEvent(kWetPort, 10);
  idle();
  const pngio::RgbaImage changed = frame();
  EXPECT_NE(before.pixels, changed.pixels);
  // Back to the first value: the first frame again.
  ui->PortEvent(kWetPort, 100);
  ui->PortEvent(kWetPort, 10);
  ui->PortEvent(kWetPort, std::stof("100"));
  idle();
  ui->PortEvent(kWetPort, 10);
  idle();
  EXPECT_EQ(frame().pixels, changed.pixels);
  EXPECT_EQ(ui->Take(), std::vector<std::string>{}) << "a host's value is not written back";
  // What the UI cannot take is ignored: other ports, other formats.
  const float value = 50;
  ui->PortEvent(0, value);
  ui->PortEvent(1000, value);
  idle();
  EXPECT_TRUE(ui->Take().empty());
}

TEST_F(Lv2Ui, ResizeRequestsFollowTheHostsAnswer) {
  // A host without ui:resize cannot be asked: the UI stays at the size it
  // opened with, as it does when the host refuses the scaled size.
  lv2host::uiOptions without;
  without.scale = 2;
  without.resize = false;
  open(without);
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->Take(), std::vector<std::string>{});
  EXPECT_EQ(geometryOf(window->child()).width, 440);
  ui.reset();
  window.reset();

  lv2host::uiOptions o;
  o.scale = 2;
  o.onResize = [](int, int) { return 1; };
  open(o);
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->Take(), std::vector<std::string>{"resize 880 380"});
  EXPECT_EQ(geometryOf(window->child()).width, 440);
  idle();
  EXPECT_EQ(frame().width, 440);
  // The host's own sizes: the current one is taken, another refused (the
  // editor's size is fixed at a scale).
  EXPECT_EQ(ui->Resize(440, 190), 0);
  EXPECT_NE(ui->Resize(500, 300), 0);
  EXPECT_NE(ui->Resize(0, -1), 0);
  EXPECT_EQ(geometryOf(window->child()).width, 440);
}

TEST_F(Lv2Ui, HideAndShowUnmapAndMapTheEmbeddedWindow) {
  open();
  ASSERT_TRUE(ui);
  idle();
  const xcb_window_t child = window->child();
  ASSERT_NE(child, 0u);
  auto mapState = [&] {
    xhost::reply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(
        x.conn(), xcb_get_window_attributes(x.conn(), child), nullptr));
    return a ? a->map_state : -1;
  };
  EXPECT_EQ(mapState(), XCB_MAP_STATE_VIEWABLE);
  EXPECT_EQ(ui->Hide(), 0);
  idle();
  EXPECT_EQ(mapState(), XCB_MAP_STATE_UNMAPPED);
  EXPECT_EQ(ui->Show(), 0);
  idle();
  EXPECT_EQ(mapState(), XCB_MAP_STATE_VIEWABLE);
  // Gone with cleanup: nothing left to show.
  ui->Close();
  EXPECT_EQ(ui->Show(), -1);
}

TEST_F(Lv2Ui, InstantiateRefusesWhatItCannotServe) {
  hostwin::WindowOptions w;
  w.width = 440;
  w.height = 190;
  w.managed = false;
  ASSERT_FALSE(hostwin::HostWindow::Open(w, &window));
  const LV2UI_Descriptor* d = module->Find(uiURI);
  ASSERT_TRUE(d);
  std::unique_ptr<lv2host::uiHost> h;
  // Another plug-in's URI, and no parent window.
  EXPECT_TRUE(lv2host::uiHost::Open(d, pluginURI + ".host-panel", window->id(), {}, &h));
  EXPECT_TRUE(lv2host::uiHost::Open(d, pluginURI, 0, {}, &h));
  EXPECT_FALSE(h);
  EXPECT_EQ(d->extension_data("http://example.org/none"), nullptr);
}

TEST_F(Lv2Ui, CleanupWhileShownTakesTheWindowAndEndsTheGesture) {
  open();
  ASSERT_TRUE(ui);
  idle();
  const xcb_window_t child = window->child();
  ASSERT_NE(child, 0u);
  // In the middle of a drag.
  moveTo(kFeedbackX, kFeedbackY);
  idle();
  x.button(1, true);
  idle();
  moveTo(kFeedbackX, kFeedbackY - 20);
  idle();
  ui->Take();
  ui->Close();
  EXPECT_EQ(ui->Take(), std::vector<std::string>{"touch 5 off"});
  window->Sync();
  xcb_generic_error_t* error = nullptr;
  free(xcb_get_geometry_reply(x.conn(), xcb_get_geometry(x.conn(), child), &error));
  EXPECT_NE(error, nullptr) << "the editor's window outlived cleanup";
  free(error);
}

TEST_F(Lv2Ui, CleanupFromInsideAWriteAndAParentDestroyedUnderTheUI) {
  open();
  ASSERT_TRUE(ui);
  idle();
  // The host closes the UI from inside the port write of a drag.
  ui->onWrite = [this](uint32_t, float) { ui->Close(); };
  dragFeedback(30, [&] {
    if (!ui->closed()) ui->Idle();
    window->Dispatch();
  });
  EXPECT_TRUE(ui->closed());
  ui.reset();
  window.reset();

  // The host destroys its window under a shown UI: idle says it is closed.
  open();
  ASSERT_TRUE(ui);
  idle();
  window->Destroy();
  x.sync();
  ASSERT_TRUE(xhost::waitFor([&] { return ui->Idle() != 0; }));
  EXPECT_EQ(ui->Idle(), 1);
}

}  // namespace
