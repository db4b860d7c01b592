/*
 * Drives the open editor with real X input and collects the edits it reports to the host. Pointer
 * moves, button changes and whole key strokes each end in a tick, and clicks, drags and typing are
 * built from them. take() turns the calls gathered so far into short texts and clears them, so the
 * next take() holds only what followed.
 */
#include "tests/delay-editor/input_fixture.h"

#include "support/format.h"

namespace delaytest {

std::vector<std::string> describe(const std::vector<host::HandlerCall>& calls) {
  using K = host::HandlerCall::Kind;
  std::vector<std::string> out;
  for (const host::HandlerCall& c : calls) {
    switch (c.kind) {
      case K::BeginEdit:
        out.push_back(support::format("begin %d", c.id));
        break;
      case K::PerformEdit:
        out.push_back(support::format("perform %d %v", c.id, c.value));
        break;
      case K::EndEdit:
        out.push_back(support::format("end %d", c.id));
        break;
      // A kind not listed still leaves an entry, so an unexpected call makes a comparison fail.
      default:
        out.push_back(support::format("other %d", static_cast<int>(c.kind)));
        break;
    }
  }
  return out;
}

void EditorInput::SetUp() {
  REQUIRE_X_DISPLAY();
  ASSERT_TRUE(h.ok());
  resetInput(x);
  session = h.open();
  ASSERT_TRUE(session);
  h.tick();
  // Drops calls made while opening, so a test's first take() starts from empty.
  take();
}

void EditorInput::TearDown() {
  if (session) session->Close();
  resetInput(x);
}

void EditorInput::moveTo(double lx, double ly) {
  // The casts cut fractions: 100.7 lands on screen column 140.
  x.motion(kAt + static_cast<int>(lx), kAt + static_cast<int>(ly));
  h.tick();
}

void EditorInput::press() {
  x.button(1, true);
  h.tick();
}

void EditorInput::release() {
  x.button(1, false);
  h.tick();
}

void EditorInput::click(double lx, double ly) {
  moveTo(lx, ly);
  press();
  release();
  // The host answers the editor's focus request in the next round.
  h.tick();
}

void EditorInput::drag(double fx, double fy, double tx, double ty, int steps) {
  moveTo(fx, fy);
  press();
  for (int i = 1; i <= steps; ++i) {
    // From 100 to 60 in 4 steps this goes 90, 80, 70, 60, so the last step hits the target.
    moveTo(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps);
  }
  release();
}

void EditorInput::hold(uint32_t keysym, bool down) {
  const uint8_t code = x.keycodeOf(keysym);
  ASSERT_NE(code, 0) << "no keycode for keysym " << keysym;
  // No tick here, so key() gets the modifiers and the key into one tick.
  x.key(code, down);
}

void EditorInput::key(uint32_t keysym, bool withShift, bool withControl) {
  if (withShift) hold(kShiftL, true);
  if (withControl) hold(kControlL, true);
  hold(keysym, true);
  hold(keysym, false);
  if (withControl) hold(kControlL, false);
  if (withShift) hold(kShiftL, false);
  h.tick();
}

void EditorInput::type(const std::string& ascii) {
  for (char c : ascii) key(static_cast<unsigned char>(c));
}

std::vector<std::string> EditorInput::take() {
  std::vector<std::string> out = describe(h.calls());
  h.clearCalls();
  return out;
}

}  // namespace delaytest
