// A host for the end-to-end editor tests: its own X connection and parent
// window, a run loop on a clock the test steps, and a plug frame that
// resizes the parent window and then tells the view, as hosts do. The
// editor class of the view tests builds this kit's view over a recording
// content.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <vector>

#include "host/plug_frame.h"
#include "host/run_loop.h"
#include "tests/editorkit/test_content.h"
#include "tests/native/x_host.h"
#include "tests/view/test_editor.h"

namespace kittest {

class abiHost {
 public:
  abiHost();
  ~abiHost();

  // The next createView on the editor class gives the kit's view over
  // `content` with the panel's options.
  void offer(std::shared_ptr<recordingContent> content);
  // createView, setFrame and attached to `parent`; null on any failure.
  host::ComPtr<vst3::IPlugView> openAttached(const viewtest::instance& inst);
  // One timer interval on the loop's clock, and the loop's round.
  void tick();
  std::vector<xcb_window_t> children();

  xhost::Host x;
  xcb_window_t parent = 0;
  host::RunLoop::TimePoint now{};
  host::ObjectRef<host::RunLoop> loop;
  host::ObjectRef<host::PlugFrame> frame;
};

}  // namespace kittest
