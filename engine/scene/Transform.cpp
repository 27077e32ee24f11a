/*
 * Stores local placement and derives world placement lazily. Setters write local values,
 * converting world input through the parent, then mark this transform and its whole subtree dirty;
 * the next world read rebuilds the cached matrix and rotation, parents first. Parent and child
 * links are raw pointers kept in step on both sides, and ownership stays with the scene objects.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine {

// Unlinks both ways, so neither the parent nor the children keep a pointer to this transform.
Transform::~Transform() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Transform* child : children_) child->parent_ = nullptr;
}

// Reaches every descendant, which is why a clean cache implies that no ancestor has changed. The
// hook runs before the children are marked, so an override must not rely on their world values.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    OnTransformChanged();
    for (Transform* child : children_) child->MarkDirty();
}

uint64_t Transform::ChangeVersion() const {
    return version_;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        // Rotation is cached apart from the matrix, so scale never has to be separated out of it;
        // normalizing limits rounding drift down long chains.
        worldRotation_ = parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::Position() const {
    return LocalToWorldMatrix().GetPosition();
}

Quaternion Transform::Rotation() const {
    LocalToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    // Multiplies scales per axis and ignores rotations: a local 2 under a parent of 3 gives 6.
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

// Converts both values against the parent and marks the subtree once, where two separate setters
// would walk it twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = (parent_ ? parent_->Rotation().Inverse() * q : q).Normalized();
    MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return LocalToWorldMatrix().Inverse().MultiplyPoint3x4(world);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    return LocalToWorldMatrix().Inverse().MultiplyVector(world);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // The world values must be read while the old parent is still linked.
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    bool wasActive = GetSceneObject().ActiveInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = (parent_ ? parent_->Rotation().Inverse() * worldRot : worldRot).Normalized();
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 3 becomes 2 locally; under a parent scale of
        // 0 it becomes 0 instead of a division by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    MarkDirty();
    // Runs last, so hooks fired by an activity change see the new parent and placement.
    GetSceneObject().OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return GetSceneObject().RootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions after removal: moving A to 2 in [A, B, C] leaves [B, C] and gives
    // [B, C, A]. Negative or too large values mean the end.
    if (index < 0 || index > static_cast<int>(s.size())) index = static_cast<int>(s.size());
    s.insert(s.begin() + index, this);
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->GetSceneObject().Name() != head) continue;
        if (slash == std::string::npos) return child;
        // Siblings may share a name, so a failed branch falls through to the next match: "a/b"
        // still succeeds when only the second "a" has a "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so a length of 1 moves one world unit even on a
    // scaled object.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about world axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
    Vector3 d = worldTarget - Position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
    // it is.
    if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

}  // namespace engine
