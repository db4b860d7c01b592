/*
 * Measures text for layout and hit tests through one set of faces shared by the whole process.
 */
#include <mutex>

#include "panelkit/text_faces.h"

namespace panelkit {

double textWidth(bool bold, std::string_view s, double size) {
  static std::mutex mu;
  static fontstore::FaceCache faces;
  // Held through Advance too, since the face belongs to the shared cache.
  std::lock_guard lock(mu);
  fontstore::Face& f = faces.Get(bold ? fontstore::Weight::Bold : fontstore::Weight::Regular, size);
  return static_cast<double>(f.Advance(s)) / 64;
}

}  // namespace panelkit
