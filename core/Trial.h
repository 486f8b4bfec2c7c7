#pragma once
#include <cstdint>

// The items on free trial for the next game: catalogue positions, 0 for none. Never saved.
class Trial {
public:
    int32_t ballTrial = 0;
    int32_t pinTrial = 0;
    int32_t laneTrial = 0;

    Trial() = default;
    Trial(int32_t ballTrial_, int32_t pinTrial_, int32_t laneTrial_)
        : ballTrial(ballTrial_), pinTrial(pinTrial_), laneTrial(laneTrial_) {}
};
