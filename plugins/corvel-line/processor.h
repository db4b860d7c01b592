// The delay effect's processor: five parameters, stereo "Input"/"Output"
// buses, two delay lines with a shared position, the program bank and its
// custom state block.
//
// Threads: NewProcessor, Initialize, the state calls and FactoryPrograms run
// on the host's main thread; ProcessAudio runs on the audio thread and never
// allocates, locks, logs or makes a system call (the delay lines are sized
// for the longest delay when the processor is built). ApplyFactoryProgram may
// run on either thread and does not allocate. GetTailSamples reads only
// parameters.
#pragma once

#include <memory>

#include "tarnic/plugin.h"

namespace corvelline {

// hostPanel: the class without an editor; "Invert Feedback" then shows and
// parses plain numbers.
std::unique_ptr<tarnic::Processor> NewProcessor(bool hostPanel);

}  // namespace corvelline
