/*
 * Feeds scripted pointer, key, tilt and axis input into a scene and checks what a component reads
 * through Input. Calls on input queue up as a script that plays while Step() runs frames, and
 * Idle() tells when it has finished. PointerProbe samples in Update, so it sees the state as game
 * code would.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
// Records what the game saw in each Update, as a game component reads it.
struct PointerProbe : Component {
    int downs = 0;
    int ups = 0;
    int heldFrames = 0;
    Vector3 downAt;
    Vector3 upAt;
    int touches = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            ++downs;
            downAt = Input::mousePosition();
            touches = Input::touchCount();
        }
        if (Input::GetMouseButton(0)) ++heldFrames;
        if (Input::GetMouseButtonUp(0)) {
            ++ups;
            upAt = Input::mousePosition();
        }
    }
};

class InputTest : public SceneFixture {};

TEST_F(InputTest, ScriptedSwipeReachesTheGameAsPressDragRelease) {
    auto* probe = GameObject::Create("probe")->AddComponent<PointerProbe>();
    // At 60 frames a second the wait covers about 6 frames, so there is no press after 5 but there
    // is one after 7. The move then takes about 15 frames, which leaves the pointer between 300
    // and 900 after 6 more.
    input.Wait(0.1f).Press({540, 300}).MoveTo({540, 900}, 0.25f).Release();
    Step(5);
    EXPECT_EQ(probe->downs, 0);
    Step(2);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->downAt.y, 300);
    EXPECT_EQ(probe->touches, 1);
    Step(6);
    EXPECT_GT(Input::mousePosition().y, 300);
    EXPECT_LT(Input::mousePosition().y, 900);
    EXPECT_TRUE(RunUntil([&] { return probe->ups == 1; }, 30));
    EXPECT_EQ(probe->upAt.y, 900);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_TRUE(input.Idle());

    // A press and release inside one frame still shows as a down and an up.
    input.Press({10, 10}).Release();
    Step();
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->ups, 2);
}

TEST_F(InputTest, KeysTiltAndTheHorizontalAxis) {
    input.SetTilt(-0.4f).TapKey(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FLOAT_EQ(Input::acceleration().x, -0.4f);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));

    // The keyboard axis eases in at 3 units a second and snaps through zero on reversal.
    input.HoldKey(KeyCode::RightArrow);
    // Ten frames at 3 units a second give 10 / 60 * 3 = 0.5, while the raw axis is at 1 without
    // easing.
    Step(10);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 0.01f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // Twenty more would add 1.0, but the axis stops at 1.
    Step(20);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    input.ReleaseKey(KeyCode::RightArrow).HoldKey(KeyCode::A);
    // Starts from zero rather than from 1, so one frame gives -3 / 60 = -0.05.
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 0.01f);
    input.ReleaseKey(KeyCode::A).SetAxis(0.7f);
    Step(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.7f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}
}  // namespace
