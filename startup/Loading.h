#pragma once
#include <memory>

#include "engine/runtime/Component.h"

struct AsyncOperation;
class Image;
class RectTransform;
class Text;

// The loading panel: set `scene`, then show the panel. It loads that scene in the background and
// counts its display up one percent a frame, never ahead of the load, switching to the new scene
// only once the display has shown 100.
class Loading : public Component {
public:
    int scene = 0;
    RectTransform* progressImage = nullptr;
    Text* progressText = nullptr;   // the percentage as a number, when the panel has one
    Image* progressFill = nullptr;  // a bar filled to the percentage, when the panel has one
    std::shared_ptr<AsyncOperation> op;
    int displayProgress = 0;
    int toProgress = 0;
    bool isLoading = false;

    void OnEnable() override;
    void Update() override;

    // Moves the progress display to (1.5 x progress, 1.5 x progress).
    void SetLoadingPercentage(int progress);

private:
    void ShowProgress();
};
