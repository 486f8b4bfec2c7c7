/*
 * A tap runs the attached callback chain and then closes the handler for the cool-down, which
 * Update ends by comparing the clock with a stored time. Get finds or creates the component, and
 * SetCDTime returns it so that calls can be chained.
 */
#include "lobby/UGUIClickHandler.h"

#include "engine/input/Input.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

UGUIClickHandler* UGUIClickHandler::Get(GameObject* go) {
    if (!go) return nullptr;
    auto* h = go->GetComponent<UGUIClickHandler>();
    return h ? h : go->AddComponent<UGUIClickHandler>();
}

UGUIClickHandler* UGUIClickHandler::Get(Transform* t) {
    return t ? Get(t->gameObject()) : nullptr;
}

UGUIClickHandler* UGUIClickHandler::Get(GameObject* go, const std::string&) {
    return Get(go);
}

UGUIClickHandler* UGUIClickHandler::SetCDTime(float seconds) {
    // Fractions of a millisecond are cut off, and a result of 0 switches the cool-down off.
    m_iCDTime = static_cast<int>(seconds * 1000);
    return this;
}

void UGUIClickHandler::AddHandler(Callback callback) {
    if (!onPointerClick) {
        onPointerClick = std::move(callback);
        return;
    }
    // The old chain moves into the new function, so callbacks run in the order they were added. An
    // empty callback must not be added here, since calling it would throw.
    onPointerClick = [first = std::move(onPointerClick), then = std::move(callback)](GameObject* go,
                                                                                     PointerEventData& e) {
        first(go, e);
        then(go, e);
    };
}

void UGUIClickHandler::RemoveAllHandler(bool isDestroy) {
    onPointerClick = nullptr;
    if (isDestroy) GameObject::Destroy(this);
}

void UGUIClickHandler::OnPointerClick(PointerEventData& e) {
    if (Input::touchCount() > 1 || !m_isCanClick) return;
    if (onPointerClick)
        onPointerClick(gameObject, e);
    else
        Debug::LogError("系统暂未开放");
    // The cool-down is read after the callback, so a callback that changes it already affects this
    // tap.
    if (m_iCDTime != 0) {
        m_isCanClick = false;
        coolUntil_ = Time::realtimeSinceStartup + static_cast<float>(m_iCDTime) / 1000.0f;
    }
}

void UGUIClickHandler::Update() {
    if (!m_isCanClick && Time::realtimeSinceStartup >= coolUntil_) m_isCanClick = true;
}
