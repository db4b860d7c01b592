/*
 * Stands in for both sides of the view under test: a content that logs what it is asked, and a
 * host that answers resize and timer requests. Logged calls are entered before their hook runs, so
 * the order stays right even when a hook removes the view. Painting fills the image with a pattern
 * keyed by paint number, which tests recompute to check the window. Timers tick only when a test
 * fires them.
 */
#include "tests/editorkit/test_content.h"

#include <algorithm>

namespace kittest {

std::string kindName(native::EventKind k) {
  // Indexed by the enum's value, so the names must stay in its order; a value past the thirteen
  // gives "?".
  static const char* const names[] = {"paint",    "press",  "release", "move",  "enter",
                                      "leave",    "wheel",  "keydown", "keyup", "focusin",
                                      "focusout", "closed", "paste"};
  return k < std::size(names) ? names[k] : "?";
}

void patternPixel(int32_t x, int32_t y, int n, uint8_t out[4]) {
  // Each sum wraps to a byte: x = 100, y = 50, n = 1 gives 45, 251, 93. The next n changes all
  // three, so a stale paint shows.
  out[0] = static_cast<uint8_t>(x * 3 + n);
  out[1] = static_cast<uint8_t>(y * 5 + n);
  out[2] = static_cast<uint8_t>((x ^ y) + 7 * n);
  out[3] = 255;
}

bool recordingContent::Event(editorkit::Kit& k, const native::Event& e) {
  calls.push_back("Event " + kindName(e.Kind));
  events.push_back(e);
  return onEvent ? onEvent(k, e) : false;
}

void recordingContent::Paint(editorkit::Frame& frame) {
  calls.push_back("Paint");
  editorkit::Image& img = frame.RGBA;
  // Read before the push, so the first paint is number 0 and matches its index in paints.
  const int n = static_cast<int>(paints.size());
  paints.push_back({img.Width(), img.Height(), frame.ScaleX, frame.ScaleY, frame.Logical,
                    img.Serial(), img.Pix().data()});
  // Taken first, as a painter binds its drawing state to the image before
  // it draws.
  const std::span<uint8_t> pix = img.Pix();
  const int32_t width = img.Width(), height = img.Height(), stride = img.Stride();
  if (onPaint) onPaint();
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = pix.data() + static_cast<size_t>(y) * stride;
    for (int32_t x = 0; x < width; ++x) patternPixel(x, y, n, row + 4 * x);
  }
}

void recordingContent::Attached(editorkit::Kit& k) {
  calls.push_back("Attached");
  kit = &k;
  if (onAttached) onAttached(k);
}

void recordingContent::Detached(editorkit::Kit&) {
  calls.push_back("Detached");
  kit = nullptr;
}

void recordingContent::Tick(editorkit::Kit& k) {
  calls.push_back("Tick");
  if (onTick) onTick(k);
}

bool recordingContent::HostKey(editorkit::Kit&, tarnic::EditorKey key, bool) {
  calls.push_back("HostKey");
  return usesHostKeys && key.Character != 0;
}

size_t recordingContent::count(const std::string& call) const {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

std::vector<native::Event> recordingContent::eventsOf(native::EventKind k) const {
  std::vector<native::Event> out;
  for (const native::Event& e : events) {
    if (e.Kind == k) out.push_back(e);
  }
  return out;
}

tarnic::EditorContext fakeHost::context() {
  tarnic::EditorContext ctx;
  // The callbacks hold this, so the fakeHost must outlive the context and stay at its address.
  ctx.resize = [this](tarnic::EditorSize size) -> support::Error {
    resizes.push_back(size);
    if (resizeAnswer) return resizeAnswer(size);
    return view ? view->Resize(size) : support::Error();
  };
  ctx.startTimer =
      [this](std::chrono::nanoseconds interval,
             tarnic::EditorTick tick) -> std::pair<tarnic::EditorTimerStop, support::Error> {
    if (onStartTimer) onStartTimer();
    if (timerError) return {nullptr, timerError};
    auto t = std::make_shared<timer>();
    t->interval = interval;
    t->tick = std::move(tick);
    timers.push_back(t);
    // Stopping only sets a flag. The entry stays in timers, whose size counts starts, while
    // running() counts the live ones.
    return {[t] { t->stopped = true; }, {}};
  };
  return ctx;
}

void fakeHost::fire() {
  // By index and without a copy: a tick may start timers, and the tests
  // count allocations around it.
  const size_t n = timers.size();
  // With the count fixed first, a timer started by a tick waits for the next fire.
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<timer> t = timers[i];
    if (!t->stopped) t->tick();
  }
}

size_t fakeHost::running() const {
  return static_cast<size_t>(
      std::count_if(timers.begin(), timers.end(), [](const auto& t) { return !t->stopped; }));
}

}  // namespace kittest
