#pragma once
#include <string>
#include <vector>

class GameObject;
class Transform;

// Every sound of the game, synthesized by code and served through Resources as "Audio/<name>",
// named as SoundManage names its clips ("Audio/lobby", "Audio/bowlHitFull", ...). Clips are made
// the first time they play. Also the "SoundManage" template that every scene carries.
class SoundLibrary {
public:
    // Registers the clip loader; safe to call more than once.
    static void Register();
    static std::vector<std::string> Names();
    // Registers the "SoundManage" template (the template registry is per run of the runtime).
    static void RegisterPrefab();
    // The sound manager's object: a looping music source, an effects source, every clip.
    static GameObject* BuildSoundManage(Transform* parent);
};
