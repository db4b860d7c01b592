// What an editor implements for the framework, and what the framework gives
// it: EditorView with its optional capabilities, and EditorContext.
//
// Lifecycle. The processor's EditorProvider::CreateEditor(context) builds the
// editor when the host asks for a view; the editor copies the context. Then,
// in the host's order:
//   InitialSize (once, at creation; below 1 x 1 means no view),
//   SupportsPlatform, Attach(platform, parent) ... Remove (repeatable),
//   Resize and the capabilities at any time in between.
// The framework never calls Attach twice without a Remove in between, and
// removes an attached editor before it lets go of it. Capabilities are tested
// with dynamic_cast at every use.
//
// Threads. Every call into the editor, every timer tick and every context
// operation happens on the host's UI thread. The framework takes no lock
// around them; an editor may call its context from inside any of its own
// calls or ticks (re-entrancy is the framework's problem, not the editor's).
//
// Allocation. None of this is on the audio thread; calls may allocate.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "support/error.h"
#include "tarnic/api/editor_parameters.h"

namespace tarnic {

// The host's platform type text as passed to attached() and
// isPlatformTypeSupported(); valid only for the length of the call.
using EditorPlatform = std::string_view;
// The only platform a Linux host offers: the parent is an X11 window id.
inline constexpr EditorPlatform PlatformX11EmbedWindowID = "X11EmbedWindowID";

// In the host's units (physical pixels on Linux).
struct EditorSize {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const EditorSize&, const EditorSize&) = default;
};

struct EditorKey {
  uint16_t Character = 0;  // UTF-16 unit; 0 when the key has none
  int16_t Code = 0;        // VST3 virtual key code, 0 for a plain character
  int16_t Modifiers = 0;   // VST3 modifier bits
  friend bool operator==(const EditorKey&, const EditorKey&) = default;
};

// Required of every editor.
class EditorView {
 public:
  virtual ~EditorView() = default;
  // Opens inside the host's window `parent`. May start timers and request a
  // resize through the context. An error leaves the editor detached: the
  // framework stops any timer it started.
  virtual support::Error Attach(EditorPlatform platform, uintptr_t parent) = 0;
  virtual EditorSize InitialSize() = 0;
  // Closes. The editor's timers are already stopped.
  virtual void Remove() = 0;
  // The host gives a new size; an error keeps the previous one.
  virtual support::Error Resize(EditorSize size) = 0;
  virtual bool SupportsPlatform(EditorPlatform platform) = 0;
};

// Keyboard, wheel and focus from the host; only delivered while attached.
class EditorInput {
 public:
  virtual ~EditorInput() = default;
  virtual void OnFocus(bool focused) = 0;
  // True when the editor used the key; the host handles the others.
  virtual bool OnKey(EditorKey key, bool down) = 0;
  virtual bool OnWheel(float distance) = 0;
};

// Makes the view resizable for the host.
class ResizableEditor {
 public:
  virtual ~ResizableEditor() = default;
  // The nearest size the editor accepts.
  virtual EditorSize ConstrainSize(EditorSize size) = 0;
};

// Makes the view answer the host's content-scale interface.
class ScalableEditor {
 public:
  virtual ~ScalableEditor() = default;
  // factor is finite and above 0 (1 = 100 %).
  virtual support::Error SetScaleFactor(float factor) = 0;
};

// For a host that shows and hides the attached view without removing it,
// sizes its own window before attaching, and may watch the editor's X
// connection in its own loop (CLAP). VST3 hosts use none of it.
class EmbeddedEditor {
 public:
  virtual ~EmbeddedEditor() = default;
  // Maps and unmaps the attached window; hidden, it keeps its window, its
  // connection and its timer. An error when not attached.
  virtual support::Error Show() = 0;
  virtual support::Error Hide() = 0;
  // The size the editor wants at its current scale; it differs from the one
  // it has after a scale change until the host's Resize gives it.
  virtual EditorSize TargetSize() = 0;
  // The window connection's descriptor while attached, else -1; readable
  // when events wait.
  virtual int EventDescriptor() = 0;
  // Handles the events already readable, without waiting, and repaints
  // what they invalidated.
  virtual void DrainEvents() = 0;
};

// Runs on every tick of an editor timer.
using EditorTick = std::function<void()>;
// Stops one editor timer; running it again, or after the view is gone, does
// nothing. The framework also stops every timer on removal, on a failed
// attach and when the view is destroyed.
using EditorTimerStop = std::function<void()>;

// What the framework gives an editor. A copy may outlive the view: once the
// view is gone RequestResize and StartTimer fail with ErrNotImplemented;
// Parameters and MarkDirty keep working while the instance lives.
struct EditorContext {
  EditorParameters Parameters;
  std::function<support::Error(EditorSize)> resize;
  std::function<std::pair<EditorTimerStop, support::Error>(std::chrono::nanoseconds, EditorTick)>
      startTimer;
  std::function<support::Error()> markDirty;

  // Asks the host for a new size. Success means the host agreed; the new
  // size arrives through EditorView::Resize. A host refusal is the error
  // "host resizeView returned <result>"; a non-positive size is
  // ErrInvalidArgument; no view (or no host frame) is ErrNotImplemented.
  support::Error RequestResize(EditorSize size) const;
  // A host run-loop timer with the interval rounded up to whole
  // milliseconds; the tick runs on the UI thread and may run the stop action
  // itself. Only while attaching or attached (else ErrNotImplemented, as for
  // a host without a run loop); a non-positive interval or an empty tick is
  // ErrInvalidArgument.
  std::pair<EditorTimerStop, support::Error> StartTimer(std::chrono::nanoseconds interval,
                                                        EditorTick tick) const;
  // Asks the host to mark the project dirty; ErrNotImplemented when it
  // cannot.
  support::Error MarkDirty() const;
};

}  // namespace tarnic
