#pragma once
// Cameras look along their object's forward (+z), with +y up and +x right on screen.
//
//     auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
//     cam->SetMain(true);
//     cam->SetFieldOfView(40);                 // vertical, degrees
//     cam->Owner().SetLocalPosition({0, 8, -20});
//     cam->Owner().LookAt({0, 3, 0});
//     Ray ray = Camera::Main()->ScreenPointToRay(pointerPosition);
//
// Coordinates: screen points are pixels from the lower-left corner of the screen, viewport points are
// 0..1 across the camera's viewport rectangle; in both, z is the distance in front of the camera along
// its forward. The screen size is RenderWorld::ScreenSize(). Enabled cameras draw in order of Depth().

#include <glm/glm.hpp>
#include <memory>

#include "engine/component.h"
#include "engine/math/ray.h"
#include "engine/render/frame_list.h"

namespace engine {

class Texture;

class Camera final : public Cloneable<Camera> {
public:
    enum class Projection { Perspective, Orthographic };

    Camera() = default;
    Camera(const Camera& other);

    // The enabled camera marked main (the first of them), else the first enabled camera, else null.
    static Camera* Main();
    bool IsMain() const { return main_; }
    void SetMain(bool main) { main_ = main; }

    Projection GetProjection() const { return projection_; }
    void SetProjection(Projection p) { projection_ = p; }
    bool Orthographic() const { return projection_ == Projection::Orthographic; }
    void SetOrthographic(bool o) { projection_ = o ? Projection::Orthographic : Projection::Perspective; }
    // Vertical field of view in degrees, kept within 0.01..179.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Half the height of the view in world units, when orthographic.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    // Part of the screen drawn into: x, y from the lower left, width, height, each 0..1.
    glm::vec4 ViewportRect() const { return viewport_; }
    void SetViewportRect(const glm::vec4& rect) { viewport_ = rect; }
    ClearMode Clear() const { return clear_; }
    void SetClear(ClearMode mode) { clear_ = mode; }
    glm::vec4 BackgroundColor() const { return background_; }
    void SetBackgroundColor(const glm::vec4& c) { background_ = c; }
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Layers (bit n for layer n) this camera draws.
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    // After drawing, the screen is copied here (a render target texture; its size follows the screen's).
    const std::shared_ptr<Texture>& ScreenCopyTarget() const { return screenCopy_; }
    void SetScreenCopyTarget(std::shared_ptr<Texture> target) { screenCopy_ = std::move(target); }

    // Pixels of the viewport rectangle on the screen: x, y, width, height.
    glm::vec4 PixelRect() const;
    float Aspect() const;
    glm::mat4 ViewMatrix() const;  // world to camera (no scale)
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the point, along the view.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ViewportPointToRay(glm::vec2(ScreenToViewportPoint({screen, 0}))); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    // Half the view's width and height at distance 1 (perspective) or in units (orthographic).
    glm::vec2 HalfExtents() const;

    bool main_ = false;
    Projection projection_ = Projection::Perspective;
    float fieldOfView_ = 60;
    float orthographicSize_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    glm::vec4 viewport_{0, 0, 1, 1};
    ClearMode clear_ = ClearMode::Sky;
    glm::vec4 background_{0.19f, 0.3f, 0.47f, 1};
    float depth_ = 0;
    uint32_t cullingMask_ = ~0u;
    std::shared_ptr<Texture> screenCopy_;
    int worldIndex_ = -1;
};

}  // namespace engine
