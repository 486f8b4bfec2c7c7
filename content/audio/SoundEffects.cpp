/*
 * Builds short mono effects in code: each one lays noise, oscillators or instrument notes onto a
 * SoundBuffer of fixed length, some add reverb or echo, and Done turns the result into samples.
 * Reverb and echo must come before Done, so that their tails are levelled and faded too. Start
 * times are seconds from the start of the buffer. Random choices run from constant seeds, so a
 * render repeats them exactly.
 */
#include "content/audio/SoundEffects.h"

#include <cmath>

#include "content/audio/Instruments.h"
#include "engine/audio/SoundBuffer.h"
#include "engine/audio/Synth.h"

namespace {
using Samples = SoundEffects::Samples;

// Levels first and fades second, so the loudest moment of the unfaded sound sets the gain. The 2
// ms fade-in and the closing `fadeOut` prevent a click where the samples would otherwise begin or
// stop away from zero.
Samples Done(SoundBuffer& b, float peak = 0.85f, float fadeOut = 0.05f) {
    b.Normalize(peak);
    b.Fade(0.002f, fadeOut);
    return b.Mono();
}

// Notes one after another, `step` seconds apart.
void Arpeggio(SoundBuffer& b, std::initializer_list<float> notes, float start, float step, float gain,
              float decay) {
    float t = start;
    for (float n : notes) {
        b.Add(Instruments::Bell(n, decay, 2.0f), t, gain);
        t += step;
    }
}

// A linear congruential step on the caller's state, wrapping at 32 bits. The shift keeps the upper
// 24 bits, which a float holds exactly, so results run from 0 up to but not including 1. An added
// or removed call changes the later draws from the same state.
float Rand(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) * (1.0f / 16777216.0f);
}
}  // namespace

Samples SoundEffects::RollBall() {
    const float len = 3.4f;
    SoundBuffer b(len);
    Synth::Noise noise(5);
    Synth::Filter lp, body;
    Synth::OnePole brown;
    brown.Set(90.0f);
    for (int i = 0; i < b.frames(); ++i) {
        float t = static_cast<float>(i) / b.rate(), u = t / len;
        // The ball speeds up: the rumble rises a little in pitch and its wobble (one turn of
        // the ball) quickens.
        if (i % 16 == 0) {
            // Retuning once per 16 samples (about 0.36 ms) spares work, and because i = 0
            // qualifies, both filters are set before the first sample passes through them.
            lp.Set(160.0f + 180.0f * u, 1.6f);
            body.Set(55.0f + 25.0f * u, 3.0f);
        }
        float n = noise.Next();
        float rumble = lp.Low(brown.Process(n) * 6.0f) + 0.5f * body.Band(n);
        // The turning rate is the slope of (3 + 4u) * t, which is 3 + 8u, so it climbs from 3 to
        // 11 turns a second, not to 7. The gain swings between 0.5 and 1.
        float wobble = 0.75f + 0.25f * std::sin(2 * Synth::kPi * (3.0f + 4.0f * u) * t);
        float env = std::min(1.0f, t / 0.08f) * (1.0f - std::pow(u, 6.0f));
        b.left[i] = b.right[i] = rumble * wobble * env;
    }
    return Done(b, 0.8f, 0.3f);
}

namespace {
// A clatter of `hits` wooden knocks spread over `spread` seconds, densest at the start.
Samples Clatter(int hits, float spread, float thump, uint32_t seed) {
    SoundBuffer b(spread + 0.6f);
    uint32_t s = seed;
    if (thump > 0) {
        b.Add(Instruments::Kick(0.6f), 0.0f, thump);
        b.Add(Instruments::NoiseSweep(0.25f, 3000.0f, 900.0f, 0.8f, seed), 0.0f, 0.25f * thump);
    }
    for (int i = 0; i < hits; ++i) {
        float r = Rand(s);
        // Squaring pulls the knocks forward: r = 0.5 lands at a quarter of `spread`, so about half
        // of them fall within the first 0.225 s of PinsFull's 0.9 s.
        float at = spread * r * r;
        float pitch = 0.8f + 0.45f * Rand(s), strength = 1.0f - 0.6f * (at / spread) * Rand(s);
        b.Add(Instruments::Wood(pitch, strength, seed + i), at, 0.6f);
    }
    b.Reverb(0.18f, 0.5f, 0.5f);
    return Done(b, 0.9f, 0.2f);
}
}  // namespace

Samples SoundEffects::PinsFull() {
    return Clatter(22, 0.9f, 0.5f, 700);
}

Samples SoundEffects::PinsSmall() {
    return Clatter(5, 0.35f, 0.3f, 800);
}

