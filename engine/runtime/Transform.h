#pragma once
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class GameObject;

// Told when something the 2D layout reads changes on an object: its Transform's local values, its
// parent or children, its active flag, its components or their enabled flags.
class TransformObserver {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformObserver() = default;
};

// Position, rotation and scale of a GameObject relative to its parent. World values are derived
// from the parent chain on demand.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    void Translate(const Vector3& delta);      // world space
    void Rotate(const Vector3& eulerDegrees);  // local space, like the engine-style Rotate(x, y, z)

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* p, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;  // null when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a child-name path such as "GetBall/Get/Bg/Text"; inactive ones too.
    Transform* Find(const std::string& path) const;
    // A direct child by name (inactive ones too); null when there is none.
    Transform* FindChild(const std::string& childName) const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    Transform* root();

    // The observer told of changes (the object's RectTransform); null when none.
    TransformObserver* observer() const { return observer_; }
    void SetObserver(TransformObserver* o) { observer_ = o; }
    // Tells the observer something it reads has changed.
    void Changed() {
        if (observer_) observer_->OnTransformChanged();
    }
    // Sets the local position without telling the observer (the layout writing its own mirror).
    void SetLocalPositionQuietly(const Vector3& p) { localPosition_ = p; }

private:
    friend class GameObject;
    friend class Scene;
    void Detach();  // leaves the parent's child list; the local values are kept
    GameObject* owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    TransformObserver* observer_ = nullptr;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};
