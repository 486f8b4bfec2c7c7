/*
 * Feeds hand-made SDL events to the input translator and checks the state it leaves behind, with
 * no window open. Mouse and finger events end up in the same pointer and touch count, and the
 * state carries over from one event to the next, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/input/SdlInput.h"

namespace {
// The which argument tells a real mouse from the one SDL simulates for touches; the default of 0
// stands for a real one.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left, unlike the
// mouse's window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { input.SetSizes(270, 480, 540, 960); }  // a window at twice the pixel density
    SdlInput input;
    InputState s;
};

TEST_F(SdlInputTest, MouseIsThePointerInPixelsFromTheBottomAndCountsAsOneTouch) {
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), s);
    // Doubled for the pixel density and flipped vertically: x = 100 x 2 and y = 960 - 40 x 2 =
    // 880.
    EXPECT_EQ(s.mousePosition, (Vector2{200, 960 - 80}));
    EXPECT_TRUE(s.mouseHeld[0]);
    EXPECT_EQ(s.mousePresses[0], 1);
    EXPECT_EQ(s.touchCount, 1);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 470;
    input.Handle(move, s);
    EXPECT_EQ(s.mousePosition, (Vector2{20, 20}));
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 10, 470), s);
    EXPECT_FALSE(s.mouseHeld[0]);
    EXPECT_EQ(s.touchCount, 0);
    // Mouse events SDL makes up from touches are not read twice.
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), s);
    EXPECT_FALSE(s.mouseHeld[0]);
}

TEST_F(SdlInputTest, FingersCountAndTheFirstOneHoldsThePointer) {
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), s);
    EXPECT_TRUE(s.mouseHeld[0]);
    // x = 0.5 x 540 = 270 and y = 960 - 0.25 x 960 = 720.
    EXPECT_EQ(s.mousePosition, (Vector2{270, 720}));
    input.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), s);
    EXPECT_EQ(s.touchCount, 2);
    input.Handle(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), s);
    EXPECT_EQ(s.mousePosition, (Vector2{270, 720})) << "a second finger does not move the pointer";
    input.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), s);
    EXPECT_EQ(s.mousePosition, (Vector2{270, 480}));
    input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), s);
    EXPECT_TRUE(s.mouseHeld[0]) << "still held by the other finger";
    EXPECT_EQ(s.touchCount, 1);
    input.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), s);
    EXPECT_FALSE(s.mouseHeld[0]);
    // Two fingers came and went, yet the button counts one press and one release: it goes down
    // with the first finger and up with the last.
    EXPECT_EQ(s.mousePresses[0], 1);
    EXPECT_EQ(s.mouseReleases[0], 1);
    EXPECT_EQ(s.touchCount, 0);
}

TEST_F(SdlInputTest, InAWideWindowThePointerIsMeasuredFromThePortraitScreensEdge) {
    // 1920 x 1080 pixels: a 607 pixel wide screen between bars of 656.
    input.SetSizes(960, 540, 1920, 1080, 656);
    input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 480, 270), s);
    // 480 doubles to 960 pixels across the window, and taking off the bar leaves 304 inside the
    // portrait screen.
    EXPECT_EQ(s.mousePosition, (Vector2{960 - 656, 540}));
    // The mouse lets go before the finger lands, so no earlier contact is holding the pointer.
    input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 480, 270), s);
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), s);
    // The finger is at pixel 480, left of the bar's edge at 656, so x is -176: it is neither
    // clamped to 0 nor ignored.
    EXPECT_EQ(s.mousePosition, (Vector2{480 - 656, 270})) << "on the left bar: off the screen";
}

TEST_F(SdlInputTest, KeysMapOnceAPressAndLosingFocusLetsGo) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_a, KeyCode::A},
                 {SDLK_d, KeyCode::D},
                 {SDLK_LEFT, KeyCode::LeftArrow},
                 {SDLK_RIGHT, KeyCode::RightArrow},
                 {SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_AC_BACK, KeyCode::Escape},
                 {SDLK_F11, KeyCode::F11},
                 {SDLK_F12, KeyCode::F12},
                 {SDLK_7, KeyCode::Alpha7}};
    for (const Case& c : cases) EXPECT_EQ(SdlInput::MapKey(c.sdl), c.key);
    EXPECT_EQ(SdlInput::MapKey(SDLK_CAPSLOCK), KeyCode::None);

    input.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT), s);
    // The repeat flag marks a key that is being held down, which must not count as another press.
    input.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT, true), s);
    EXPECT_EQ(s.keyPresses[static_cast<int>(KeyCode::RightArrow)], 1);
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), s);
    // Lets go of the key and the finger although no up event arrived for either.
    input.ReleaseAll(s);
    EXPECT_FALSE(s.keysHeld[static_cast<int>(KeyCode::RightArrow)]);
    EXPECT_FALSE(s.mouseHeld[0]);
    EXPECT_EQ(s.touchCount, 0);
}
}  // namespace
