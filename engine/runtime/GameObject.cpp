/*
 * Creates game objects, finds them, switches them on and off, moves them between scenes and queues
 * them for destruction. Scenes own the objects and objects own their components; the transforms
 * form the tree that activation, destruction and scene moves follow. Destroying only marks and
 * queues here, so pointers stay valid until the scene works through its queues. Activation runs
 * user hooks that may change the same state, so those walks check it again after each hook.
 */
#include "engine/runtime/GameObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/platform/Debug.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"

namespace {
// Both counters only grow and are incremented before use, so numbers are not reused and later
// objects and components sort after earlier ones.
uint64_t g_nextOrder = 0;
uint64_t g_nextSequence = 0;

struct Listeners {
    std::vector<std::pair<int, GameObject::DestroyListener>> list;
    int nextId = 1;
};
Listeners& DestroyListeners() {
    static auto* l = new Listeners;  // outlives every scene, even at exit
    return *l;
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

template <class T, class Pred>
void MoveMatching(std::vector<T>& from, std::vector<T>& to, Pred matches) {
    // Copies the matches before erasing, because erase_if tests the items again. The predicate
    // must therefore answer the same both times; relative order is kept.
    for (auto& item : from)
        if (matches(item)) to.push_back(item);
    std::erase_if(from, matches);
}

// The visitor returns false to end the search. It must not create or move objects, since that
// could reallocate the list being walked.
template <class Visit>
void ForEachLoadedObject(Visit visit) {
    for (Scene* scene : SceneManager::loadedScenes())
        for (auto& o : scene->objects())
            if (!o->isDestroyed() && o->activeInHierarchy() && !visit(o.get())) return;
}
}  // namespace

GameObject::GameObject(std::string n, Scene* s) : name(std::move(n)), transform_(this), scene_(s) {}

GameObject::~GameObject() {
    auto& l = DestroyListeners();
    // The destructor's body runs before the members go, so listeners can still read the name and
    // components.
    for (size_t i = 0; i < l.list.size(); ++i) l.list[i].second(this);
}

int GameObject::AddDestroyListener(DestroyListener l) {
    auto& d = DestroyListeners();
    d.list.emplace_back(d.nextId, std::move(l));
    return d.nextId++;
}

void GameObject::RemoveDestroyListener(int id) {
    std::erase_if(DestroyListeners().list, [id](const auto& e) { return e.first == id; });
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    // A child always starts in its parent's scene; only a root goes to the active one.
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* go = owned.get();
    go->order_ = ++g_nextOrder;
    scene->objects_.push_back(std::move(owned));
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        parent->Changed();
    }
    return go;
}

void GameObject::Destroy(GameObject* go, float delay) {
    if (!go || go->destroyed_) return;
    if (delay > 0) {
        // The object stays fully alive and unmarked until its time comes: a delay of 2 at time 10
        // is queued for 12.
        go->scene_->delayedDestroys_.push_back({go, Time::timeAsDouble + delay});
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // The whole subtree is marked at once, so searches skip it from now on, but only its top is
    // queued.
    for (GameObject* o : subtree) o->destroyed_ = true;
    go->transform_.Changed();
    go->scene_->destroyQueue_.push_back(go);
}

void GameObject::Destroy(Component* c) {
    if (!c || c->destroyed_ || !c->gameObject) return;
    // From here isActiveAndEnabled is false and RunEnable refuses, while the object itself lives
    // on until the queue is handled.
    c->destroyed_ = true;
    c->gameObject->ComponentsChanged();
    c->gameObject->scene_->componentDestroyQueue_.push_back(c);
}

void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->destroyed_) return;
    // A subtree has to stay within one scene, so the root moves with everything below it.
    GameObject* root = go->transform_.root()->gameObject();
    if (root != go) Debug::LogWarning("DontDestroyOnLoad: " + go->name + " is not a root; keeping its root");
    root->MoveToScene(SceneManager::persistentScene());
}

