#pragma once
#include <cstdint>
#include <vector>

// The game's instruments, each rendering one mono note or hit at 44.1 kHz. Notes are MIDI
// numbers; durations are the held time in seconds (the release rings on after it).
class Instruments {
public:
    using Samples = std::vector<float>;
    // Warm detuned saws behind a soft filter: chords that breathe.
    static Samples Pad(float note, float held);
    // Round bass: saw and sub sine through a plucked filter.
    static Samples Bass(float note, float held);
    // FM bell/marimba pluck.
    static Samples Bell(float note, float decay = 0.5f, float brightness = 2.5f);
    // Plucked string (Karplus-Strong), seeded.
    static Samples Pluck(float note, float decay, uint32_t seed);
    // Brassy stab: saws with a filter that opens on the attack.
    static Samples Brass(float note, float held);
    // Drums.
    static Samples Kick(float punch = 1.0f);
    static Samples Snare(uint32_t seed);
    static Samples Hat(bool open, uint32_t seed);
    static Samples Clap(uint32_t seed);
    static Samples Tom(float note);
    // A hard wooden knock (a pin struck): inharmonic modes, pitched by `pitch` (1 = a pin).
    static Samples Wood(float pitch, float strength, uint32_t seed);
    // Filtered noise with its own envelope: rumbles, whooshes.
    static Samples NoiseSweep(float seconds, float fromHz, float toHz, float q, uint32_t seed);
};
