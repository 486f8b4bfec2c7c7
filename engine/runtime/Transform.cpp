/*
 * Turns the stored local values into world ones by climbing the parent chain at each call, with
 * nothing cached. The world setters convert back into the parent's space and go through the local
 * setters, which drop unchanged values and otherwise tell the observer. Reparenting edits the
 * child lists and leaves the scene move and the enable or disable calls to the GameObject.
 */
#include "engine/runtime/Transform.h"

#include <algorithm>

#include "engine/platform/Debug.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"

namespace {
// Per axis reciprocal, with 0 standing in for a scale too near zero to divide by: (2, 0, 4) gives
// (0.5, 0, 0.25). A flattened axis thus yields 0 rather than infinity.
Vector3 InverseScale(const Vector3& s) {
    auto inv = [](float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; };
    return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (q.x == localRotation_.x && q.y == localRotation_.y && q.z == localRotation_.z &&
        q.w == localRotation_.w)
        return;
    localRotation_ = q;
    Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    Changed();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * world).normalized() : world);
}

// Multiplies axis by axis and ignores rotations, so under a rotated parent with uneven scale this
// only approximates the true world scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the outermost parent inwards, then offset, rotation and scale in that
// order. For a root at x = 1 with scale 2 and no rotation, world x = 5 becomes 4, then 2.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Vector3::Scale(InverseScale(localScale_), localRotation_.Inverse() * (inParent - localPosition_));
}

void Transform::Translate(const Vector3& delta) {
    SetPosition(position() + delta);
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    SetLocalRotation((localRotation_ * Quaternion::Euler(eulerDegrees)).normalized());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // IsChildOf counts the object itself, so this also refuses parenting to itself; a cycle would
    // make the climbs up the parent chain endless.
    if (p && p->IsChildOf(this)) {
        Debug::LogWarning("SetParent: " + owner_->name + " cannot become a child of its own descendant");
        return;
    }
    // The active state and world pose depend on the old parent, so they are read before Detach.
    bool wasActive = owner_->activeInHierarchy();
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    Detach();
    parent_ = p;
    if (p) {
        p->children_.push_back(this);
        p->Changed();
        if (Scene* target = p->owner_->scene(); target != owner_->scene()) owner_->MoveToScene(target);
    }
    if (worldPositionStays) {
        // The setters work against parent_, which is already the new one. World scale 6 under a
        // parent of scale 2 is stored as local 3.
        SetPosition(pos);
        SetRotation(rot);
        if (p)
            SetLocalScale(Vector3::Scale(scale, InverseScale(p->lossyScale())));
        else
            SetLocalScale(scale);
    }
    Changed();
    // Runs last, when the new parent, scene and pose are in place for any OnEnable or OnDisable it
    // triggers.
    owner_->PropagateActive(wasActive);
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_->Changed();
    parent_ = nullptr;
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    Scene* scene = owner_->scene();
    if (!scene) return 0;
    auto roots = scene->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        // Clamped after the removal, so i counts places among the other siblings: with three
        // children the highest index is 2, which appends.
        i = std::clamp(i, 0, static_cast<int>(s.size()));
        s.insert(s.begin() + i, this);
        parent_->Changed();
        return;
    }
    if (Scene* scene = owner_->scene()) scene->SetRootIndex(owner_, i);
}

void Transform::SetAsLastSibling() {
    // Any index past the end will do, since the clamp for parented objects brings it back to the
    // last place.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::FindChild(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->owner_->name == childName && !c->owner_->isDestroyed()) return c;
    return nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    // Each turn descends one name: "Bg/Text" looks up Bg, then Text below it. A missing step makes
    // at null, which ends the loop and is returned.
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        at = at->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}
