/*
 * Collects one block's parameter changes in an array sized at construction, orders them by sample
 * offset and writes them to the registry's parameters. A block resets the list, adds points,
 * sorts, then reads the span and applies its entries one by one. changeCount_ ties these steps
 * together: entries below it are live, the rest is leftover storage.
 */
#include "framework/process/context.h"

#include <algorithm>

namespace process {

double TransportInfo::GetSamplesPerBeat(double sampleRate) const {
  // At tempo 120 and 48000 samples per second this gives 60 / 120 * 48000 = 24000.
  if (HasTempo && Tempo > 0) return 60 / Tempo * sampleRate;
  return 0;
}

Context::Context(int32_t maxBlockSize, param::Registry* params) : params_(params) {
  size_t m = maxBlockSize > 0 ? static_cast<size_t>(maxBlockSize) : 0;
  workBuffer_.assign(m, 0.0f);
  tempBuffer_.assign(m, 0.0f);
  sampleIn_.reserve(32);
  sampleOut_.reserve(32);
  // A block size of 64 gets 128 entries, 512 gets 512 and 100000 gets 16384.
  size_t c = std::clamp<size_t>(m, 128, 16384);
  paramChanges_.resize(c);
  sortScratch_.resize(c);
  eventScratch_.reserve(64);
  dispatchScratch_.reserve(64);
}

std::unique_ptr<Context> NewContext(int32_t maxBlockSize, param::Registry* params) {
  return std::make_unique<Context>(maxBlockSize, params);
}

MultiBusContext& NewMultiBusContext(Context& ctx, bus::Configuration* busConfig) {
  auto mb = std::make_unique<MultiBusContext>();
  mb->Ctx = &ctx;
  mb->BusConfig = busConfig;
  // This destroys any earlier multi-bus object, so references from a previous call dangle, and
  // Buses has to be pointed at the new one.
  ctx.multiBus_ = std::move(mb);
  ctx.Buses = ctx.multiBus_.get();
  return *ctx.Buses;
}

int64_t Context::NumSamples() const {
  // The flag decides, not the value, so an explicitly set 0 wins over the channel lengths.
  if (hasNumSamples_) return numSamples_;
  if (!Input.empty() && Input.Length > 0) return Input.Length;
  if (!Output.empty()) return Output.Length > 0 ? Output.Length : 0;
  return 0;
}

void Context::SetNumSamples(int64_t n) {
  numSamples_ = n > 0 ? n : 0;
  hasNumSamples_ = true;
}

void Context::AddParameterChange(uint32_t paramID, double value, int64_t sampleOffset) {
  auto capacity = static_cast<int64_t>(paramChanges_.size());
  if (changeCount_ < capacity) {
    paramChanges_[static_cast<size_t>(changeCount_++)] = {paramID, value, sampleOffset};
    return;
  }
  // Searching from the end finds the id's latest entry, so its earlier points in the block survive
  // and only the last one is overwritten.
  for (int64_t i = changeCount_ - 1; i >= 0; --i) {
    ParameterChange& c = paramChanges_[static_cast<size_t>(i)];
    if (c.ParamID == paramID) {
      c.Value = value;
      c.SampleOffset = sampleOffset;
      ++coalescedCount_;
      return;
    }
  }
  ++droppedCount_;
}

void Context::ResetParameterChanges() {
  changeCount_ = 0;
  coalescedCount_ = 0;
  droppedCount_ = 0;
}

std::span<const ParameterChange> Context::GetParameterChanges() const {
  return std::span<const ParameterChange>(paramChanges_.data(), static_cast<size_t>(changeCount_));
}

void Context::SortParameterChanges() {
  auto n = static_cast<size_t>(changeCount_);
  if (n < 2) return;
  ParameterChange* a = paramChanges_.data();
  // Hosts mostly send changes already in order; skip the work then.
  bool sorted = true;
  for (size_t i = 1; i < n && sorted; ++i) sorted = a[i - 1].SampleOffset <= a[i].SampleOffset;
  if (sorted) return;
  // Bottom-up merge sort through the preallocated scratch: stable, O(n log n)
  // and allocation-free (std::stable_sort may allocate its buffer).
  ParameterChange* src = a;
  ParameterChange* dst = sortScratch_.data();
  // Offsets 30, 10, 20 become 10, 30, 20 after width 1 and 10, 20, 30 after width 2.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n);
      size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      // On equal offsets the left run goes first, which keeps points at one offset in arrival
      // order.
      while (i < mid && j < hi)
        dst[k++] = (src[j].SampleOffset < src[i].SampleOffset) ? src[j++] : src[i++];
      while (i < mid) dst[k++] = src[i++];
      while (j < hi) dst[k++] = src[j++];
    }
    std::swap(src, dst);
  }
  // An odd number of passes leaves the result in the scratch array, as with two entries, so it is
  // copied back.
  if (src != a) std::copy(src, src + n, a);
}

param::Parameter* Context::ApplyParameterChange(const ParameterChange& change) const {
  if (!params_) return nullptr;
  param::Parameter* p = params_->AudioLookup(change.ParamID);
  if (p) p->SetNormalized(change.Value);
  return p;
}

}  // namespace process
