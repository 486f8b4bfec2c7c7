#include "content/audio/MusicLoops.h"

#include <array>
#include <functional>
#include <map>
#include <tuple>

#include "content/audio/Instruments.h"
#include "engine/audio/SoundBuffer.h"

namespace {
// Chord tones as MIDI notes, root first.
using Chord = std::array<float, 4>;

struct Song {
    float bpm;
    int bars;
    float beat() const { return 60.0f / bpm; }
    float bar() const { return beat() * 4; }
    float length() const { return bar() * bars; }
};

SoundBuffer Start(const Song& s) {
    return SoundBuffer(s.length() + 3.0f);
}

// Notes come back bar after bar: each distinct one is rendered once per song.
class Voices {
public:
    const Instruments::Samples& Get(char kind, float note, float held,
                                    const std::function<Instruments::Samples()>& make) {
        auto key = std::make_tuple(kind, note, held);
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, make()).first;
        return it->second;
    }
    const Instruments::Samples& Pad(float n, float held) {
        return Get('p', n, held, [&] { return Instruments::Pad(n, held); });
    }
    const Instruments::Samples& Bass(float n, float held) {
        return Get('b', n, held, [&] { return Instruments::Bass(n, held); });
    }
    const Instruments::Samples& Brass(float n, float held) {
        return Get('r', n, held, [&] { return Instruments::Brass(n, held); });
    }
    const Instruments::Samples& Bell(float n, float decay, float bright) {
        return Get('e', n, decay * 1000 + bright, [&] { return Instruments::Bell(n, decay, bright); });
    }

private:
    std::map<std::tuple<char, float, float>, Instruments::Samples> cache_;
};

std::vector<float> Finish(SoundBuffer& mix, const Song& s, float reverb) {
    mix.Reverb(reverb, 0.75f, 0.45f);
    mix.WrapInto(static_cast<int>(s.length() * mix.rate()));
    mix.Normalize(0.8f);
    return mix.Interleaved();
}

// Kick, snare and hats over the whole song; `pattern` picks the groove.
void Drums(SoundBuffer& mix, const Song& s, int pattern, float gain) {
    auto kick = Instruments::Kick(), snare = Instruments::Snare(11), clap = Instruments::Clap(12);
    for (int bar = 0; bar < s.bars; ++bar) {
        float t0 = bar * s.bar();
        for (int step = 0; step < 16; ++step) {
            float t = t0 + step * s.beat() / 4;
            bool beat = step % 4 == 0;
            switch (pattern) {
                case 0:  // laid back: kick on 1 and the "and" of 3, clap on 2 and 4, eighth hats
                    if (step == 0 || step == 10) mix.Add(kick, t, 0.6f * gain);
                    if (step == 4 || step == 12) mix.Add(clap, t, 0.45f * gain, 0.1f);
                    if (step % 2 == 0)
                        mix.Add(Instruments::Hat(false, 100 + step + bar * 16), t, 0.35f * gain, 0.35f);
                    break;
                case 1:  // driving: four on the floor, snare on 2 and 4, sixteenth hats, open hat off-beats
                    if (beat) mix.Add(kick, t, 0.7f * gain);
                    if (step == 4 || step == 12) mix.Add(snare, t, 0.6f * gain, -0.05f);
                    mix.Add(Instruments::Hat(step % 4 == 2, 200 + step + bar * 16), t,
                            (step % 4 == 2 ? 0.3f : 0.22f) * gain, 0.3f);
                    break;
                default:  // march: kick on beats, snare rolls at the bar's end
                    if (beat) mix.Add(kick, t, 0.6f * gain);
                    if (step == 4 || step == 12 || (step >= 13 && bar % 2 == 1))
                        mix.Add(snare, t, 0.5f * gain);
                    if (step % 2 == 0)
                        mix.Add(Instruments::Hat(false, 300 + step + bar * 16), t, 0.25f * gain, -0.3f);
                    break;
            }
        }
    }
}
}  // namespace

