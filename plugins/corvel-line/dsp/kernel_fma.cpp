// Fused multiply-adds: one instruction where the separate form takes two,
// same bits (see wide_kernel.inc). Runs only where the dispatcher has seen
// FMA and AVX2 with the operating system saving the AVX registers.
#define CORVEL_WIDE __attribute__((target("avx2,fma")))
#define CORVEL_FUSED 1
#define CORVEL_WIDE_ENTRY runFMA
#include "plugins/corvel-line/dsp/wide_kernel.inc"
