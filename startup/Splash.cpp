/*
 * Decides at Start whether the splash is seen: the first Start with the flag set clears it and
 * leaves the splash up, and later ones go straight to the lobby. PlayGame fades the splash out
 * over the lobby.
 */
#include "startup/Splash.h"

#include "core/GlobalVariable.h"
#include "core/SoundManage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"
#include "host/FunctionInterface.h"

void Splash::Start() {
    FunctionInterface::ChildProtection();
    if (!GlobalVariable::isSpalsh) {
        gameObject->SetActive(false);
        if (lobby) lobby->SetActive(true);
        return;
    }
    GlobalVariable::isSpalsh = false;
}

void Splash::PlayGame() {
    if (SoundManage::Instance) SoundManage::Instance->BtnClick();
    auto* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject->AddComponent<CanvasGroup>();
    // The splash stops catching the pointer at once; it hides when the fade has ended.
    group->blocksRaycasts = false;
    // The callback runs after PlayGame has returned, so it holds the game object's pointer by
    // value.
    GameObject* self = gameObject;
    DOFade(group, 0.0f, kCloseSeconds).SetEase(Ease::Linear).OnComplete([self] { self->SetActive(false); });
    // Shown at once rather than when the fade ends, so the lobby is already there behind the
    // fading splash.
    if (lobby) lobby->SetActive(true);
}
