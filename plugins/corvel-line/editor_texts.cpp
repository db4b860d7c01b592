/*
 * Turns normalised parameter values into display texts through the processor's parameters, and
 * typed lengths into plain sample counts, which may be fractional.
 */
#include "plugins/corvel-line/editor_texts.h"

#include <charconv>
#include <cmath>
#include <regex>

#include "framework/param/param_text.h"
#include "support/format.h"

namespace corvelline {

std::string lengthText(DelayProcessor& proc, double v) {
  // The cast drops any fraction, so both figures describe the same whole number of samples: 441 at
  // a rate of 44100 gives 441 * 1000 / 44100 = 10.0 ms.
  const auto samples = static_cast<int64_t>(proc.Param(kDelayLength).Denormalize(v));
  const double ms = static_cast<double>(samples) * 1000 / proc.Rate();
  return std::to_string(samples) + (samples == 1 ? " sample \u00b7 " : " samples \u00b7 ") +
         support::formatFixed(ms, 1) + " ms";
}

std::pair<double, bool> parseLength(DelayProcessor& proc, std::string_view text) {
  static const std::regex lengthInput(R"(^([+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+))\s*([a-zA-Z]*)$)");
  text = param::trimSpace(text);
  // The regular-expression engine recurses once per character: a text of a
  // few thousand overflows the stack. No length needs a tenth of this.
  if (text.size() > 256) return {0, false};
  std::match_results<std::string_view::const_iterator> m;
  if (!std::regex_match(text.begin(), text.end(), m, lengthInput)) return {0, false};
  std::string number = m[1].str();
  // The pattern admits one decimal mark at most, so replacing the first comma is enough.
  if (size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
  double n = 0;
  if (!param::parseNumber(number, n)) return {0, false};
  const std::string unit = param::toLower(m[2].str());
  if (unit.empty() || unit == "smp" || unit == "sample" || unit == "samples") return {n, true};
  if (unit == "s") return {n * proc.Rate(), true};
  // At a rate of 44100, "10 ms" becomes 10 * 44100 / 1000 = 441 samples.
  if (unit == "ms") return {n * proc.Rate() / 1000, true};
  return {0, false};
}

std::string percentText(DelayProcessor& proc, ParamID id, double v) {
  const double plain = proc.Param(id).Denormalize(v);
  double r = std::round(plain * 100) / 100;
  // Negative zero, which -0.001 rounds to, compares equal to zero, so the assignment replaces it
  // with the positive one.
  if (r == 0) r = 0;  // no "-0 %"
  char buf[512];      // room for any double in fixed notation
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed);
  std::string text = ec == std::errc() ? std::string(buf, end) : support::formatFloat(r);
  return text + " %";
}

}  // namespace corvelline
