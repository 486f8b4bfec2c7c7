#pragma once
#include <cstdint>

// Building blocks for generated sound: oscillators, envelopes and filters, one sample at a time.
// Everything is deterministic (noise comes from a seeded integer generator).
class Synth {
public:
    static constexpr int kRate = 44100;
    static constexpr float kPi = 3.14159265358979f;

    // Frequency of a MIDI note number (69 = A4 = 440 Hz).
    static float Midi(float note);

    // Band-limited oscillators; phase in cycles, dt the phase step per sample.
    static float Sine(double phase);
    static float Saw(double phase, double dt);
    static float Square(double phase, double dt);
    static float Triangle(double phase);

    // White noise in [-1, 1].
    class Noise {
    public:
        explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
        float Next();

    private:
        uint32_t state_;
    };

    // Attack, decay, sustain level, release (seconds); the note is held for `gate` seconds.
    struct Adsr {
        float attack = 0.005f, decay = 0.1f, sustain = 0.7f, release = 0.2f;
        float At(float t, float gate) const;
        float Length(float gate) const { return gate + release; }
    };
    // exp(-t / tau): plucks and drums.
    static float Decay(float t, float tau);

    // A resonant state-variable filter (Chamberlin): low-, band- and high-pass outputs.
    class Filter {
    public:
        // cutoff in Hz, q from 0.5 (soft) upwards.
        void Set(float cutoff, float q);
        float Low(float x);
        float Band(float x);
        float High(float x);

    private:
        void Step(float x);
        float f_ = 0.1f, damp_ = 1.0f, low_ = 0, band_ = 0, high_ = 0;
    };

    // One-pole smoothing low-pass (cheap tone control).
    class OnePole {
    public:
        void Set(float cutoff);
        float Process(float x) {
            y_ += a_ * (x - y_);
            return y_;
        }

    private:
        float a_ = 1.0f, y_ = 0;
    };
};
