// The delay's editor driven through real X input (XTEST) in the host's
// window, with the host's component handler recording every call. Each
// action is followed by one editor tick, which reads the events it caused.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/delay-editor/delay_host.h"

namespace delaytest {

// The handler's record in a form that reads well in a failure: "begin 1",
// "perform 1 0.5", "end 1".
std::vector<std::string> describe(const std::vector<host::HandlerCall>& calls);

class EditorInput : public testing::Test {
 protected:
  explicit EditorInput(double rate = 48000) : h(rate) {}
  void SetUp() override;
  void TearDown() override;

  void moveTo(double lx, double ly);
  void press();
  void release();
  void click(double lx, double ly);
  // Press at `from`, move in `steps` to `to`, release.
  void drag(double fx, double fy, double tx, double ty, int steps = 4);
  void key(uint32_t keysym, bool withShift = false, bool withControl = false);
  void type(const std::string& ascii);
  void hold(uint32_t keysym, bool down);
  // The handler calls since the last take.
  std::vector<std::string> take();

  delayHost h;
  xhost::Host x;
  std::unique_ptr<hostwin::EditorSession> session;
};

// Keysyms used by the tests.
enum : uint32_t {
  kTab = 0xFF09,
  kReturn = 0xFF0D,
  kEscape = 0xFF1B,
  kHome = 0xFF50,
  kLeft = 0xFF51,
  kUp = 0xFF52,
  kRight = 0xFF53,
  kDown = 0xFF54,
  kPrior = 0xFF55,
  kNext = 0xFF56,
  kEnd = 0xFF57,
  kShiftL = 0xFFE1,
  kControlL = 0xFFE3,
};

}  // namespace delaytest
