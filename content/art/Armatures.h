#pragma once
#include <memory>
#include <string>

#include "engine/ui/ArmatureData.h"

class Armature;
class Transform;

// The game's animated armatures, keyframed over generated pictures:
//   "hand"         the swipe hint: a hand pressing and sweeping up past an arrow; repeats until stopped
//   "phone"        the tilt hint: a phone rocking left and right under a curved arrow; three turns
//                  (3.6 s, longer than a ball takes to reach the pins' camera)
//   "newAnimation" the "VS" badge: the letters fly in from both sides and a flash strikes; once
// They are templates "HandArmature", "PhoneArmature" and "VSArmature" for screens to instantiate.
class Armatures {
public:
    static std::shared_ptr<const ArmatureData> Hand();
    static std::shared_ptr<const ArmatureData> Phone();
    static std::shared_ptr<const ArmatureData> Versus();
    // A UI object named `name` carrying the armature, with one picture child per bone.
    static Armature* Build(Transform* parent, const std::string& name,
                           std::shared_ptr<const ArmatureData> data);
    static void RegisterPrefabs();
};
