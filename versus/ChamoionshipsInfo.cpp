/*
 * Fills two player boxes, slides them to the middle and plays the "VS" animation, then hides
 * itself on a timer. ShowPlayer starts all of this and schedules CloseInfo. CloseInfo moves the
 * boxes back out, which prepares the next showing.
 */
#include "versus/ChamoionshipsInfo.h"

#include "core/DragonAnimManage.h"
#include "core/Player.h"
#include "engine/flow/Tween.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Armature.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace {
void Fill(GameObject* box, const Player* p) {
    // A null player leaves the box with what it showed before.
    if (!box || !p) return;
    Transform* t = box->transform();
    if (Transform* icon = t->Find("IconRound/HeadIcon"))
        if (auto* img = icon->gameObject()->GetComponent<Image>(); img && p->playerIcon)
            img->SetSprite(UI::WholeSprite(p->playerIcon.get()));
    if (Transform* name = t->Find("Name"))
        if (auto* text = name->gameObject()->GetComponent<Text>()) text->SetText(p->playerName);
    if (Transform* level = t->Find("Level/Value"))
        if (auto* text = level->gameObject()->GetComponent<Text>())
            text->SetText("Lv:" + std::to_string(p->playerLv));
}

void SlideToMiddle(GameObject* box) {
    if (!box) return;
    Vector3 to = box->transform()->localPosition();
    // Only x changes; the box keeps its own height.
    to.x = 0;
    DOLocalMove(box->transform(), to, 0.3f);
}

void PutAt(GameObject* box, float x) {
    if (!box) return;
    Vector3 p = box->transform()->localPosition();
    p.x = x;
    box->transform()->SetLocalPosition(p);
}
}  // namespace

void ChamoionshipsInfo::ShowPlayer(const Player* player1, const Player* player2) {
    gameObject->SetActive(true);
    Fill(icon1, player1);
    Fill(icon2, player2);
    SlideToMiddle(icon1);
    SlideToMiddle(icon2);
    if (vsAnim) {
        vsAnim->SetActive(true);
        if (auto* armature = vsAnim->GetComponent<Armature>())
            DragonAnimManage::GetInstance()->PlayAnimation(armature, "newAnimation");
    }
    Invoke(
        "CloseInfo", [this] { CloseInfo(); }, kShown);
}

void ChamoionshipsInfo::CloseInfo() {
    // The slide starts from wherever a box stands, so without this the next showing would find
    // both already in the middle. icon1 waits at 450, icon2 at -450.
    PutAt(icon1, 450);
    PutAt(icon2, -450);
    gameObject->SetActive(false);
}
