#include "gameplay/gameplay_camera.h"

#include "framework/player_settings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/engine.h"
#include "engine/math/math_functions.h"
#include "engine/time.h"
#include "gameplay/gameplay_controller.h"

namespace Gameplay {
namespace {
constexpr float pi = 3.1415927f;
// Degrees per second below which a settled drift counts as stopped.
constexpr float settledRotationSpeed = 0.2f;
}  // namespace

void GameplayCamera::OnCreate() {
    SingletonBehaviour::OnCreate();
    SetEnabled(false);  // until Init
}

void GameplayCamera::Init(GameplayController* controller) {
    gameplay = controller;
    SetEnabled(true);
}

float GameplayCamera::VerticalPosition() const { return Owner().LocalPosition().y; }

float GameplayCamera::FocusDistance() const {
    const engine::Camera* cam = camera.Get();
    return cam ? (cam->NearClipPlane() + cam->FarClipPlane()) * 0.5f : 10.0f;
}

float GameplayCamera::Size() const {
    const engine::Camera* cam = camera.Get();
    return cam ? cam->OrthographicSize() : sizeRange.y;
}

void GameplayCamera::SetVerticalPosition(float value) {
    const float v = std::clamp(value, verticalRange.x, verticalRange.y);
    glm::vec3 p = Owner().LocalPosition();
    p.y = v;
    Owner().SetLocalPosition(p);
    const float worldHeight = Owner().WorldPosition().y;
    // The threshold lies half a building height below the top building's base: centre 20 and
    // height 10 give 10, while the base is at 15. This event fires only on a change, whereas
    // OnVerticalPositionChanged fires on every call.
    const bool looking = worldHeight > topBuildingBounds.center.y - topBuildingBounds.Size().y;
    if (looking != lookingAtBuilding) {
        lookingAtBuilding = looking;
        OnLookAtTopBuilding.Raise(looking);
    }
    const GameplayController* controller = gameplay.Get();
    SetFocusedBuilding(controller ? controller->GetBuilding(worldHeight) : nullptr);
    OnVerticalPositionChanged.Raise(v);
}

void GameplayCamera::SetFocusedBuilding(Building* building) {
    if (focusedBuilding.Get() == building) return;
    focusedBuilding = building;
    OnBuildingFocused.Raise(building);
}

void GameplayCamera::SetVerticalSpeed(float value) { verticalSpeed = std::clamp(value, -maxVerticalSpeed, maxVerticalSpeed); }

void GameplayCamera::SetRotation(float degrees) {
    // For example, 190 becomes 370, repeats to 10 and ends as -170; exactly 180 becomes -180.
    rotation = engine::math::Repeat(degrees + 180.0f, 360.0f) - 180.0f;
    if (rotation >= 180.0f) rotation -= 360.0f;  // float rounding at the top end
    Owner().SetLocalRotation(glm::angleAxis(glm::radians(rotation), glm::vec3(0, 1, 0)));
}

void GameplayCamera::SetRotationSpeed(float value) {
    rotationSpeed = std::clamp(value, -RotationSpeedMax, RotationSpeedMax);
    // Drops the damping's own momentum, so a new fling is not bent by the previous one.
    rotationSpeedDampSpeed = 0;
}

void GameplayCamera::SetSize(float value) {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    const float size = std::clamp(value, sizeRange.x, sizeRange.y);
    cam->SetOrthographicSize(size);
    cam->SetFieldOfView(CameraFraming::FieldOfView(size, FocusDistance(), cam->Aspect()));
}

void GameplayCamera::SetBuilding(Building* building) {
    Building* one[] = {building};
    OnBuildingsSetChanged(building ? std::span<Building* const>(one) : std::span<Building* const>());
    // Comes after the fitting, because setting the height there has already focused whatever the
    // controller returned.
    SetFocusedBuilding(building);
}

void GameplayCamera::OnBuildingsSetChanged(std::span<Building* const> buildings) {
    topBuildingBounds = Box(glm::vec3(0, -FLT_MAX, 0), glm::vec3(1.0f));
    Box all(glm::vec3(0.0f), glm::vec3(1.0f));
    for (Building* building : buildings) {
        if (!building) continue;
        building->OnFocus.RemoveTagged(this);
        building->OnFocus.Add(this, [this](Buildables::Buildable::PlacementType p, glm::vec3 point) { OnElementFocus(p, point); });
        all.Encapsulate(building->Bounds());
        if (topBuildingBounds.center.y < building->Bounds().center.y) topBuildingBounds = building->Bounds();
    }
    Owner().SetWorldPosition(all.center);
    fittedAxis = glm::vec3(all.center.x, 0, all.center.z);
    const float startHeight = engine::math::Lerp(topBuildingBounds.Min().y, all.Max().y, 0.618034f);
    // Room above the top building to look down on it.
    const glm::vec3 top = all.Max() + glm::vec3(0, topBuildingBounds.Size().y, 0);
    all = Box::FromMinMax(all.Min(), top);
    verticalRange = {all.Min().y, all.Max().y};
    // The start height is clamped by the range of this fitting, not the one before it.
    SetVerticalPosition(startHeight);

    float m = glm::length(glm::vec3(all.Size().x, topBuildingBounds.Size().y, all.Size().z));
    if (engine::Camera* cam = camera.Get()) {
        cam->SetFarClipPlane(m * pi + cam->NearClipPlane());
        if (engine::Scene* scene = Owner().GetScene()) {
            scene->Environment().fogStart = cam->FarClipPlane() * 0.5f;
            scene->Environment().fogEnd = cam->FarClipPlane();
        }
    }
    m *= 0.45f;
    sizeRange = {fittedSizeRange.y != 0 ? m * fittedSizeRange.x / fittedSizeRange.y : m, m};
    fittedSizeRange = sizeRange;
    fittedVerticalRange = verticalRange;
    SetSize(engine::math::Lerp(sizeRange.x, sizeRange.y, 0.9f));
    // A new building is framed from the start, without a glide from wherever the rig was.
    framingOn = true;
    framingJump = true;
    framingInputs = {};
    wholeProfile = {};
    wholeFit = {0, 0};
}

void GameplayCamera::OnElementFocus(Buildables::Buildable::PlacementType, const glm::vec3& point) {
    const glm::vec3 v = Owner().WorldPosition() - point;
    if (std::abs(v.x) + std::abs(v.z) > pi)
        SetRotationSpeed(engine::math::DeltaAngle(rotation, glm::degrees(std::atan2(v.x, v.z))) / movementSpeedDownDampTime);
    // A purchase brings the framing back; it moves the rig up as the building grows, in place of the
    // swing toward the piece's height.
    SetFraming(true);
    if (!IsFraming()) SetVerticalSpeed(-v.y / movementSpeedDownDampTime);
}

void GameplayCamera::SetFramingRect(const glm::vec4& rect) {
    const glm::vec4 clean = rect.z > 0 && rect.w > 0 ? rect : glm::vec4(0.0f);
    if (glm::all(glm::lessThan(glm::abs(clean - framingRect), glm::vec4(1e-5f)))) return;
    framingRect = clean;
    framingOn = true;
}

bool GameplayCamera::FramingInputs::SameScreen(const FramingInputs& other) const {
    auto near = [](const glm::vec4& a, const glm::vec4& b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::max(glm::abs(a), glm::abs(b)) * 1e-5f + 1e-6f));
    };
    return building == other.building && fill == other.fill && near(rect, other.rect) && near(lens, other.lens);
}

