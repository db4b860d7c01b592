/*
 * Builds the editor view around a content and answers the host's basic questions about it. New
 * picks the resizable class when a Constrain function is given; the constructor finds the
 * content's optional interfaces once, and later calls use those stored pointers.
 */
#include "editorkit/editor_kit_view.h"

#include <algorithm>

#include "editorkit/view_impl.h"

namespace editorkit {

std::shared_ptr<tarnic::EditorView> New(const tarnic::EditorContext& ctx,
                                        std::shared_ptr<Content> content, Options options) {
  if (!content) return nullptr;
  Options o = WithDefaults(std::move(options));
  if (o.Constrain) return std::make_shared<resizableView>(ctx, std::move(content), std::move(o));
  return std::make_shared<view>(ctx, std::move(content), std::move(o));
}

view::view(const tarnic::EditorContext& ctx, std::shared_ptr<Content> content, Options opts)
    : ctx_(ctx),
      content_(std::move(content)),
      attacher_(dynamic_cast<Attacher*>(content_.get())),
      ticker_(dynamic_cast<Ticker*>(content_.get())),
      hostKeys_(dynamic_cast<HostKeys*>(content_.get())),
      opts_(std::move(opts)),
      kit_(*this) {
  // Both sizes start equal, so a new view has no resize outstanding.
  size_ = target_ = content_->LogicalSize();
}

// The wrapper removes before it lets go; this covers a view dropped while
// attached by anyone else, so the timer and the window do not outlive it.
view::~view() { Remove(); }

uintptr_t view::WindowID() { return windowOpen() ? win_->PlatformID() : 0; }

bool view::SupportsPlatform(tarnic::EditorPlatform platform) {
  // X11 is the one platform accepted. Options can narrow that but not widen it, and an empty list
  // means no further restriction.
  if (platform != native::PlatformX11) return false;
  return opts_.Platforms.empty() || std::find(opts_.Platforms.begin(), opts_.Platforms.end(),
                                              platform) != opts_.Platforms.end();
}

tarnic::EditorSize resizableView::ConstrainSize(tarnic::EditorSize size) {
  tarnic::EditorSize c = options().Constrain(size);
  // Whatever Constrain returns, each side is at least 1: 0 by 300 becomes 1 by 300.
  c.Width = std::max(c.Width, 1);
  c.Height = std::max(c.Height, 1);
  return c;
}

}  // namespace editorkit
