// The editor view against a real X server with a fake host context: a
// parent window the test owns, the recording content, and helpers to read
// the child window back and to send it events.
#pragma once

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <memory>
#include <vector>

#include "editorkit/editor_kit_view.h"
#include "tests/editorkit/test_content.h"
#include "tests/native/x_host.h"

namespace kittest {

// What the panel adapter passes: a title, keys and text, scalable, painted
// at the backing size, everything else the kit's defaults.
editorkit::Options panelOptions();

struct geometry {
  int32_t width = 0;
  int32_t height = 0;
};

class KitTest : public testing::Test {
 protected:
  void SetUp() override;

  // New over `content` (the recording one unless given); the fake host
  // then grants resizes to it.
  void make(editorkit::Options options = panelOptions(),
            std::shared_ptr<editorkit::Content> c = nullptr);
  support::Error attach() { return view->Attach(native::PlatformX11, parent); }

  // The parent's child windows: ours while attached.
  std::vector<xcb_window_t> children(xcb_window_t of = 0);
  xcb_window_t child();
  geometry geometryOf(xcb_window_t w);

  // Synthetic input to the child, delivered to its own connection.
  void sendMotion(int16_t x, int16_t y);
  void sendButton(uint8_t button, bool press, int16_t x, int16_t y);
  // Ticks until `done` holds (bounded); false when it never did.
  bool tickUntil(const std::function<bool()>& done);

  tarnic::EditorInput& input() { return dynamic_cast<tarnic::EditorInput&>(*view); }
  tarnic::ScalableEditor& scalable() { return dynamic_cast<tarnic::ScalableEditor&>(*view); }

  xhost::Host host;
  xcb_window_t parent = 0;
  fakeHost fake;
  std::shared_ptr<recordingContent> content = std::make_shared<recordingContent>();
  std::shared_ptr<tarnic::EditorView> view;
};

}  // namespace kittest
