#pragma once
// The celebration of a finished landmark: fireworks go off over the building's top and, for four
// seconds, the camera takes over from the player: it zooms out to its widest, spins a full turn per
// second slowing to a stop, and late in the show climbs to the top of its range. The player's camera
// input is switched off for the show and on again at its end (or when it is stopped).
//
// The fireworks are every particle emitter in the hierarchy of the `fireworks` object, played, stopped
// and cleared together.

#include "engine/component.h"
#include "engine/object.h"
#include "engine/particles/particle_emitter.h"
#include "gameplay/gameplay_camera.h"

namespace UI {

class BuildingShow : public engine::Cloneable<BuildingShow> {
public:
    static constexpr float duration = 4;

    // --- set with the scene
    engine::Ref<Gameplay::GameplayCamera> camera;
    engine::Ref<engine::Component> cameraController;
    engine::Ref<engine::SceneObject> fireworks;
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

    // Top-building heights below the top of the camera range that the camera aims at, at show time t.
    static float HeightFactor(float t);

private:
    engine::Routine Run();
    void Step(float dt);
    void SetCameraInput(bool on);
    void PlayFireworks(bool on);

    engine::RoutineHandle routine;
    bool playing = false;
    float t = 0;
};

}  // namespace UI
