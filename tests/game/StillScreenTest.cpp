#include <cstdint>

#include "engine/render/DrawList2D.h"
#include "engine/render/FrameSignature.h"
#include "engine/ui/UIRenderer.h"
#include "tests/game/GameSceneFixture.h"

namespace {
// The window draws a frame only when its signature differs from the last one drawn: a paused game
// must sign the same frame after frame, and a rolling ball must not.
class StillScreenTest : public GameSceneFixture {
protected:
    uint64_t Signature() {
        DrawList2D overlay;
        UIRenderer::Build(overlay);
        return FrameSignature::Of(1080, 1920, overlay);
    }
    // How many of `frames` frames looked different from the frame before.
    int ChangedFrames(int frames) {
        int changed = 0;
        uint64_t last = Signature();
        for (int i = 0; i < frames; ++i) {
            Step(1);
            const uint64_t now = Signature();
            changed += now != last;
            last = now;
        }
        return changed;
    }
};

TEST_F(StillScreenTest, APausedGameIsStillAndARollingBallIsNot) {
    EnterGame();
    UntilBallWaits();
    input.Press({540, 450}).Wait(0.1f).MoveTo({540, 800}, 0.1f).Release();
    ASSERT_TRUE(RunUntil([] { return BallController::pushed; }, 120));
    // Every frame that ran a physics step (50 steps a second at 60 frames) moved the ball.
    EXPECT_GE(ChangedFrames(30), 24);

    input.TapKey(KeyCode::Escape);
    StepSeconds(1.0f);
    ASSERT_TRUE(PanelShown(game->pause));
    EXPECT_EQ(ChangedFrames(60), 0);
    // A change on the screen shows at once.
    const uint64_t before = Signature();
    game->pause->transform()->FindChild("Box")->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_NE(Signature(), before);
}
}  // namespace
