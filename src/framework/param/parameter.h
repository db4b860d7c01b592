// One automatable value: identity and texts, a plain range, an optional step
// count, and the current value as a normalised number in [0, 1].
//
// Threads: the value is a lock-free atomic 64-bit word (the double's bits);
// GetNormalized, GetPlain, SetNormalized, SetPlain, Normalize, Denormalize
// never lock or allocate and are safe on the audio thread. FormatValue and
// ParseValue allocate (texts, errors) and belong to the main or UI thread.
// The definition fields and the two text functions are fixed once the
// parameter is registered (SetFormatter is for use before it is shared).
//
// Lifecycle: built by param::Builder (builder.h) and owned by whoever built
// it; a Parameter never moves, so a Registry may keep its address.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "support/error.h"

namespace param {

// Sentinels; test with support::is.
const support::Error& ErrInvalidNumber();
const support::Error& ErrInvalidStepCount();
const support::Error& ErrInvalidRange();
const support::Error& ErrMissingName();
const support::Error& ErrNoOptions();
const support::Error& ErrUnknownOption();
const support::Error& ErrInvalidOnOff();
const support::Error& ErrDuplicateID();

// VST3 parameter-info flag bits.
inline constexpr uint32_t kCanAutomate = 1;
inline constexpr uint32_t kIsReadOnly = 2;
inline constexpr uint32_t kIsList = 8;
inline constexpr uint32_t kIsProgramChange = 0x8000;

// Plain value and error of a text parser.
struct ParseResult {
  double Value = 0;
  support::Error Err;
};

using FormatFunc = std::function<std::string(double plain)>;
using ParseFunc = std::function<ParseResult(std::string_view text)>;

// A ramp target for a parameter. Only SetTarget is used by the parameter;
// consumers advance the ramp themselves.
class Smoother {
 public:
  enum class Kind { Linear, Exponential };

  explicit Smoother(Kind kind = Kind::Linear, double threshold = 0);

  // Ignored for NaN/inf, and when |target - current target| < threshold.
  void SetTarget(double target);

  Kind GetKind() const { return kind_; }
  double Target() const;
  double Current() const;
  void SetCurrent(double v);
  double Rate() const;
  void SetRate(double v);
  double Threshold() const;
  bool IsSmoothing() const { return smoothing_.load(std::memory_order_acquire); }
  void SetSmoothing(bool on) { smoothing_.store(on, std::memory_order_release); }

 private:
  Kind kind_;
  std::atomic<uint64_t> target_{0};
  std::atomic<uint64_t> current_{0};
  std::atomic<uint64_t> rate_{0};
  std::atomic<uint64_t> threshold_{0};
  std::atomic<bool> smoothing_{false};
};

class Parameter {
 public:
  Parameter() = default;
  Parameter(const Parameter&) = delete;
  Parameter& operator=(const Parameter&) = delete;

  uint32_t ID = 0;
  std::string Name;
  std::string ShortName;
  std::string Unit;
  double Min = 0;
  double Max = 1;
  double DefaultValue = 0;  // normalised
  int32_t StepCount = 0;    // 0 continuous; n: plain values Min .. Min + n
  uint32_t Flags = kCanAutomate;
  int32_t UnitID = 0;

  // One atomic load.
  double GetNormalized() const {
    return std::bit_cast<double>(value_.load(std::memory_order_acquire));
  }
  double GetPlain() const;

  // NaN and infinities are ignored; other values are clamped to [0, 1].
  void SetNormalized(double value);
  void SetPlain(double plain);

  double Normalize(double plain) const;
  double Denormalize(double normalized) const;

  std::string FormatValue(double normalized) const;
  // Normalised value, or an error (value 0).
  ParseResult ParseValue(std::string_view text) const;
  // The same on plain values, with no trip through the normalised range
  // (formats whose hosts speak plain values).
  std::string FormatPlain(double plain) const;
  ParseResult ParsePlain(std::string_view text) const;

  // Replaces both functions; either may be empty.
  void SetFormatter(FormatFunc format, ParseFunc parse);
  // The custom functions (empty when none).
  const FormatFunc& GetFormatter() const { return formatFunc_; }
  const ParseFunc& GetParser() const { return parseFunc_; }

  // Logarithmic mode: k > 0 with scale ln(1 + k) so that Normalize and
  // Denormalize are inverse; k <= 0 switches back to linear.
  void SetLogarithmic(double k);
  double LogarithmicFactor() const { return logarithmicFactor_; }
  double LogarithmicScale() const { return logarithmicScale_; }

  // Not owned; null detaches. The smoother must outlive the attachment.
  void SetSmoother(Smoother* s) { smoother_.store(s, std::memory_order_release); }
  Smoother* GetSmoother() const { return smoother_.load(std::memory_order_acquire); }

 private:
  friend class Builder;

  std::atomic<uint64_t> value_{0};
  std::atomic<Smoother*> smoother_{nullptr};
  double logarithmicFactor_ = 0;
  double logarithmicScale_ = 0;
  FormatFunc formatFunc_;
  ParseFunc parseFunc_;
};

}  // namespace param
