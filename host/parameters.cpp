/*
 * Keeps a snapshot of the controller's parameter descriptions and turns typed text into values for
 * them. read() must come first, because it fills the snapshot and stores the controller. Title and
 * id lookups then search the snapshot alone, while programNames() and resolve() call back into the
 * controller. Entry pointers handed out by the lookups point into entries_, so the next read()
 * makes them stale.
 */
#include "host/parameters.h"

#include <cmath>

#include "host/com.h"
#include "host/strict_number.h"
#include "support/format.h"
#include "support/utf16.h"

namespace host {

namespace {

// Folds A to Z only and compares other bytes as they are, so the result does not depend on the
// locale, and accented letters in UTF-8 must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// A null controller gives an empty list and no error. When getParameterInfo fails at index i, the
// entries before i stay in the list.
support::Error ParameterList::read(vst3::IEditController* controller) {
  controller_ = controller;
  entries_.clear();
  if (controller == nullptr) return {};
  int32_t n = controller->vtbl->getParameterCount(controller);
  for (int32_t i = 0; i < n; ++i) {
    vst3::ParameterInfo info{};
    vst3::tresult r = controller->vtbl->getParameterInfo(controller, i, &info);
    if (r != vst3::kResultOk)
      return support::errorf("host: getParameterInfo(%d) failed (tresult %d)", i, r);
    ParameterEntry e;
    e.id = info.id;
    e.title = support::takeUTF16(info.title);
    e.shortTitle = support::takeUTF16(info.shortTitle);
    e.units = support::takeUTF16(info.units);
    e.stepCount = info.stepCount;
    e.defaultNormalized = info.defaultNormalizedValue;
    e.unitId = info.unitId;
    e.flags = info.flags;
    entries_.push_back(std::move(e));
  }
  return {};
}

const ParameterEntry* ParameterList::find(std::string_view nameOrId) const {
  for (const auto& e : entries_) {
    if (e.title == nameOrId) return &e;
  }
  // A second pass, so that an exact title late in the list wins over a looser match earlier: with
  // "gain" and "Gain" both present, "Gain" finds the second.
  for (const auto& e : entries_) {
    if (sameIgnoringCase(e.title, nameOrId) || sameIgnoringCase(e.shortTitle, nameOrId)) return &e;
  }
  int64_t id = 0;
  if (parseInt(nameOrId, id)) {
    for (const auto& e : entries_) {
      // Compared in 64 bits: narrowed to an unsigned 32-bit id, "-1" would match 4294967295.
      if (int64_t(e.id) == id) return &e;
    }
  }
  return nullptr;
}

const ParameterEntry* ParameterList::programChange() const {
  for (const auto& e : entries_) {
    if (e.isProgramChange()) return &e;
  }
  return nullptr;
}

std::string ParameterList::titles() const {
  std::string out;
  for (const auto& e : entries_) {
    if (!out.empty()) out += ", ";
    out += e.title;
  }
  return out;
}

std::vector<std::string> ParameterList::programNames(const ParameterEntry& p) const {
  std::vector<std::string> names;
  if (controller_ == nullptr) return names;
  auto units = ComPtr<vst3::IUnitInfo>::query(controller_, vst3::IUnitInfo_iid);
  if (units && units->vtbl->getProgramListCount(units.get()) > 0) {
    vst3::ProgramListID list = vst3::kNoProgramListId;
    int32_t unitCount = units->vtbl->getUnitCount(units.get());
    for (int32_t i = 0; i < unitCount; ++i) {
      vst3::UnitInfo u{};
      // The program list belongs to the unit that the parameter is in, so the unit is looked up
      // first.
      if (units->vtbl->getUnitInfo(units.get(), i, &u) == vst3::kResultOk && u.id == p.unitId) {
        list = u.programListId;
      }
    }
    vst3::ProgramListInfo info{};
    int32_t lists = units->vtbl->getProgramListCount(units.get());
    for (int32_t i = 0; i < lists; ++i) {
      vst3::ProgramListInfo candidate{};
      if (units->vtbl->getProgramListInfo(units.get(), i, &candidate) != vst3::kResultOk) continue;
      // If the unit named no list, the first one is taken. Storing its id in `list` matters, since
      // getProgramName below asks by that id.
      if (candidate.id == list || (list == vst3::kNoProgramListId && i == 0)) {
        info = candidate;
        list = candidate.id;
        break;
      }
    }
    // A count above 100000 reads no names at all, and the value texts below are tried instead.
    for (int32_t i = 0; i < info.programCount && info.programCount <= 100000; ++i) {
      vst3::String128 name{};
      // Stops rather than skips: a name's position is its program index, and a gap would shift all
      // later ones.
      if (units->vtbl->getProgramName(units.get(), list, i, name) != vst3::kResultOk) break;
      names.push_back(support::takeUTF16(name));
    }
    if (!names.empty()) return names;
  }
  // Without program lists, a list parameter's value texts name the programs.
  for (int32_t i = 0; p.stepCount > 0 && i <= p.stepCount && i <= 100000; ++i) {
    vst3::String128 text{};
    // A step count of n means n + 1 values, hence `<=` in the loop: 127 steps give 0/127 to
    // 127/127, 128 names. The loop condition keeps zero out of the divisor.
    double v = double(i) / double(p.stepCount);
    if (controller_->vtbl->getParamStringByValue(controller_, p.id, v, text) != vst3::kResultOk)
      break;
    names.push_back(support::takeUTF16(text));
  }
  return names;
}

// `out` is written only on success. The three kinds of text are tried in order: normalized number,
// program, then plain value or plug-in text.
support::Error ParameterList::resolve(const ParameterEntry& p, std::string_view text,
                                      bool normalized, double& out) const {
  const std::string given(text);
  double v = 0;
  if (normalized) {
    if (!parseDouble(text, v)) return support::errorf("%q is not a number for %q", given, p.title);
    if (v < 0 || v > 1)
      return support::errorf("value %s for %q is out of range 0..1", given, p.title);
    out = v;
    return {};
  }
  if (controller_ == nullptr) return support::errorf("the plug-in has no edit controller");
  vst3::IEditController* c = controller_;

  if (p.isProgramChange()) {
    std::vector<std::string> names = programNames(p);
    // Without names the range comes from the steps: stepCount 127 allows indexes 0 to 127.
    int64_t count = names.empty() ? int64_t(p.stepCount) + 1 : int64_t(names.size());
    int64_t index = -1;
    // A text that reads as an integer is an index, even when some program's name is that same
    // number.
    if (parseInt(text, index)) {
      if (index < 0 || index >= count) {
        return support::errorf("program %s is out of range 0..%d", given, count - 1);
      }
    } else {
      for (size_t i = 0; i < names.size() && index < 0; ++i) {
        if (names[i] == text) index = int64_t(i);
      }
      for (size_t i = 0; i < names.size() && index < 0; ++i) {
        if (sameIgnoringCase(names[i], text)) index = int64_t(i);
      }
      if (index < 0) return support::errorf("unknown program %q", given);
    }
    // Program 5 of a 127-step parameter becomes 5/127, about 0.039. With no steps there is nothing
    // to divide by, so the controller converts the index.
    out = p.stepCount > 0 ? double(index) / double(p.stepCount)
                          : c->vtbl->plainParamToNormalized(c, p.id, double(index));
    return {};
  }

  if (parseDouble(text, v)) {
    // The plain range is whatever the controller maps 0 and 1 to; a parameter that runs downwards
    // gives them reversed, hence the swap.
    double lo = c->vtbl->normalizedParamToPlain(c, p.id, 0.0);
    double hi = c->vtbl->normalizedParamToPlain(c, p.id, 1.0);
    if (lo > hi) std::swap(lo, hi);
    if (v < lo || v > hi) {
      return support::errorf("value %s for %q is out of range %v..%v", given, p.title, lo, hi);
    }
    double n = c->vtbl->plainParamToNormalized(c, p.id, v);
    // Rounding in the plug-in's conversion may land just outside 0..1 for a value at the end of
    // the range.
    out = n < 0 ? 0 : (n > 1 ? 1 : n);
    return {};
  }
  std::u16string units = support::toUTF16(text);
  // The controller gets a bare pointer without a length, so the text has to end in a zero.
  units.push_back(u'\0');
  double parsed = 0;
  if (c->vtbl->getParamValueByString(c, p.id, units.data(), &parsed) != vst3::kResultOk ||
      !std::isfinite(parsed) || parsed < 0 || parsed > 1) {
    return support::errorf("%q is not a valid value for %q", given, p.title);
  }
  out = parsed;
  return {};
}

}  // namespace host
