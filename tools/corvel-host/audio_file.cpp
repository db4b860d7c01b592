/*
 * Reads audio files into interleaved float samples, chooses a container and sample format for an
 * output path, and writes samples back, all through libsndfile. The subtype that readAudio records
 * can be passed to outputFormat, which prefers it when no format was chosen by name. The combined
 * format code that outputFormat yields is what writeAudioReplacing, clipsAtFullScale and
 * formatName take. Failures come back as support::Error, and a default-constructed one means
 * success.
 */
#include "tools/corvel-host/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>

#include "host/replacing_file.h"
#include "support/format.h"

namespace host {

namespace {

// Drops the result of sf_close, which is fine for reads and error paths; a writer that needs the
// result must close the file itself.
struct SndCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndPtr = std::unique_ptr<SNDFILE, SndCloser>;

struct NamedFormat {
  const char* name;
  SampleFormat format;
};
// Read in both directions: parseSampleFormat goes from name to format, and outputFormat goes back
// to the name for its error text.
constexpr NamedFormat kFormats[] = {
    {"pcm8", SampleFormat::Pcm8},     {"pcm16", SampleFormat::Pcm16},
    {"pcm24", SampleFormat::Pcm24},   {"pcm32", SampleFormat::Pcm32},
    {"float", SampleFormat::Float},   {"double", SampleFormat::Double},
    {"vorbis", SampleFormat::Vorbis}, {"opus", SampleFormat::Opus},
};

// Candidates in order; 8-bit PCM is unsigned in WAV and signed elsewhere.
std::vector<int> subtypesOf(SampleFormat f) {
  switch (f) {
    case SampleFormat::Pcm8:
      return {SF_FORMAT_PCM_S8, SF_FORMAT_PCM_U8};
    case SampleFormat::Pcm16:
      return {SF_FORMAT_PCM_16};
    case SampleFormat::Pcm24:
      return {SF_FORMAT_PCM_24};
    case SampleFormat::Pcm32:
      return {SF_FORMAT_PCM_32};
    case SampleFormat::Float:
      return {SF_FORMAT_FLOAT};
    case SampleFormat::Double:
      return {SF_FORMAT_DOUBLE};
    case SampleFormat::Vorbis:
      return {SF_FORMAT_VORBIS};
    case SampleFormat::Opus:
      return {SF_FORMAT_OPUS};
  }
  // Reached only for a value outside the enumerators; with no candidates, outputFormat ends in its
  // error.
  return {};
}

bool holds(int format, int32_t channels, int32_t rate) {
  // sf_format_check does not know Opus's rates; writing would fail only
  // after the whole render.
  if ((format & SF_FORMAT_SUBMASK) == SF_FORMAT_OPUS && rate != 8000 && rate != 12000 &&
      rate != 16000 && rate != 24000 && rate != 48000) {
    return false;
  }
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  return sf_format_check(&info) == SF_TRUE;
}

std::string lower(std::string s) {
  // The cast matters for bytes above 127: passing a negative char to std::tolower is undefined.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string extensionOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a directory: "/a.b/take" gives "", while
  // "/a.b/take.WAV" gives "wav".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return lower(path.substr(dot + 1));
}

// The container for an extension, from libsndfile's own table, and a few
// names people use that the table does not list.
int containerOf(const std::string& ext) {
  // Returns a major format code, or 0 when the extension is unknown. Expects lower case, as
  // extensionOf delivers it.
  if (ext == "aif") return SF_FORMAT_AIFF;
  if (ext == "ogg" || ext == "opus") return SF_FORMAT_OGG;
  if (ext == "mp3") return SF_FORMAT_MPEG;
  if (ext == "wave") return SF_FORMAT_WAV;
  int count = 0;
  sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
  for (int i = 0; i < count; ++i) {
    SF_FORMAT_INFO info{};
    // On input the field carries the table index; the command overwrites it with the major format
    // code returned below.
    info.format = i;
    if (sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info) != 0) continue;
    if (info.extension && ext == lower(info.extension)) return info.format;
  }
  return 0;
}

const char* subtypeName(int subtype) {
  switch (subtype) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      return "8-bit PCM";
    case SF_FORMAT_PCM_16:
      return "16-bit PCM";
    case SF_FORMAT_PCM_24:
      return "24-bit PCM";
    case SF_FORMAT_PCM_32:
      return "32-bit PCM";
    case SF_FORMAT_FLOAT:
      return "32-bit float";
    case SF_FORMAT_DOUBLE:
      return "64-bit float";
    case SF_FORMAT_VORBIS:
      return "Vorbis";
    case SF_FORMAT_OPUS:
      return "Opus";
    case SF_FORMAT_MPEG_LAYER_III:
      return "MPEG Layer III";
  }
  // formatName then shows the container alone.
  return nullptr;
}

}  // namespace