Samples SoundEffects::Applause() {
    SoundBuffer b(2.8f);
    uint32_t s = 900;
    // These are tries, not claps: one at time `at` is dropped with chance at / 2.6, rising from 0
    // to about 0.88, which leaves roughly 78 of the 140.
    for (int i = 0; i < 140; ++i) {
        float at = Rand(s) * 2.3f;
        // Claps thin out towards the end.
        if (Rand(s) < at / 2.6f) continue;
        b.Add(Instruments::Clap(900 + i), at, 0.3f + 0.2f * Rand(s), Rand(s) * 2 - 1);
    }
    b.Reverb(0.25f, 0.6f, 0.4f);
    return Done(b, 0.8f, 0.5f);
}

Samples SoundEffects::HitClap() {
    SoundBuffer b(0.8f);
    for (int i = 0; i < 3; ++i) b.Add(Instruments::Clap(950 + i), i * 0.16f, 0.6f);
    b.Reverb(0.2f, 0.5f, 0.4f);
    return Done(b);
}

Samples SoundEffects::DropBall() {
    SoundBuffer b(0.9f);
    // A heavy thud and two smaller bounces.
    b.Add(Instruments::Kick(0.4f), 0.0f, 1.0f);
    b.Add(Instruments::Wood(0.45f, 0.8f, 970), 0.0f, 0.5f);
    b.Add(Instruments::Kick(0.3f), 0.28f, 0.45f);
    b.Add(Instruments::Kick(0.2f), 0.46f, 0.2f);
    return Done(b, 0.85f, 0.2f);
}

Samples SoundEffects::Click() {
    SoundBuffer b(0.08f);
    Synth::Noise noise(1000);
    for (int i = 0; i < b.frames(); ++i) {
        float t = static_cast<float>(i) / b.rate();
        // The pitch follows the slope of the phase, 1500 - 8000t, so it drops from 1500 to 860
        // over the 0.08 s, twice as fast as the 4000 suggests.
        float tone = Synth::Sine((1500.0f - 4000.0f * t) * t) * Synth::Decay(t, 0.012f);
        b.left[i] = b.right[i] = tone + 0.15f * noise.Next() * Synth::Decay(t, 0.002f);
    }
    return Done(b, 0.6f, 0.02f);
}

Samples SoundEffects::Back() {
    SoundBuffer b(0.25f);
    b.Add(Instruments::Bell(79, 0.06f, 1.0f), 0.0f, 0.6f);
    b.Add(Instruments::Bell(72, 0.08f, 1.0f), 0.07f, 0.6f);
    return Done(b, 0.6f, 0.05f);
}

Samples SoundEffects::NoMoney() {
    SoundBuffer b(0.6f);
    Synth::Filter lp;
    lp.Set(900.0f, 0.8f);
    double phase = 0;
    for (int i = 0; i < b.frames(); ++i) {
        float t = static_cast<float>(i) / b.rate();
        bool second = t >= 0.27f;
        float local = second ? t - 0.27f : t;
        double dt = Synth::Midi(second ? 40.0f : 44.0f) / b.rate();
        // Summing the phase sample by sample lets the wave run on without a jump when the pitch
        // changes at 0.27 s.
        phase += dt;
        // Each buzz rises in 10 ms, sags to 0.7 and stops after 0.22 s, so sound fills 0 to 0.22 s
        // and 0.27 to 0.49 s.
        float env = local < 0.22f ? std::min(1.0f, local / 0.01f) * (1.0f - local / 0.22f * 0.3f) : 0.0f;
        b.left[i] = b.right[i] = lp.Low(Synth::Square(phase, dt)) * env;
    }
    return Done(b, 0.6f, 0.04f);
}

Samples SoundEffects::SmallCoin() {
    SoundBuffer b(0.25f);
    b.Add(Instruments::Bell(100, 0.05f, 0.8f), 0.0f, 0.6f);
    b.Add(Instruments::Bell(105, 0.04f, 0.5f), 0.03f, 0.4f);
    return Done(b, 0.55f, 0.05f);
}

Samples SoundEffects::Coins() {
    SoundBuffer b(1.1f);
    uint32_t s = 1200;
    for (int i = 0; i < 9; ++i) {
        // The jitter stays below the 0.055 s spacing, so the coins keep their order and fall at
        // least 0.035 s apart.
        float at = i * 0.055f + 0.02f * Rand(s);
        b.Add(Instruments::Bell(96 + (i % 4) * 2 + 4 * Rand(s), 0.08f, 0.9f), at, 0.45f);
    }
    Arpeggio(b, {84, 88, 91}, 0.45f, 0.06f, 0.4f, 0.18f);
    b.Reverb(0.2f, 0.5f, 0.3f);
    return Done(b, 0.7f, 0.2f);
}

