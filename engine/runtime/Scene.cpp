/*
 * Owns a scene's objects and frees them, either at the end of a frame or together with the scene.
 * Delayed destroys whose time has come are handed to GameObject::Destroy, which fills the same
 * queue as immediate ones, and the flush then empties the queues in rounds. In a round, hooks run
 * first, then the doomed objects leave the list, their tree links are cut and their memory goes.
 * QueueDueDestroys therefore has to come before FlushDestroys for a due object to go in the same
 * frame.
 */
#include "engine/runtime/Scene.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    Teardown();
    // Objects go before the systems: components such as rigid bodies unregister from them.
    for (auto& o : objects_) {
        // The objects are freed one by one below, and a link left in place would point at a
        // neighbour already gone.
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform()->parent() && !o->isDestroyed()) roots.push_back(o.get());
    return roots;
}

// The index counts live roots with this one taken out: in A B C, moving A to 1 gives B A C. An
// index that matches no root, negative or too large, puts it at the end of the list.
void Scene::SetRootIndex(GameObject* root, int index) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == root; });
    if (it == objects_.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    int seen = 0;
    auto at = objects_.begin();
    for (; at != objects_.end(); ++at) {
        if ((*at)->transform()->parent() || (*at)->isDestroyed()) continue;
        if (seen++ == index) break;
    }
    objects_.insert(at, std::move(owned));
    GameObject::Renumber(*this);
}

void Scene::Teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    // All are marked before the first hook runs, so a hook that destroys another object of the
    // scene returns early from GameObject::Destroy.
    for (auto& o : objects_) o->destroyed_ = true;
    // Index loops: hooks may create objects, which are torn down as well.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        o->destroyed_ = true;
        for (size_t k = 0; k < o->components_.size(); ++k) o->components_[k]->RunDestroy();
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    delayedDestroys_.clear();
}

void Scene::QueueDueDestroys() {
    if (delayedDestroys_.empty()) return;
    std::vector<GameObject*> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        // The margin keeps rounding in the summed clock from holding an object for another frame:
        // one due at 2.0 already goes at 1.9999995.
        if (Time::timeAsDouble + 1e-6 < d.due) return false;
        due.push_back(d.object);
        return true;
    });
    for (GameObject* o : due) GameObject::Destroy(o);
}

void Scene::FlushDestroys() {
    // Hooks may destroy more; a few rounds settle every chain a game builds.
    for (int round = 0; round < 8 && HasPendingDestroys(); ++round) {
        // The queue is emptied before the hooks run, so a component that one of them destroys is
        // queued for the next round.
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            GameObject* owner = c->gameObject;
            if (owner->destroyed_) continue;  // goes with its object below
            c->RunDestroy();
            std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
            owner->ComponentsChanged();
        }

        std::vector<GameObject*> roots;
        roots.swap(destroyQueue_);
        if (roots.empty()) continue;
        // Walks the tree as it stands now, so a child attached between the Destroy call and this
        // point is doomed too. One attached later, by the hooks below, is not marked here.
        std::vector<GameObject*> stack(roots.begin(), roots.end());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->destroyed_ = true;
            for (Transform* c : o->transform_.children_) stack.push_back(c->gameObject());
        }
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            if (!o->destroyed_) continue;
            for (size_t k = 0; k < o->components_.size(); ++k) o->components_[k]->RunDestroy();
        }
        // Leave surviving parents, then free the doomed objects with their tree links cut.
        std::vector<std::unique_ptr<GameObject>> doomed;
        auto keep = objects_.begin();
        for (auto it = objects_.begin(); it != objects_.end(); ++it) {
            if ((*it)->destroyed_) {
                doomed.push_back(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        objects_.erase(keep, objects_.end());
        for (auto& o : doomed) {
            Transform* p = o->transform_.parent_;
            // Only a surviving parent needs its child list corrected; a doomed one has its list
            // cleared below.
            if (p && !p->gameObject()->destroyed_) o->transform_.Detach();
            // A child attached by a hook after the destroy was queued survives as a root, and wakes
            // if its old parent held it inactive.
            for (Transform* c : o->transform_.children_) {
                GameObject* child = c->gameObject();
                if (child->destroyed_) continue;
                const bool wasActive = child->activeInHierarchy();
                c->parent_ = nullptr;
                child->PropagateActive(wasActive);
            }
        }
        // Has to run before the doomed objects are freed, since it reads destroyed_ through their
        // raw pointers.
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.object->destroyed_; });
        for (auto& o : doomed) {
            o->transform_.parent_ = nullptr;
            o->transform_.children_.clear();
        }
        doomed.clear();
    }
}
