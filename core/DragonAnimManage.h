#pragma once
#include <memory>
#include <mutex>
#include <string>

class Armature;
class GameObject;

// The front through which screens start, stop and query the armatures on their UI objects (the
// "VS" badge, the throw hints) by animation name. It holds no animation state of its own.
class DragonAnimManage {
public:
    static inline std::unique_ptr<DragonAnimManage> instance;
    static inline std::mutex syncRoot;
    // The one instance, made under the lock on first use.
    static DragonAnimManage* GetInstance();

    // Once.
    void PlayAnimation(GameObject* gameObject, const std::string& animName);
    void PlayAnimation(Armature* armature, const std::string& animName);
    // playTimes times; -1 uses the count stored with the animation.
    void PlayAnimation(Armature* armature, const std::string& animName, int playTimes);
    void StopAnimation(Armature* armature);
    void StopAnimation(Armature* armature, const std::string& animName);
    bool AnimIsPlaying(Armature* armature);
};
