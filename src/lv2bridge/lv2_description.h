// The binary describes itself: a private extension, asked of any of its
// descriptors, gives the Turtle of the bundle, so the build writes the
// bundle's files from the binary it ships and the two cannot disagree.
// Plain C types only: the tool that asks is another program with its own
// runtime.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lv2bridge {

inline constexpr const char* kNamespace = "https://tarnic.dev/ns/lv2#";
inline constexpr const char* kDescriptionURI = "https://tarnic.dev/ns/lv2#description";
// The state property: the component state's bytes as one chunk.
inline constexpr const char* kStateKeyURI = "https://tarnic.dev/ns/lv2#componentState";

enum descriptionFile : uint32_t {
  kManifestFile = 0,  // manifest.ttl
  kPluginsFile = 1,   // <stem>.ttl: every class
  kPresetsFile = 2,   // presets.ttl: the factory programs
};

// Emit the UI lines for the classes with an editor.
inline constexpr uint32_t kDescribeUI = 1;

struct description {
  uint32_t version;  // 1
  // Writes the file's text into out (at most capacity bytes, no
  // terminator) and answers its full length; 0 on failure. `binary` is
  // the binary's file name in the bundle ("CorvelLine.so"), `stem` the
  // name of the plug-in file without ".ttl".
  size_t (*write)(uint32_t file, const char* binary, const char* stem, uint32_t flags, char* out,
                  size_t capacity);
};

}  // namespace lv2bridge
