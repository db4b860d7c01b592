// The processor's tail in CLAP's terms: frames, UINT32_MAX for endless.
// Main or audio thread; the processor's getter must not lock.
#pragma once

#include <cstdint>

namespace tarnic {
class componentImpl;
}

namespace clapbridge {

uint32_t tailFrames(tarnic::componentImpl& c);

}  // namespace clapbridge