// Works by exclusion: any subtype not listed here, including ones this file has no name for,
// counts as clipping.
bool clipsAtFullScale(int format) {
  const int subtype = format & SF_FORMAT_SUBMASK;
  return subtype != SF_FORMAT_FLOAT && subtype != SF_FORMAT_DOUBLE && subtype != SF_FORMAT_VORBIS &&
         subtype != SF_FORMAT_OPUS && subtype != SF_FORMAT_MPEG_LAYER_III;
}

// The match is exact and case-sensitive, so "PCM16" is refused; out is left untouched on failure.
bool parseSampleFormat(std::string_view text, SampleFormat& out) {
  for (const NamedFormat& f : kFormats) {
    if (text == f.name) {
      out = f.format;
      return true;
    }
  }
  return false;
}

support::Error readAudio(const std::string& path, Audio& out) {
  SF_INFO info{};
  SndPtr file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) return support::errorf("cannot read %s: %s", path, sf_strerror(nullptr));
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
    return support::errorf("%s: invalid audio header", path);
  }
  // From here on out is overwritten, so after a later error it holds whatever was decoded up to
  // that point.
  out.rate = info.samplerate;
  out.channels = info.channels;
  out.subtype = info.format & SF_FORMAT_SUBMASK;
  out.samples.clear();
  // The header's frame count only sizes the first reservation: a damaged
  // header must not make us allocate what the file does not hold.
  constexpr sf_count_t kChunk = 1 << 16;
  // The cap is 4194304 frames; for stereo that reserves at most 8388608 floats, and longer files
  // grow the vector as data arrives.
  out.samples.reserve(size_t(std::min<sf_count_t>(info.frames, 1 << 22)) * size_t(info.channels));
  std::vector<float> chunk(size_t(kChunk) * size_t(info.channels));
  sf_count_t total = 0;
  while (true) {
    // Counts are in frames, not samples, hence the multiplication by the channel count when
    // copying: 100 stereo frames are 200 floats.
    const sf_count_t got = sf_readf_float(file.get(), chunk.data(), kChunk);
    if (got <= 0) break;
    out.samples.insert(out.samples.end(), chunk.begin(),
                       chunk.begin() + std::ptrdiff_t(got * info.channels));
    total += got;
  }
  // SF_COUNT_MAX stands for an unknown length, where a short total proves nothing. Otherwise 80
  // frames read of 100 announced is an error, while more than announced is accepted.
  const bool lengthKnown = info.frames != SF_COUNT_MAX;
  if (sf_error(file.get()) != SF_ERR_NO_ERROR || (lengthKnown && total < info.frames)) {
    return support::errorf("%s: truncated or damaged audio data", path);
  }
  return {};
}

