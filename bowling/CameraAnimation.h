#pragma once
#include <functional>
#include <vector>

#include "engine/flow/Ease.h"
#include "engine/math/Vector.h"
#include "engine/runtime/Component.h"

// A camera animation clip: world poses of its object at key times, played once on scaled time (so
// a pause holds it), each stretch between two keys eased. onEnd runs when the last key is reached.
class CameraAnimation : public Component {
public:
    struct Key {
        float time = 0;  // seconds from the start, increasing
        Vector3 position;
        Vector3 eulerAngles;  // degrees
    };
    std::vector<Key> keys;
    Ease ease = Ease::InOutCirc;
    std::function<void()> onEnd;

    // From the first key; the object takes the first pose at once.
    void Play();
    bool isPlaying() const { return playing_; }
    float length() const { return keys.empty() ? 0.0f : keys.back().time; }

    void Update() override;

private:
    void Show(float t);
    bool playing_ = false;
    float elapsed_ = 0;
};
