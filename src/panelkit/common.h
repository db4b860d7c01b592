// The part every parameter control of a layout shares: which parameter it
// shows and how its value is read, shown, typed and written. Filled by the
// plug-in; every optional function may be left empty. The functions are
// called on the editor's UI thread, often (Value and Format on every tick
// and paint), and must not block.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace param {
class Parameter;
}

namespace panelkit {

struct Common {
  uint32_t ID = 0;
  std::string Label{};                          // empty: the parameter's Name
  std::function<bool()> Enabled{};              // enabled only while this returns true
  std::function<double(double)> Value{};        // display transform of every value read
  std::function<std::string(double)> Format{};  // value text of a normalised value
  // Text entry parser giving a plain value and an ok flag.
  std::function<std::pair<double, bool>(std::string_view)> Parse{};
  std::function<void(double)> Edit{};  // receives new values instead of the host
  // Kept by the plug-in, not the host: used instead of looking ID up, and
  // new values are stored into it. Not owned; outlives the panel.
  param::Parameter* Local = nullptr;
  double Step = 0;  // in plain units; 0: the parameter's own step count
};

}  // namespace panelkit