bool GameplayCamera::FramingInputs::Matches(const FramingInputs& other) const { return SameScreen(other) && step == other.step; }

bool GameplayCamera::IsFraming() const {
    return framingOn && !framingPaused && framingRect.z > 0 && framingRect.w > 0 && camera.Get() && focusedBuilding.Get();
}

void GameplayCamera::SetFraming(bool on) {
    if (on && !framingOn) {
        framingHeightSpeed = framingSizeSpeed = 0;
        framingCentreSpeed = framingAxisSpeed = glm::vec2(0.0f);
    }
    framingOn = on;
}

void GameplayCamera::SetFramingPaused(bool paused) {
    if (framingPaused && !paused) SetFraming(false);  // so that the glide starts from rest
    framingPaused = paused;
    if (!paused) SetFraming(true);
}

CameraFraming::Lens GameplayCamera::FramingLens() const {
    const engine::Camera* cam = camera.Get();
    CameraFraming::Lens lens;
    lens.pitch = cam ? glm::radians(cam->Owner().EulerAngles().x) : 0.0f;
    lens.distance = FocusDistance();
    lens.aspect = cam ? cam->Aspect() : 1.0f;
    lens.viewportCenter = glm::vec2(framingRect.x, framingRect.y) + glm::vec2(framingRect.z, framingRect.w) * 0.5f;
    return lens;
}

