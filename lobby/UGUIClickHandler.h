#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/ui/EventHandlers.h"

// Turns a tap on its object into a callback, then refuses taps for a cool-down (1 s unless set).
// A tap made with more than one finger on the screen is ignored. The cool-down runs on real time.
class UGUIClickHandler : public Component, public IPointerClickHandler {
public:
    using Callback = std::function<void(GameObject* target, PointerEventData& e)>;

    Callback onPointerClick;
    bool m_isCanClick = true;
    int m_iCDTime = 1000;  // milliseconds

    // The object's handler, added when it has none.
    static UGUIClickHandler* Get(GameObject* go);
    static UGUIClickHandler* Get(Transform* t);
    // The sound name is accepted and not used.
    static UGUIClickHandler* Get(GameObject* go, const std::string& sound);

    UGUIClickHandler* SetCDTime(float seconds);
    // Adds a callback after those already attached.
    void AddHandler(Callback callback);
    // Drops the callbacks; with isDestroy also removes the handler from its object at once.
    void RemoveAllHandler(bool isDestroy);

    void OnPointerClick(PointerEventData& e) override;
    void Update() override;

private:
    float coolUntil_ = 0;
};
