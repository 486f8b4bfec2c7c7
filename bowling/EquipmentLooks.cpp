/*
 * Chooses three item indexes, loads a texture for each and puts it into the matching shared
 * material. While enabled it listens for ChangeMaterials, whose text selects the local player's
 * looks or the opponent's; Start can apply the local ones too. The three items are handled apart,
 * so one bad index or missing texture does not hold back the others.
 */
#include "bowling/EquipmentLooks.h"

#include "core/GlobalVariable.h"
#include "core/Player.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "save/ProductConfig.h"

EquipmentLooks::Looks EquipmentLooks::LocalLooks() {
    const Trial& trial = GlobalVariable::trialInfo;
    Looks owned = LooksOf(GlobalVariable::currentPlayer.get());
    // Zero means no trial: trial 4 over owned 2 gives 4, trial 0 gives 2.
    return {trial.ballTrial != 0 ? trial.ballTrial : owned.ball,
            trial.pinTrial != 0 ? trial.pinTrial : owned.pin,
            trial.laneTrial != 0 ? trial.laneTrial : owned.lane};
}

EquipmentLooks::Looks EquipmentLooks::LooksOf(const Player* player) {
    if (!player) return {};
    return {player->playerBallIndex, player->playerPinIndex, player->playerLaneIndex};
}

bool EquipmentLooks::IsWholeLanePicture(int laneIndex) {
    // Indexes count from 0 but file names from 1, so index 9 is the picture dl_10.
    return laneIndex == 9 || laneIndex == 12 || laneIndex == 18 || laneIndex == 19;
}

Vector2 EquipmentLooks::LaneTiling(int laneIndex) {
    return IsWholeLanePicture(laneIndex) ? Vector2(1, 1) : Vector2(1, 3);
}

std::shared_ptr<Texture2D> EquipmentLooks::LoadTexture(const std::string& path) {
    auto texture = Resources::Load<Texture2D>(path);
    if (!texture) Debug::LogWarning("No texture at " + path + "; the material keeps its look");
    return texture;
}

namespace {
// An index from a save or a peer outside the catalogue is ignored: that material keeps its look.
bool IsItem(int index) {
    return index >= 0 && index < ProductConfig::kItemCount;
}
}  // namespace

void EquipmentLooks::ApplyLooks(const Looks& looks) {
    if (!IsItem(looks.ball) || !IsItem(looks.pin) || !IsItem(looks.lane))
        Debug::LogWarning("EquipmentLooks: an item index outside the catalogue is ignored");
    if (auto t =
            IsItem(looks.ball) ? LoadTexture(ballPath + "ball" + std::to_string(looks.ball + 1)) : nullptr) {
        // The texture is kept even when there is no material to put it in.
        ballTexture = t;
        if (ballMaterial) ballMaterial->SetTexture(kTextureSlot, t);
    }
    if (auto t =
            IsItem(looks.pin) ? LoadTexture(pinPath + "ping" + std::to_string(looks.pin + 1)) : nullptr) {
        pinTexture = t;
        if (pinMaterial) pinMaterial->SetTexture(kTextureSlot, t);
    }
    if (auto t =
            IsItem(looks.lane) ? LoadTexture(lanePath + "dl_" + std::to_string(looks.lane + 1)) : nullptr) {
        laneTexture = t;
        if (laneMaterial) {
            laneMaterial->SetMainTexture(t);
            // Set with every lane texture, or a whole-lane picture would keep the threefold repeat
            // of the wood grain before it.
            laneMaterial->SetMainTextureScale(LaneTiling(looks.lane));
        }
    }
}

void EquipmentLooks::ChangeMaterials(const EventData& data) {
    if (EventsManage::Text(data) == faces_.localPayload)
        ApplyLooks(LocalLooks());
    else
        ApplyLooks(LooksOf(faces_.opponent ? faces_.opponent() : nullptr));
}

void EquipmentLooks::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(
        EventsKey::ChangeMaterials, EventsManage::CommonEvent::Bind<&EquipmentLooks::ChangeMaterials>(this));
}

void EquipmentLooks::OnDisable() {
    // Binds the same method and object as OnEnable, to name the handler that was attached there.
    EventsManage::GetInstance()->DetachEvent(
        EventsKey::ChangeMaterials, EventsManage::CommonEvent::Bind<&EquipmentLooks::ChangeMaterials>(this));
}

void EquipmentLooks::Start() {
    if (faces_.applyAtStart) ApplyLooks(LocalLooks());
}
