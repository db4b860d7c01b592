#include "plugins/corvel-line/processor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>

#include "plugins/corvel-line/dsp/kernel.h"
#include "tarnic/tarnic.h"

namespace corvelline {

namespace {

constexpr int64_t kDefaultDelay = 441;

bus::Configuration delayBuses() {
  return bus::NewBuilder().WithStereoInput("Input").WithStereoOutput("Output").MustBuild();
}

param::Builder lengthParameter() {
  return std::move(param::New(kDelayLength, "Delay Length")
                       .ShortName("Length")
                       .Unit("Samples")
                       .Range(0, static_cast<double>(kMaxDelay))
                       .Steps(static_cast<int32_t>(kMaxDelay))
                       .Default(static_cast<double>(kDefaultDelay)));
}

param::Builder percentParameter(ParamID id, std::string name, std::string shortName, double def) {
  return std::move(param::New(id, std::move(name))
                       .ShortName(std::move(shortName))
                       .Unit("%")
                       .Range(0, 100)
                       .Default(def));
}

// The host-panel class shows and parses plain numbers.
param::Builder invertParameter(bool hostPanel) {
  param::Builder b = std::move(param::New(kInvertFeedback, "Invert Feedback")
                                   .ShortName("Invert")
                                   .Range(0, 1)
                                   .Steps(1)
                                   .Default(0));
  if (!hostPanel) b.Formatter(param::OnOffFormatter, param::OnOffParser);
  return b;
}

// The empty asm pins the rounding: GCC 12 at -O2 and above vectorised the
// dry and wet gains together and dropped the final double-float-double
// round trip, so dry 37 % became 0.37 instead of the float 0.37000000476...
double single(double v) {
  float f = static_cast<float>(v);
  asm("" : "+x"(f));
  return static_cast<double>(f);
}

// A percentage parameter as a factor, rounded to single precision in the
// two places saved projects were mixed with. The first rounding is done as
// a single-precision multiply: float(v) * 100 is exact in double, so
// rounding it once gives the correctly rounded single product, one
// conversion pair less on the chain a change point waits for.
double gain(double normalized) {
  float percent = static_cast<float>(normalized) * 100.0f;
  asm("" : "+x"(percent));
  return single(static_cast<double>(percent) * 0.01);
}
double gain(const param::Parameter& p) { return gain(p.GetNormalized()); }

// Off gives a negative factor and On a positive one; existing projects
// depend on that orientation.
double feedbackFactor(double invert, double feedback) {
  const double sign = single(single(invert) * 2.0 - 1.0);
  return single(sign * gain(feedback));
}
double feedbackFactor(const param::Parameter& invert, const param::Parameter& feedback) {
  return feedbackFactor(invert.GetNormalized(), feedback.GetNormalized());
}

}  // namespace

Buffer::Buffer(int64_t capacity, int64_t length) {
  samples_.reserve(static_cast<size_t>(std::max<int64_t>(capacity, 0)));
  Resize(length);
}

void Buffer::Resize(int64_t n) {
  samples_.resize(static_cast<size_t>(std::max<int64_t>(n, 0)), 0.0f);
}

DelayProcessor::DelayProcessor(bool hostPanel)
    : tarnic::EffectProcessor(delayBuses()),
      parameters_{&AddParameter(lengthParameter()),
                  &AddParameter(percentParameter(kFeedback, "Feedback", "FB", 0)),
                  &AddParameter(invertParameter(hostPanel)),
                  &AddParameter(percentParameter(kDryMix, "Dry Mix", "Dry Mix", 0)),
                  &AddParameter(percentParameter(kWetMix, "Wet Mix", "Wet Mix", 100))},
      history_{Buffer(kMaxDelay + 1, kDefaultDelay + 1), Buffer(kMaxDelay + 1, kDefaultDelay + 1)},
      programs_(initialBank()),
      hostPanel_(hostPanel) {}

DelayProcessor::~DelayProcessor() = default;

support::Error DelayProcessor::Initialize(double sampleRate, int32_t maxBlockSize) {
  selector_.store(GetParameters()->Get(kProgramSelectorID), std::memory_order_release);
  editorRate_.store(std::bit_cast<uint64_t>(sampleRate), std::memory_order_release);
  return tarnic::EffectProcessor::Initialize(sampleRate, maxBlockSize);
}

double DelayProcessor::Rate() const {
  const double rate = std::bit_cast<double>(editorRate_.load(std::memory_order_acquire));
  return rate > 0 ? rate : 44100.0;
}

int64_t DelayProcessor::delayLength() const {
  return static_cast<int64_t>(parameters_[kDelayLength]->GetPlain());
}

void DelayProcessor::ProcessAudio(process::Context& ctx) {
  // Strict arithmetic also when driven directly; inside a host call the
  // processing path has already switched the word and this does nothing.
  process::StrictFloatMode strict(ctx.FloatMode());
  updateCoeffs();
  const int64_t len = lineLength_;
  if (history_[0].Len() != len) {
    history_[0].Resize(len);
    history_[1].Resize(len);
    if (position_ >= len) position_ = 0;
  }

  // Never read or write past the channel views the processing path handed in.
  int64_t n = ctx.NumSamples();
  if (!ctx.Input.empty()) n = std::min(n, ctx.Input.Length);
  if (!ctx.Output.empty()) n = std::min(n, ctx.Output.Length);
  if (n <= 0) return;

  dsp::Channels ch;
  for (size_t c = 0; c < 2; ++c) {
    ch.lines[c] = history_[c].Data();
    ch.in[c] = c < ctx.Input.size() ? ctx.Input[c] : nullptr;
    ch.out[c] = c < ctx.Output.size() ? ctx.Output[c] : nullptr;
  }
  position_ = dsp::Run(ch, len, position_, n, coeffs_);
}

void DelayProcessor::Reset() {
  for (Buffer& line : history_) std::fill_n(line.Data(), line.Len(), 0.0f);
  position_ = 0;
}

// The gains and the line length are functions of the five normalised values
// alone, each read once; hosts call with small blocks, mostly without any
// change, and a change rarely touches more than one of them. The values stay
// in registers: at a change point the kernel waits for this.
void DelayProcessor::updateCoeffs() {
  const double length = parameters_[kDelayLength]->GetNormalized();
  const double feedback = parameters_[kFeedback]->GetNormalized();
  const double invert = parameters_[kInvertFeedback]->GetNormalized();
  const double dry = parameters_[kDryMix]->GetNormalized();
  const double wet = parameters_[kWetMix]->GetNormalized();
  const uint64_t bits[5] = {std::bit_cast<uint64_t>(length), std::bit_cast<uint64_t>(feedback),
                            std::bit_cast<uint64_t>(invert), std::bit_cast<uint64_t>(dry),
                            std::bit_cast<uint64_t>(wet)};
  const bool all = lineLength_ == 0;  // nothing computed yet
  bool changed[5];
  bool any = all;
  for (size_t id = 0; id < 5; ++id) {
    changed[id] = all || bits[id] != coeffBits_[id];
    any = any || changed[id];
  }
  if (!any) return;
  if (changed[kFeedback] || changed[kInvertFeedback]) {
    coeffs_.feedback = feedbackFactor(invert, feedback);
  }
  if (changed[kDryMix]) coeffs_.dry = gain(dry);
  if (changed[kWetMix]) coeffs_.wet = gain(wet);
  if (changed[kDelayLength]) {
    lineLength_ = static_cast<int64_t>(parameters_[kDelayLength]->Denormalize(length)) + 1;
  }
  // One word at a time: a wide copy from a local array would wait on a
  // failed store forward.
  for (size_t id = 0; id < 5; ++id) {
    if (changed[id]) coeffBits_[id] = bits[id];
  }
}

int32_t DelayProcessor::GetTailSamples() {
  if (gain(*parameters_[kWetMix]) == 0) return 0;
  const int64_t length = delayLength();
  const double a =
      std::fabs(feedbackFactor(*parameters_[kInvertFeedback], *parameters_[kFeedback]));
  if (a >= 1) return -1;
  if (a == 0) return static_cast<int32_t>(length);
  const double r = std::ceil(std::log(1e-6) / std::log(a));
  const double tail = r * static_cast<double>(length + 1) + static_cast<double>(length);
  if (tail > 2147483647.0) return -1;
  return static_cast<int32_t>(tail);
}

std::unique_ptr<tarnic::Processor> NewProcessor(bool hostPanel) {
  return std::make_unique<DelayProcessor>(hostPanel);
}

}  // namespace corvelline
