/*
 * Renders each instrument into a fresh buffer of floats at Synth::kRate, one sample per loop turn.
 * Held notes size the buffer from their envelope, so the release fits; struck sounds take a fixed
 * length or a multiple of their decay. Phases are counted in cycles, not radians, and where the
 * pitch moves they are summed step by step. Filters are local, so no filter state passes between
 * calls, and noise starts from the caller's seed.
 */
#include "content/audio/Instruments.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace {
constexpr float kRate = Synth::kRate;
using Samples = Instruments::Samples;

Samples Make(float seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}
}  // namespace

Samples Instruments::Pad(float note, float held) {
    Synth::Adsr env{0.35f, 0.4f, 0.75f, 0.9f};
    Samples out = Make(env.Length(held));
    float f = Synth::Midi(note);
    const float detune[3] = {-0.07f, 0.0f, 0.08f};
    double phase[3] = {0.0, 0.33, 0.67}, step[3];
    // Detune is in semitones, a few hundredths either way; the slow beating between the three saws
    // gives the width, and the spread starting phases keep their edges from lining up at the
    // start.
    for (int k = 0; k < 3; ++k) step[k] = Synth::Midi(note + detune[k]) / kRate;
    Synth::Filter lp;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        // A slow sweep keeps the chord alive (coefficients refreshed every few samples).
        if (i % 32 == 0) lp.Set(900.0f + 500.0f * std::sin(t * 1.3f), 0.8f);
        float s = 0;
        for (int k = 0; k < 3; ++k) {
            s += Synth::Saw(phase[k], step[k]);
            phase[k] += step[k];
        }
        s += 0.5f * Synth::Sine(f * 0.5 * t);
        out[i] = lp.Low(s * 0.25f) * env.At(t, held);
    }
    return out;
}

Samples Instruments::Bass(float note, float held) {
    Synth::Adsr env{0.004f, 0.2f, 0.6f, 0.12f};
    Samples out = Make(env.Length(held));
    double dt = Synth::Midi(note) / kRate, phase = 0;
    Synth::Filter lp;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        if (i % 16 == 0) lp.Set(220.0f + 900.0f * Synth::Decay(t, 0.09f), 1.2f);
        float s = 0.6f * Synth::Saw(phase, dt) + 0.7f * Synth::Sine(phase * 0.5);
        phase += dt;
        out[i] = lp.Low(s) * env.At(t, held);
    }
    return out;
}

Samples Instruments::Bell(float note, float decay, float brightness) {
    Samples out = Make(decay * 4.5f);
    double f = Synth::Midi(note);
    // Envelopes as per-sample multipliers: exp(-t / tau) without an exp per sample.
    float amp = 1.0f, index = brightness;
    // The modulation fades in 0.3 of the loudness time, so the strike is bright and the tail
    // nearly pure.
    const float ampStep = std::exp(-1.0f / (decay * kRate)),
                indexStep = std::exp(-1.0f / (decay * 0.3f * kRate));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / static_cast<double>(kRate);
        // The modulator runs at 3.5 times the note, a non-whole ratio that gives bell-like
        // overtones. The index is in radians, hence the division by 2 pi to get cycles.
        double mod = index * Synth::Sine(f * 3.5 * t) / (2.0 * Synth::kPi);
        // Full level is reached after 1.25 ms, a ramp that avoids a click at the start.
        out[i] = Synth::Sine(f * t + mod) * amp * std::min(1.0f, static_cast<float>(t) * 800.0f) * 0.6f;
        amp *= ampStep;
        index *= indexStep;
    }
    return out;
}

// Models a plucked string as a noise-filled delay line one period long. Each pass averages
// neighbouring samples, which wears off the highs first, and feeds the result back. The period is
// a whole number of samples, so the pitch is rounded to match.
Samples Instruments::Pluck(float note, float decay, uint32_t seed) {
    Samples out = Make(decay * 4.0f);
    size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / Synth::Midi(note)));
    Samples line(period);
    Synth::Noise noise(seed);
    for (float& s : line) s = noise.Next();
    // Loss per trip around the string, from the wanted decay time.
    float loss = std::pow(0.001f, static_cast<float>(period) / (decay * kRate * 4.0f));
    size_t pos = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        size_t next = (pos + 1) % period;
        float s = line[pos];
        line[pos] = 0.5f * (line[pos] + line[next]) * loss;
        pos = next;
        out[i] = s * 0.5f;
    }
    return out;
}

