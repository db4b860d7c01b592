// A plug-in class made from an Info and a processor type, for effects whose
// class has nothing to decide at instance creation:
//
//   tarnic::ClassOf<Gain>({.ID = "com.orvanelabs.example-gain", .Name = "Gain", ...})
//
// CreateProcessor builds a new P from copies of the extra arguments given
// here. Main thread, like every Plugin.
#pragma once

#include <memory>
#include <tuple>
#include <utility>

#include "tarnic/api/plugin.h"

namespace tarnic {

template <class P, class... Args>
class processorClass final : public Plugin {
 public:
  processorClass(Info info, Args... args) : info_(std::move(info)), args_(std::move(args)...) {}

  Info GetInfo() const override { return info_; }
  std::unique_ptr<Processor> CreateProcessor() override {
    return std::apply([](const Args&... a) { return std::make_unique<P>(a...); }, args_);
  }

 private:
  Info info_;
  std::tuple<Args...> args_;
};

template <class P, class... Args>
std::shared_ptr<Plugin> ClassOf(Info info, Args... args) {
  return std::make_shared<processorClass<P, Args...>>(std::move(info), std::move(args)...);
}

}  // namespace tarnic
