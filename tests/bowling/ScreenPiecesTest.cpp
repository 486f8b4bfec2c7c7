/*
 * Drives three pieces of the bowling screen on a bare canvas: the pin diagram, the tip picture and
 * the score items for each frame. Diagram and tip are wired while inactive, switched on, and then
 * respond to events raised on the shared bus. Score items instead point at a ScoreCore card, and
 * ShowScore and UpdateScore bring their labels and fields up to date after a throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bowling/Bottle.h"
#include "bowling/GameTips.h"
#include "bowling/ScoreCore.h"
#include "bowling/ScoreItem.h"
#include "core/EventsManage.h"
#include "engine/platform/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/support/SceneFixture.h"

namespace {
// Sprites told apart by name and size.
Sprite Picture(const std::string& name, float w, float h) {
    // Static because every sprite keeps a raw pointer to it after this function has returned.
    static Texture2D texture(256, 256);
    Sprite s;
    s.texture = &texture;
    s.w = w;
    s.h = h;
    s.name = name;
    return s;
}

void Raise(EventsKey key, const EventData& data = {}) {
    EventsManage::GetInstance()->TriigerEvent(key, data);
}

class ScreenPiecesTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        canvas = UI::Canvas("Canvas")->transform;
    }
    Transform* canvas = nullptr;
};
}  // namespace

TEST_F(ScreenPiecesTest, DiagramGreysFallenPinsUntilANewRack) {
    GameObject* root = UI::Panel(canvas, "Bottle")->gameObject;
    // Kept inactive until all ten images and both sprites are set, so the component does not come
    // alive with empty fields.
    root->SetActive(false);
    auto* diagram = root->AddComponent<Bottle>();
    diagram->bottleOn = Picture("on", 20, 40);
    diagram->bottleOff = Picture("off", 20, 40);
    for (int i = 0; i < PinDiagram::kPinCount; ++i)
        diagram->bottleImage[i] = UI::Image(root->transform(), "Pin" + std::to_string(i), diagram->bottleOn,
                                            Placement::Center({20, 40}));
    root->SetActive(true);
    // One character per pin in index order, 'x' for greyed and '|' for standing.
    auto shown = [&] {
        std::string s;
        for (Image* image : diagram->bottleImage) s += image->sprite().name == "off" ? 'x' : '|';
        return s;
    };

    // Leaves pins 1, 3 and 6 standing, which gives the bars at those positions in the string.
    for (int i : {0, 2, 4, 5, 7, 8, 9}) Raise(EventsKey::BottleDown, i);
    EXPECT_EQ(shown(), "x|x|xx|xxx");
    // Between the two throws of a frame the rack is cleared and stood up; the diagram keeps the
    // first throw's pins down. Payloads that are no pin change nothing.
    Raise(EventsKey::BottleClear);
    Raise(EventsKey::BottleReset);
    Raise(EventsKey::BottleDown, 10);
    Raise(EventsKey::BottleDown, -1);
    // Pin 3 is still standing here, so a payload wrongly converted from text to a number would
    // change the picture.
    Raise(EventsKey::BottleDown, std::string("3"));
    EXPECT_EQ(shown(), "x|x|xx|xxx");

    Raise(EventsKey::BottleRestAll);
    EXPECT_EQ(shown(), "||||||||||");
    root->SetActive(false);
    Raise(EventsKey::BottleDown, 1);
    EXPECT_EQ(shown(), "||||||||||");
}

TEST_F(ScreenPiecesTest, TipGrowsStaysASecondAndVanishes) {
    Image* image = UI::Image(canvas, "Tips", {}, Placement::Center({10, 10}));
    image->transform->SetLocalScale(Vector3::zero());
    image->gameObject->SetActive(false);
    auto* tips = image->gameObject->AddComponent<GameTips>();
    tips->strike = Picture("strike", 400, 120);
    tips->sharp = Picture("sharp", 300, 110);
    tips->letSharp = Picture("letSharp", 500, 100);
    tips->letGo = Picture("letGo", 350, 130);
    image->gameObject->SetActive(true);
    // The test never assigns this field; the component has to find the Image on its own object.
    ASSERT_EQ(tips->tips, image);

    Raise(EventsKey::ShowTips, std::string("strike"));
    EXPECT_EQ(image->sprite().name, "strike");
    // The image takes the sprite's size, replacing the 10 by 10 it was created with.
    EXPECT_EQ(image->rectTransform()->size(), (Vector2{400, 120}));
    // The checks fall at 0.15, 0.35, 1.05 and 1.45 seconds after the tip: still growing, full
    // size, still full size, gone.
    StepSeconds(0.15f);
    const float growing = image->transform->localScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(image->transform->localScale(), Vector3::one());
    StepSeconds(0.7f);  // 1.05 s after the tip
    EXPECT_EQ(image->transform->localScale(), Vector3::one());
    StepSeconds(0.4f);
    EXPECT_EQ(image->transform->localScale(), Vector3::zero());

    // Every name picks its picture; an unknown one shows the current picture again.
    for (const char* name : {"sharp", "letSharp", "letGo", "nonsense"}) {
        // No step runs between these events, so the sprite must change at once, even while an
        // earlier tip is on show.
        Raise(EventsKey::ShowTips, std::string(name));
        EXPECT_EQ(image->sprite().name, std::string(name) == "nonsense" ? "letGo" : name);
    }
    StepSeconds(0.5f);
    // Four tips came in a row; what is left of the earlier ones must not shrink or hide the last
    // one.
    EXPECT_EQ(image->transform->localScale(), Vector3::one());
}

TEST_F(ScreenPiecesTest, ScoreItemsShowTheCard) {
    std::vector<std::string> log;
    const int listener =
        Debug::AddListener([&](const std::string& m, const std::string&, LogType) { log.push_back(m); });
    ScoreCore card;
    std::vector<ScoreItem*> items;
    for (int i = 0; i < ScoreCore::FrameCount; ++i) {
        auto* item = UI::Panel(canvas, "Frame" + std::to_string(i))->gameObject->AddComponent<ScoreItem>();
        item->card = &card;
        item->index = i;
        // The last frame can have three throws, the others two; the extra label at the end holds
        // the frame score.
        const int cells = i == ScoreCore::LastFrame ? 4 : 3;
        for (int c = 0; c < cells; ++c)
            item->scoreTexts.push_back(UI::Label(item->transform, "Cell" + std::to_string(c),
                                                 c + 1 == cells ? "score" : "?", 30, Placement::Fill()));
        item->block = UI::Image(item->transform, "Block", {}, Placement::Fill());
        item->Init();
        item->ShowScore();
        items.push_back(item);
    }
    auto cells = [&](int i) {
        std::string s;
        for (size_t c = 0; c < items[i]->scoreTexts.size(); ++c)
            s += (c ? "," : "") + items[i]->scoreTexts[c]->text();
        return s;
    };
    // Throw cells have lost their "?" placeholder, but the score label keeps its text until the
    // frame is worth something.
    EXPECT_EQ(cells(0), ",,score");
    EXPECT_EQ(cells(4), ",,,score");
    EXPECT_EQ(items[4]->scores.size(), 3u);

    // Frame 2 strike, frame 3 strike, frame 4 first throw 6.
    for (int n : {0, 0, 0, 0, 10, 10, 6}) {
        card.SetScore(n);
        // Every item is refreshed, not just the one in play, because a throw can still add bonus
        // points to earlier frames.
        for (ScoreItem* item : items) {
            item->ShowScore();
            item->UpdateScore();
        }
    }
    // Two zeros leave the frame without a score, so the label still shows its placeholder.
    EXPECT_EQ(cells(0), "0,0,score");
    // The strike adds the next two throws: 10 + 10 + 6 = 26. The following frame has only one
    // bonus ball so far: 10 + 6 = 16.
    EXPECT_EQ(cells(2), "X,,26");
    EXPECT_EQ(cells(3), "X,,16");
    EXPECT_EQ(cells(4), "6,,,6");
    EXPECT_TRUE(items[2]->isStrike);
    EXPECT_EQ(items[2]->allScore, 26);
    // Holds only the pins knocked down in the frame itself, 10, without the bonus 6 that its label
    // includes.
    EXPECT_EQ(items[3]->_allTempScore, 10);
    // The highlights on screen are the card's: only the frame in play's shows.
    std::string shown;
    for (ScoreItem* item : items) shown += item->block->gameObject->activeSelf() ? '1' : '0';
    EXPECT_EQ(shown, "00001");

    // An item records straight into its frame, with the two log lines.
    log.clear();
    // Arguments are the throw's position in the frame and its pin count. Recorded this way, the
    // second cell shows the plain 4 and not a spare mark, and the frame adds up to 6 + 4 = 10.
    items[4]->SetScore(1, 4);
    items[4]->ShowScore();
    items[4]->UpdateScore();
    EXPECT_EQ(log, (std::vector<std::string>{"_index==>1", "第4轮: 1球： 分数4"}));
    EXPECT_EQ(cells(4), "6,4,,10");
    EXPECT_EQ(items[4]->_allTempScore, 10);

    items[1]->ShowBlock(true);
    EXPECT_TRUE(items[1]->block->gameObject->activeSelf());
    // ShowBlock has to change the card's flag as well as the image, since the card decides which
    // highlight shows.
    EXPECT_TRUE(card.frame(1).blockShown);
    items[1]->ShowBlock(false);
    EXPECT_FALSE(items[1]->block->gameObject->activeSelf());

    // A frame that is on no card stays as it is.
    auto* loose = UI::Panel(canvas, "Loose")->gameObject->AddComponent<ScoreItem>();
    // This item has neither a card nor labels, so both calls must cope with a null card and leave
    // the score at 0.
    loose->SetScore(0, 7);
    loose->UpdateScore();
    EXPECT_EQ(loose->allScore, 0);
    // The listener writes to the local log by reference, so it must be removed before this
    // function returns.
    Debug::RemoveListener(listener);
}
