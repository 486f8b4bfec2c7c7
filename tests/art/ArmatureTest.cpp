/*
 * Checks armature playback by stepping a scripted scene through time and reading bone positions,
 * alpha and playing state at chosen moments. The fixture registers the armature prefabs and loads
 * an empty scene, into which the tests instantiate them. Playback is driven either through the
 * shared DragonAnimManage or directly on an Armature. The last test runs without the fixture and
 * asks for that shared instance from two threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "content/art/Armatures.h"
#include "core/DragonAnimManage.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Armature.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

namespace {
class ArmatureTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Armatures::RegisterPrefabs();
        Register(0, "S", [](Scene&) {});
        Load(0);
    }
    // Gives null both when the prefab cannot be made and when it carries no Armature, so one
    // assertion covers either case.
    Armature* Make(const std::string& prefab) {
        GameObject* go = Prefabs::Instantiate(prefab);
        return go ? go->GetComponent<Armature>() : nullptr;
    }
    static Vector2 Position(Armature* a, const std::string& bone) {
        return a->transform->Find(bone)->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
    }
    static float Alpha(Armature* a, const std::string& bone) {
        return a->transform->Find(bone)->gameObject()->GetComponent<Image>()->color().a;
    }
    DragonAnimManage* anims = DragonAnimManage::GetInstance();
};
}  // namespace

TEST_F(ArmatureTest, HintsRepeatByTheirStoredCountsAndTheBadgePlaysOnce) {
    Armature* hand = Make("HandArmature");
    Armature* phone = Make("PhoneArmature");
    Armature* vs = Make("VSArmature");
    ASSERT_TRUE(hand && phone && vs);
    // A count of -1 leaves the number of turns to the animation's own data: three for the phone,
    // no end for the hand. Without a count, as for the badge, it plays once.
    anims->PlayAnimation(hand, "hand", -1);
    anims->PlayAnimation(phone, "phone", -1);
    anims->PlayAnimation(vs->gameObject, "newAnimation");
    StepSeconds(0.9f);
    EXPECT_TRUE(anims->AnimIsPlaying(vs));
    StepSeconds(0.3f);
    EXPECT_FALSE(anims->AnimIsPlaying(vs)) << "the badge plays once";
    // 0.9 + 0.3 + 2.2 = 3.4 s falls inside the phone's third turn of 1.2 s; the next 0.4 s passes
    // its end at 3.6 s.
    StepSeconds(2.2f);  // 3.4 s in: the phone's three turns take 3.6 s
    EXPECT_TRUE(anims->AnimIsPlaying(phone));
    StepSeconds(0.4f);
    EXPECT_FALSE(anims->AnimIsPlaying(phone));
    StepSeconds(20.0f);
    EXPECT_TRUE(anims->AnimIsPlaying(hand)) << "the hand repeats until the ball is released";
    // Asked for once, the hand plays once.
    anims->PlayAnimation(hand, "hand");
    StepSeconds(1.7f);
    EXPECT_FALSE(anims->AnimIsPlaying(hand));
}

TEST_F(ArmatureTest, StoppingByNameStopsOnlyThatAnimationAndUnknownNamesChangeNothing) {
    Debug::SetEcho(false);
    Armature* phone = Make("PhoneArmature");
    anims->PlayAnimation(phone, "phone", -1);
    anims->StopAnimation(phone, "hand");
    EXPECT_TRUE(anims->AnimIsPlaying(phone));
    anims->StopAnimation(phone, "phone");
    EXPECT_FALSE(anims->AnimIsPlaying(phone));
    anims->PlayAnimation(phone, "phone", 0);
    anims->StopAnimation(phone);
    EXPECT_FALSE(anims->AnimIsPlaying(phone));
    // A refused name returns false and leaves the last animation's name as it was.
    EXPECT_FALSE(phone->Play("dance"));
    EXPECT_EQ(phone->lastAnimationName(), "phone");
    // The cast picks the GameObject overload, since a bare nullptr would fit the Armature one as
    // well. Neither a null object nor one without an armature may break the call.
    anims->PlayAnimation(static_cast<GameObject*>(nullptr), "phone");
    anims->PlayAnimation(GameObject::Create("plain"), "phone");
    EXPECT_FALSE(anims->AnimIsPlaying(nullptr));
    Debug::SetEcho(true);
}

TEST_F(ArmatureTest, BonesFollowTheKeysAndHoldWhereTheAnimationLeftThem) {
    Armature* vs = Make("VSArmature");
    EXPECT_FLOAT_EQ(Alpha(vs, "V"), 0.0f) << "the badge is hidden until it plays";
    vs->Play("newAnimation");
    EXPECT_EQ(Position(vs, "V"), Vector2(-460, 10));
    // Longer than the badge's single turn, so the values read below are the held end pose, not a
    // passing one.
    StepSeconds(1.5f);
    EXPECT_EQ(Position(vs, "V"), Vector2(-125, 10));
    EXPECT_EQ(Position(vs, "S"), Vector2(125, -10));
    EXPECT_FLOAT_EQ(Alpha(vs, "flash"), 1.0f);

    Armature* hand = Make("HandArmature");
    // Each bone shows its picture at the picture's own size.
    const auto* bone = hand->transform->Find("hand")->gameObject()->GetComponent<RectTransform>();
    EXPECT_EQ(bone->sizeDelta(), Vector2(192, 256));
    hand->Play("hand");
    StepSeconds(0.65f);  // mid-swipe
    float y = Position(hand, "hand").y;
    // A height strictly between the bounds shows that the swipe was caught between its ends, which
    // makes the hold after Stop worth checking.
    EXPECT_GT(y, -170.0f);
    EXPECT_LT(y, 170.0f);
    hand->Stop();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Position(hand, "hand").y, y);
}

TEST(DragonAnimManage, TheInstanceIsMadeOnceWhoeverAsksFirst) {
    DragonAnimManage* a = nullptr;
    DragonAnimManage* b = nullptr;
    std::thread t1([&] { a = DragonAnimManage::GetInstance(); });
    std::thread t2([&] { b = DragonAnimManage::GetInstance(); });
    // Both threads must be joined before a and b are read.
    t1.join();
    t2.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, DragonAnimManage::GetInstance());
}
