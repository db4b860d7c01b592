// Drives the product's processor the way the processing path does: a
// context whose channel views point at caller-owned buffers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/process/process_context.h"
#include "plugins/corvel-line/processor.h"

namespace corvelline::testing {

class Harness {
 public:
  explicit Harness(bool hostPanel = false, int32_t maxBlock = 4096)
      : owner_(NewProcessor(hostPanel)),
        proc_(dynamic_cast<DelayProcessor*>(owner_.get())),
        ctx_(process::NewContext(maxBlock, owner_->GetParameters())) {}

  DelayProcessor& proc() { return *proc_; }
  process::Context& ctx() { return *ctx_; }
  void set(ParamID id, double normalized) { proc_->Param(id).SetNormalized(normalized); }
  // All five parameters, in ParamID order.
  void setAll(const std::array<double, 5>& normalized) {
    for (uint32_t id = 0; id < 5; ++id) set(static_cast<ParamID>(id), normalized[id]);
  }

  // Null entries and a count below two stand for absent channels, as the
  // processing path hands them in.
  void run(std::vector<float*> in, std::vector<float*> out, int64_t n) {
    in_ = std::move(in);
    out_ = std::move(out);
    ctx_->Input = process::ChannelList{in_, n};
    ctx_->Output = process::ChannelList{out_, n};
    ctx_->SetNumSamples(n);
    proc_->ProcessAudio(*ctx_);
  }

  // Stereo in, stereo out.
  void run(std::vector<float>& l, std::vector<float>& r, std::vector<float>& outL,
           std::vector<float>& outR) {
    run({l.data(), r.data()}, {outL.data(), outR.data()}, static_cast<int64_t>(l.size()));
  }

 private:
  std::unique_ptr<tarnic::Processor> owner_;
  DelayProcessor* proc_;
  std::unique_ptr<process::Context> ctx_;
  std::vector<float*> in_, out_;
};

}  // namespace corvelline::testing
