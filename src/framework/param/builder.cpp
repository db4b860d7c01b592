/*
 * Collects a parameter definition through chained setters and turns it into a checked Parameter.
 * The setters write straight into the owned Parameter and queue unusable numbers as errors, so a
 * chain can run to its end; TryBuild then converts the default, checks the fields against each
 * other and joins the errors. Choice drives the same setters from an option list and installs
 * matching format and parse functions.
 */
#include "framework/param/builder.h"

#include <cmath>

#include "framework/param/param_text.h"
#include "support/format.h"

namespace param {

Builder::Builder(uint32_t id, std::string name) : param_(std::make_unique<Parameter>()) {
  param_->ID = id;
  param_->Name = std::move(name);
}

Builder New(uint32_t id, std::string name) { return Builder(id, std::move(name)); }

Builder& Builder::ShortName(std::string name) {
  // param_ is null once the parameter has been handed out, so a late setter call does nothing
  // instead of dereferencing null.
  if (param_) param_->ShortName = std::move(name);
  return *this;
}

Builder& Builder::Unit(std::string unit) {
  if (param_) param_->Unit = std::move(unit);
  return *this;
}

Builder& Builder::Range(double minVal, double maxVal) {
  if (param_) {
    param_->Min = minVal;
    param_->Max = maxVal;
  }
  return *this;
}

Builder& Builder::Steps(int32_t count) {
  if (!param_) return *this;
  if (count < 0) {
    // The stored count keeps its former value; the error waits in errs_ until TryBuild reports it.
    errs_.push_back(support::errorf("step count %d: %w", count, ErrInvalidStepCount()));
    return *this;
  }
  param_->StepCount = count;
  return *this;
}

Builder& Builder::Default(double plain) {
  if (!param_) return *this;
  if (!std::isfinite(plain)) {
    errs_.push_back(support::errorf("default value %v: %w", plain, ErrInvalidNumber()));
    return *this;
  }
  // Kept in plain units because the range, steps and logarithmic factor may still change; TryBuild
  // normalizes it.
  rawDefault_ = plain;
  return *this;
}

Builder& Builder::Formatter(FormatFunc format, ParseFunc parse) {
  if (param_) param_->SetFormatter(std::move(format), std::move(parse));
  return *this;
}

Builder& Builder::AddFlags(uint32_t flags) {
  if (param_) param_->Flags |= flags;
  return *this;
}

Builder& Builder::UnitID(int32_t unitID) {
  if (param_) param_->UnitID = unitID;
  return *this;
}

Builder& Builder::Logarithmic(double k) {
  if (!param_) return *this;
  if (!std::isfinite(k)) {
    errs_.push_back(support::errorf("logarithmic factor %v: %w", k, ErrInvalidNumber()));
    return *this;
  }
  param_->SetLogarithmic(k);
  return *this;
}

BuildResult Builder::TryBuild() {
  if (!param_) return {};
  Parameter& p = *param_;
  // Done here so that setters may come in any order: Range(0, 10) and Default(5) give 0.5 either
  // way round. Normalize copes with an empty range, so this may precede the checks.
  p.DefaultValue = p.Normalize(rawDefault_);
  p.SetNormalized(p.DefaultValue);

  std::vector<support::Error> errs = std::move(errs_);
  if (p.Name.empty()) errs.push_back(ErrMissingName());
  if (p.Min >= p.Max) {
    errs.push_back(
        support::errorf("%q: min %v, max %v: %w", p.Name, p.Min, p.Max, ErrInvalidRange()));
  }
  // A count of n means n + 1 values one unit apart, so Range(0, 4) needs Steps(4); Range(0, 5)
  // with Steps(4) is an error.
  if (p.StepCount > 0 && static_cast<double>(p.StepCount) != p.Max - p.Min) {
    errs.push_back(support::errorf("%q: range %v..%v does not span %d steps: %w", p.Name, p.Min,
                                   p.Max, p.StepCount, ErrInvalidStepCount()));
  }
  if (p.LogarithmicFactor() > 0) {
    // Normalize and Denormalize look at StepCount first and would ignore the factor.
    if (p.StepCount > 0) {
      errs.push_back(
          support::errorf("%q: logarithmic normalization requires a continuous parameter: %w",
                          p.Name, ErrInvalidStepCount()));
    }
    // Two finite bounds can still overflow: -1e308 and 1e308 differ by 2e308, which becomes
    // infinity, and Denormalize would then return Max for interior positions.
    if (!std::isfinite(p.Max - p.Min)) {
      errs.push_back(
          support::errorf("%q: logarithmic normalization requires a finite range span: %w", p.Name,
                          ErrInvalidRange()));
    }
  }
  BuildResult out;
  out.Param = std::move(param_);
  out.Err = support::join(std::move(errs));
  return out;
}

std::unique_ptr<Parameter> Builder::Build() { return TryBuild().Param; }

Builder Choice(uint32_t id, std::string name, std::vector<ChoiceOption> options) {
  Builder b(id, name);
  b.ShortName(name);
  if (options.empty()) {
    b.param_->SetFormatter([](double) { return std::string(); }, nullptr);
    b.errs_.push_back(support::errorf("%q: %w", name, ErrNoOptions()));
    return b;
  }
  b.Range(options.front().Value, options.back().Value);
  // Values 0, 1, 2 give range 0..2 and 2 steps, which TryBuild accepts; 0, 1, 5 give span 5
  // against 2 steps and fail there.
  b.Steps(static_cast<int32_t>(options.size() - 1));
  b.Default(options.front().Value);
  b.AddFlags(kIsList);

  // Copies the options, because the parser below takes the originals by move.
  auto format = [options](double plain) -> std::string {
    for (const ChoiceOption& o : options) {
      if (o.Value == plain) return o.Name;
    }
    // Truncation of NaN or a value beyond the index range is undefined; such
    // values name no option anyway.
    if (std::isfinite(plain) && plain > -1 && plain < static_cast<double>(options.size())) {
      // Inexact values truncate toward zero: with three options, 1.7 picks index 1 and -0.5 picks
      // index 0.
      auto index = static_cast<int64_t>(plain);
      if (index >= 0 && static_cast<size_t>(index) < options.size()) return options[index].Name;
    }
    return "Unknown";
  };
  // Aliases are compared lowered; lower them once here.
  for (ChoiceOption& o : options) {
    for (std::string& alias : o.Aliases) alias = toLower(alias);
  }
  auto parse = [options = std::move(options)](std::string_view text) -> ParseResult {
    std::string lowered = toLower(trimSpace(text));
    for (const ChoiceOption& o : options) {
      if (equalFold(text, o.Name)) return {o.Value, {}};
      for (const std::string& alias : o.Aliases) {
        if (lowered == alias) return {o.Value, {}};
      }
    }
    return {0, support::errorf("%w: %s", ErrUnknownOption(), text)};
  };
  b.Formatter(std::move(format), std::move(parse));
  return b;
}

std::string OnOffFormatter(double plain) { return plain > 0.5 ? "On" : "Off"; }

ParseResult OnOffParser(std::string_view text) {
  std::string t = toLower(trimSpace(text));
  if (t == "0" || t == "no" || t == "off" || t == "false") return {0, {}};
  if (t == "1" || t == "on" || t == "yes" || t == "true") return {1, {}};
  return {0, support::errorf("%w: %q", ErrInvalidOnOff(), t)};
}

}  // namespace param
