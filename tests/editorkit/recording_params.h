// A Params for tests: values by id, every call recorded in order, and
// begin-edit refusals or a callback on begin-edit when asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editorkit/editor_params.h"
#include "support/format.h"

namespace editortest {

struct ParamCall {
  enum class Kind { Begin, Perform, End };
  Kind kind;
  uint32_t id = 0;
  double value = 0;

  bool operator==(const ParamCall&) const = default;
};

inline ParamCall begin(uint32_t id) { return {ParamCall::Kind::Begin, id, 0}; }
inline ParamCall perform(uint32_t id, double v) { return {ParamCall::Kind::Perform, id, v}; }
inline ParamCall end(uint32_t id) { return {ParamCall::Kind::End, id, 0}; }

inline std::ostream& operator<<(std::ostream& os, const ParamCall& c) {
  const char* names[] = {"begin", "perform", "end"};
  return os << names[static_cast<int>(c.kind)] << "(" << c.id << ", " << c.value << ")";
}

class RecordingParams final : public editorkit::Params {
 public:
  std::map<uint32_t, double> values;
  std::vector<ParamCall> calls;
  std::map<uint32_t, support::Error> refuseBegin;
  std::function<void()> onBegin;  // runs inside BeginEdit, before it answers

  support::Error BeginEdit(uint32_t id) override {
    calls.push_back(begin(id));
    if (onBegin) onBegin();
    auto it = refuseBegin.find(id);
    return it == refuseBegin.end() ? support::Error() : it->second;
  }
  support::Error EndEdit(uint32_t id) override {
    calls.push_back(end(id));
    return {};
  }
  std::pair<double, bool> Normalized(uint32_t id) override {
    auto it = values.find(id);
    if (it == values.end()) return {0, false};
    return {it->second, true};
  }
  support::Error PerformEdit(uint32_t id, double value) override {
    calls.push_back(perform(id, value));
    values[id] = value;  // as the host's controller stores it
    return {};
  }
};

}  // namespace editortest
