// The steps of an offline render that do not depend on the plug-in format:
// the VST3 render (render.cpp), the CLAP one (clap_commands.cpp) and the LV2
// one (lv2_commands.cpp) share them, so all read, pad, cut and report a file
// alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/format.h"
#include "tools/corvel-host/audio_file.h"

namespace host {

// The input file's channels against the plug-in's: equal, or a mono file.
support::Error checkInputChannels(const Audio& in, const std::string& path, int32_t inChannels);

// The tail to render after the input: the reported length, an endless one
// (`reported == infinite`) and anything longer cut to `cap`.
int64_t cappedTail(uint32_t reported, uint32_t infinite, int64_t cap);

// Frames [pos, pos + n) of the input into the plug-in's channels: a mono
// file feeds every channel, frames past the end are silence.
void copyInputBlock(const Audio& in, int64_t pos, int32_t n, const std::vector<float*>& channels);

// n frames of the plug-in's channels appended to `out`, interleaved.
void appendOutputBlock(const std::vector<float*>& channels, int32_t n, Audio& out);

// One warning line for an --at point past the end of the render.
void warnAutomationAfterEnd(const std::string& atText);

// The closing line: file, format, channels, rate, length, peak.
void printRenderSummary(const std::string& path, const Audio& out, int fileFormat, int32_t rate);

// Words joined with ", ", for the lists in error messages.
std::string joined(const std::vector<std::string>& words);

}  // namespace host
