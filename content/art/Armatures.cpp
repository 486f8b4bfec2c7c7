/*
 * Describes three small picture animations as bone and keyframe tables and turns them into UI
 * objects on demand. Each data function fills a fresh ArmatureData, which Build reads to create
 * one image child per bone before handing it to an Armature component. Bones, tracks and child
 * objects are tied together only by name strings, so renaming a bone means changing its track as
 * well. RegisterPrefabs must run before a screen can instantiate the templates by name.
 */
#include "content/art/Armatures.h"

#include "content/art/ArtLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefabs.h"
#include "engine/ui/Armature.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace {
using Ease = BoneKey::Ease;

// Arguments run position, alpha, scale, rotation, so that the values changed most come first; the
// pose itself is stored as position, rotation, scale, alpha, the order the bone tables below use.
BoneKey Key(float t, Vector2 pos, float alpha = 1, Vector2 scale = {1, 1}, float rot = 0,
            Ease ease = Ease::InOut) {
    return {t, {pos, rot, scale, alpha}, ease};
}
}  // namespace

std::shared_ptr<const ArmatureData> Armatures::Hand() {
    auto d = std::make_shared<ArmatureData>();
    d->name = "hand";
    // Both rest alphas are 0, so the pictures stay hidden until the animation raises them.
    d->bones = {{"arrow", "UI/Hint/SwipeArrow", {{-110, 10}, 0, {1, 1}, 0}},
                {"hand", "UI/Hint/Hand", {{0, -160}, 0, {1, 1}, 0}}};
    AnimationData a;
    a.name = "hand";
    a.duration = 1.6f;
    // Zero stands for endless repeats. The hand ends at alpha 0, which hides its jump from y 200
    // back to -170.
    a.playTimes = 0;
    // The fingertip presses, sweeps up the lane and lifts off; the arrow lights up behind it.
    a.tracks.push_back({"hand",
                        {Key(0.0f, {0, -170}, 0), Key(0.2f, {0, -170}, 1),
                         Key(0.35f, {0, -170}, 1, {0.88f, 0.88f}), Key(0.95f, {0, 170}, 1, {0.88f, 0.88f}),
                         Key(1.15f, {0, 200}, 0, {1, 1}), Key(1.6f, {0, 200}, 0, {1, 1})}});
    // The arrow stretches from 0.3 to full height between 0.35 and 0.95 s, the same span in which
    // the hand sweeps from -170 to 170.
    a.tracks.push_back({"arrow",
                        {Key(0.0f, {-110, -60}, 0, {1, 0.3f}), Key(0.35f, {-110, -60}, 0, {1, 0.3f}),
                         Key(0.95f, {-110, 10}, 0.95f, {1, 1}, 0, Ease::Out),
                         Key(1.3f, {-110, 30}, 0, {1, 1}), Key(1.6f, {-110, 30}, 0, {1, 1})}});
    d->animations.push_back(std::move(a));
    return d;
}

std::shared_ptr<const ArmatureData> Armatures::Phone() {
    auto d = std::make_shared<ArmatureData>();
    d->name = "phone";
    d->bones = {{"phone", "UI/Hint/Phone", {}}, {"arrow", "UI/Hint/TiltArrow", {{0, 200}, 0, {1, 1}, 1}}};
    AnimationData a;
    a.name = "phone";
    a.duration = 1.2f;
    a.playTimes = 3;
    // First and last keys match in both tracks, so the three plays join without a jump.
    a.tracks.push_back({"phone",
                        {Key(0.0f, {0, 0}, 1, {1, 1}, 0), Key(0.3f, {-12, 0}, 1, {1, 1}, 18),
                         Key(0.9f, {12, 0}, 1, {1, 1}, -18), Key(1.2f, {0, 0}, 1, {1, 1}, 0)}});
    a.tracks.push_back({"arrow",
                        {Key(0.0f, {0, 200}, 0.9f, {1, 1}, 0), Key(0.3f, {-6, 200}, 1, {1, 1}, 8),
                         Key(0.9f, {6, 200}, 1, {1, 1}, -8), Key(1.2f, {0, 200}, 0.9f, {1, 1}, 0)}});
    d->animations.push_back(std::move(a));
    return d;
}

