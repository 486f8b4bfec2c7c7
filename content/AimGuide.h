#pragma once
#include "engine/runtime/Component.h"

class BallRoll;
class MeshRenderer;

// A faint line on the lane from a waiting ball straight towards the pins, the way the release
// sends it; gone once the ball is released. The setting "play.aimGuide" switches it off. It only
// draws: the throw does not read it.
class AimGuide : public Component {
public:
    static constexpr const char* kSetting = "play.aimGuide";

    void Awake() override;
    void LateUpdate() override;

    // The line's own object, a child of the ball named "AimLine".
    MeshRenderer* line() const { return line_; }

private:
    BallRoll* ball_ = nullptr;
    MeshRenderer* line_ = nullptr;
};
