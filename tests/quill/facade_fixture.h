// A small image with a drawing context over it, for the facade tests.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "quill/facade/drawing_context.h"

namespace quill {

// GoogleTest finds this by argument-dependent lookup, so it must be in Color's namespace. The int
// conversions print numbers where the bytes would print as characters.
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << int{c.R} << ", " << int{c.G} << ", " << int{c.B} << ", " << int{c.A} << ")";
}

}  // namespace quill

namespace facadetest {

struct Canvas {
  explicit Canvas(int w = 32, int h = 24, quill::ContextOptions opts = {})
      : width(w), height(h), buf(4 * static_cast<std::size_t>(w) * h, 0) {
    image = quill::NewImage(buf, w, h, 4 * w);
    ctx = quill::NewContextForImageWithOptions(&image, opts);
  }
  quill::Color At(int x, int y) const {
    // Rows are packed at 4 * width bytes. The coordinates are not checked, so callers keep them
    // inside the image.
    const std::uint8_t* p = &buf[4 * (static_cast<std::size_t>(y) * width + x)];
    return {p[0], p[1], p[2], p[3]};
  }
  const quill::PathBase& Path() { return ctx->Engine().Engine().Path(); }

  int width;
  int height;
  std::vector<std::uint8_t> buf;
  quill::Image image;
  // Declared last and so destroyed first, before the image and pixels it was built on.
  std::unique_ptr<quill::Context> ctx;
};

}  // namespace facadetest
