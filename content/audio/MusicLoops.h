#pragma once
#include <vector>

// The three background loops, interleaved stereo at 44.1 kHz, each a few bars that repeat
// seamlessly (reverb tails are folded back into the start).
class MusicLoops {
public:
    // Easy-going: pads, a bell arpeggio, soft bass and brushed drums.
    static std::vector<float> Lobby();
    // Driving: four-on-the-floor, pulsing bass, plucked arpeggios.
    static std::vector<float> Game();
    // Triumphant: brass stabs, toms, a marching beat.
    static std::vector<float> Champions();
};