void GameObject::MoveToScene(Scene* target) {
    if (!target || target == scene_) return;
    Scene* source = scene_;
    std::vector<GameObject*> subtree;
    CollectSubtree(this, subtree);
    std::unordered_set<GameObject*> moving(subtree.begin(), subtree.end());
    auto& from = source->objects_;
    // Compacts the source list in one pass. Moving B out of A, B, C, D leaves A in place, shifts C
    // and D down one slot each, and the erase afterwards trims the emptied tail.
    auto keep = from.begin();
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (moving.count(it->get())) {
            // Last in the target's order, as in its list of objects.
            GameObject* o = it->get();
            // Components leave the old lists before the scene and order number change and join the
            // new ones afterwards, so each list sees the order that belongs to it. No enable or
            // disable hooks run.
            for (auto& c : o->components_)
                if (c->listed_) source->behaviours_.Remove(c.get());
            o->scene_ = target;
            o->order_ = ++g_nextOrder;
            for (auto& c : o->components_)
                if (c->listed_) target->behaviours_.Add(c.get());
            target->objects_.push_back(std::move(*it));
        } else {
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    from.erase(keep, from.end());
    // Pending and delayed destroys follow the objects.
    MoveMatching(source->delayedDestroys_, target->delayedDestroys_,
                 [&](auto& d) { return moving.count(d.object) > 0; });
    MoveMatching(source->destroyQueue_, target->destroyQueue_,
                 [&](GameObject* o) { return moving.count(o) > 0; });
    MoveMatching(source->componentDestroyQueue_, target->componentDestroyQueue_,
                 [&](Component* c) { return moving.count(c->gameObject) > 0; });
}

GameObject* GameObject::Find(const std::string& name) {
    // Any slash makes the name a path: "Root/Arm/Hand" looks for a root called "Root" and then
    // "Arm/Hand" below it. If several roots share the name, the search goes on until one has an
    // active match.
    auto slash = name.find('/');
    if (slash != std::string::npos) {
        // "Root/Child/..." walks from a root object, as a path.
        std::string rootName = name.substr(0, slash);
        GameObject* found = nullptr;
        ForEachLoadedObject([&](GameObject* o) {
            if (o->transform_.parent() || o->name != rootName) return true;
            Transform* t = o->transform_.Find(name.substr(slash + 1));
            if (t && t->gameObject()->activeInHierarchy() && !t->gameObject()->destroyed_) {
                found = t->gameObject();
                return false;
            }
            return true;
        });
        return found;
    }
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject* o) {
        if (o->name != name) return true;
        found = o;
        return false;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    ForEachLoadedObject([&](GameObject* o) {
        if (o->tag != tag) return true;
        found = o;
        return false;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    ForEachLoadedObject([&](GameObject* o) {
        if (o->tag == tag) out.push_back(o);
        return true;
    });
    return out;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Has to be read before the flag flips. Under an inactive parent the state is false both
    // before and after, so no hooks run.
    bool wasActive = activeInHierarchy();
    activeSelf_ = on;
    transform_.Changed();
    PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive && !destroyed_) ActivateTree(now);
}

void GameObject::ActivateTree(bool on) {
    // A hook may flip the state again; the nested call then owns the rest of the walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy() != on) return;
        Component* c = components_[i].get();
        if (on) {
            c->RunAwake();
            // Awake may have deactivated the object, in which case enabling waits for the next
            // activation.
            if (activeInHierarchy()) c->RunEnable();
        } else {
            c->RunDisable();
        }
    }
    // Walks a copy, since hooks may reparent children. Those that have left this object or are
    // switched off themselves are skipped.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        if (child->parent() != &transform_ || !child->gameObject()->activeSelf_) continue;
        if (activeInHierarchy() != on) return;
        child->gameObject()->ActivateTree(on);
    }
}

void GameObject::Renumber(Scene& scene) {
    // Numbers follow the current list order, so the list must be rearranged before this call; the
    // component lists are then sorted to match.
    for (auto& o : scene.objects_) o->order_ = ++g_nextOrder;
    scene.behaviours_.Resort();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointers must be set before any hook runs, as RunEnable reaches the scene through
    // gameObject.
    raw->gameObject = this;
    raw->transform = &transform_;
    raw->sequence_ = ++g_nextSequence;
    if (auto* observer = dynamic_cast<TransformObserver*>(raw)) transform_.SetObserver(observer);
    components_.push_back(std::move(c));
    ComponentsChanged();
    // On an inactive object Awake is put off until ActivateTree first reaches the component.
    if (destroyed_ || !activeInHierarchy()) return;
    raw->RunAwake();
    if (activeInHierarchy()) raw->RunEnable();
}
