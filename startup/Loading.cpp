/*
 * Runs a scene load in the background with activation held back, and paces the switch by the
 * displayed number. OnEnable starts the load, and Update then raises the count by at most one a
 * frame, so a count starting at 0 needs at least 100 updates however fast the load is.
 */
#include "startup/Loading.h"

#include <string>

#include "core/SoundManage.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// The scene loader holds a load whose activation is held back at this fraction.
constexpr float kHeldBack = 0.9f;
constexpr int kFull = 100;
constexpr float kDisplayStep = 1.5f;
}  // namespace

void Loading::OnEnable() {
    if (SoundManage::Instance) SoundManage::Instance->StopBGM();
    ShowProgress();
    op = SceneManager::LoadSceneAsync(scene);
    // Held back at once, or a quick load would switch scenes before the count is through.
    op->allowSceneActivation = false;
    isLoading = true;
}

void Loading::Update() {
    if (!isLoading || !op) return;
    if (op->progress < kHeldBack) {
        toProgress = static_cast<int>(op->progress * kFull);
        if (displayProgress < toProgress) {
            ++displayProgress;
            ShowProgress();
        }
        return;
    }
    // Progress stays at 0.9 until activation is allowed, so reaching it counts as loaded and the
    // display runs on to 100 alone.
    toProgress = kFull;
    ShowProgress();
    if (displayProgress < kFull) {
        ++displayProgress;
        ShowProgress();
    }
    if (displayProgress >= kFull) {
        op->allowSceneActivation = true;
        isLoading = false;
    }
}

void Loading::ShowProgress() {
    if (progressText) progressText->SetText(std::to_string(displayProgress) + "%");
    if (progressFill) progressFill->SetFillAmount(static_cast<float>(displayProgress) / kFull);
    SetLoadingPercentage(displayProgress);
}

void Loading::SetLoadingPercentage(int progress) {
    if (!progressImage) return;
    const float p = kDisplayStep * static_cast<float>(progress);
    progressImage->SetAnchoredPosition({p, p});
}
