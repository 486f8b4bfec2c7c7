/*
 * Answers ShowDialog and CloseDialog on the event bus while the layer is enabled, with one
 * backdrop shared by the dialogs. Showing looks the dialog up by name, brings the backdrop and
 * then the dialog to the front and scales it up, except for the level-up, which appears at once.
 * Closing gets the object itself, scales it down, hides it and then settles where the backdrop
 * goes. What is open is read from the active flags and the sibling order, so there is no separate
 * list to keep in step.
 */
#include "lobby/DialogBase.h"

#include <utility>

#include "engine/flow/Tween.h"
#include "engine/runtime/GameObject.h"
#include "lobby/BattlePassDialog.h"

namespace {
// Stops a shrink still running first, since its end would hide the dialog that was just shown. The
// growth starts from the scale the dialog has now, which is 0 after a finished close.
void Grow(GameObject* dialog) {
    Tween::Kill(dialog);
    DOScale(dialog->transform(), 1.0f, DialogBase::kGrowSeconds).SetEase(Ease::Linear);
}
}  // namespace

void DialogBase::OnEnable() {
    auto* bus = EventsManage::GetInstance();
    bus->AttachEvent(EventsKey::ShowDialog, EventsManage::CommonEvent::Bind<&DialogBase::ShowDialog>(this));
    bus->AttachEvent(EventsKey::CloseDialog, EventsManage::CommonEvent::Bind<&DialogBase::CloseDialog>(this));
}

void DialogBase::OnDisable() {
    auto* bus = EventsManage::GetInstance();
    bus->DetachEvent(EventsKey::ShowDialog, EventsManage::CommonEvent::Bind<&DialogBase::ShowDialog>(this));
    bus->DetachEvent(EventsKey::CloseDialog, EventsManage::CommonEvent::Bind<&DialogBase::CloseDialog>(this));
}

GameObject* DialogBase::DialogNamed(const std::string& name) const {
    const std::pair<const char*, GameObject*> table[] = {{"ChampionshipsShow", chmpionship},
                                                         {"CheckInShow", checkIn},
                                                         {"levelUp", levelUp},
                                                         {"Result", result},
                                                         {"Setting", setting},
                                                         {"ExitMatching", exitMatching},
                                                         {"BattlePass", battlePass},
                                                         {"BattlePassPreview", battlePassPreview},
                                                         {"Trial", trial}};
    for (auto [n, dialog] : table)
        if (name == n) return dialog;
    return nullptr;
}

void DialogBase::ShowDialog(const EventData& data) {
    const std::string name = EventsManage::Text(data);
    GameObject* dialog = DialogNamed(name);
    // No backdrop without a dialog over it: alone it would take every touch of the lobby.
    if (!dialog) return;
    if (blackBlock) blackBlock->SetActive(true);
    // On top of whatever dialog is already open, the backdrop dimming those below.
    if (blackBlock) blackBlock->transform()->SetAsLastSibling();
    dialog->transform()->SetAsLastSibling();
    dialog->SetActive(true);
    if (name == "BattlePass")
        if (auto* pass = dialog->GetComponent<BattlePassDialog>()) pass->Init();
    // Shown at full size without growing; a shrink still running is stopped so that it cannot hide
    // the dialog.
    if (name == "levelUp") {
        Tween::Kill(dialog);
        dialog->transform()->SetLocalScale({1, 1, 1});
        return;
    }
    Grow(dialog);
}

void DialogBase::ShowLater(const std::string& name, float delay) {
    Invoke(
        "Show" + name, [name] { EventsManage::GetInstance()->TriigerEvent(EventsKey::ShowDialog, name); },
        delay);
}

void DialogBase::CloseDialog(const EventData& data) {
    GameObject* const* target = std::get_if<GameObject*>(&data);
    if (!target || !*target) return;
    GameObject* dialog = *target;
    Tween::Kill(dialog);
    DOScale(dialog->transform(), 0.0f, kGrowSeconds).SetEase(Ease::InQuad).OnComplete([this, dialog] {
        // Hidden before the restack, which counts an active dialog as open and would otherwise
        // leave the backdrop under this one.
        dialog->SetActive(false);
        Restack();
    });
}

void DialogBase::Restack() {
    if (!blackBlock) return;
    // The topmost dialog still open keeps the backdrop, just below it (the battle-pass offer lies
    // under the pass dialog it opened; a level-up can come over the check-in).
    Transform* layer = blackBlock->transform()->parent();
    GameObject* top = nullptr;
    // Children come in sibling order, later ones drawn on top, so the last match is the topmost.
    for (Transform* t : layer->children())
        if (t->gameObject() != blackBlock && t->gameObject()->activeSelf() && IsDialog(t->gameObject()))
            top = t->gameObject();
    if (!top) {
        blackBlock->SetActive(false);
        return;
    }
    const int below = top->transform()->GetSiblingIndex();
    const int mine = blackBlock->transform()->GetSiblingIndex();
    // Taking the backdrop out moves the siblings after it down by one. With the backdrop at 2 and
    // the dialog at 5, it goes to 4 and the dialog ends at 5; with the backdrop at 6, it goes to 5
    // and pushes the dialog to 6.
    blackBlock->transform()->SetSiblingIndex(mine < below ? below - 1 : below);
}

bool DialogBase::IsDialog(const GameObject* o) const {
    for (const GameObject* d :
         {chmpionship, checkIn, levelUp, result, setting, exitMatching, battlePass, battlePassPreview, trial})
        if (d && d == o) return true;
    return false;
}