Samples Instruments::Brass(float note, float held) {
    Synth::Adsr env{0.03f, 0.15f, 0.8f, 0.25f};
    Samples out = Make(env.Length(held));
    double dt1 = Synth::Midi(note) / kRate, dt2 = Synth::Midi(note + 0.1f) / kRate, p1 = 0, p2 = 0.5;
    Synth::Filter lp;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        float e = env.At(t, held);
        // Loudness also opens the filter, so the tone brightens as it swells: once the onset has
        // died, a level of 0.8 gives about 1750 Hz.
        if (i % 16 == 0) lp.Set(500.0f + 2600.0f * e * (0.6f + 0.4f * Synth::Decay(t, 0.12f)), 1.0f);
        float s = Synth::Saw(p1, dt1) + Synth::Saw(p2, dt2);
        p1 += dt1;
        p2 += dt2;
        out[i] = lp.Low(s * 0.3f) * e;
    }
    return out;
}

Samples Instruments::Kick(float punch) {
    Samples out = Make(0.45f);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        // With punch 1 the pitch falls from 158 Hz to 48. Phase is summed because multiplying a
        // changing f by t would bend the pitch wrongly.
        float f = 48.0f + 110.0f * Synth::Decay(t, 0.035f) * punch;
        phase += f / kRate;
        float click = Synth::Decay(t, 0.002f) * 0.4f;
        out[i] = (Synth::Sine(phase) * Synth::Decay(t, 0.16f) + click) * 0.9f;
    }
    return out;
}

Samples Instruments::Snare(uint32_t seed) {
    Samples out = Make(0.3f);
    Synth::Noise noise(seed);
    Synth::Filter bp;
    bp.Set(2200.0f, 0.9f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        float body = Synth::Sine(185.0 * t) * Synth::Decay(t, 0.05f);
        float rattle = bp.Band(noise.Next()) * Synth::Decay(t, 0.08f);
        out[i] = (body * 0.5f + rattle * 1.1f) * 0.7f;
    }
    return out;
}

Samples Instruments::Hat(bool open, uint32_t seed) {
    Samples out = Make(open ? 0.35f : 0.08f);
    Synth::Noise noise(seed);
    Synth::Filter hp;
    hp.Set(6500.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        out[i] = hp.High(noise.Next()) * Synth::Decay(t, open ? 0.09f : 0.018f) * 0.35f;
    }
    return out;
}

Samples Instruments::Clap(uint32_t seed) {
    Samples out = Make(0.25f);
    Synth::Noise noise(seed);
    Synth::Filter bp;
    bp.Set(1400.0f, 1.4f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        // Three quick slaps and a short tail: hands never meet quite at once.
        float env = 0;
        // The time check keeps a slap silent until its moment; an exponential decay at a negative
        // time would be above 1.
        for (float at : {0.0f, 0.011f, 0.023f}) env += (t >= at) ? Synth::Decay(t - at, 0.006f) : 0.0f;
        env += (t >= 0.03f) ? Synth::Decay(t - 0.03f, 0.05f) * 0.6f : 0.0f;
        out[i] = bp.Band(noise.Next()) * env * 0.9f;
    }
    return out;
}

Samples Instruments::Tom(float note) {
    Samples out = Make(0.6f);
    double phase = 0;
    float f0 = Synth::Midi(note);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        phase += f0 * (1.0f + 0.5f * Synth::Decay(t, 0.04f)) / kRate;
        out[i] = Synth::Sine(phase) * Synth::Decay(t, 0.2f) * 0.8f;
    }
    return out;
}

Samples Instruments::Wood(float pitch, float strength, uint32_t seed) {
    Samples out = Make(0.35f);
    Synth::Noise noise(seed);
    // Modes of a hard maple body: inharmonic, short, the highest dying first.
    const float modes[4] = {620.0f, 1530.0f, 2480.0f, 3900.0f};
    const float taus[4] = {0.045f, 0.028f, 0.016f, 0.009f};
    const float gains[4] = {1.0f, 0.6f, 0.35f, 0.2f};
    float jitter[4];
    // Drawn before the loop from the same generator as the knock, so moving this changes the whole
    // sound for a given seed.
    for (float& j : jitter) j = 1.0f + 0.06f * noise.Next();
    Synth::Filter hp;
    hp.Set(1800.0f, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = i / kRate;
        float s = 0;
        for (int k = 0; k < 4; ++k)
            s += gains[k] * Synth::Sine(modes[k] * pitch * jitter[k] * t) * Synth::Decay(t, taus[k]);
        float knock = hp.High(noise.Next()) * Synth::Decay(t, 0.004f);
        out[i] = (s * 0.5f + knock * 0.8f) * strength;
    }
    return out;
}

Samples Instruments::NoiseSweep(float seconds, float fromHz, float toHz, float q, uint32_t seed) {
    Samples out = Make(seconds);
    Synth::Noise noise(seed);
    Synth::Filter f;
    for (size_t i = 0; i < out.size(); ++i) {
        float u = static_cast<float>(i) / out.size();
        // Glides by equal ratios, so both ends must be above zero: from 200 to 3200 Hz the halfway
        // point is 800, not 1700. No envelope is applied; fades are up to the caller.
        if (i % 16 == 0) f.Set(fromHz * std::pow(toHz / fromHz, u), q);
        out[i] = f.Band(noise.Next());
    }
    return out;
}
