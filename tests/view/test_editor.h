// Fixtures for the plug view tests: a processor that is an EditorProvider
// and builds whatever editor the test asks for, two test editors (one with
// every capability, one with none), and a host run loop that records what it
// is asked and lets the test fire timers by hand. The processor is
// registered as a class of the in-process core, so every test goes through
// the real ABI: component -> IEditController::createView -> IPlugView.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/com.h"
#include "host/plug_frame.h"
#include "support/error.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/api/plugin.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/view_interfaces.h"

namespace viewtest {

// What an editor was asked, in order; shared so that it outlives the editor.
using callLog = std::shared_ptr<std::vector<std::string>>;

// An editor without capabilities. Attach runs `onAttach` (default: success)
// and Resize answers `resizeError`.
class plainEditor : public tarnic::EditorView {
 public:
  plainEditor(const tarnic::EditorContext& ctx, tarnic::EditorSize initial, callLog log);
  ~plainEditor() override {
    if (onDestroy) onDestroy();
  }

  support::Error Attach(tarnic::EditorPlatform platform, uintptr_t parent) override;
  tarnic::EditorSize InitialSize() override;
  void Remove() override;
  support::Error Resize(tarnic::EditorSize size) override;
  bool SupportsPlatform(tarnic::EditorPlatform platform) override;

  // Starts a timer counting into `ticks` (and running `onTick`), or fails
  // the test.
  tarnic::EditorTimerStop startCountingTimer(std::chrono::nanoseconds interval);

  tarnic::EditorContext ctx;
  tarnic::EditorSize initial;
  callLog log;
  std::function<support::Error(plainEditor&)> onAttach;
  std::function<void(plainEditor&)> onRemove;
  std::function<void(plainEditor&)> onTick;
  std::function<void()> onDestroy;
  support::Error resizeError;
  uintptr_t parent = 0;
  int ticks = 0;
};

// Every capability: input (keys with a character are handled, wheel always,
// focus recorded), resizing constrained to at least 200 x 100, scaling
// (factors above 4 refused).
class fullEditor final : public plainEditor,
                         public tarnic::EditorInput,
                         public tarnic::ResizableEditor,
                         public tarnic::ScalableEditor {
 public:
  using plainEditor::plainEditor;

  void OnFocus(bool focused) override;
  bool OnKey(tarnic::EditorKey key, bool down) override;
  bool OnWheel(float distance) override;
  tarnic::EditorSize ConstrainSize(tarnic::EditorSize size) override;
  support::Error SetScaleFactor(float factor) override;

  std::vector<tarnic::EditorKey> keys;
  std::vector<float> scales;
};

// Ids of the classes registered with the in-process core.
const std::array<uint8_t, 16>& editorClassID();    // an EditorProvider
const std::array<uint8_t, 16>& noEditorClassID();  // not one

// What the editor class's CreateEditor returns next (null: no editor). The
// maker may keep the editor it builds.
using editorMaker =
    std::function<std::shared_ptr<tarnic::EditorView>(const tarnic::EditorContext&)>;
void setEditorMaker(editorMaker maker);
// The host calls the editor class's processor observed so far.
std::vector<std::string> observedCalls();
void clearObservedCalls();

// One instance made through the factory, with its controller face.
struct instance {
  host::ComPtr<vst3::IComponent> component;
  host::ComPtr<vst3::IEditController> controller;

  explicit instance(const std::array<uint8_t, 16>& cid);
  host::ComPtr<vst3::IPlugView> createView(const char* name = "editor") const;
  // The component object's reference count (read by an addRef/release pair).
  uint32_t references() const;
};

// The core's handle of a view made by this library.
uintptr_t coreViewOf(vst3::IPlugView* view);
// The core's tick handle a timer object of this library carries (0 once
// stopped).
uintptr_t tickHandleOf(vst3::ITimerHandler* timer);

// A Linux run loop that records registrations (each holding one reference)
// and fires timers only when the test says so.
class recordingLoop final : public host::RefCounted {
 public:
  static host::ObjectRef<recordingLoop> create();
  vst3::IRunLoop* loop() { return face_.as<vst3::IRunLoop>(); }

  struct registration {
    vst3::ITimerHandler* handler;
    uint64_t milliseconds;
  };
  std::vector<registration> timers;
  int registerCalls = 0;
  int unregisterCalls = 0;
  bool refuse = false;  // registerTimer answers kResultFalse
  // Whether fireAll holds a reference on the handler for the call; some
  // hosts do not.
  bool holdDuringTick = true;

  // onTimer on every registered timer (a snapshot: callbacks may unregister).
  void fireAll();
  // One more reference on the last timer registered, for a late tick.
  vst3::ITimerHandler* keepLast();

 private:
  using F = host::InterfaceFace<vst3::IRunLoopVtbl, recordingLoop>;
  recordingLoop();
  ~recordingLoop() override;
  static vst3::tresult registerEventHandler(void*, vst3::IEventHandler*, vst3::FileDescriptor);
  static vst3::tresult unregisterEventHandler(void*, vst3::IEventHandler*);
  static vst3::tresult registerTimer(void* self, vst3::ITimerHandler* h, vst3::TimerInterval ms);
  static vst3::tresult unregisterTimer(void* self, vst3::ITimerHandler* h);
  static const vst3::IRunLoopVtbl kVtbl;
  F face_;
};

void addRef(void* object);
void release(void* object);

// attached() on an X11 parent window.
inline constexpr uintptr_t kParent = 0x2a00001;
vst3::tresult attachX11(vst3::IPlugView* v);
// An instance of the editor class, a host frame over a recording loop, and
// the editor the next createView builds. After every test: no view or timer
// handle is left, and every reference the plug-in took on the instance, the
// frame and the loop is given back.
class ViewTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The next createView builds an E of that size, kept in `editor`.
  template <class E>
  void nextEditor(tarnic::EditorSize size = {440, 190}) {
    setEditorMaker([this, size](const tarnic::EditorContext& ctx) {
      auto e = std::make_shared<E>(ctx, size, log);
      editor = e;
      return e;
    });
  }
  template <class E>
  E& editorAs() {
    return dynamic_cast<E&>(*editor);
  }
  // createView("editor"), which must give a view.
  host::ComPtr<vst3::IPlugView> open();
  // open, setFrame and attached on an X11 parent, which must succeed.
  host::ComPtr<vst3::IPlugView> openAttached();
  static vst3::tresult attach(vst3::IPlugView* v) { return attachX11(v); }
  vst3::tresult setFrame(vst3::IPlugView* v) { return v->vtbl->setFrame(v, frame->frame()); }

  instance inst{editorClassID()};
  callLog log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<plainEditor> editor;
  host::ObjectRef<recordingLoop> loop = recordingLoop::create();
  // The host window's answer to a resize.
  std::function<bool(const vst3::ViewRect&)> window = [](const vst3::ViewRect&) { return true; };
  host::ObjectRef<host::PlugFrame> frame =
      host::PlugFrame::create([this](const vst3::ViewRect& r) { return window(r); }, loop->loop());

 private:
  uint32_t instanceRefs_ = 0;
};

}  // namespace viewtest
