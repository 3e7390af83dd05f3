#pragma once
// The celebration of a finished landmark: fireworks go off over the building's top and, for four
// seconds, the camera takes over from the player: it zooms out to its widest, spins a full turn per
// second slowing to a stop, and late in the show climbs to the top of its range. The player's camera
// input is switched off for the show and on again at its end (or when it is stopped); the menu panel
// is minimised, so the show plays over the whole screen above it, and the camera's framing waits: at the
// end the camera glides back to a view of the whole landmark.
//
// The fireworks are every particle emitter in the hierarchy of the `fireworks` object, played, stopped
// and cleared together.

#include "engine/component.h"
#include "engine/object.h"
#include "engine/particles/particle_emitter.h"
#include "gameplay/gameplay_camera.h"
#include "ui/resize_controllers/rect_resizer.h"

namespace UI {

class BuildingShow : public engine::Cloneable<BuildingShow> {
public:
    static constexpr float duration = 4;

    // --- set with the scene
    engine::Ref<Gameplay::GameplayCamera> camera;
    engine::Ref<engine::Component> cameraController;
    engine::Ref<engine::SceneObject> fireworks;
    // The menu panel, minimised when the show starts.
    engine::Ref<ResizeControllers::RectResizer> panel;
    // The building height the fireworks are laid out for: the show scales them to the building's (0: as
    // they are).
    float fireworksReferenceHeight = 0;

    // Starts the show; its first pass runs at once. A running show starts again from the beginning.
    void Play();
    // Stops the show, gives the camera back to the player and ends the fireworks, particles and all.
    void Stop();
    bool IsPlaying() const { return playing; }
    // How far the show is, 0 … 1.
    float Progress() const { return t; }

    // Top-building heights below the top of the camera range that the camera aims at, at show time t
    // (without a framing; with one, 1.5 less of them below the framed height of the whole landmark).
    static float HeightFactor(float t);

private:
    engine::Routine Run();
    void Step(float dt);
    void SetCameraInput(bool on);
    // The show has the camera: the player's input and the framing wait until it ends.
    void TakeCamera(bool take);
    void PlayFireworks(bool on);

    engine::RoutineHandle routine;
    bool playing = false;
    float t = 0;
};

}  // namespace UI
