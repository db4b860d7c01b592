/*
 * Stores a block's parameter points in two zones of one array: general room first, then a reserve
 * entered only through addToFullArray once the room is used up. That method remembers where the
 * last id went, and sorting or resetting clears this memory because it holds an index into the
 * array. After sorting, the entries are applied through a direct table for small ids, with the
 * registry's lookup as fallback.
 */
#include "framework/process/process_context.h"

#include <algorithm>

namespace process {

double TransportInfo::GetSamplesPerBeat(double sampleRate) const {
  if (HasTempo && Tempo > 0) return 60 / Tempo * sampleRate;
  return 0;
}

Context::Context(int32_t maxBlockSize, param::Registry* params) : params_(params) {
  size_t m = maxBlockSize > 0 ? static_cast<size_t>(maxBlockSize) : 0;
  workBuffer_.assign(m, 0.0f);
  tempBuffer_.assign(m, 0.0f);
  sampleIn_.reserve(32);
  sampleOut_.reserve(32);
  const size_t room = std::clamp<size_t>(m, 128, 16384);
  // With a block size of 512 and 40 registered parameters, the room is 512 and the array has 552
  // entries. The sort scratch needs the same size, since a merge pass can write every live entry
  // into it.
  const size_t reserve = params ? static_cast<size_t>(std::max(params->Count(), 0)) : 0;
  changeRoom_ = static_cast<int64_t>(room);
  if (params != nullptr) {
    // Ids without a parameter should stay null here, because ApplyParameterChange takes null as
    // the sign to ask the registry.
    for (uint32_t id = 0; id < kDirectIDs; ++id) direct_[id] = params->Get(id);
  }
  paramChanges_.resize(room + reserve);
  sortScratch_.resize(room + reserve);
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
  ctx.multiBus_ = std::move(mb);
  ctx.Buses = ctx.multiBus_.get();
  return *ctx.Buses;
}

void Context::addToFullArray(uint32_t paramID, double value, int64_t sampleOffset) {
  // A repeated id skips the search, also when the remembered answer is kDropped, so a run of
  // points for an unknown id costs one scan and is then just counted.
  if (fullEntry_ == kNoEntry || fullID_ != paramID) {
    fullID_ = paramID;
    fullEntry_ = kDropped;
    for (int64_t i = changeCount_ - 1; i >= 0; --i) {
      if (paramChanges_[static_cast<size_t>(i)].ParamID == paramID) {
        fullEntry_ = i;
        break;
      }
    }
    // A known id takes at most one reserved entry, its later points merge
    // into it; so the reserve, one entry per parameter registered when the
    // context was built, cannot run out for those.
    if (fullEntry_ == kDropped && changeCount_ < static_cast<int64_t>(paramChanges_.size()) &&
        params_ != nullptr && params_->AudioLookup(paramID) != nullptr) {
      // The reserve entry is not counted as coalesced, since no earlier point is overwritten.
      paramChanges_[static_cast<size_t>(changeCount_)] = {paramID, value, sampleOffset};
      fullEntry_ = changeCount_++;
      return;
    }
  }
  if (fullEntry_ == kDropped) {
    ++droppedCount_;
    return;
  }
  ParameterChange& c = paramChanges_[static_cast<size_t>(fullEntry_)];
  // The entry keeps its place in the array but takes the new offset: 0.2 at sample 100 followed by
  // 0.9 at 300 leaves one entry, 0.9 at 300. Ascending order can break this way, so sorting has to
  // follow the last add.
  c.Value = value;
  c.SampleOffset = sampleOffset;
  ++coalescedCount_;
}

std::span<const ParameterChange> Context::GetParameterChanges() const {
  // The span is a view of the live entries, so a later sort or merge changes what it shows.
  return std::span<const ParameterChange>(paramChanges_.data(), static_cast<size_t>(changeCount_));
}

void Context::SortParameterChanges() {
  fullEntry_ = kNoEntry;  // entries move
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
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n);
      size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      // Taking the right entry only when its offset is strictly smaller is what makes the sort
      // stable.
      while (i < mid && j < hi)
        dst[k++] = (src[j].SampleOffset < src[i].SampleOffset) ? src[j++] : src[i++];
      while (i < mid) dst[k++] = src[i++];
      while (j < hi) dst[k++] = src[j++];
    }
    std::swap(src, dst);
  }
  if (src != a) std::copy(src, src + n, a);
}

param::Parameter* Context::ApplyParameterChange(const ParameterChange& change) const {
  if (!params_) return nullptr;
  // The range check must come before the index, as direct_ has only kDirectIDs slots.
  param::Parameter* p = change.ParamID < kDirectIDs ? direct_[change.ParamID] : nullptr;
  if (p == nullptr) p = params_->AudioLookup(change.ParamID);
  if (p) p->SetNormalized(change.Value);
  return p;
}

}  // namespace process
