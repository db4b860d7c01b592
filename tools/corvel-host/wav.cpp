/*
 * Reads and writes WAV files through libsndfile, which converts between the stored sample type and
 * interleaved floats. Reading checks container, sample type and header before it sizes the buffer,
 * and notes the sample type in the Audio so that writing the same object keeps it. Writing goes to
 * the descriptor of a ReplacingFile, which is committed only after libsndfile has closed its
 * handle without an error.
 */
#include "tools/corvel-host/wav.h"

#include <sndfile.h>

#include <memory>

#include "host/replacing_file.h"
#include "support/format.h"

namespace host {

namespace {

// Lets SndPtr close the handle on the early error returns too.
struct SndCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndPtr = std::unique_ptr<SNDFILE, SndCloser>;

int subtypeOf(SampleFormat f) {
  switch (f) {
    case SampleFormat::Pcm16:
      return SF_FORMAT_PCM_16;
    case SampleFormat::Pcm24:
      return SF_FORMAT_PCM_24;
    case SampleFormat::Float:
      return SF_FORMAT_FLOAT;
  }
  return SF_FORMAT_FLOAT;
}

}  // namespace

// The match is exact, and a text that is not known leaves `out` as it was.
bool parseSampleFormat(std::string_view text, SampleFormat& out) {
  if (text == "pcm16")
    out = SampleFormat::Pcm16;
  else if (text == "pcm24")
    out = SampleFormat::Pcm24;
  else if (text == "float")
    out = SampleFormat::Float;
  else
    return false;
  return true;
}

// On an error `out` may already be partly changed, so use it only after success.
support::Error readWav(const std::string& path, Audio& out) {
  // libsndfile expects the format field to be zero when it opens a file for reading.
  SF_INFO info{};
  SndPtr file(sf_open(path.c_str(), SFM_READ, &info));
  // A failed open leaves no handle to ask, so the reason comes from the library's global error
  // state.
  if (!file) return support::errorf("cannot read %s: %s", path, sf_strerror(nullptr));
  // The format word packs container and sample type together; each mask takes out one of them.
  int major = info.format & SF_FORMAT_TYPEMASK;
  if (major != SF_FORMAT_WAV && major != SF_FORMAT_WAVEX && major != SF_FORMAT_RF64) {
    return support::errorf("%s is not a WAV file", path);
  }
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16:
      out.format = SampleFormat::Pcm16;
      break;
    case SF_FORMAT_PCM_24:
      out.format = SampleFormat::Pcm24;
      break;
    case SF_FORMAT_FLOAT:
      out.format = SampleFormat::Float;
      break;
    default:
      return support::errorf(
          "%s: unsupported sample format (16- or 24-bit PCM or 32-bit float needed)", path);
  }
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
    return support::errorf("%s: invalid WAV header", path);
  }
  out.rate = info.samplerate;
  out.channels = info.channels;
  // The read below counts frames, not samples: 1000 stereo frames need room for 2000 floats.
  out.samples.assign(size_t(info.frames) * size_t(info.channels), 0.0f);
  sf_count_t got = sf_readf_float(file.get(), out.samples.data(), info.frames);
  if (got != info.frames) return support::errorf("%s: truncated audio data", path);
  return {};
}

support::Error writeWavReplacing(const std::string& path, const Audio& audio) {
  if (audio.channels <= 0 || audio.rate <= 0)
    return support::errorf("cannot write %s: no audio", path);
  ReplacingFile target;
  if (auto err = target.open(path)) return err;
  SF_INFO info{};
  info.samplerate = audio.rate;
  info.channels = audio.channels;
  info.format = SF_FORMAT_WAV | subtypeOf(audio.format);
  {
    // With close_desc 0 the descriptor stays open after sf_close, because it belongs to `target`,
    // whose commit is still to come.
    SndPtr file(sf_open_fd(target.fd(), SFM_WRITE, &info, /*close_desc=*/0));
    if (!file) return support::errorf("cannot write %s: %s", path, sf_strerror(nullptr));
    // Without clipping, libsndfile wraps out-of-range floats around in PCM.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_count_t frames = audio.frames();
    if (sf_writef_float(file.get(), audio.samples.data(), frames) != frames) {
      return support::errorf("cannot write %s: %s", path, sf_strerror(file.get()));
    }
    // Closed by hand to see the result, since closing finishes the header and a failure there must
    // prevent the commit. release() keeps SndCloser from closing the handle a second time.
    if (sf_close(file.release()) != 0) return support::errorf("cannot write %s", path);
  }
  return target.commit();
}

}  // namespace host
