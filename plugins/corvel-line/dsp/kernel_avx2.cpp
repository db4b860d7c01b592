// Separate multiplies and adds. Only the functions of wide_kernel.inc carry
// the AVX2 target, so nothing else in the library needs more than the
// x86-64 baseline.
#define CORVEL_WIDE __attribute__((target("avx2")))
#define CORVEL_FUSED 0
#define CORVEL_WIDE_ENTRY runAVX2
#include "plugins/corvel-line/dsp/wide_kernel.inc"