bool GameplayCamera::RefreshFramingTarget() {
    const Building* building = focusedBuilding.Get();
    if (!building || !camera.Get() || framingRect.z <= 0 || framingRect.w <= 0) return false;
    const CameraFraming::Lens lens = FramingLens();
    const FramingInputs inputs{building, building->Step(), framingRect, {lens.pitch, lens.distance, lens.aspect, framingHeadroom}, framingFill};
    if (inputs.Matches(framingInputs)) return !framedProfile.IsEmpty();

    // The whole building's fit changes with the screen, not with purchases.
    const bool sameScreen = inputs.SameScreen(framingInputs);
    framingInputs = inputs;
    if (!sameScreen || wholeProfile.IsEmpty()) {
        building->GetPieceBounds(pieceBoxes, false);
        if (pieceBoxes.empty()) pieceBoxes.push_back(building->Bounds());
        wholeProfile = CameraFraming::Around(fittedAxis, pieceBoxes);
    }
    const CameraFraming::Profile& whole = wholeProfile;
    building->GetPieceBounds(pieceBoxes, true);
    CameraFraming::Profile built;
    if (pieceBoxes.empty()) {
        // Nothing built yet: the ground the building will stand on.
        framingAxis = fittedAxis;
        built.Add(whole.Bottom(), whole.Radius());
    } else {
        // The rig turns about the middle of what is built, so the first pieces can be seen up close.
        Box all = pieceBoxes.front();
        for (const Box& box : pieceBoxes) all.Encapsulate(box);
        framingAxis = glm::vec3(all.center.x, 0, all.center.z);
        built = CameraFraming::Around(framingAxis, pieceBoxes);
        const float room = std::min(whole.Top(), built.Top() + framingHeadroom * (built.Top() - built.Bottom()));
        if (room > built.Top()) built.Add(room, 0);
    }
    framedProfile = built;

    const glm::vec2 limits(fittedSizeRange.x, FLT_MAX);
    const float fill = std::clamp(framingFill, 0.1f, 1.0f);
    const glm::vec4 rect(glm::vec2(framingRect) + glm::vec2(framingRect.z, framingRect.w) * (1 - fill) * 0.5f,
                         glm::vec2(framingRect.z, framingRect.w) * fill);
    framingTarget = CameraFraming::Solve(built, lens, rect, limits);
    if (!sameScreen || wholeFit.size <= 0) wholeFit = CameraFraming::Solve(whole, lens, rect, limits);
    const CameraFraming::Fit& allFit = wholeFit;
    // Zooming out all the way shows the whole building with room around it; the ranges hold both fits.
    sizeRange = {std::min(fittedSizeRange.x, framingTarget.size),
                 std::max({fittedSizeRange.y, allFit.size * 1.25f, framingTarget.size})};
    verticalRange = {std::min({fittedVerticalRange.x, framingTarget.height, allFit.height}),
                     std::max({fittedVerticalRange.y, framingTarget.height, allFit.height})};
    return true;
}

void GameplayCamera::GlideToFraming(float dt) {
    // The ranges follow the screen also while the framing is off or paused: the widest zoom always
    // shows the whole building.
    if (!RefreshFramingTarget()) return;
    const glm::vec2 centre = FramingLens().viewportCenter;
    const float time = std::max(framingSmoothTime, 1e-3f);
    // Whoever has the camera while the framing is paused moves it about the middle of the free part.
    if (framingPaused && dt > 0) {
        viewportCenter.x = engine::math::SmoothDamp(viewportCenter.x, centre.x, framingCentreSpeed.x, time, dt);
        viewportCenter.y = engine::math::SmoothDamp(viewportCenter.y, centre.y, framingCentreSpeed.y, time, dt);
    }
    if (!IsFraming()) return;
    verticalSpeed = 0;  // the framing moves the rig up and down now
    glm::vec3 at = Owner().WorldPosition();
    if (framingJump || dt <= 0) {
        framingJump = false;
        viewportCenter = centre;
        Owner().SetWorldPosition({framingAxis.x, at.y, framingAxis.z});
        SetVerticalPosition(framingTarget.height);
        SetSize(framingTarget.size);
        return;
    }
    viewportCenter.x = engine::math::SmoothDamp(viewportCenter.x, centre.x, framingCentreSpeed.x, time, dt);
    viewportCenter.y = engine::math::SmoothDamp(viewportCenter.y, centre.y, framingCentreSpeed.y, time, dt);
    at.x = engine::math::SmoothDamp(at.x, framingAxis.x, framingAxisSpeed.x, time, dt);
    at.z = engine::math::SmoothDamp(at.z, framingAxis.z, framingAxisSpeed.y, time, dt);
    Owner().SetWorldPosition(at);
    SetVerticalPosition(engine::math::SmoothDamp(VerticalPosition(), framingTarget.height, framingHeightSpeed, time, dt));
    SetSize(engine::math::SmoothDamp(Size(), framingTarget.size, framingSizeSpeed, time, dt));
}

