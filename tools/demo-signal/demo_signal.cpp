// Writes a short stereo test signal for the demo render: a decaying pluck
// every 750 ms, alternating between the channels, then silence for the echoes.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvel-demo-signal OUT.wav\n");
    return 2;
  }
  const int rate = 44100;
  const int frames = rate * 4;
  std::vector<float> data(static_cast<size_t>(frames) * 2, 0.0f);
  const double pi = 3.14159265358979323846;
  for (int n = 0; n < 4; ++n) {
    // Multiplying before dividing keeps the starts exact: frames 0, 33075, 66150 and 99225. A
    // pluck lasts 22050 frames, so none overlaps the next, and the last ends at 121275 of 176400,
    // which leaves 1.25 s of silence.
    int start = n * rate * 3 / 4;
    // Steps of a quarter octave: 220, about 261.6, 311.1 and 370 Hz.
    double freq = 220.0 * std::pow(2.0, n / 4.0);
    for (int i = 0; i < rate / 2 && start + i < frames; ++i) {
      double t = static_cast<double>(i) / rate;
      // The sine starts at zero, and after half a second the envelope is down to about 0.011, so
      // cutting the pluck there is barely audible.
      double v = 0.5 * std::exp(-t * 9.0) * std::sin(2 * pi * freq * t);
      size_t frame = static_cast<size_t>(start + i);
      data[frame * 2 + 0] += static_cast<float>(n % 2 == 0 ? v : v * 0.4);
      data[frame * 2 + 1] += static_cast<float>(n % 2 == 0 ? v * 0.4 : v);
    }
  }
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
  SNDFILE* f = sf_open(argv[1], SFM_WRITE, &info);
  if (!f) {
    std::fprintf(stderr, "corvel-demo-signal: %s\n", sf_strerror(nullptr));
    return 2;
  }
  sf_writef_float(f, data.data(), frames);
  sf_close(f);
  return 0;
}
