/*
 * Turns ShowTips events into a brief picture: a grow tween whose completion schedules a delayed
 * call that sets the scale to zero. Hiding works through scale alone, without deactivating the
 * image object.
 */
#include "bowling/GameTips.h"

#include "engine/flow/Tween.h"
#include "engine/ui/Image.h"

void GameTips::Awake() {
    if (!tips) tips = GetComponent<Image>();
}

void GameTips::OnEnable() {
    EventsManage::GetInstance()->AttachEvent(EventsKey::ShowTips,
                                             EventsManage::CommonEvent::Bind<&GameTips::ShowTips>(this));
}

void GameTips::OnDisable() {
    EventsManage::GetInstance()->DetachEvent(EventsKey::ShowTips,
                                             EventsManage::CommonEvent::Bind<&GameTips::ShowTips>(this));
    if (tips) Tween::Kill(tips->gameObject);
}

void GameTips::ShowTips(const EventData& data) {
    if (!tips) return;
    const std::string name = EventsManage::Text(data);
    if (name == "strike")
        tips->SetSprite(strike);
    else if (name == "sharp")
        tips->SetSprite(sharp);
    else if (name == "letSharp")
        tips->SetSprite(letSharp);
    else if (name == "letGo")
        tips->SetSprite(letGo);
    tips->SetNativeSize();
    // A tip raised while another shows starts over.
    Tween::Kill(tips->gameObject);
    // Drops the hide still pending from an earlier tip. A tip raised at 0 s hides at 1.25 s;
    // without this, one raised at 1 s would vanish after a quarter of a second.
    CancelInvoke("HideTips");
    DOScale(tips->transform, 1.0f, kGrowSeconds).OnComplete([this] {
        Invoke(
            "HideTips", [this] { tips->transform->SetLocalScale(Vector3::zero()); }, kHoldSeconds);
    });
}
