/*
 * Links sound names to the code that renders them and builds the object that holds the clips.
 * Register installs MakeClip as the loader for "Audio/" paths; a load then looks the name up in
 * Recipes and gets a clip carrying the render function instead of finished samples.
 * BuildSoundManage fetches its clips by that same route, so the loader has to be in place before
 * it asks for one.
 */
#include "content/audio/SoundLibrary.h"

#include <functional>
#include <mutex>

#include "content/audio/MusicLoops.h"
#include "content/audio/SoundEffects.h"
#include "core/SoundManage.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Synth.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"

namespace {
// `channels` must agree with what `render` returns: 2 for the interleaved stereo loops, 1 for the
// mono effects.
struct Recipe {
    int channels;
    std::function<std::vector<float>()> render;
};

// Built on the first call and kept until the program ends, so the reference stays valid. As a
// local static it is initialised once even when threads race, and the vector keeps Names() in the
// order written here.
const std::vector<std::pair<std::string, Recipe>>& Recipes() {
    static const std::vector<std::pair<std::string, Recipe>> recipes = {
        {"lobby", {2, MusicLoops::Lobby}},
        {"game", {2, MusicLoops::Game}},
        {"champions", {2, MusicLoops::Champions}},
        {"rollBall", {1, SoundEffects::RollBall}},
        {"bowlHitFull", {1, SoundEffects::PinsFull}},
        {"bowlHitSmall", {1, SoundEffects::PinsSmall}},
        {"clapHand", {1, SoundEffects::Applause}},
        {"resultWin", {1, SoundEffects::Win}},
        {"resultLose", {1, SoundEffects::Lose}},
        {"click", {1, SoundEffects::Click}},
        {"btnBack", {1, SoundEffects::Back}},
        {"nomoney", {1, SoundEffects::NoMoney}},
        {"smallCoins", {1, SoundEffects::SmallCoin}},
        {"coins", {1, SoundEffects::Coins}},
        {"checkIn", {1, SoundEffects::CheckIn}},
        {"maching", {1, SoundEffects::Matching}},
        {"machingSuceess", {1, SoundEffects::MatchSuccess}},
        {"battlePassReward", {1, SoundEffects::Reward}},
        {"activeBattlePass", {1, SoundEffects::PassActivated}},
        {"hitClap", {1, SoundEffects::HitClap}},
        {"dropBall", {1, SoundEffects::DropBall}},
    };
    return recipes;
}

// Expects a path that starts with "Audio/", since the prefix is cut by length without a check:
// "Audio/click" becomes "click". An unknown name logs a warning and gives null.
std::shared_ptr<AudioClip> MakeClip(const std::string& path) {
    const std::string name = path.substr(std::string("Audio/").size());
    for (auto& [n, r] : Recipes())
        if (n == name) return AudioClip::Deferred(name, r.channels, Synth::kRate, r.render);
    Debug::LogWarning("SoundLibrary: no sound at " + path);
    return nullptr;
}

std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return Resources::Load<AudioClip>("Audio/" + name);
}
}  // namespace

void SoundLibrary::Register() {
    static std::once_flag once;
    // Repeated or simultaneous calls install the loader once; if the registration throws, a later
    // call tries again.
    std::call_once(once, [] { Resources::RegisterLoader<AudioClip>("Audio/", MakeClip); });
}

std::vector<std::string> SoundLibrary::Names() {
    std::vector<std::string> out;
    for (auto& [n, r] : Recipes()) out.push_back(n);
    return out;
}

void SoundLibrary::RegisterPrefab() {
    Prefabs::Register("SoundManage", BuildSoundManage);
}

GameObject* SoundLibrary::BuildSoundManage(Transform* parent) {
    // Has to precede the Clip calls below, which find nothing to make their clips without the
    // loader.
    Register();
    GameObject* go = GameObject::Create("SoundManage", parent);
    AudioSource* music = go->AddComponent<AudioSource>();
    music->loop = true;
    AudioSource* effects = go->AddComponent<AudioSource>();
    SoundManage* sm = go->AddComponent<SoundManage>();
    // A later copy has already asked to remove itself; it still gets its clips, as a copy would.
    sm->musicSource = music;
    sm->effectSource = effects;
    // These strings must match the names in Recipes letter for letter, unusual spellings included;
    // the compiler can't catch a mismatch, which shows up only as MakeClip's warning.
    sm->lobby = Clip("lobby");
    sm->game = Clip("game");
    sm->champions = Clip("champions");
    sm->rollBall = Clip("rollBall");
    sm->bowlHitFull = Clip("bowlHitFull");
    sm->bowlHitSmall = Clip("bowlHitSmall");
    sm->clapHand = Clip("clapHand");
    sm->resultWin = Clip("resultWin");
    sm->resultLose = Clip("resultLose");
    sm->click = Clip("click");
    sm->btnBack = Clip("btnBack");
    sm->nomoney = Clip("nomoney");
    sm->smallCoins = Clip("smallCoins");
    sm->coins = Clip("coins");
    sm->checkIn = Clip("checkIn");
    sm->maching = Clip("maching");
    sm->machingSuceess = Clip("machingSuceess");
    sm->battlePassReward = Clip("battlePassReward");
    sm->activeBattlePass = Clip("activeBattlePass");
    sm->hitClap = Clip("hitClap");
    sm->dropBall = Clip("dropBall");
    return go;
}
