/*
 * Moves audio between a file's interleaved samples and a plug-in's separate channel buffers, and
 * words the messages around a render. Input blocks are picked out by absolute frame position,
 * while output blocks are appended, so these must arrive in order of time. Nothing is kept between
 * calls: position, block size and buffers come from the caller.
 */
#include "tools/corvel-host/render_steps.h"

#include <algorithm>
#include <cstdio>

namespace host {

support::Error checkInputChannels(const Audio& in, const std::string& path, int32_t inChannels) {
  // A mono file fits any plug-in because copyInputBlock repeats its one channel; a stereo file for
  // a mono plug-in is refused, not mixed down.
  if (in.channels != inChannels && in.channels != 1) {
    return support::errorf("%s has %d channels; the plug-in takes %d", path, in.channels,
                           inChannels);
  }
  return {};
}

int64_t cappedTail(uint32_t reported, uint32_t infinite, int64_t cap) {
  // With a cap of 1000, a reported 300 stays 300 and 5000 becomes 1000.
  return reported == infinite ? cap : std::min<int64_t>(reported, cap);
}

void copyInputBlock(const Audio& in, int64_t pos, int32_t n, const std::vector<float*>& channels) {
  const int64_t inFrames = in.frames();
  for (size_t c = 0; c < channels.size(); ++c) {
    const int64_t src = in.channels == 1 ? 0 : int64_t(c);
    for (int32_t i = 0; i < n; ++i) {
      const int64_t frame = pos + i;
      // In a stereo file, channel 1 of frame 10 is sample 10 * 2 + 1 = 21. The range test comes
      // before the read, so a block that straddles the end is filled up with zeros.
      channels[c][i] = frame < inFrames ? in.samples[size_t(frame * in.channels + src)] : 0.0f;
    }
  }
}

void appendOutputBlock(const std::vector<float*>& channels, int32_t n, Audio& out) {
  for (int32_t i = 0; i < n; ++i) {
    for (float* ch : channels) out.samples.push_back(ch[i]);
  }
}

void warnAutomationAfterEnd(const std::string& atText) {
  std::fprintf(stderr,
               "corvel-host: warning: --at %s lies after the end of the render; not applied\n",
               atText.c_str());
}

void printRenderSummary(const std::string& path, const Audio& out, int fileFormat, int32_t rate) {
  const float peak = peakOf(out.samples);
  std::printf("%s: %s, %d channels, %d Hz, %lld frames (%.2f s); peak %s%s\n", path.c_str(),
              formatName(fileFormat).c_str(), int(out.channels), int(rate),
              static_cast<long long>(out.frames()), double(out.frames()) / rate,
              dbfsText(peak).c_str(),
              peak > 1.0f && clipsAtFullScale(fileFormat) ? " (clipped in the file)" : "");
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  // The separator goes in front of a word, and only once there is text before it; an empty list
  // gives an empty string.
  for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
  return text;
}

}  // namespace host
