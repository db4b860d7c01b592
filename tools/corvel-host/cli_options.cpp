/*
 * Turns the words after a subcommand into one filled options struct. The public option parsers
 * call walkOptions with a lambda of their own; the walker sends option words to that lambda as an
 * Option and gathers the rest as positionals, whose count is checked once the walk has succeeded.
 * The lambda draws its value through the Option from the same Words cursor, so a value taken there
 * is not seen again as a positional. The first error ends the walk, and the output struct then
 * keeps whatever was stored before it.
 */
#include "tools/corvel-host/cli_options.h"

#include <cmath>

#include "support/format.h"

namespace host {

namespace {

// Ceiling for --block and for each item of --blocks, 1048576. This and kMaxRate fit in int32_t,
// which intOption needs when it narrows the value.
constexpr int64_t kMaxBlock = 1 << 20;
constexpr int64_t kMaxRate = 768000;

// Walks the words; options may appear before, between or after positionals.
class Words {
 public:
  explicit Words(const std::vector<std::string>& args) : args_(args) {}
  bool done() const { return i_ >= args_.size(); }
  // Has no bounds check of its own: callers must see done() return false first.
  const std::string& next() { return args_[i_++]; }

  // The value of `--name VALUE` or `--name=VALUE`.
  support::Error value(const std::string& name, const std::string* inlineValue, std::string& out) {
    // An inline value leaves the cursor where it is and may be empty: `--load-state=` yields an
    // empty string without an error. An option that cannot accept that has to test for it, as
    // --program does.
    if (inlineValue) {
      out = *inlineValue;
      return {};
    }
    if (done()) return support::errorf("option %s needs a value", name);
    // The word is taken whatever it starts with, so `--program --no-tail` stores "--no-tail" as
    // the program and leaves noTail false.
    out = next();
    return {};
  }

 private:
  // Held by reference, so the vector must outlive the walker.
  const std::vector<std::string>& args_;
  size_t i_ = 0;
};

support::Error intOption(const std::string& name, const std::string& text, int64_t lo, int64_t hi,
                         int32_t& out) {
  int64_t v = 0;
  // The range is checked on the 64-bit value before the cast; 4294967297 cast first would turn
  // into 1 and pass.
  if (!parseInt(text, v) || v < lo || v > hi) {
    return support::errorf("option %s: %q is not a whole number from %d to %d", name, text, lo, hi);
  }
  out = int32_t(v);
  return {};
}

// Splits "--name=value"; returns false for words that are not options.
bool splitOption(const std::string& word, std::string& name, std::string& value, bool& hasValue) {
  // At least one character must follow the two dashes, so "-", "--" and "-x" count as positionals.
  if (word.size() < 3 || word[0] != '-' || word[1] != '-') return false;
  // Only the first '=' splits the word: `--set=Gain=0.5` gives the name --set and the value
  // Gain=0.5, which parseAssignment splits again.
  size_t eq = word.find('=');
  hasValue = eq != std::string::npos;
  name = hasValue ? word.substr(0, eq) : word;
  value = hasValue ? word.substr(eq + 1) : std::string();
  return true;
}

// One option word as the walker hands it over.
struct Option {
  // The references and the pointer belong to the walker's current turn, so an Option must not be
  // kept after the handler returns.
  Words& words;
  const std::string& name;
  const std::string* inlineValue;  // the VALUE of --name=VALUE, or null