bool GameplayCamera::TryGetFramedCover(glm::vec4& cover) const {
    const engine::Camera* cam = camera.Get();
    if (!cam || framedProfile.IsEmpty()) return false;
    cover = glm::vec4(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const CameraFraming::Ring& ring : framedProfile.Rings())
        for (const glm::vec2& unit : CameraFraming::RingCircle()) {
            const glm::vec3 p = cam->WorldToViewportPoint({framingAxis.x + ring.radius * unit.x, ring.height, framingAxis.z + ring.radius * unit.y});
            if (p.z <= 0) return false;
            cover = glm::vec4(glm::min(glm::vec2(cover), glm::vec2(p)), glm::max(glm::vec2(cover.z, cover.w), glm::vec2(p)));
        }
    return true;
}

void GameplayCamera::OnLateFrame() {
    const float dt = static_cast<float>(engine::Time::FrameTime());
    SetRotation(rotation + rotationSpeed * dt);
    if (std::abs(verticalSpeed) > 0.1f) SetVerticalPosition(VerticalPosition() + verticalSpeed * dt);

    // The stationary turn is ambient motion: it settles when nobody touches the game and holds still
    // behind a window, and there is none for a player who asked for less motion. A flung rig still
    // slows down as before.
    const float ambient = Common::PlayerSettings::ReducedMotion() ? 0.0f : engine::AmbientMotion::CurrentWeight();
    const float stationary = stationaryRotationSpeed * ambient;
    const float target = engine::math::Sign(rotationSpeed) * stationary;
    const float smoothTime = std::abs(rotationSpeed) > stationary ? movementSpeedDownDampTime : movementSpeedUpDampTime;
    rotationSpeed = engine::math::SmoothDamp(rotationSpeed, target, rotationSpeedDampSpeed, smoothTime, dt);
    // Behind a window the drift stops at once; once settled, the last of it stops rather than creeping on.
    const float stopBelow = engine::AmbientMotion::IsCurrentlyCovered() ? stationaryRotationSpeed : settledRotationSpeed;
    if (ambient == 0 && std::abs(rotationSpeed) <= stopBelow) {
        rotationSpeed = 0;
        rotationSpeedDampSpeed = 0;
    }
    // Clamped, so a long frame stops the rig instead of sending it back the other way.
    verticalSpeed *= std::clamp(1.0f - dt * pi / movementSpeedDownDampTime, 0.0f, 1.0f);
    GlideToFraming(dt);

    PlaceCamera();
    SetSize(Size());
}

void GameplayCamera::PlaceCamera() {
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    engine::SceneObject& eye = cam->Owner();
    const float d = FocusDistance();
    const float pitch = glm::radians(eye.EulerAngles().x);
    // At pitch 30 degrees and distance 10 this is 5 up and about 8.7 back from the rig origin.
    const glm::vec3 offset(0, d * std::sin(pitch), -d * std::cos(pitch));
    // Shift sideways so the rig origin shows at viewportCenter.
    const glm::vec3 aimed = cam->ViewportToWorldPoint({viewportCenter.x, viewportCenter.y, d}) - eye.Forward() * d;
    // The sideways shift is turned into rig space because it is added to a local position. It is
    // zero when viewportCenter is the middle of the view.
    const glm::vec3 correction = glm::inverse(Owner().WorldRotation()) * (eye.WorldPosition() - aimed);
    eye.SetLocalPosition(offset + correction);
}

}  // namespace Gameplay