Samples SoundEffects::CheckIn() {
    SoundBuffer b(1.4f);
    Arpeggio(b, {72, 76, 79, 84, 88}, 0.0f, 0.08f, 0.5f, 0.3f);
    b.Add(Instruments::Pad(72, 0.5f), 0.3f, 0.25f);
    b.Add(Instruments::Pad(76, 0.5f), 0.3f, 0.25f);
    b.Reverb(0.25f, 0.6f, 0.3f);
    return Done(b, 0.75f, 0.3f);
}

Samples SoundEffects::Matching() {
    SoundBuffer b(1.3f);
    for (int i = 0; i < 6; ++i) b.Add(Instruments::Bell(84 + i, 0.03f, 0.6f), i * 0.13f, 0.35f);
    b.Add(Instruments::Bell(91, 0.35f, 1.2f), 0.82f, 0.5f);
    b.Echo(0.12f, 0.3f, 0.3f);
    return Done(b, 0.65f, 0.2f);
}

Samples SoundEffects::MatchSuccess() {
    SoundBuffer b(1.4f);
    for (float n : {67.0f, 71.0f, 74.0f}) b.Add(Instruments::Brass(n, 0.12f), 0.0f, 0.3f);
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) b.Add(Instruments::Brass(n, 0.55f), 0.18f, 0.3f);
    b.Add(Instruments::Bell(96, 0.4f, 1.5f), 0.18f, 0.25f);
    b.Reverb(0.25f, 0.6f, 0.3f);
    return Done(b, 0.75f, 0.3f);
}

Samples SoundEffects::Reward() {
    SoundBuffer b(1.6f);
    uint32_t s = 1500;
    // Steps of 1.5 semitones exceed the random shift of under 1, so the run keeps rising. Its last
    // bell, at 0.455 s, meets the chord entering at 0.45 s.
    for (int i = 0; i < 14; ++i)
        b.Add(Instruments::Bell(84 + i * 1.5f + Rand(s), 0.12f, 1.0f), i * 0.035f, 0.25f,
              Rand(s) * 1.6f - 0.8f);
    for (float n : {60.0f, 64.0f, 67.0f, 72.0f}) b.Add(Instruments::Pad(n, 0.6f), 0.45f, 0.2f);
    b.Add(Instruments::Bell(84, 0.5f, 2.0f), 0.5f, 0.45f);
    b.Reverb(0.3f, 0.7f, 0.3f);
    return Done(b, 0.75f, 0.3f);
}

Samples SoundEffects::PassActivated() {
    SoundBuffer b(2.2f);
    b.Add(Instruments::NoiseSweep(0.7f, 300.0f, 5000.0f, 2.0f, 1600), 0.0f, 0.35f);
    for (float n : {62.0f, 66.0f, 69.0f, 74.0f}) b.Add(Instruments::Brass(n, 0.9f), 0.65f, 0.28f);
    b.Add(Instruments::Kick(1.0f), 0.65f, 0.8f);
    Arpeggio(b, {86, 90, 93, 98}, 0.7f, 0.06f, 0.3f, 0.3f);
    b.Reverb(0.3f, 0.75f, 0.3f);
    return Done(b, 0.8f, 0.4f);
}

Samples SoundEffects::Win() {
    SoundBuffer b(2.2f);
    const float notes[4] = {67, 72, 76, 79};
    // The long fourth note starts at 3 * 0.14 = 0.42 s, the moment the chord, the arpeggio and the
    // kick also enter.
    for (int i = 0; i < 4; ++i) b.Add(Instruments::Brass(notes[i], i == 3 ? 0.9f : 0.12f), i * 0.14f, 0.4f);
    for (float n : {72.0f, 76.0f}) b.Add(Instruments::Brass(n, 0.9f), 0.42f, 0.25f);
    Arpeggio(b, {84, 88, 91, 96}, 0.42f, 0.05f, 0.3f, 0.4f);
    b.Add(Instruments::Kick(1.0f), 0.42f, 0.6f);
    b.Reverb(0.28f, 0.7f, 0.3f);
    return Done(b, 0.8f, 0.4f);
}

Samples SoundEffects::Lose() {
    SoundBuffer b(2.4f);
    // Four sinking notes, the last one long and wavering.
    const float notes[4] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        float held = i == 3 ? 0.9f : 0.28f;
        Instruments::Samples v = Instruments::Brass(notes[i], held);
        // Only the last note wavers: its gain moves between 0.6 and 1 at 5.5 Hz, applied to the
        // local samples before they are mixed in.
        if (i == 3)
            for (size_t k = 0; k < v.size(); ++k)
                v[k] *= 0.8f + 0.2f * std::sin(2 * Synth::kPi * 5.5f * k / Synth::kRate);
        b.Add(v, i * 0.38f, 0.5f);
    }
    b.Reverb(0.25f, 0.6f, 0.4f);
    return Done(b, 0.75f, 0.4f);
}
