// Small Plugin doubles for the core's tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tarnic/api/plugin.h"

namespace tarnictest {

class StubPlugin : public tarnic::Plugin {
 public:
  StubPlugin(std::string id, std::string name) {
    info_.ID = std::move(id);
    info_.Name = std::move(name);
  }
  tarnic::Info GetInfo() const override { return info_; }
  // The count rises before the hook runs, so onCreate sees the current call included. The result
  // is always null, which callers must handle.
  std::unique_ptr<tarnic::Processor> CreateProcessor() override {
    ++created;
    if (onCreate) onCreate();
    return nullptr;
  }

  int created = 0;
  // May stay empty; CreateProcessor tests it first, since calling an empty std::function throws.
  std::function<void()> onCreate;

 private:
  tarnic::Info info_;
};

inline std::shared_ptr<tarnic::Plugin> plugin(std::string id, std::string name = "Name") {
  return std::make_shared<StubPlugin>(std::move(id), std::move(name));
}

}  // namespace tarnictest
