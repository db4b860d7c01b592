/*
 * Turns typed text into a normalized value, paired with false when the text is refused. The
 * widget's own Parse hook wins if set; otherwise a leading number is scaled by the factor of its
 * unit, and other text goes to the parameter's parser. Accepted results are snapped.
 */
#include <cmath>
#include <string>

#include "framework/param/param_text.h"
#include "framework/param/parameter.h"
#include "framework/param/param_text.h"
#include "panelkit/number_and_unit.h"
#include "panelkit/widget.h"

namespace panelkit {

namespace {

constexpr std::pair<double, bool> kFailed{0, false};

}  // namespace

std::pair<double, bool> base::factor(std::string_view unit, double v) const {
  const std::string& own = param->Unit;
  if (param::equalFold(unit, "k") || (!own.empty() && param::equalFold(unit, "k" + own))) {
    return {1000, true};
  }
  if (unit.empty() || param::equalFold(unit, own)) return {1, true};
  // The displayed text may use a unit other than the parameter's own, and typing that unit back
  // must work.
  const std::string text = shown(v);
  if (param::equalFold(unit, split(text).unit)) return {1, true};
  // With a parameter in ms, "2 s" becomes 2 * 1000 = 2000.
  if (own == "ms" && unit == "s") return {1000, true};
  return kFailed;
}

std::pair<double, bool> base::plain(bool ok, double x) const {
  if (!ok || !std::isfinite(x)) return kFailed;
  return {snap(param->Normalize(x)), true};
}

std::pair<double, bool> base::parse(std::string_view text, double v) const {
  if (common.Parse) {
    const auto [x, ok] = common.Parse(text);
    return plain(ok, x);
  }
  if (param::trimSpace(text).size() > kMaxNumberText) return kFailed;
  const numberText parts = split(text);
  if (!parts.number.empty()) {
    const auto [f, ok] = factor(parts.unit, v);
    if (!ok) return kFailed;
    std::string number(parts.number);
    // Accepts a decimal comma: "2,5" reads as 2.5. Only the first comma is replaced.
    if (size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
    if (f == 1) {
      const param::ParseResult r = param->ParseValue(number);
      if (!r.Err) return {snap(r.Value), true};
    }
    double x = 0;
    if (!param::parseNumber(number, x)) return kFailed;
    // The product can overflow to infinity, which plain() refuses.
    return plain(true, x * f);
  }
  // A text without a leading number that still reads as one ("inf", "NaN")
  // is refused rather than handed to the parameter's parser.
  const std::string_view trimmed = param::trimSpace(text);
  double ignored = 0;
  if (param::parseNumber(trimmed, ignored)) return kFailed;
  const param::ParseResult r = param->ParseValue(trimmed);
  if (r.Err) return kFailed;
  return {snap(r.Value), true};
}

}  // namespace panelkit
