// One row of coverage as the sweep hands it to the renderer: spans of
// consecutive pixels with one coverage byte each.
//
// Reset(minX, maxX) sizes the coverage array for pixels minX..maxX (and
// keeps it when it is already large enough); each row then starts with
// ResetSpans, is built left to right with AddCell/AddSpan/AddCells and ends
// with Finalize(y). Spans point into the coverage array: they stay valid
// until the next Reset. Anything outside minX..maxX is cut off. After the
// first Reset of a given width nothing allocates (except past 1024 spans in
// one row, which a row of that width cannot reach from the sweep). One
// thread at a time.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace quill {

// X and Len are 32-bit here: rows may be wider than 32767 pixels.
struct Span {
  int X;
  int Len;
  const std::uint8_t* Covers;
};

struct SpanInfo {
  int X;
  int Len;
  const std::uint8_t* Covers;
};

class ScanlineU8 {
 public:
  class Iterator {
   public:
    SpanInfo GetSpan() const {
      const Span& s = spans_[index_];
      return {s.X, s.Len, s.Covers};
    }
    // True while another span follows (and moves to it).
    bool Next() { return ++index_ < spans_.size(); }

   private:
    friend class ScanlineU8;
    explicit Iterator(std::span<const Span> spans) : spans_(spans) {}
    std::span<const Span> spans_;
    std::size_t index_ = 0;
  };

  void Reset(int minX, int maxX);
  void ResetSpans() {
    lastX = kNoX;
    curSpan = 0;
  }

  void AddCell(int x, unsigned cover) {
    const std::int64_t i = std::int64_t{x} - minX;
    if (i < 0 || i >= static_cast<std::int64_t>(covers.size())) return;
    covers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(cover);
    extend(static_cast<int>(i), 1);
  }

  void AddSpan(int x, int len, unsigned cover) {
    int i, n;
    if (!cut(x, len, i, n)) return;
    std::memset(covers.data() + i, static_cast<int>(cover & 0xFF), static_cast<std::size_t>(n));
    extend(i, n);
  }

  void AddCells(int x, int len, const std::uint8_t* src) {
    int i, n;
    const int skipped = cut(x, len, i, n);
    if (!skipped) return;
    std::memcpy(covers.data() + i, src + (skipped - 1), static_cast<std::size_t>(n));
    extend(i, n);
  }

  // Whether pixels x1..x2 all lie in the coverage range: the Inside forms
  // below may then stand in for AddCell and AddSpan.
  bool Holds(int x1, int x2) const {
    return std::int64_t{x1} >= minX &&
           std::int64_t{x2} - minX < static_cast<std::int64_t>(covers.size());
  }
  void AddCellInside(int x, unsigned cover) {
    const int i = x - minX;
    covers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(cover);
    extend(i, 1);
  }
  void AddSpanInside(int x, int len, unsigned cover) {
    const int i = x - minX;
    std::uint8_t* p = covers.data() + i;
    // Most spans between edge cells are short: no call for them.
    if (len <= 8) {
      for (int k = 0; k < len; ++k) p[k] = static_cast<std::uint8_t>(cover);
    } else {
      std::memset(p, static_cast<int>(cover & 0xFF), static_cast<std::size_t>(len));
    }
    extend(i, len);
  }

  // The coverage range since the last Reset: pixels FirstX()..LastX().
  int FirstX() const { return minX; }
  std::int64_t LastX() const {
    return std::int64_t{minX} + static_cast<std::int64_t>(covers.size()) - 1;
  }

  void Finalize(int row) { y = row; }
  int NumSpans() const { return curSpan; }
  int Y() const { return y; }
  std::span<const Span> Spans() const { return {spans.data(), static_cast<std::size_t>(curSpan)}; }
  Iterator BeginIterator() const { return Iterator(Spans()); }

 private:
  static constexpr int kNoX = 0x7FFFFFF0;

  // Cuts [x, x + len) to the coverage range: the index and length left, and
  // 1 + the number of pixels cut on the left (0 when nothing is left).
  int cut(int x, int len, int& i, int& n) const {
    if (len <= 0) return 0;
    std::int64_t at = std::int64_t{x} - minX;
    std::int64_t count = len;
    std::int64_t skipped = 0;
    if (at < 0) {
      skipped = -at;
      count += at;
      at = 0;
    }
    const auto size = static_cast<std::int64_t>(covers.size());
    if (count > size - at) count = size - at;
    if (count <= 0) return 0;
    i = static_cast<int>(at);
    n = static_cast<int>(count);
    return static_cast<int>(skipped) + 1;
  }

  void extend(int i, int n) {
    if (i == lastX + 1 && curSpan > 0) {
      spans[static_cast<std::size_t>(curSpan - 1)].Len += n;
    } else {
      if (static_cast<std::size_t>(curSpan) == spans.size()) grow();
      spans[static_cast<std::size_t>(curSpan++)] = {minX + i, n, covers.data() + i};
    }
    lastX = i + n - 1;
  }
  void grow();

  int minX = 0;
  int lastX = kNoX;
  int y = 0;
  std::vector<std::uint8_t> covers;
  std::vector<Span> spans;
  int curSpan = 0;
};

}  // namespace quill