std::vector<float> MusicLoops::Lobby() {
    const Song s{96, 4};
    SoundBuffer mix = Start(s);
    Voices v;
    // C, G, A minor, F.
    const Chord chords[4] = {{48, 64, 67, 72}, {43, 62, 67, 71}, {45, 64, 69, 72}, {41, 65, 69, 72}};
    for (int bar = 0; bar < s.bars; ++bar) {
        float t = bar * s.bar();
        const Chord& c = chords[bar];
        for (int k = 1; k < 4; ++k)
            mix.Add(v.Pad(c[k] - 12, s.bar() * 0.95f), t, 0.22f, -0.5f + 0.5f * (k - 1));
        for (int beat = 0; beat < 4; ++beat)
            mix.Add(v.Bass(c[0] - 12 + (beat == 3 ? 7 : 0), s.beat() * 0.8f), t + beat * s.beat(), 0.35f);
        // A bell arpeggio in eighths: up through the chord and back.
        const int order[8] = {1, 2, 3, 2, 1, 2, 3, 2};
        for (int e = 0; e < 8; ++e)
            mix.Add(v.Bell(c[order[e]] + 12, 0.35f, 1.8f), t + e * s.beat() / 2, 0.26f, e % 2 ? 0.4f : -0.4f);
    }
    Drums(mix, s, 0, 0.8f);
    mix.Echo(s.beat() * 0.75f, 0.35f, 0.25f);
    return Finish(mix, s, 0.28f);
}

std::vector<float> MusicLoops::Game() {
    const Song s{124, 4};
    SoundBuffer mix = Start(s);
    Voices v;
    // A minor, F, C, G.
    const Chord chords[4] = {{45, 60, 64, 69}, {41, 60, 65, 69}, {48, 60, 64, 67}, {43, 59, 62, 67}};
    for (int bar = 0; bar < s.bars; ++bar) {
        float t = bar * s.bar();
        const Chord& c = chords[bar];
        for (int k = 1; k < 4; ++k) mix.Add(v.Pad(c[k], s.bar() * 0.9f), t, 0.13f, -0.6f + 0.6f * (k - 1));
        // Pulsing eighth-note bass with an octave jump on the off-beats.
        for (int e = 0; e < 8; ++e)
            mix.Add(v.Bass(c[0] - 12 + (e % 2 ? 12 : 0), s.beat() * 0.35f), t + e * s.beat() / 2, 0.32f);
        // Sixteenth plucks climbing the chord.
        for (int q = 0; q < 16; ++q) {
            float note = c[1 + q % 3] + 12 * ((q / 3) % 2);
            mix.Add(Instruments::Pluck(note, 0.18f, 40 + q + bar * 16), t + q * s.beat() / 4, 0.24f,
                    q % 2 ? 0.5f : -0.5f);
        }
    }
    Drums(mix, s, 1, 1.0f);
    mix.Echo(s.beat() * 0.5f, 0.3f, 0.18f);
    return Finish(mix, s, 0.18f);
}

std::vector<float> MusicLoops::Champions() {
    const Song s{108, 4};
    SoundBuffer mix = Start(s);
    Voices v;
    // D, B minor, G, A.
    const Chord chords[4] = {{50, 62, 66, 69}, {47, 62, 66, 71}, {43, 62, 67, 71}, {45, 61, 64, 69}};
    for (int bar = 0; bar < s.bars; ++bar) {
        float t = bar * s.bar();
        const Chord& c = chords[bar];
        for (int k = 1; k < 4; ++k) mix.Add(v.Pad(c[k] - 12, s.bar()), t, 0.16f, -0.5f + 0.5f * (k - 1));
        // Brass stabs: long on 1, short on the "and" of 2 and on 4.
        const float at[3] = {0.0f, 1.5f, 3.0f}, len[3] = {1.2f, 0.35f, 0.8f};
        for (int h = 0; h < 3; ++h)
            for (int k = 1; k < 4; ++k)
                mix.Add(v.Brass(c[k], s.beat() * len[h]), t + at[h] * s.beat(), 0.16f,
                        -0.3f + 0.3f * (k - 1));
        for (int beat = 0; beat < 4; ++beat)
            mix.Add(v.Bass(c[0] - 12, s.beat() * 0.7f), t + beat * s.beat(), 0.35f);
        // Toms answer at the end of every other bar.
        if (bar % 2 == 1)
            for (int k = 0; k < 3; ++k)
                mix.Add(Instruments::Tom(45.0f - k * 4), t + (3.0f + k / 3.0f) * s.beat(), 0.5f,
                        -0.4f + 0.4f * k);
        mix.Add(v.Bell(c[3] + 12, 0.6f, 1.5f), t, 0.2f, 0.2f);
    }
    Drums(mix, s, 2, 0.9f);
    return Finish(mix, s, 0.3f);
}
