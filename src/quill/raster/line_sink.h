// Where clippers send edges: subpixel integer coordinates (256 per pixel).
#pragma once

namespace quill {

class LineSink {
 public:
  virtual void Line(int x1, int y1, int x2, int y2) = 0;

 protected:
  ~LineSink() = default;
};

}  // namespace quill
