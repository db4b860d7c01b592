// A block vector of plain records: elements live in fixed-size blocks that
// never move once allocated, so adding never relocates existing elements and
// RemoveAll keeps every block for the next use.
//
// Element i lives in block i >> Shift at index i & Mask. When the block table
// is full it grows by one block's worth (Size) of entries; only the table of
// block pointers moves. Add allocates only when it enters a block that was
// never allocated before; in the steady state (same or smaller sizes after a
// RemoveAll) it does not allocate.
//
// At with an index outside [0, size) is a programming error: it prints
// "index %d out of bounds [0, %d)" to stderr and aborts.
//
// Used by one thread at a time; no locks.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

namespace quill {

struct BlockScale {
  int Shift;
  int Size;
  int Mask;
};

inline constexpr BlockScale DefaultBlockScale{6, 64, 63};

[[noreturn]] void PodBVectorOutOfBounds(int index, int size);

template <class T, int BlockShift = DefaultBlockScale.Shift>
class PodBVector {
  static_assert(std::is_trivially_copyable_v<T>, "plain records only");
  static_assert(BlockShift > 0 && BlockShift < 20);

 public:
  static constexpr BlockScale Scale{BlockShift, 1 << BlockShift, (1 << BlockShift) - 1};

  PodBVector() = default;
  PodBVector(const PodBVector&) = delete;
  PodBVector& operator=(const PodBVector&) = delete;
  PodBVector(PodBVector&&) noexcept = default;
  PodBVector& operator=(PodBVector&&) noexcept = default;

  void Add(const T& v) {
    const int block = size_ >> BlockShift;
    if (block >= NumBlocks()) AllocateBlock();
    blocks_[static_cast<unsigned>(block)][size_ & Scale.Mask] = v;
    ++size_;
  }

  // A new last element inside the blocks already allocated, left as it was
  // for the caller to fill field by field; null when Add would allocate.
  T* AddInPlace() {
    const int block = size_ >> BlockShift;
    if (block >= NumBlocks()) return nullptr;
    return &blocks_[static_cast<unsigned>(block)][size_++ & Scale.Mask];
  }

  void RemoveLast() {
    if (size_ > 0) --size_;
  }

  // Replaces the last element, or adds v to an empty vector.
  void ModifyLast(const T& v) {
    RemoveLast();
    Add(v);
  }

  void RemoveAll() { size_ = 0; }

  int Size() const { return size_; }
  int NumBlocks() const { return static_cast<int>(blocks_.size()); }
  int MaxBlocks() const { return static_cast<int>(blocks_.capacity()); }

  T& At(int i) {
    if (i < 0 || i >= size_) PodBVectorOutOfBounds(i, size_);
    return blocks_[static_cast<unsigned>(i >> BlockShift)][i & Scale.Mask];
  }
  const T& At(int i) const {
    if (i < 0 || i >= size_) PodBVectorOutOfBounds(i, size_);
    return blocks_[static_cast<unsigned>(i >> BlockShift)][i & Scale.Mask];
  }

  T& Last() { return At(size_ - 1); }
  T& Prev() { return At(size_ - 2); }

 private:
  void AllocateBlock() {
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(blocks_.size() + Scale.Size);
    blocks_.push_back(std::make_unique_for_overwrite<T[]>(Scale.Size));
  }

  int size_ = 0;
  std::vector<std::unique_ptr<T[]>> blocks_;
};

}  // namespace quill