  support::Error value(std::string& out) const { return words.value(name, inlineValue, out); }
  // The value as a whole number from lo to hi.
  support::Error integer(int64_t lo, int64_t hi, int32_t& out) const {
    std::string v;
    if (support::Error err = value(v)) return err;
    return intOption(name, v, lo, hi, out);
  }
  support::Error flag(bool& target) const {
    // `--normalized=false` is an error rather than a way to switch the flag off.
    if (inlineValue) return support::errorf("option %s takes no value", name);
    target = true;
    return {};
  }
};

// Hands every option to `handle` and collects the other words.
template <class Handle>
support::Error walkOptions(const std::vector<std::string>& args,
                           std::vector<std::string>& positional, Handle&& handle) {
  Words words(args);
  while (!words.done()) {
    const std::string word = words.next();
    std::string name, inlineValue;
    bool hasValue = false;
    if (!splitOption(word, name, inlineValue, hasValue)) {
      positional.push_back(word);
      continue;
    }
    // The handler may advance `words` to fetch its value, which is why the loop asks done() again
    // on each turn instead of iterating over args.
    if (support::Error err = handle(Option{words, name, hasValue ? &inlineValue : nullptr}))
      return err;
  }
  return {};
}

// The options render and bench share; true when `o` was one of them.
bool sharedOption(const Option& o, std::string& classSelector, int32_t& rate, support::Error& err) {
  // True says that the name matched, not that the value was good; the caller must still return
  // err.
  if (o.name == "--class") {
    err = o.value(classSelector);
    return true;
  }
  if (o.name == "--rate") {
    // The lower bound of 1 keeps out 0, which RenderOptions reserves for the input file's rate.
    err = o.integer(1, kMaxRate, rate);
    return true;
  }
  return false;
}

// --scale: the content scale factors an editor may be asked for.
support::Error scaleOption(const Option& o, float& out) {
  std::string v;
  if (support::Error err = o.value(v)) return err;
  double s = 0;
  // Written as a negated range so that a NaN, for which both comparisons are false, is rejected
  // too.
  if (!parseDouble(v, s) || !(s >= 0.5 && s <= 8)) {
    return support::errorf("option --scale: %q is not a factor from 0.5 to 8", v);
  }
  out = float(s);
  return {};
}

}  // namespace

int64_t TimePoint::toSamples(double rate) const {
  if (unit == Unit::Samples) return int64_t(value);
  // 250ms is stored as 0.25 seconds, so at a rate of 44100 it becomes sample 11025.
  return int64_t(std::llround(value * rate));
}

support::Error parseTimePoint(std::string_view text, TimePoint& out) {
  // Shared by the three notations; `out` is assigned only after a successful parse, so a bad time
  // leaves it untouched.
  auto bad = [&] {
    return support::errorf(
        "bad time %q (use seconds like 0.5s, milliseconds like 250ms, or samples)",
        std::string(text));
  };
  double v = 0;
  // Must come before the test for "s", because "250ms" also ends in 's' and would leave "250m" to
  // be read as a number.
  if (text.size() > 2 && text.substr(text.size() - 2) == "ms") {
    if (!parseDouble(text.substr(0, text.size() - 2), v) || v < 0) return bad();
    out = {TimePoint::Unit::Seconds, v / 1000};
    return {};
  }
  if (text.size() > 1 && text.back() == 's') {
    if (!parseDouble(text.substr(0, text.size() - 1), v) || v < 0) return bad();
    out = {TimePoint::Unit::Seconds, v};
    return {};
  }
  int64_t n = 0;
  if (!parseInt(text, n) || n < 0) return bad();
  out = {TimePoint::Unit::Samples, double(n)};
  return {};
}

support::Error parseAssignment(std::string_view text, Assignment& out) {
  size_t eq = text.find('=');
  // Both sides must be non-empty: "Gain", "=0.5" and "Gain=" are refused. Later '=' signs stay in
  // the value, so "Name=a=b" gives the value "a=b".
  if (eq == std::string_view::npos || eq == 0 || eq + 1 == text.size()) {
    return support::errorf("bad parameter setting %q (use Name=Value)", std::string(text));
  }
  out.target = std::string(text.substr(0, eq));
  out.value = std::string(text.substr(eq + 1));
  return {};
}

support::Error parseRenderOptions(const std::vector<std::string>& args, RenderOptions& out) {
  std::vector<std::string> positional;
  // Repeating a single-valued option overwrites the earlier value, while --set and --at append and
  // keep command-line order.
  support::Error walked = walkOptions(args, positional, [&](const Option& o) -> support::Error {
    std::string v;
    support::Error err;
    if (sharedOption(o, out.classSelector, out.rate, err)) return err;
    if (o.name == "--block") {
      err = o.integer(1, kMaxBlock, out.block);
    } else if (o.name == "--set") {
      Assignment a;
      // An Error tests true when it holds a failure, so the chain stops at the first failing step
      // and the setting is stored only if both succeed.
      if (!(err = o.value(v)) && !(err = parseAssignment(v, a))) out.sets.push_back(a);
    } else if (o.name == "--at") {
      Automation a;
      std::string spec;
      if (!(err = o.value(v)) && !(err = parseTimePoint(v, a.at))) {
        // --at takes two words. The time comes from the option's value, the setting from the word
        // after it, so `--at 0.5s Gain=0.3` and `--at=0.5s Gain=0.3` both work and give the text
        // "0.5s Gain=0.3".
        if (o.words.done()) {
          err = support::errorf("option --at needs a time and a setting (--at 0.5s Name=Value)");
        } else {
          spec = o.words.next();
          if (!(err = parseAssignment(spec, a.change))) {
            a.text = v + " " + spec;
            out.automation.push_back(a);
          }
        }
      }
    } else if (o.name == "--normalized") {
      err = o.flag(out.normalized);
    } else if (o.name == "--program") {
      err = o.value(out.program);
      // An empty program means "none" in RenderOptions, so an explicit empty value is refused
      // here.
      if (!err && out.program.empty()) err = support::errorf("option --program needs a value");
    } else if (o.name == "--load-state") {
      err = o.value(out.loadState);
    } else if (o.name == "--save-state") {
      err = o.value(out.saveState);
    } else if (o.name == "--tail-cap") {
      double s = 0;
      // Zero is accepted as a cap, unlike for bench's --seconds.
      if (!(err = o.value(v)) && (!parseDouble(v, s) || s < 0)) {
        err = support::errorf("option --tail-cap: %q is not a number of seconds", v);
      }
      out.tailCapSeconds = s;
    } else if (o.name == "--no-tail") {
      err = o.flag(out.noTail);
    } else if (o.name == "--format") {
      SampleFormat f{};
      if (!(err = o.value(v))) {
        if (parseSampleFormat(v, f))
          out.format = f;
        else
          err = support::errorf("option --format: %q is not %s", v, kSampleFormatNames);
      }
    } else {
      err = support::errorf("unknown option %s", o.name);
    }
    return err;
  });
  if (walked) return walked;
  if (positional.size() != 3) {
    return support::errorf("usage: corvel-host render BUNDLE IN OUT [options]");
  }
  out.bundle = positional[0];
  out.input = positional[1];
  out.output = positional[2];
  return {};
}

support::Error parseBenchOptions(const std::vector<std::string>& args, BenchOptions& out) {
  std::vector<std::string> positional;
  support::Error walked = walkOptions(args, positional, [&](const Option& o) -> support::Error {
    std::string v;
    support::Error err;
    if (sharedOption(o, out.classSelector, out.rate, err)) return err;
    if (o.name == "--blocks") {
      if (!(err = o.value(v))) {
        // The given list replaces the default sizes instead of adding to them.
        out.blocks.clear();
        size_t start = 0;
        while (!err) {
          size_t comma = v.find(',', start);
          // For "32,512" the first turn takes "32" and moves start to 3; the second finds no
          // comma, takes the rest, "512", and leaves the loop. After a trailing comma start equals
          // the length, which substr still accepts, and the empty item goes to intOption.
          std::string item =
              v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
          int32_t b = 0;
          if (!(err = intOption(o.name, item, 1, kMaxBlock, b))) out.blocks.push_back(b);
          if (comma == std::string::npos) break;
          start = comma + 1;
        }
      }
    } else if (o.name == "--seconds") {
      double s = 0;
      if (!(err = o.value(v)) && (!parseDouble(v, s) || s <= 0)) {
        err = support::errorf("option --seconds: %q is not a positive number", v);
      }
      out.seconds = s;
    } else if (o.name == "--runs") {
      err = o.integer(1, 1000, out.runs);
    } else {
      err = support::errorf("unknown option %s", o.name);
    }
    return err;
  });
  if (walked) return walked;
  if (positional.size() != 1) {
    return support::errorf(
        "usage: corvel-host bench BUNDLE [--class C] [--rate R] [--blocks 32,512] "
        "[--seconds S] [--runs N]");
  }
  out.bundle = positional[0];
  return {};
}

support::Error parseEditOptions(const std::vector<std::string>& args, EditOptions& out) {
  std::vector<std::string> positional;
  support::Error walked = walkOptions(args, positional, [&](const Option& o) -> support::Error {
    // Matched here rather than through sharedOption, which would also accept --rate; for edit that
    // is an unknown option.
    if (o.name == "--class") return o.value(out.classSelector);
    if (o.name == "--scale") return scaleOption(o, out.scale);
    return support::errorf("unknown option %s", o.name);
  });
  if (walked) return walked;
  if (positional.size() != 1) {
    return support::errorf("usage: corvel-host edit BUNDLE [--class C] [--scale S]");
  }
  out.bundle = positional[0];
  return {};
}

support::Error parseScreenshotOptions(const std::vector<std::string>& args,
                                      ScreenshotOptions& out) {
  std::vector<std::string> positional;
  support::Error walked = walkOptions(args, positional, [&](const Option& o) -> support::Error {
    if (o.name == "--class") return o.value(out.classSelector);
    if (o.name == "--scale") return scaleOption(o, out.scale);
    if (o.name == "--normalized") return o.flag(out.normalized);
    if (o.name == "--set") {
      std::string v;
      Assignment a;
      // Fetching the value and splitting it can each fail, and either failure returns before
      // anything is added to sets.
      if (support::Error err = o.value(v)) return err;
      if (support::Error err = parseAssignment(v, a)) return err;
      out.sets.push_back(a);
      return {};
    }
    return support::errorf("unknown option %s", o.name);
  });
  if (walked) return walked;
  if (positional.size() != 2) {
    return support::errorf(
        "usage: corvel-host screenshot BUNDLE OUT.png [--class C] [--scale S] "
        "[--set NAME=VALUE]... [--normalized]");
  }
  out.bundle = positional[0];
  out.output = positional[1];
  return {};
}

}  // namespace host
