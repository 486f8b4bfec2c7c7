/*
 * Turns a random skill into the touches and tilts of a throw. DrawSkill comes first, because a
 * zeroed skill would aim without error and never steer. Plan then fixes target_ and queues the
 * gesture on the scripted input, and Steer, called while the ball rolls, corrects toward that same
 * target_.
 */
#include "content/BotThrow.h"

#include <algorithm>
#include <cmath>

#include "bowling/BallRoll.h"
#include "bowling/Rack.h"
#include "bowling/RackPin.h"
#include "engine/flow/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"

namespace {
// Where the ball stops being steered: the camera has moved to the pins.
constexpr float kSteerUntilZ = 6.5f;
}  // namespace

void BotThrow::DrawSkill() {
    const float level = Random::value();
    // A level of 1 gives a spread of 0.015 and a gain of 6, a level of 0 gives 0.105 and 1, so a
    // bot that aims well also steers well.
    skill_.aimSpread = 0.015f + 0.09f * (1.0f - level);
    skill_.steerGain = 1.0f + 5.0f * level;
    skill_.steerBias = Gauss(0.12f);
    skill_.windUpChance = Random::Range(0.0f, 0.7f);
    skill_.pocket = Random::Range(0.03f, 0.08f);
}

float BotThrow::Gauss(float sigma) const {
    // Box-Muller over the game's generator, so the seed decides every draw.
    const float u1 = std::max(Random::value(), 1e-6f);
    const float u2 = Random::value();
    return sigma * std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
}

// A null rack or one with nothing standing gives 0 pins and a middle of 0.
int BotThrow::StandingPins(const Rack* rack, float* middleX) {
    *middleX = 0;
    if (!rack) return 0;
    float sum = 0;
    int n = 0;
    for (GameObject* pin : rack->bottles) {
        auto* test = pin ? pin->GetComponent<RackPin>() : nullptr;
        if (!test || test->isScore || !pin->activeInHierarchy()) continue;
        sum += pin->transform()->position().x;
        ++n;
    }
    if (n) *middleX = sum / n;
    return n;
}

void BotThrow::Plan(ScriptedInput& input, const Rack* rack) {
    float middle = 0;
    const bool fullRack = StandingPins(rack, &middle) == Rack::kPinCount;
    target_ = (fullRack ? skill_.pocket : middle) + Gauss(skill_.aimSpread);
    // Clamped after the error is added, so even an extreme draw stays within 0.4 of the middle.
    target_ = std::clamp(target_, -0.4f, 0.4f);

    Camera* cam = Camera::main();
    const float sx = static_cast<float>(Screen::width) / 1080.0f;
    const float sy = static_cast<float>(Screen::height) / 1920.0f;
    float aimX = Screen::width * 0.5f;
    if (cam) {
        // Moves a point at the aiming depth sideways to target_ and projects it, which gives the
        // screen x to drag to.
        Vector3 p = cam->transform->position() + cam->transform->forward() * BallRoll::kAimDepth;
        p.x = target_;
        aimX = cam->WorldToScreenPoint(p).x;
    }
    const float y0 = Random::Range(420.0f, 560.0f) * sy;
    const Vector2 start{std::clamp(aimX + Gauss(60.0f) * sx, 10.0f, Screen::width - 10.0f), y0};
    input.Wait(Random::Range(0.3f, 1.0f))
        .Press(start)
        .Wait(0.1f)
        .MoveTo({aimX, y0}, Random::Range(0.15f, 0.3f));
    if (Random::value() < skill_.windUpChance)
        input.MoveTo({aimX, y0 - Random::Range(60.0f, 160.0f) * sy}, 0.25f).Wait(Random::Range(0.1f, 0.4f));
    input.MoveTo({aimX, y0 + Random::Range(260.0f, 420.0f) * sx}, Random::Range(0.08f, 0.16f)).Release();
}

void BotThrow::Steer(ScriptedInput& input, const Transform* ball) const {
    const Vector3 at = ball->position();
    float tilt = 0;
    // With a gain of 4, a ball 0.1 left of the target gets a tilt of 0.4 plus the bias.
    if (at.z < kSteerUntilZ)
        tilt = std::clamp(skill_.steerGain * (target_ - at.x) + skill_.steerBias, -1.0f, 1.0f);
    input.SetTilt(tilt);
}
