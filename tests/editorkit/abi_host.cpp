/*
 * Plays the host side for end-to-end editor tests, with a parent X window, a run loop on a clock
 * that tick moves, and a plug frame whose resizes go to that window. A test first calls offer to
 * install the maker that builds the view, then openAttached, then tick to give the loop a round.
 * The maker is set outside this object, so the destructor clears it.
 */
#include "tests/editorkit/abi_host.h"

#include "editorkit/editor_kit_view.h"
#include "tests/editorkit/kit_fixture.h"

namespace kittest {

using namespace std::chrono_literals;

abiHost::abiHost() {
  if (x.ok()) parent = x.makeParent(440, 190);
  // The loop reads now through this object, so the object must stay at one address while the loop
  // lives.
  loop = host::RunLoop::create([this] { return now; });
  frame = host::PlugFrame::create(
      [this](const vst3::ViewRect& r) {
        const uint32_t size[] = {static_cast<uint32_t>(r.right - r.left),
                                 static_cast<uint32_t>(r.bottom - r.top)};
        xcb_configure_window(x.conn(), parent, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             size);
        x.sync();
        return true;
      },
      loop->runLoop());
}

abiHost::~abiHost() { viewtest::setEditorMaker(nullptr); }

void abiHost::offer(std::shared_ptr<recordingContent> content) {
  viewtest::setEditorMaker([content](const tarnic::EditorContext& ctx) {
    return editorkit::New(ctx, content, panelOptions());
  });
}

host::ComPtr<vst3::IPlugView> abiHost::openAttached(const viewtest::instance& inst) {
  host::ComPtr<vst3::IPlugView> v = inst.createView();
  if (!v) return v;
  vst3::IPlugView* p = v.get();
  // The frame is set before attaching, and the first step that fails skips the rest and yields a
  // null pointer.
  if (p->vtbl->setFrame(p, frame->frame()) != vst3::kResultOk ||
      p->vtbl->isPlatformTypeSupported(p, vst3::kPlatformTypeX11EmbedWindowID) !=
          vst3::kResultTrue ||
      p->vtbl->attached(p, reinterpret_cast<void*>(uintptr_t{parent}),
                        vst3::kPlatformTypeX11EmbedWindowID) != vst3::kResultOk) {
    return {};
  }
  return v;
}

void abiHost::tick() {
  // The clock moves before the round so that a 16 ms timer is already due, and the zero timeout
  // keeps the round from waiting.
  now += 16ms;
  loop->RunOnce(0ms);
}

std::vector<xcb_window_t> abiHost::children() {
  xcb_connection_t* c = x.conn();
  xhost::reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
  if (!tree) return {};
  const xcb_window_t* w = xcb_query_tree_children(tree.get());
  return {w, w + xcb_query_tree_children_length(tree.get())};
}

}  // namespace kittest
