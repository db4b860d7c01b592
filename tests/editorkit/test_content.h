// Fixtures for the editor view tests: a content with every optional
// capability that records what the view asks of it, a content with none,
// and a fake host context (resize requests and timers the test fires by
// hand).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editorkit/content.h"
#include "editorkit/editor_kit_view.h"
#include "native/window_event.h"
#include "tarnic/api/editor_view.h"

namespace kittest {

std::string kindName(native::EventKind k);

// The colour the test content paints at pixel (x, y) of its `n`-th paint.
void patternPixel(int32_t x, int32_t y, int n, uint8_t out[4]);

// What one Paint saw.
struct paintRecord {
  int32_t width = 0;
  int32_t height = 0;
  double scaleX = 0;
  double scaleY = 0;
  tarnic::EditorSize logical;
  uint64_t serial = 0;
  const uint8_t* pixels = nullptr;
};

class recordingContent : public editorkit::Content,
                         public editorkit::Attacher,
                         public editorkit::Ticker,
                         public editorkit::HostKeys {
 public:
  explicit recordingContent(tarnic::EditorSize logical = {440, 190}) : logical(logical) {}

  bool Event(editorkit::Kit& kit, const native::Event& event) override;
  tarnic::EditorSize LogicalSize() override { return logical; }
  void Paint(editorkit::Frame& frame) override;
  void Attached(editorkit::Kit& kit) override;
  void Detached(editorkit::Kit& kit) override;
  void Tick(editorkit::Kit& kit) override;
  bool HostKey(editorkit::Kit& kit, tarnic::EditorKey key, bool down) override;

  // "Attached", "Detached", "Tick", "Paint", "HostKey", "Event <kind>".
  std::vector<std::string> calls;
  std::vector<native::Event> events;
  std::vector<paintRecord> paints;
  tarnic::EditorSize logical;
  editorkit::Kit* kit = nullptr;

  // Each runs inside its call; the event hook's result is Event's (default
  // false).
  std::function<bool(editorkit::Kit&, const native::Event&)> onEvent;
  std::function<void(editorkit::Kit&)> onAttached;
  std::function<void(editorkit::Kit&)> onTick;
  // After the image is taken, before its pixels are written.
  std::function<void()> onPaint;
  bool usesHostKeys = true;

  size_t count(const std::string& call) const;
  std::vector<native::Event> eventsOf(native::EventKind k) const;
};

// Nothing but the required interface.
class bareContent final : public editorkit::Content {
 public:
  bool Event(editorkit::Kit&, const native::Event&) override {
    ++events;
    return true;
  }
  tarnic::EditorSize LogicalSize() override { return {200, 100}; }
  void Paint(editorkit::Frame&) override { ++paints; }
  int events = 0;
  int paints = 0;
};

// The host side of an EditorContext. Resize requests are granted by calling
// the view's Resize, as a host's onSize does, unless `resizeAnswer` says
// otherwise.
class fakeHost {
 public:
  struct timer {
    std::chrono::nanoseconds interval{0};
    tarnic::EditorTick tick;
    bool stopped = false;
  };

  tarnic::EditorContext context();

  tarnic::EditorView* view = nullptr;
  std::vector<tarnic::EditorSize> resizes;
  // Default: view->Resize(size).
  std::function<support::Error(tarnic::EditorSize)> resizeAnswer;
  // Set: StartTimer fails with it.
  support::Error timerError;
  // Runs inside StartTimer before it answers.
  std::function<void()> onStartTimer;
  std::vector<std::shared_ptr<timer>> timers;

  // Ticks every running timer once.
  void fire();
  size_t running() const;
};

}  // namespace kittest
