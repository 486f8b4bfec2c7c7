#pragma once
#include <string>
#include <vector>

#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/GameDataManger.h"
#include "tests/game/GameFixture.h"

// The lobby scene on the headless engine, entered past its splash, with what the bus carried.
class LobbyFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        seen().clear();
        Watch(true);
    }
    void TearDown() override {
        Watch(false);
        GameFixture::TearDown();
    }

    // The first lobby of the run, past its splash; the check-in it offers on a new day is left
    // open when `checkInDone` is false, and otherwise made not due before the lobby starts.
    void EnterLobby(bool checkInDone = true) {
        if (checkInDone) MarkCheckedInToday();
        Load(0);
        Step(2);
        Tap("Canvas/Splash/Play");
        StepSeconds(1.5f);
        seen().clear();
    }
    static void MarkCheckedInToday() { GameDataManger::SetLoginDays(); }

    // Raises and lets the frames run a little.
    void Raise(EventsKey key, const EventData& data = {}) {
        EventsManage::GetInstance()->TriigerEvent(key, data);
    }

    GameObject* At(const std::string& path) const {
        Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        GameObject* o = At(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<missing>";
    }
    bool Reacts(const std::string& path) const {
        GameObject* o = At(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->IsInteractable();
    }
    Player& player() const { return *GlobalVariable::currentPlayer; }

    // Every raise of the watched keys since the lobby was entered: "key:text".
    static std::vector<std::string>& seen() {
        static std::vector<std::string> s;
        return s;
    }
    static int Seen(const std::string& entry) {
        int n = 0;
        for (const auto& e : seen()) n += e == entry;
        return n;
    }

private:
    template <EventsKey K>
    static void Record(const EventData& d) {
        seen().push_back(std::to_string(static_cast<int>(K)) + ":" + EventsManage::Text(d));
    }
    static void Watch(bool on) {
        auto* bus = EventsManage::GetInstance();
        auto each = [&](EventsKey k, EventsManage::CommonEvent e) {
            on ? bus->AttachEvent(k, e) : bus->DetachEvent(k, e);
        };
        each(EventsKey::ShowDialog, Record<EventsKey::ShowDialog>);
        each(EventsKey::RefreshPlayerInfo, Record<EventsKey::RefreshPlayerInfo>);
        each(EventsKey::GameMessgae, Record<EventsKey::GameMessgae>);
        each(EventsKey::RefreshTips, Record<EventsKey::RefreshTips>);
        each(EventsKey::RefreshBattlePassReward, Record<EventsKey::RefreshBattlePassReward>);
    }
};

// How the recorded raises read: Dialog("levelUp") is "20:levelUp".
inline std::string Dialog(const std::string& name) {
    return std::to_string(static_cast<int>(EventsKey::ShowDialog)) + ":" + name;
}
inline std::string Refreshed(const std::string& what) {
    return std::to_string(static_cast<int>(EventsKey::RefreshPlayerInfo)) + ":" + what;
}
inline std::string Said(const std::string& message) {
    return std::to_string(static_cast<int>(EventsKey::GameMessgae)) + ":" + message;
}
