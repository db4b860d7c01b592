/*
 * Keeps one ProcessContext up to date between blocks. The setters and advance() write the
 * sample-based fields, and refresh() then derives the quarter-note position and the bar start from
 * them. setPlaying() changes only a state bit, which decides whether advance() moves the project
 * position.
 */
#include "host/transport.h"

#include <cmath>

namespace host {

Transport::Transport() {
  ctx_.sampleRate = 44100;
  ctx_.tempo = 120;
  ctx_.timeSigNumerator = 4;
  ctx_.timeSigDenominator = 4;
  ctx_.state = vst3::ProcessContext::kTempoValid | vst3::ProcessContext::kTimeSigValid |
               vst3::ProcessContext::kProjectTimeMusicValid |
               vst3::ProcessContext::kBarPositionValid | vst3::ProcessContext::kContTimeValid;
  refresh();
}

void Transport::setSampleRate(double rate) {
  // Zero, negative and NaN rates are ignored, so refresh() keeps a divisor above zero.
  if (rate > 0) ctx_.sampleRate = rate;
  refresh();
}

void Transport::setTempo(double bpm) {
  if (bpm > 0) ctx_.tempo = bpm;
  refresh();
}

void Transport::setTimeSignature(int32_t numerator, int32_t denominator) {
  if (numerator > 0 && denominator > 0) {
    ctx_.timeSigNumerator = numerator;
    ctx_.timeSigDenominator = denominator;
  }
  refresh();
}

void Transport::setPlaying(bool playing) {
  if (playing)
    ctx_.state |= vst3::ProcessContext::kPlaying;
  else
    ctx_.state &= ~vst3::ProcessContext::kPlaying;
}

void Transport::setPosition(int64_t projectSamples) {
  ctx_.projectTimeSamples = projectSamples;
  refresh();
}

void Transport::advance(int32_t samples) {
  if (samples <= 0) return;
  ctx_.continousTimeSamples += samples;
  if (ctx_.state & vst3::ProcessContext::kPlaying) ctx_.projectTimeSamples += samples;
  refresh();
}

void Transport::refresh() {
  // Quarter notes from the sample position; a bar holds numerator notes of
  // 4/denominator quarter notes each.
  double quarters = double(ctx_.projectTimeSamples) / ctx_.sampleRate * ctx_.tempo / 60.0;
  double barLength = double(ctx_.timeSigNumerator) * 4.0 / double(ctx_.timeSigDenominator);
  ctx_.projectTimeMusic = quarters;
  // floor picks the earlier bar line before the start too: in 4/4, quarter 6 lies in the bar
  // starting at 4, and quarter -1 in the one starting at -4.
  ctx_.barPositionMusic = std::floor(quarters / barLength) * barLength;
}

}  // namespace host
