#pragma once
#include <string>

#include "engine/math/Vector.h"

class GameObject;

// Drives the UI the way a finger does, for tests and tools: each gesture goes through the same
// hit test and routing as the pointer, so a covered or disabled widget is not reached.
class UITest {
public:
    // "Root/Child/Grandchild": the first name is an active root object's, the rest a child path.
    static GameObject* Find(const std::string& path);
    // Taps the centre of the object at path. Returns the object whose click handler got the tap
    // (a disabled button gets it and ignores it), or null.
    static GameObject* Click(const std::string& path);
    static GameObject* ClickAt(Vector2 screen);
    // Presses at from, moves to `to` in equal steps, releases there.
    static GameObject* Drag(Vector2 from, Vector2 to, int steps = 8);
};
