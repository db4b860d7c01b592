// Options of a new drawing context.
#pragma once

namespace quill {

struct ContextOptions {
  // Blends through BlenderRGBA8PlainFixed instead of BlenderRGBA8Plain.
  bool HighPrecisionPlainBlend = false;
};

}  // namespace quill
