/*
 * Mixes and processes two channels of float samples in place, with times given in seconds turned
 * into frames by the sample rate. The constructor fixes the length and only WrapInto shortens it,
 * so echoes and reverb tails need spare room at the end or they are cut off. Loops run over the
 * size of left and index right with it, so the two must stay equally long. Samples are not clipped
 * along the way; Normalize sets the final level.
 */
#include "engine/audio/SoundBuffer.h"

#include <algorithm>
#include <cmath>

// Negative seconds give an empty buffer. The right channel takes its size from left, which is
// declared, and so built, first.
SoundBuffer::SoundBuffer(float seconds, int rate)
    : left(static_cast<size_t>(std::max(0.0f, seconds) * rate)), right(left.size()), rate_(rate) {}

void SoundBuffer::Add(const std::vector<float>& mono, float atSeconds, float gain, float pan) {
    long start = std::lround(atSeconds * rate_);
    // Maps pan -1..1 to an angle of 0..pi/2. In the centre it is pi/4, so both sides get about
    // 0.707 of the gain and the squares still add up to the full power.
    float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    float gl = std::cos(a) * gain, gr = std::sin(a) * gain;
    for (size_t i = 0; i < mono.size(); ++i) {
        long j = start + static_cast<long>(i);
        // A voice may start before time zero: its early samples are skipped, and whatever runs
        // past the end is dropped.
        if (j < 0) continue;
        if (j >= frames()) break;
        left[j] += mono[i] * gl;
        right[j] += mono[i] * gr;
    }
}

namespace {
// A delay line of n samples, n at least 1, fed back through a one-pole low-pass. The higher damp
// is, the faster the high frequencies die away in the repeats.
class Comb {
public:
    explicit Comb(size_t n) : buf_(n, 0.0f) {}
    float Process(float x, float feedback, float damp) {
        float y = buf_[pos_];
        store_ = y * (1.0f - damp) + store_ * damp;
        buf_[pos_] = x + store_ * feedback;
        if (++pos_ == buf_.size()) pos_ = 0;
        return y;
    }

private:
    std::vector<float> buf_;
    size_t pos_ = 0;
    float store_ = 0;
};

// Passes the signal on while smearing it in time, which thickens the separate comb echoes; n must
// be at least 1 here too.
class Allpass {
public:
    explicit Allpass(size_t n) : buf_(n, 0.0f) {}
    float Process(float x) {
        float b = buf_[pos_];
        buf_[pos_] = x + b * 0.5f;
        if (++pos_ == buf_.size()) pos_ = 0;
        return b - x;
    }

private:
    std::vector<float> buf_;
    size_t pos_ = 0;
};
}  // namespace

void SoundBuffer::Reverb(float mix, float roomSize, float damping) {
    // Classic tunings at 44.1 kHz, the right channel slightly detuned for width.
    static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int allpasses[4] = {556, 441, 341, 225};
    // Room size 0..1 gives a feedback of 0.7..0.98, for example 0.896 at 0.7. It stays below 1 so
    // that the combs die away.
    float scale = rate_ / 44100.0f, feedback = 0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& ch = side ? right : left;
        std::vector<Comb> cs;
        std::vector<Allpass> as;
        // Delays are scaled to keep their length in time at other rates. At 44.1 kHz the first
        // comb is 1116 samples on the left and 1139 on the right.
        for (int n : combs) cs.emplace_back(static_cast<size_t>((n + side * 23) * scale));
        for (int n : allpasses) as.emplace_back(static_cast<size_t>((n + side * 23) * scale));
        for (float& s : ch) {
            // The input is scaled down because eight combs are summed and each builds up through
            // its feedback.
            float in = s * 0.015f, wet = 0;
            for (Comb& c : cs) wet += c.Process(in, feedback, damping);
            for (Allpass& a : as) wet = a.Process(wet);
            // Even at a mix of 1, half of the dry signal remains.
            s = s * (1.0f - mix * 0.5f) + wet * mix * 3.0f;
        }
    }
}

void SoundBuffer::Echo(float seconds, float feedback, float mix) {
    // At least one sample, so that the delay lines are never empty and the modulo below never
    // divides by zero.
    size_t d = static_cast<size_t>(std::max(1.0f, seconds * rate_));
    std::vector<float> dl(d, 0.0f), dr(d, 0.0f);
    size_t pos = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        // Both old values are read before either line is overwritten, as each feeds the other. A
        // click on the left returns on the left after d frames, on the right after 2d and on the
        // left again after 3d.
        float el = dl[pos], er = dr[pos];
        // Ping-pong: each channel's echo feeds the other.
        dl[pos] = left[i] + er * feedback;
        dr[pos] = right[i] + el * feedback;
        left[i] += el * mix;
        right[i] += er * mix;
        pos = (pos + 1) % d;
    }
}

void SoundBuffer::WrapInto(int loopFrames) {
    if (loopFrames <= 0 || loopFrames >= frames()) return;
    for (int i = loopFrames; i < frames(); ++i) {
        // With 100 loop frames, frame 230 is added to frame 30, so a tail longer than the loop
        // folds over several times. Writes stay below loopFrames and never touch frames still to
        // be read.
        left[i % loopFrames] += left[i];
        right[i % loopFrames] += right[i];
    }
    left.resize(loopFrames);
    right.resize(loopFrames);
}

void SoundBuffer::Normalize(float peak) {
    float m = 0;
    for (size_t i = 0; i < left.size(); ++i) m = std::max({m, std::fabs(left[i]), std::fabs(right[i])});
    // Near-silence is left as it is, which avoids dividing by zero and blowing up rounding noise.
    if (m < 1e-6f) return;
    // One factor for both channels keeps the stereo balance.
    float k = peak / m;
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] *= k;
        right[i] *= k;
    }
}

void SoundBuffer::Fade(float in, float out) {
    int n = frames(), fi = static_cast<int>(in * rate_), fo = static_cast<int>(out * rate_);
    // The gain climbs from 0, so a fade of 4 frames gives 0, 0.25, 0.5, 0.75. A fade of 0 frames
    // skips the loop and its division.
    for (int i = 0; i < std::min(fi, n); ++i) {
        float k = static_cast<float>(i) / fi;
        left[i] *= k;
        right[i] *= k;
    }
    // The same ramp, counted back from the last frame, which becomes 0. Where both fades overlap,
    // their gains multiply.
    for (int i = 0; i < std::min(fo, n); ++i) {
        float k = static_cast<float>(i) / fo;
        left[n - 1 - i] *= k;
        right[n - 1 - i] *= k;
    }
}

std::vector<float> SoundBuffer::Interleaved() const {
    std::vector<float> out(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

std::vector<float> SoundBuffer::Mono() const {
    std::vector<float> out(left.size());
    for (size_t i = 0; i < left.size(); ++i) out[i] = 0.5f * (left[i] + right[i]);
    return out;
}
