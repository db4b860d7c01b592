// Every parameter text parser on arbitrary text: no crash, and a result that
// is either an error with value 0 or a finite normalised value in [0, 1]
// whose display text can be made.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/param/builder.h"

namespace {

std::vector<std::unique_ptr<param::Parameter>> makeParams() {
  std::vector<std::unique_ptr<param::Parameter>> ps;
  ps.push_back(param::New(0, "Delay Length").Range(0, 44100).Steps(44100).Default(441).Build());
  ps.push_back(param::New(1, "Feedback").Range(0, 100).Build());
  ps.push_back(param::New(2, "Invert")
                   .Steps(1)
                   .Formatter(param::OnOffFormatter, param::OnOffParser)
                   .Build());
  ps.push_back(
      param::Choice(3, "Mode",
                    {{0, "Clean", {"c", "CLEAN "}}, {1, "Wärm", {"w"}}, {2, "ΣΊΣΥΦΟΣ", {"σ"}}})
          .Build());
  ps.push_back(param::New(4, "Freq").Range(20, 20000).Logarithmic(999).Build());
  ps.push_back(param::New(5, "Flat").Range(3, 3).Build());
  return ps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto params = makeParams();
  std::string_view text(reinterpret_cast<const char*>(data), size);

  param::ParseResult onOff = param::OnOffParser(text);
  if (onOff.Err ? onOff.Value != 0 : (onOff.Value != 0 && onOff.Value != 1)) std::abort();

  for (const auto& p : params) {
    param::ParseResult r = p->ParseValue(text);
    if (r.Err) {
      if (r.Value != 0 || r.Err.message().empty()) std::abort();
      continue;
    }
    if (!(r.Value >= 0 && r.Value <= 1)) std::abort();
    (void)p->FormatValue(r.Value);
  }
  return 0;
}
