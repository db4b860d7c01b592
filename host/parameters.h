// The plug-in's parameters as the host sees them through IEditController,
// and the conversions the command line needs: finding a parameter by name
// or id, turning "50", "On" or "0.5" into a normalized value, and program
// names and indexes for the parameter flagged kIsProgramChange (names from
// IUnitInfo program lists when the plug-in has them). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"
#include "vst3/controller_interfaces.h"

namespace host {

struct ParameterEntry {
  vst3::ParamID id = 0;
  std::string title;
  std::string shortTitle;
  std::string units;
  int32_t stepCount = 0;
  double defaultNormalized = 0;
  vst3::UnitID unitId = 0;
  int32_t flags = 0;

  bool isProgramChange() const { return (flags & vst3::ParameterInfo::kIsProgramChange) != 0; }
};

class ParameterList {
 public:
  // Reads every ParameterInfo; `controller` must outlive the list.
  support::Error read(vst3::IEditController* controller);

  const std::vector<ParameterEntry>& entries() const { return entries_; }
  // By exact title, then title or short title ignoring ASCII case, then a
  // decimal id; null when nothing matches.
  const ParameterEntry* find(std::string_view nameOrId) const;
  const ParameterEntry* programChange() const;

  // A normalized value for `text`:
  //  - `normalized`: a number in 0..1;
  //  - the program-change parameter: a program index or program name;
  //  - otherwise a plain value within the parameter's range, converted with
  //    plainParamToNormalized, or a text the plug-in parses ("On").
  support::Error resolve(const ParameterEntry& p, std::string_view text, bool normalized,
                         double& out) const;

  // The names of the programs selected by `p` (in index order).
  std::vector<std::string> programNames(const ParameterEntry& p) const;
  // The titles, comma-separated, for messages.
  std::string titles() const;

 private:
  vst3::IEditController* controller_ = nullptr;
  std::vector<ParameterEntry> entries_;
};

}  // namespace host
