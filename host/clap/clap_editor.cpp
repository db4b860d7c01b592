/*
 * Opens a plug-in's gui through its function table and gates the later calls with one flag,
 * created_. Create hands out an object only when the required steps were accepted; after a refusal
 * the half-made object is dropped and its destructor gives back a gui that was created. Embed,
 * Show and Hide answer ErrLifecycle once the gui is destroyed. The plug-in pointer is borrowed
 * from the ClapInstance, so the editor must go first.
 */
#include "host/clap/clap_editor.h"

#include "support/format.h"

namespace host {

support::Error ClapEditor::Create(ClapInstance& instance, double scale,
                                  std::unique_ptr<ClapEditor>* out) {
  out->reset();
  const auto* gui = instance.extension<clap::plugin_gui>(clap::EXT_GUI);
  if (gui == nullptr) return support::errorf("host: the plug-in has no gui: %w", ErrRefused());
  const clap::plugin* p = instance.plugin();
  if (!gui->is_api_supported(p, clap::WINDOW_API_X11, false)) {
    return support::errorf("host: gui: x11 embedding not supported: %w", ErrRefused());
  }
  std::unique_ptr<ClapEditor> e(new ClapEditor(p, gui));
  if (!gui->create(p, clap::WINDOW_API_X11, false))
    return support::errorf("host: gui.create: %w", ErrRefused());
  // Set only after create succeeded: from here an early return makes the destructor call gui
  // destroy, while a refused create must not.
  e->created_ = true;
  if (scale != 1 && !gui->set_scale(p, scale))
    return support::errorf("host: gui.set_scale(%g): %w", scale, ErrRefused());
  (void)gui->can_resize(p);
  uint32_t w = 0, h = 0;
  // An empty size fails too, say 0 x 300, because the caller could make no X11 window of it.
  if (!e->Size(&w, &h) || w == 0 || h == 0)
    return support::errorf("host: gui.get_size: %w", ErrRefused());
  *out = std::move(e);
  return {};
}

ClapEditor::~ClapEditor() { Destroy(); }

bool ClapEditor::Size(uint32_t* width, uint32_t* height) const {
  return created_ && gui_->get_size(plugin_, width, height);
}

support::Error ClapEditor::Embed(uint64_t parent) {
  if (!created_) return ErrLifecycle();
  clap::window w{};
  w.api = clap::WINDOW_API_X11;
  w.x11 = parent;
  if (!gui_->set_parent(plugin_, &w)) return support::errorf("host: gui.set_parent: %w", ErrRefused());
  return Show();
}

support::Error ClapEditor::Show() {
  if (!created_) return ErrLifecycle();
  if (!gui_->show(plugin_)) return support::errorf("host: gui.show: %w", ErrRefused());
  return {};
}

support::Error ClapEditor::Hide() {
  if (!created_) return ErrLifecycle();
  if (!gui_->hide(plugin_)) return support::errorf("host: gui.hide: %w", ErrRefused());
  return {};
}

void ClapEditor::Destroy() {
  if (!created_) return;
  // Cleared before the call, so a second or nested Destroy returns at once.
  created_ = false;
  gui_->destroy(plugin_);
}

}  // namespace host
