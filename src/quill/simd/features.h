// What the processor and the operating system let the kernels use.
//
// DetectFeatures asks the processor once (the first call, from any thread)
// and returns the same answer for the rest of the process. The wide-register
// flags (AVX, AVX2, AVX-512) are set only when the operating system also
// saves those registers on a context switch.
#pragma once

namespace quill {

struct Features {
  bool HasSSE = false;
  bool HasSSE2 = false;
  bool HasSSE3 = false;
  bool HasSSSE3 = false;
  bool HasSSE41 = false;
  bool HasAVX = false;
  bool HasAVX2 = false;
  bool HasAVX512 = false;
  bool HasNEON = false;
  bool ForceGeneric = false;
  const char* Architecture = "";
};

Features DetectFeatures();

}  // namespace quill