std::shared_ptr<const ArmatureData> Armatures::Versus() {
    auto d = std::make_shared<ArmatureData>();
    d->name = "VS";
    d->bones = {{"flash", "UI/VS/Flash", {{0, 0}, 0, {1, 1}, 0}},
                {"V", "UI/VS/V", {{-460, 10}, 0, {1, 1}, 0}},
                {"S", "UI/VS/S", {{460, -10}, 0, {1, 1}, 0}}};
    AnimationData a;
    a.name = "newAnimation";
    a.duration = 1.0f;
    a.playTimes = 1;
    a.tracks.push_back(
        {"V",
         {Key(0.0f, {-460, 10}, 0, {1.4f, 1.4f}), Key(0.25f, {-130, 10}, 1, {1, 1}, 0, Ease::Out),
          Key(0.35f, {-125, 10}, 1, {1.12f, 1.12f}), Key(0.5f, {-125, 10}, 1, {1, 1})}});
    a.tracks.push_back(
        {"S",
         {Key(0.0f, {460, -10}, 0, {1.4f, 1.4f}), Key(0.25f, {130, -10}, 1, {1, 1}, 0, Ease::Out),
          Key(0.35f, {125, -10}, 1, {1.12f, 1.12f}), Key(0.5f, {125, -10}, 1, {1, 1})}});
    // Stays invisible until 0.25 s, when the letters arrive at x -130 and 130, then peaks at 0.38
    // s just after their 1.12 swell.
    a.tracks.push_back({"flash",
                        {Key(0.0f, {0, 0}, 0, {0.3f, 0.3f}), Key(0.25f, {0, 0}, 0, {0.3f, 0.3f}),
                         Key(0.38f, {0, 0}, 1, {1.25f, 1.25f}, 0, Ease::Out), Key(0.6f, {0, 0}, 1, {1, 1}),
                         Key(1.0f, {0, 0}, 1, {1, 1})}});
    d->animations.push_back(std::move(a));
    return d;
}

// `data` must not be null, as its bones are read straight away.
Armature* Armatures::Build(Transform* parent, const std::string& name,
                           std::shared_ptr<const ArmatureData> data) {
    // Comes before the pictures are loaded, and runs again on every call.
    ArtLibrary::Register();
    RectTransform* root = UI::Rect(parent, name, Placement::Center({400, 400}));
    for (const BoneData& bone : data->bones) {
        auto sprite = Resources::Load<Sprite>(bone.picture);
        // A picture that fails to load still yields a child, with an empty sprite and zero size.
        Sprite s = sprite ? *sprite : Sprite{};
        // Each bone shows its whole picture at the picture's size.
        const Vector2 size =
            s.texture ? Vector2(float(s.texture->width()), float(s.texture->height())) : Vector2{};
        Image* img = UI::Image(root->transform, bone.name, s, Placement::Center(size, bone.rest.position));
        img->raycastTarget = false;
        // Only alpha comes from the rest pose; the image keeps its own colour.
        img->SetColor({img->color().r, img->color().g, img->color().b, bone.rest.alpha});
        img->transform->SetLocalRotation(Quaternion::Euler({0, 0, bone.rest.rotation}));
        img->transform->SetLocalScale({bone.rest.scale.x, bone.rest.scale.y, 1});
    }
    Armature* armature = root->gameObject->AddComponent<Armature>();
    // Moved only now, since the loop above still reads the bones.
    armature->data = std::move(data);
    return armature;
}

// The lambdas build their data when a template is instantiated, so each instance gets its own
// copy.
void Armatures::RegisterPrefabs() {
    Prefabs::Register("HandArmature",
                      [](Transform* parent) { return Build(parent, "HandArmature", Hand())->gameObject; });
    Prefabs::Register("PhoneArmature",
                      [](Transform* parent) { return Build(parent, "PhoneArmature", Phone())->gameObject; });
    Prefabs::Register("VSArmature",
                      [](Transform* parent) { return Build(parent, "VSArmature", Versus())->gameObject; });
}
