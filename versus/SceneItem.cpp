/*
 * Fills a venue card's two texts and keeps its online count moving. Awake takes the venue index
 * from the card's name and stores both text templates; OnEnable then fills them with the fee and
 * the count, and starts a repeating call that shifts the count. The network is asked about once
 * per OnEnable, so a card already shown does not switch to "Offline" by itself.
 */
#include "versus/SceneItem.h"

#include "core/GlobalVariable.h"
#include "core/HttpManage.h"
#include "engine/flow/Random.h"
#include "engine/flow/Tween.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Text.h"
#include "save/ProductConfig.h"

namespace {
std::string Fill(std::string text, const std::string& value) {
    if (const auto at = text.find('%'); at != std::string::npos) text.replace(at, 1, value);
    return text;
}
}  // namespace

void SceneItem::Awake() {
    const std::string prefix = "SceneItem";
    // "SceneItem2" gives index 1. Out-of-range numbers are clamped, so "SceneItem9" gives 2; a
    // name without a suffix leaves the index alone.
    if (name().rfind(prefix, 0) == 0 && name().size() > prefix.size())
        index = std::clamp(std::atoi(name().c_str() + prefix.size()) - 1, 0, 2);
    // The templates are read once, so a card shown again still finds its "%".
    if (onlinePerson) personDefault = onlinePerson->text();
    if (feeValue) feeDefault_ = feeValue->text();
}

void SceneItem::OnEnable() {
    // Without this, a card shown again could have two repeating calls moving its count.
    CancelInvoke();
    if (HttpManage::GetNetworkStatus()) {
        personNum = GlobalVariable::vsRoomPerson[static_cast<size_t>(index)];
        ShowOnline();
        InvokeRepeating(
            "Wander",
            [this] {
                personNum += Random::Range(-5, 8);
                ShowOnline();
            },
            kWanderEvery, kWanderEvery);
    } else {
        personNum = 0;
        if (onlinePerson) onlinePerson->SetText(Fill(personDefault, "Offline"));
    }
    if (feeValue && index < static_cast<int>(ProductConfig::scenes.size()))
        feeValue->SetText(
            Fill(feeDefault_, std::to_string(ProductConfig::scenes[static_cast<size_t>(index)].entryFee)));
}

void SceneItem::ShowOnline() {
    if (onlinePerson) onlinePerson->SetText(Fill(personDefault, std::to_string(personNum)));
}

void SceneItem::SetCentred(bool centred) {
    DOScale(transform, centred ? 1.0f : 0.85f, 0.2f);
    if (Transform* black = transform->FindChild("Black")) black->gameObject()->SetActive(!centred);
}
