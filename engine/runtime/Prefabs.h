#pragma once
#include <functional>
#include <string>

class GameObject;
class Transform;

// Named object templates built in code. A builder creates the object (under parent, when given)
// with its children and components, and returns it.
class Prefabs {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    static void Register(const std::string& name, Builder build);
    static bool Has(const std::string& name);
    // Null, logged, for an unknown name.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static void Clear();
};
