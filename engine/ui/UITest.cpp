/*
 * Plays gestures by feeding PointerRouter a press, moves and a release, after updating layouts so
 * that positions are current. Click finds an object by path and taps its centre; ClickAt is a drag
 * without moves. Each gesture has its own router, so no press carries over.
 */
#include "engine/ui/UITest.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"

GameObject* UITest::Find(const std::string& path) {
    // Without a slash, npos makes substr take the whole path.
    size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

GameObject* UITest::Click(const std::string& path) {
    Canvas::UpdateAllLayouts();
    GameObject* go = Find(path);
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) {
        Debug::LogWarning("UITest: no UI object at " + path);
        return nullptr;
    }
    return ClickAt(rt->ScreenCenter());
}

GameObject* UITest::ClickAt(Vector2 screen) {
    return Drag(screen, screen, 0);
}

GameObject* UITest::Drag(Vector2 from, Vector2 to, int steps) {
    Canvas::UpdateAllLayouts();
    PointerRouter router;
    router.Process({from, true, true, false});
    // From x 0 to 80 in 8 steps the moves land on 10, 20 and so on up to 80.
    for (int i = 1; i <= steps; ++i)
        router.Process({from + (to - from) * (static_cast<float>(i) / steps), false, true, false});
    return router.Process({to, false, false, true});
}
