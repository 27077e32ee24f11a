/*
 * Finds the active scene's cameras and converts points between world, viewport and pixel space.
 * The matrices are rebuilt from the transform and the public fields on each call, so a changed
 * field takes effect at once. The pixel conversions only scale by the target size and leave the
 * work to their viewport counterparts.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

Camera* Camera::Main() {
    Scene* scene = Scene::Active();
    if (!scene) return nullptr;
    static const int mainCamera = SceneObject::TagId("MainCamera");
    for (Camera* c : scene->FindObjectsOfType<Camera>())
        if (c->Enabled() && c->GetSceneObject().CompareTag(mainCamera)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    Scene* scene = Scene::Active();
    if (!scene) return out;
    for (Camera* c : scene->FindObjectsOfType<Camera>())
        if (c->Enabled()) out.push_back(c);
    // A stable sort keeps cameras of equal depth in the order the scene returned them.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::PixelWidth() const {
    return TargetTexture() ? TargetTexture()->Width() : Screen::Width();
}
int Camera::PixelHeight() const {
    return TargetTexture() ? TargetTexture()->Height() : Screen::Height();
}
float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The scale is fixed at 1, so a scaled camera object does not distort the view or the
    // distances.
    return Matrix4x4::TRS(t.Position(), t.Rotation(), {1, 1, 1}).Inverse();
}

Matrix4x4 Camera::ViewMatrix() const {
    // Mirrors z after the move to camera space: a point 5 units ahead has z = 5 there and -5 here.
    return Matrix4x4::Scale({1, 1, -1}) * WorldToCameraMatrix();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        // Both are half sizes: size 5 with aspect 2 shows 20 by 10 units.
        float h = orthographicSize, w = h * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
    Matrix4x4 inv = ViewProjectionMatrix().Inverse();
    // Maps 0..1 to the clip range -1..1. The depths -1 and 1 below are the near and far planes, so
    // the ray starts on the near plane.
    float x = vp.x * 2 - 1, y = vp.y * 2 - 1;
    Vector3 nearPoint = inv.MultiplyPoint({x, y, -1});
    Vector3 farPoint = inv.MultiplyPoint({x, y, 1});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(const Vector3& sp) const {
    return ViewportPointToRay({sp.x / PixelWidth(), sp.y / PixelHeight(), 0});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector4 clip = ViewProjectionMatrix() * Vector4(world, 1);
    float w = clip.w != 0 ? clip.w : 1e-20f;
    // Taken from camera space, not clip space, so it is in world units and negative behind the
    // camera.
    float depthInFront = WorldToCameraMatrix().MultiplyPoint3x4(world).z;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, depthInFront};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    Ray ray = ViewportPointToRay(vp);
    Matrix4x4 toCamera = WorldToCameraMatrix();
    float originZ = toCamera.MultiplyPoint3x4(ray.origin).z;
    float dirZ = toCamera.MultiplyVector(ray.direction).z;
    // Follows the ray until its camera-space z equals vp.z. At the view's centre, with the near
    // plane at 0.3 and z = 10, t is 9.7.
    float t = dirZ != 0 ? (vp.z - originZ) / dirZ : 0;
    return ray.origin + ray.direction * t;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& sp) const {
    return ViewportToWorldPoint({sp.x / PixelWidth(), sp.y / PixelHeight(), sp.z});
}

void Camera::Render() {
    if (RenderPipeline* p = RenderPipeline::Current()) p->RenderSingleCamera(*this);
}

}  // namespace engine
