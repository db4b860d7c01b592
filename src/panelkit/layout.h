// The declarative layout a plug-in gives the panel toolkit: a title, a
// logical size and its controls, each bound to one parameter.
//
//   panelkit::Layout layout{
//       .Title = "Corvel", .Width = 440, .Height = 190,
//       .Controls = panelkit::Controls(
//           panelkit::Dial{.Common = {.ID = 0}, .X = 100, .Y = 93},
//           panelkit::Switch{.Common = {.ID = 2}, .X = 164, .Y = 150}),
//   };
//
// Built on the main or UI thread; New (panel.h) copies it. Fields left at
// zero take the defaults noted.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panelkit/common.h"
#include "panelkit/control.h"

namespace panelkit {

// A round knob with a value box under it.
struct Dial {
  panelkit::Common Common{};
  double X = 0, Y = 0;  // centre
  double Radius = 0;    // 0: 24
  double ValueY = 0;    // centre of the value box; 0: Y + radius + 14
  // Value 0..1 to position 0..1 along the arc, and back; both or neither
  // (neither: the identity).
  std::function<double(double)> Place{};
  std::function<double(double)> At{};
  std::string Low{}, High{};  // optional captions at the two ends of the arc
};

// A two-state toggle with its caption to the right.
struct Switch {
  std::function<bool(double, double)> Hit{};  // replaces the built-in hit area
  panelkit::Common Common{};
  double X = 0, Y = 0;  // top left of the track
};

std::shared_ptr<const Control> AsControl(Dial d);
std::shared_ptr<const Control> AsControl(Switch s);

template <class... D>
std::vector<std::shared_ptr<const Control>> Controls(D... descriptions) {
  return {AsControl(std::move(descriptions))...};
}

struct Layout {
  std::string Title{};  // drawn at the top left, the window title, named in messages
  int32_t Width = 0, Height = 0;
  std::vector<std::shared_ptr<const Control>> Controls{};  // paint, hit and focus order
  std::function<void()> OnAttach{};
  std::function<void()> OnDetach{};
  // A primary-button press that hits no control; its result is the press's.
  std::function<bool(double, double)> BackgroundPress{};
};

}  // namespace panelkit
