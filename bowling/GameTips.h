#pragma once
#include "core/EventsManage.h"
#include "engine/assets/Texture2D.h"
#include "engine/runtime/Component.h"

class Image;

// The picture word shown for a moment during a game: the opening call, the encouragement to take
// the spare, the spare and the strike. Driven by ShowTips while enabled.
class GameTips : public Component {
public:
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kHoldSeconds = 1.0f;

    Sprite strike;
    Sprite sharp;           // a spare
    Sprite letSharp;        // try for the spare
    Sprite letGo;           // the first throw
    Image* tips = nullptr;  // its own image when not set

    // "strike", "sharp", "letSharp" or "letGo" picks the picture; any other text keeps the current
    // one. The image takes the picture's size, grows to scale 1 over 0.25 s, stays 1 s and vanishes.
    void ShowTips(const EventData& data);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
