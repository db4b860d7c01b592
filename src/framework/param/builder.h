// Assembles and validates a parameter definition, plus the ready-made
// choice-list and on/off text functions. Main thread only; allocates.
//
// A builder builds once: Build/TryBuild hand the parameter out and leave the
// builder empty (a second build returns null).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/param/parameter.h"
#include "support/error.h"

namespace param {

struct ChoiceOption {
  double Value = 0;
  std::string Name;
  std::vector<std::string> Aliases;
};

struct BuildResult {
  std::unique_ptr<Parameter> Param;
  support::Error Err;  // joined validation errors, or none
};

class Builder {
 public:
  Builder(uint32_t id, std::string name);

  Builder& ShortName(std::string name);
  Builder& Unit(std::string unit);
  Builder& Range(double minVal, double maxVal);
  Builder& Steps(int32_t count);
  Builder& Default(double plain);
  Builder& Formatter(FormatFunc format, ParseFunc parse);
  Builder& AddFlags(uint32_t flags);
  Builder& UnitID(int32_t unitID);
  // Logarithmic normalisation with factor k (scale ln(1 + k)); a
  // non-finite k is recorded as an error.
  Builder& Logarithmic(double k);

  // The parameter starts at its default. A definition that fails validation
  // is still returned, with the joined error.
  BuildResult TryBuild();
  // Same, dropping the errors.
  std::unique_ptr<Parameter> Build();

 private:
  friend Builder Choice(uint32_t id, std::string name, std::vector<ChoiceOption> options);

  std::unique_ptr<Parameter> param_;
  double rawDefault_ = 0;
  std::vector<support::Error> errs_;
};

// Min 0, Max 1, Flags kCanAutomate, everything else empty.
Builder New(uint32_t id, std::string name);

// A list parameter whose options must have consecutive integer values.
Builder Choice(uint32_t id, std::string name, std::vector<ChoiceOption> options);

// "On" when plain > 0.5, else "Off".
std::string OnOffFormatter(double plain);
// Trimmed and lowered: 0/no/off/false give 0, 1/on/yes/true give 1.
ParseResult OnOffParser(std::string_view text);

}  // namespace param
