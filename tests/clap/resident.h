// Test helpers for the fake modules: their paths, and a handle that keeps
// one loaded beside the host's own so that its call record is still there
// after the host has closed it.
#pragma once

#include <dlfcn.h>

#include <string>

#include "tests/clap/fake_clap.h"

inline std::string fakeClapPath(const char* variant) {
  return std::string(FAKE_CLAP_DIR) + "/" + variant + ".clap";
}

class ResidentFake {
 public:
  explicit ResidentFake(const std::string& path)
      : handle_(::dlopen(path.c_str(), RTLD_LOCAL | RTLD_NOW)) {
    if (handle_ != nullptr) {
      calls_ = static_cast<FakeClapCalls*>(::dlsym(handle_, "fake_clap_calls"));
    }
    if (calls_ != nullptr) *calls_ = FakeClapCalls{};
  }
  ~ResidentFake() {
    if (handle_ != nullptr) ::dlclose(handle_);
  }
  ResidentFake(const ResidentFake&) = delete;
  ResidentFake& operator=(const ResidentFake&) = delete;

  // Null when the module or its record is missing.
  const FakeClapCalls* calls() const { return calls_; }
  void clearSequence() {
    if (calls_ != nullptr) calls_->sequence[0] = 0;
  }

 private:
  void* handle_;
  FakeClapCalls* calls_ = nullptr;
};
