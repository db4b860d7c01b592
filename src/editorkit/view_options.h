// Options: how New builds an editor view around a content. Copied by New,
// which applies the defaults below; nothing reads them afterwards but the
// view itself.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "native/window.h"
#include "tarnic/api/editor_view.h"

namespace editorkit {

// The host's size to the nearest size the editor accepts.
using ConstrainFunc = std::function<tarnic::EditorSize(tarnic::EditorSize)>;

struct Options {
  // Platforms accepted; empty accepts every platform the kit supports.
  std::vector<std::string> Platforms;
  // The native window's title.
  std::string Title;
  // What the native window asks for (native::InputKeys, ...).
  native::InputSet Input = 0;
  // Timer interval; zero or negative means 16 ms.
  std::chrono::nanoseconds Tick{0};
  // Content scaling allowed; without it only a factor of 1 is accepted.
  bool Scalable = false;
  // Accepted factors, inclusive; zero or negative mean 0.5 and 8.
  double MinScale = 0;
  double MaxScale = 0;
  // Present: the view is resizable and this constrains the host's sizes.
  ConstrainFunc Constrain;
  // Paint at the window's backing size instead of its nominal size.
  bool BackingResolution = false;
};

inline constexpr std::chrono::nanoseconds DefaultTick = std::chrono::milliseconds(16);
inline constexpr double DefaultMinScale = 0.5;
inline constexpr double DefaultMaxScale = 8;

// `o` with the defaults filled in.
Options WithDefaults(Options o);

}  // namespace editorkit
