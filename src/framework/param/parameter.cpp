/*
 * Converts a parameter between plain, normalized and text form and keeps its current value in an
 * atomic. Writes go through SetNormalized, which clamps, stores the double's bits and passes the
 * plain equivalent to an attached Smoother; GetPlain loads the bits and denormalizes on demand.
 * Text goes through ParsePlain and FormatPlain, with ParseValue and FormatValue adding the
 * normalized conversion.
 */
#include "framework/param/parameter.h"

#include <bit>
#include <cmath>

#include "framework/param/param_text.h"
#include "support/format.h"

namespace param {

namespace {

// At or below this factor, 1 + u * k rounds to 1 or the very next double and the curve would
// collapse, so the conversions stay linear.
constexpr double kLogEpsilon = 2.220446049250313e-16;  // 2^-52

// NaN becomes 0 so no conversion can hand out a value outside [0, 1].
double clamp01(double v) {
  if (!(v > 0)) return 0;
  return v > 1 ? 1 : v;
}

uint64_t bits(double v) { return std::bit_cast<uint64_t>(v); }
double fromBits(uint64_t b) { return std::bit_cast<double>(b); }

}  // namespace

const support::Error& ErrInvalidNumber() {
  static const support::Error e = support::newError("invalid number");
  return e;
}
const support::Error& ErrInvalidStepCount() {
  static const support::Error e = support::newError("invalid step count");
  return e;
}
const support::Error& ErrInvalidRange() {
  static const support::Error e = support::newError("parameter max must be greater than min");
  return e;
}
const support::Error& ErrMissingName() {
  static const support::Error e = support::newError("parameter name must not be empty");
  return e;
}
const support::Error& ErrNoOptions() {
  static const support::Error e =
      support::newError("choice parameter requires at least one option");
  return e;
}
const support::Error& ErrUnknownOption() {
  static const support::Error e = support::newError("unknown option");
  return e;
}
const support::Error& ErrInvalidOnOff() {
  static const support::Error e = support::newError("invalid on/off value");
  return e;
}
const support::Error& ErrDuplicateID() {
  static const support::Error e = support::newError("parameter ID already registered");
  return e;
}

// --- Smoother ---

Smoother::Smoother(Kind kind, double threshold) : kind_(kind) {
  threshold_.store(bits(threshold), std::memory_order_relaxed);
}

void Smoother::SetTarget(double target) {
  if (!std::isfinite(target)) return;
  double current = Target();
  // Measured from the last accepted target, so small moves add up: with threshold 0.01, going from
  // 0.5 to 0.505 is dropped, but a later 0.512 passes.
  if (Threshold() > std::fabs(target - current)) return;
  // Target before flag: a reader that sees the flag set by this call also sees this target or a
  // newer one.
  target_.store(bits(target), std::memory_order_release);
  smoothing_.store(true, std::memory_order_release);
}

double Smoother::Target() const { return fromBits(target_.load(std::memory_order_acquire)); }
double Smoother::Current() const { return fromBits(current_.load(std::memory_order_acquire)); }
void Smoother::SetCurrent(double v) { current_.store(bits(v), std::memory_order_release); }
double Smoother::Rate() const { return fromBits(rate_.load(std::memory_order_acquire)); }
void Smoother::SetRate(double v) { rate_.store(bits(v), std::memory_order_release); }
double Smoother::Threshold() const { return fromBits(threshold_.load(std::memory_order_acquire)); }

// --- Parameter ---

double Parameter::GetPlain() const { return Denormalize(GetNormalized()); }

void Parameter::SetNormalized(double value) {
  if (!std::isfinite(value)) return;
  value = clamp01(value);
  value_.store(bits(value), std::memory_order_release);
  if (Smoother* s = smoother_.load(std::memory_order_acquire)) s->SetTarget(Denormalize(value));
}

void Parameter::SetPlain(double plain) {
  // Checked here because Normalize turns NaN into 0 and clamps infinities, and SetNormalized would
  // store those results as real values.
  if (!std::isfinite(plain)) return;
  SetNormalized(Normalize(plain));
}

double Parameter::Normalize(double plain) const {
  if (std::isnan(plain)) return 0;
  // Range 0..4 with 4 steps maps plain 3 to 0.75. Fractions are not rounded here; Denormalize
  // snaps to a step.
  if (StepCount > 0) return clamp01((plain - Min) / static_cast<double>(StepCount));
  // Negated so that NaN bounds also stop here; an empty range would divide by zero below.
  if (!(Max > Min)) return 0;
  double u = clamp01((plain - Min) / (Max - Min));
  double k = logarithmicFactor_;
  // With range 0..11 and k = 99, plain 1 gives u = 1/11, then ln(10) / ln(100) = 0.5. The ends
  // skip the formula and stay exact.
  if (k > kLogEpsilon && u > 0 && u < 1) return std::log(1 + u * k) / logarithmicScale_;
  return u;
}

double Parameter::Denormalize(double normalized) const {
  double n = clamp01(normalized);
  if (StepCount > 0) return std::round(static_cast<double>(StepCount) * n) + Min;
  double k = logarithmicFactor_;
  if (!(k > 0)) return n * (Max - Min) + Min;
  if (n == 0) return Min;
  if (n == 1) return Max;
  // Undoes the curve in Normalize: 0.5 with k = 99 gives (10 - 1) / 99 = 1/11, which is plain 1 in
  // range 0..11.
  if (k > kLogEpsilon) n = clamp01((std::exp(n * logarithmicScale_) - 1) / k);
  double v = n * (Max - Min) + Min;
  // Rounding may push the sum just past Max.
  return v < Max ? v : Max;
}

std::string Parameter::FormatValue(double normalized) const {
  return FormatPlain(Denormalize(normalized));
}

std::string Parameter::FormatPlain(double plain) const {
  if (formatFunc_) return formatFunc_(plain);
  return support::formatFixed(plain, StepCount > 0 ? 0 : 2);
}

ParseResult Parameter::ParsePlain(std::string_view text) const {
  if (parseFunc_) {
    ParseResult r = parseFunc_(text);
    if (r.Err) return {0, r.Err};
    return r;
  }
  double plain = 0;
  if (!parseNumber(text, plain)) return {0, support::errorf("%w: %q", ErrInvalidNumber(), text)};
  return {plain, {}};
}

ParseResult Parameter::ParseValue(std::string_view text) const {
  ParseResult r = ParsePlain(text);
  if (r.Err) return r;
  // Out-of-range numbers are clamped, not refused: 200 in a linear 0..100 range gives 1.
  return {Normalize(r.Value), {}};
}

void Parameter::SetFormatter(FormatFunc format, ParseFunc parse) {
  formatFunc_ = std::move(format);
  parseFunc_ = std::move(parse);
}

void Parameter::SetLogarithmic(double k) {
  if (k > 0 && std::isfinite(k)) {
    logarithmicFactor_ = k;
    // log1p keeps its precision for small k. The scale is cached so that a conversion need not
    // compute it again.
    logarithmicScale_ = std::log1p(k);
  } else {
    logarithmicFactor_ = 0;
    logarithmicScale_ = 0;
  }
}

}  // namespace param
