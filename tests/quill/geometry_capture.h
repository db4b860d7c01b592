// Test helper: reads a vertex source to its stop into a list, with a hard
// ceiling so that a stage that never stops fails the test instead of hanging.
#pragma once

#include <cstddef>
#include <vector>

#include "quill/geometry/path_commands.h"

namespace quilltest {

struct Vtx {
  quill::PathCommand cmd;
  double x;
  double y;
};

struct Capture {
  std::vector<Vtx> v;
  bool stopped = false;

  // Vertex commands only (1..7).
  std::size_t points() const {
    std::size_t n = 0;
    for (const Vtx& e : v) n += quill::IsVertex(e.cmd) ? 1 : 0;
    return n;
  }
  std::vector<quill::PathCommand> commands() const {
    std::vector<quill::PathCommand> c;
    for (const Vtx& e : v) c.push_back(e.cmd);
    return c;
  }
};

template <class S>
Capture Drain(S& source, std::size_t ceiling = std::size_t{1} << 22) {
  Capture c;
  source.Rewind(0);
  for (std::size_t i = 0; i < ceiling; ++i) {
    double x = 0;
    double y = 0;
    const quill::PathCommand cmd = source.Vertex(&x, &y);
    if (quill::IsStop(cmd)) {
      c.stopped = true;
      break;
    }
    c.v.push_back(Vtx{cmd, x, y});
  }
  return c;
}

// Counts without storing, for outputs that may be large.
template <class S>
std::size_t CountUntilStop(S& source, std::size_t ceiling, bool* stopped) {
  source.Rewind(0);
  *stopped = false;
  for (std::size_t i = 0; i < ceiling; ++i) {
    double x = 0;
    double y = 0;
    if (quill::IsStop(source.Vertex(&x, &y))) {
      *stopped = true;
      return i;
    }
  }
  return ceiling;
}

}  // namespace quilltest
