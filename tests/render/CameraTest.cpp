#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "tests/support/SceneFixture.h"

namespace {
class CameraTest : public SceneFixture {
protected:
    Camera* Make(const std::string& name, Vector3 at, Vector3 euler, const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripHeadless) {
    Screen::SetSize(1080, 1920);
    Camera* cam = Make("Main Camera", {0, 0.9f, -10.5f}, {15, 0, 0}, "MainCamera");
    ASSERT_EQ(Camera::main(), cam);

    // The screen's centre lies on the forward axis, `depth` units out.
    Vector3 ahead = cam->ScreenToWorldPoint({540, 960, 1.4f});
    ExpectNear(ahead, cam->transform->position() + cam->transform->forward() * 1.4f, 1e-4f);
    // Right and up on the screen are right and up in the camera's view.
    EXPECT_GT(cam->ScreenToWorldPoint({1000, 960, 1.4f}).x, 0.3f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 0.9f, 0}).y, 960);  // straight ahead but the camera pitches down

    const Vector3 points[] = {{0, 0, 1.4f}, {1080, 1920, 5}, {12, 1800, 30}, {700, 100, 0.3f}};
    for (const Vector3& s : points) {
        Vector3 world = cam->ScreenToWorldPoint(s);
        ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z));
    }
    // A portrait screen sees further up than across: the field of view is vertical.
    Vector3 top = cam->ScreenToWorldPoint({540, 1920, 1}), side = cam->ScreenToWorldPoint({1080, 960, 1});
    EXPECT_NEAR(Vector3::Distance(top, ahead - cam->transform->forward() * 0.4f),
                std::tan(30 * Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(Vector3::Distance(side, ahead - cam->transform->forward() * 0.4f),
                std::tan(30 * Mathf::Deg2Rad) * 1080 / 1920, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = Make("Other", {}, {});
    EXPECT_EQ(Camera::main(), other);
    Camera* tagged = Make("Main Camera", {}, {}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
    GameObject::Destroy(other->gameObject);
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
}
}  // namespace