// Sets format only on success. An explicit choice is tried alone, with no fallback; otherwise the
// first candidate the container accepts wins. For example, 16-bit PCM input stays 16-bit in a
// .wav, but Ogg refuses PCM, so a .ogg gets Vorbis.
support::Error outputFormat(const std::string& path, std::optional<SampleFormat> chosen,
                            int inputSubtype, int32_t channels, int32_t rate, int& format) {
  const std::string ext = extensionOf(path);
  const int container = containerOf(ext);
  if (container == 0) {
    return support::errorf(
        "cannot tell the format of %s from its name (use .wav, .flac, .ogg, .opus, .mp3, .aiff, "
        ".caf, .w64, ...)",
        path);
  }
  std::vector<int> candidates;
  if (chosen) {
    candidates = subtypesOf(*chosen);
  } else {
    // Zero means there is no input subtype to carry over.
    if (inputSubtype != 0) candidates.push_back(inputSubtype);
    if (container == SF_FORMAT_OGG) {
      // Both extensions map to the same Ogg container, so only the extension can tell which codec
      // is wanted.
      candidates.push_back(ext == "opus" ? SF_FORMAT_OPUS : SF_FORMAT_VORBIS);
    }
    if (container == SF_FORMAT_MPEG) candidates.push_back(SF_FORMAT_MPEG_LAYER_III);
    candidates.push_back(SF_FORMAT_PCM_24);
    candidates.push_back(SF_FORMAT_FLOAT);
  }
  for (int subtype : candidates) {
    // Container and subtype occupy separate bits of the code, so OR combines them.
    if (holds(container | subtype, channels, rate)) {
      format = container | subtype;
      return {};
    }
  }
  if (chosen) {
    std::string name;
    for (const NamedFormat& f : kFormats) {
      if (f.format == *chosen) name = f.name;
    }
    return support::errorf("%s: a .%s file cannot hold %s audio at %d Hz, %d channels", path, ext,
                           name, rate, channels);
  }
  return support::errorf(
      "%s: no sample format of .%s files holds %d channels at %d Hz%s", path, ext, channels, rate,
      ext == "opus" ? " (Opus takes 8000, 12000, 16000, 24000 or 48000 Hz)" : "");
}

std::string formatName(int format) {
  SF_FORMAT_INFO info{};
  info.format = format & SF_FORMAT_TYPEMASK;
  std::string container = "audio";
  if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name) {
    container = info.name;
    // Cuts a trailing remark from libsndfile's name: "WAV (Microsoft)" with 24-bit PCM becomes
    // "WAV, 24-bit PCM".
    const size_t paren = container.find(" (");
    if (paren != std::string::npos) container.erase(paren);
  }
  const char* sub = subtypeName(format & SF_FORMAT_SUBMASK);
  return sub ? container + ", " + sub : container;
}

support::Error writeAudioReplacing(const std::string& path, const Audio& audio, int format) {
  if (audio.channels <= 0 || audio.rate <= 0) {
    return support::errorf("cannot write %s: no audio", path);
  }
  // Declared before the sound file so that the descriptor outlives it. Every error return below
  // leaves before commit.
  ReplacingFile target;
  if (auto err = target.open(path)) return err;
  SF_INFO info{};
  info.samplerate = audio.rate;
  info.channels = audio.channels;
  info.format = format;
  {
    // With close_desc 0, sf_close leaves the descriptor open, and it stays with target for the
    // commit.
    SndPtr file(sf_open_fd(target.fd(), SFM_WRITE, &info, /*close_desc=*/0));
    if (!file) return support::errorf("cannot write %s: %s", path, sf_strerror(nullptr));
    // Without clipping, libsndfile wraps out-of-range floats around in PCM.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t frames = audio.frames();
    if (sf_writef_float(file.get(), audio.samples.data(), frames) != frames) {
      return support::errorf("cannot write %s: %s", path, sf_strerror(file.get()));
    }
    // Closing can still write data and header fields, so it must come before commit and its result
    // must be checked. release() keeps the deleter from closing the handle twice.
    if (sf_close(file.release()) != 0) return support::errorf("cannot write %s", path);
  }
  return target.commit();
}

// Gives 0 for an empty vector. A NaN sample is skipped, because std::max keeps its first argument
// when the comparison is false.
float peakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::string dbfsText(float peak) {
  // Written as a negation so that NaN lands here along with zero. A peak of 1.0 gives "0.00 dBFS"
  // and 0.5 gives "-6.02 dBFS".
  if (!(peak > 0)) return "-inf dBFS";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f dBFS", 20.0 * std::log10(double(peak)));
  return text;
}

}  // namespace host
