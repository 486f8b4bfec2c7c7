#pragma once
#include "engine/runtime/Component.h"

class RectTransform;

// The controller of the versus scene: one game between the local player (side 1) and the computer
// (side 2). One per versus scene, reached through Instance.
class VSPlayerManage : public Component {
public:
    static inline VSPlayerManage* Instance = nullptr;

    // The sliding score panel and where its anchored x rests when shown and hidden.
    RectTransform* scores = nullptr;
    static constexpr float kScoresShownX = 260.0f;
    static constexpr float kScoresHiddenX = -120.0f;
    static constexpr float kScoresSlide = 0.2f;

    // Slides the score panel in or out.
    void ShowAndHideSocre(bool isShow);
    void HideScore() { ShowAndHideSocre(false); }

    void Awake() override;
    void OnDestroy() override;
};
