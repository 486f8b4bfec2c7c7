/*
 * Checks which textures end up on the ball, pin and lane materials for given item indexes, and how
 * small decoration components turn, drift and disappear. The fixture puts a fresh local player in
 * the global state, and Start runs a looks manager over three materials that the fixture owns.
 * Tests read texture names back from those materials, not from the manager. Player, trial and
 * battle globals are filled in before Start, since the step inside it applies them; later switches
 * between player and opponent go through ChangeMaterials events on the shared bus.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "bowling/DestoryObj.h"
#include "bowling/LockRotate.h"
#include "bowling/MaterialsManage.h"
#include "bowling/MoveRotate.h"
#include "bowling/UnlockRotate.h"
#include "content/art/ArtLibrary.h"
#include "core/Battle.h"
#include "core/EventsManage.h"
#include "core/GlobalVariable.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
// An empty slot reads as an empty string, so a missing texture shows up as a failed name
// comparison rather than a null dereference.
std::string TextureName(const std::shared_ptr<Material>& m, const char* slot) {
    auto t = m->GetTexture(slot);
    return t ? t->name : "";
}

class EquipmentLooksTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ArtLibrary::Register();
        GlobalVariable::ResetToStartValues();
        // Assigned after the reset, so each test gets its own player whatever the reset leaves in
        // this global.
        GlobalVariable::currentPlayer = std::make_shared<Player>();
    }
    void TearDown() override {
        // The globals outlive the fixture; without this a trial or battle set here would leak into
        // the next test.
        GlobalVariable::ResetToStartValues();
        SceneFixture::TearDown();
    }

    // A looks manager over three fresh shared materials, started.
    MaterialsManage* Start() {
        // Every call adds another manager over the same three materials, so a second Start shows
        // what a new manager does to materials that already carry a look.
        auto* looks = GameObject::Create("MaterialsManage")->AddComponent<MaterialsManage>();
        looks->ballMaterial = ball;
        looks->pinMaterial = pin;
        looks->laneMaterial = lane;
        Step();
        return looks;
    }
    std::string Ball() const { return TextureName(ball, EquipmentLooks::kTextureSlot); }
    std::string Pin() const { return TextureName(pin, EquipmentLooks::kTextureSlot); }
    std::string Lane() const { return TextureName(lane, Material::kMainTex); }

    std::shared_ptr<Material> ball =
        std::make_shared<Material>(ShaderKind::Lit, EquipmentLooks::kTextureSlot);
    std::shared_ptr<Material> pin = std::make_shared<Material>(ShaderKind::Lit, EquipmentLooks::kTextureSlot);
    std::shared_ptr<Material> lane = std::make_shared<Material>();
};
}  // namespace

TEST_F(EquipmentLooksTest, TrialItemsComeBeforeOwnedOnes) {
    Player& me = *GlobalVariable::currentPlayer;
    me.playerBallIndex = 5;
    me.playerPinIndex = 2;
    me.playerLaneIndex = 11;
    // Zero means no trial item of that kind: the pin falls back to owned index 2, while 7 and 12
    // win over the owned 5 and 11. Texture names count from one, so index 7 gives ball8.
    GlobalVariable::trialInfo = Trial(7, 0, 12);
    Start();
    EXPECT_EQ(Ball(), "Textures/BallTexture/ball8");
    EXPECT_EQ(Pin(), "Textures/PinTexture/ping3");
    EXPECT_EQ(Lane(), "Textures/LaneTexture/dl_13");
    EXPECT_EQ(lane->mainTextureScale(), Vector2(1, 1));

    // The trial is over by the next game.
    GlobalVariable::trialInfo = Trial();
    Start();
    EXPECT_EQ(Ball(), "Textures/BallTexture/ball6");
    EXPECT_EQ(Lane(), "Textures/LaneTexture/dl_12");
    // Tiling must be rewritten together with the texture: index 12 left (1, 1) on the shared
    // material, and index 11 needs (1, 3).
    EXPECT_EQ(lane->mainTextureScale(), Vector2(1, 3));
}

TEST(EquipmentLooks, LaneTilingByIndex) {
    for (int index = 0; index < 20; ++index) {
        const bool whole = index == 9 || index == 12 || index == 18 || index == 19;
        EXPECT_EQ(EquipmentLooks::LaneTiling(index), whole ? Vector2(1, 1) : Vector2(1, 3)) << index;
    }
}

TEST_F(EquipmentLooksTest, SwitchesToTheOpponentAndBack) {
    GlobalVariable::currentPlayer->playerBallIndex = 3;
    // Trial pin 4 over owned ball 3 lets the switch back prove both sources: ball4 and ping5.
    GlobalVariable::trialInfo = Trial(0, 4, 0);
    auto opponent = std::make_shared<Player>();
    // 19 is the highest index that still has a picture; 20 is rejected in the last test.
    opponent->playerBallIndex = 19;
    opponent->playerPinIndex = 1;
    opponent->playerLaneIndex = 9;
    GlobalVariable::vsBattle = std::make_shared<Battle>();
    GlobalVariable::vsBattle->player2 = opponent;
    Start();
    auto* bus = EventsManage::GetInstance();

    // The opponent plays without the local player's trial.
    bus->TriigerEvent(EventsKey::ChangeMaterials, std::string("Ai"));
    EXPECT_EQ(Ball(), "Textures/BallTexture/ball20");
    EXPECT_EQ(Pin(), "Textures/PinTexture/ping2");
    EXPECT_EQ(Lane(), "Textures/LaneTexture/dl_10");
    EXPECT_EQ(lane->mainTextureScale(), Vector2(1, 1));

    bus->TriigerEvent(EventsKey::ChangeMaterials, std::string("Player"));
    EXPECT_EQ(Ball(), "Textures/BallTexture/ball4");
    EXPECT_EQ(Pin(), "Textures/PinTexture/ping5");
    EXPECT_EQ(Lane(), "Textures/LaneTexture/dl_1");
    EXPECT_EQ(lane->mainTextureScale(), Vector2(1, 3));
}

TEST_F(EquipmentLooksTest, BadIndexesKeepTheLookAndNoOpponentMeansDefaults) {
    GlobalVariable::currentPlayer->playerBallIndex = 2;
    MaterialsManage* looks = Start();
    // All three values are out of range, so each kind must keep what Start gave it: ball index 2
    // and the default 0 for pin and lane.
    looks->ApplyLooks({25, -1, 40});
    EXPECT_EQ(Ball(), "Textures/BallTexture/ball3");
    EXPECT_EQ(Pin(), "Textures/PinTexture/ping1");
    EXPECT_EQ(Lane(), "Textures/LaneTexture/dl_1");

    // A versus payload with no pairing set up shows item 0 of each kind.
    EventsManage::GetInstance()->TriigerEvent(EventsKey::ChangeMaterials, std::string("Ai"));
    EXPECT_EQ(Ball(), "Textures/BallTexture/ball1");

    // Detached when disabled.
    looks->SetEnabled(false);
    EventsManage::GetInstance()->TriigerEvent(EventsKey::ChangeMaterials, std::string("Player"));
    // An attached manager would have gone back to the player's index 2, which is ball3.
    EXPECT_EQ(Ball(), "Textures/BallTexture/ball1");
}

TEST_F(EquipmentLooksTest, DecorationsFollowTheBall) {
    GameObject* ballObject = GameObject::Create("Bowl");
    GameObject* level = GameObject::Create("Level", ballObject->transform());
    level->AddComponent<LockRotate>();
    GameObject* holder = GameObject::Create("Holder", ballObject->transform());
    GameObject* rolling = GameObject::Create("Rolling", holder->transform());
    rolling->AddComponent<UnlockRotate>();
    Step();

    // Rolling forward with a sideways turn and a tilt on top.
    ballObject->transform()->SetRotation(Quaternion::Euler(40, 30, 10));
    Step(2);
    EXPECT_LT(Quaternion::Angle(level->transform()->rotation(), Quaternion::identity()), 1.0f);
    // The roll is read back from the ball; the decoration keeps this x angle and drops the turn of
    // 30 and the tilt of 10 degrees.
    const float roll = ballObject->transform()->eulerAngles().x;
    EXPECT_LT(Quaternion::Angle(rolling->transform()->rotation(), Quaternion::Euler(roll, 0, 0)), 0.01f);
}

TEST_F(EquipmentLooksTest, MoveRotateSpinsByTimeAndDriftsByFrame) {
    GameObject* deco = GameObject::Create("Deco");
    auto* move = deco->AddComponent<MoveRotate>();
    move->MoveForwardSpeed = 0.5f;
    Step(30);
    // The turn is 20 degrees per second scaled by frame time, while the drift of 0.5 is added once
    // per frame, unscaled.
    EXPECT_NEAR(deco->transform()->localEulerAngles().y, 30 * kFrame * 20, 0.05f);
    // 30 frames of half a unit along a forward that has turned at most 10 degrees.
    EXPECT_NEAR(deco->transform()->localPosition().magnitude(), 15.0f, 0.1f);

    deco->AddComponent<DestoryObj>()->DestoryObject();
    Step();
    EXPECT_EQ(GameObject::Find("Deco"), nullptr);
}

// An index from a damaged save or a peer outside the catalogue is ignored: each material keeps its look.
TEST_F(EquipmentLooksTest, IndexesOutsideTheCatalogueAreIgnored) {
    Player& me = *GlobalVariable::currentPlayer;
    me.playerBallIndex = me.playerPinIndex = me.playerLaneIndex = 5;
    Start();
    // 20 is the first index past the end. INT32_MAX would overflow if one were added for the
    // texture name before the range check.
    for (int index : {20, -1, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(index);
        me.playerBallIndex = me.playerPinIndex = me.playerLaneIndex = index;
        Start();
        EXPECT_EQ(Ball(), "Textures/BallTexture/ball6");
        EXPECT_EQ(Pin(), "Textures/PinTexture/ping6");
        EXPECT_EQ(Lane(), "Textures/LaneTexture/dl_6");
    }
}
