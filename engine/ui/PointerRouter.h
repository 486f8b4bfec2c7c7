#pragma once
#include "engine/ui/PointerEventData.h"

// One frame's reading of the primary pointer.
struct PointerSample {
    Vector2 position;       // screen pixels, y up
    bool pressed = false;   // went down this frame
    bool held = false;      // is down
    bool released = false;  // went up this frame
};

// Turns pointer samples into handler calls: down and up on what was pressed, a click when the
// release lands on the handler that took the press, and a drag once the pointer has moved past the
// threshold from the press. A drag cancels the click; it goes to the nearest drag handler up from
// the pressed graphic (a scroll view around a button).
class PointerRouter {
public:
    float dragThreshold = 10.0f;  // pixels

    // Returns the object whose click handler ran, if any.
    GameObject* Process(const PointerSample& s);
    const PointerEventData& data() const { return data_; }
    bool isDown() const { return down_; }

private:
    void Press(Vector2 p);
    void Move(Vector2 p);
    GameObject* Release(Vector2 p);
    // Forgets objects of the gesture that have been destroyed since the last sample.
    void DropDestroyed();

    PointerEventData data_;
    bool down_ = false;
};
