// A plug-in's editor opened the way a CLAP host embeds one:
//
//   is_api_supported("x11", false) -> create("x11", false) -> set_scale
//   (when not 1) -> can_resize -> get_size -> the host makes its window of
//   that size -> set_parent(window) -> show ... hide / show ... destroy.
//
// Create stops before the window (the caller makes it of Size()); Embed
// puts the editor into it and shows it. The destructor destroys the gui
// when it is still created. The instance's host must offer gui and
// timer-support; its run loop serves the editor.
//
// Threads: the host's main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "clap/ext/gui.h"
#include "host/clap/clap_instance.h"
#include "support/error.h"

namespace host {

class ClapEditor {
 public:
  static support::Error Create(ClapInstance& instance, double scale,
                               std::unique_ptr<ClapEditor>* out);
  ~ClapEditor();
  ClapEditor(const ClapEditor&) = delete;
  ClapEditor& operator=(const ClapEditor&) = delete;

  const clap::plugin_gui& gui() const { return *gui_; }
  const clap::plugin* plugin() const { return plugin_; }
  // get_size now.
  bool Size(uint32_t* width, uint32_t* height) const;

  support::Error Embed(uint64_t parent);
  support::Error Show();
  support::Error Hide();
  // gui destroy; safe to call twice.
  void Destroy();
  bool created() const { return created_; }

 private:
  ClapEditor(const clap::plugin* plugin, const clap::plugin_gui* gui) : plugin_(plugin), gui_(gui) {}

  const clap::plugin* plugin_;
  const clap::plugin_gui* gui_;
  bool created_ = false;
};

}  // namespace host
