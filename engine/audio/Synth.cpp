#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

float Synth::Midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

float Synth::Sine(double phase) {
    // Range-reduced odd polynomial: about -90 dB of error, far cheaper than the library sine.
    double t = phase - std::floor(phase);                              // [0, 1)
    float x = static_cast<float>(t < 0.5 ? t : t - 1.0) * 2.0f * kPi;  // [-pi, pi)
    // Fold into [-pi/2, pi/2], where the polynomial is accurate.
    if (x > kPi / 2) x = kPi - x;
    if (x < -kPi / 2) x = -kPi - x;
    float x2 = x * x;
    return x *
           (1.0f + x2 * (-1.6666667e-1f + x2 * (8.3333310e-3f + x2 * (-1.9840874e-4f + x2 * 2.7525562e-6f))));
}

namespace {
// PolyBLEP: removes the aliasing of a hard step at phase 0 for a step size dt.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float Synth::Saw(double phase, double dt) {
    double t = phase - std::floor(phase);
    return static_cast<float>(2.0 * t - 1.0 - Blep(t, dt));
}

float Synth::Square(double phase, double dt) {
    double t = phase - std::floor(phase);
    double v = t < 0.5 ? 1.0 : -1.0;
    v += Blep(t, dt);
    double t2 = t + 0.5;
    v -= Blep(t2 - std::floor(t2), dt);
    return static_cast<float>(v);
}

float Synth::Triangle(double phase) {
    double t = phase - std::floor(phase);
    return static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
}

float Synth::Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Synth::Adsr::At(float t, float gate) const {
    if (t < 0) return 0;
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < gate) return held(t);
    float r = t - gate;
    return r >= release ? 0.0f : held(gate) * (1.0f - r / release);
}

float Synth::Decay(float t, float tau) {
    return t < 0 ? 0.0f : std::exp(-t / tau);
}

void Synth::Filter::Set(float cutoff, float q) {
    // The Chamberlin filter is stable up to about a sixth of the sample rate.
    cutoff = std::clamp(cutoff, 20.0f, kRate / 6.5f);
    f_ = 2.0f * std::sin(kPi * cutoff / kRate);
    damp_ = 1.0f / std::max(0.5f, q);
}

void Synth::Filter::Step(float x) {
    low_ += f_ * band_;
    high_ = x - low_ - damp_ * band_;
    band_ += f_ * high_;
}

float Synth::Filter::Low(float x) {
    Step(x);
    return low_;
}

float Synth::Filter::Band(float x) {
    Step(x);
    return band_;
}

float Synth::Filter::High(float x) {
    Step(x);
    return high_;
}

void Synth::OnePole::Set(float cutoff) {
    a_ = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate);
}
