#pragma once
// Motion that only keeps a screen alive (a drifting camera, a spinning globe, a pulsing button) settles a
// few seconds after the last input, and holds still while a window covers the scene, so that a screen
// nobody touches stops changing and the window stops drawing. Input brings it back at once, eased in.
//
// Such motion scales its speed (or its amplitude) by Weight(): 1 while the player is about, easing to 0
// and exactly 0 once settled. The engine updates it in the input phase of every frame
// (Engine::Ambient(), or AmbientMotion::CurrentWeight() from anywhere).

namespace engine {

class AmbientMotion {
public:
    // Seconds without input before the motion begins to settle.
    static constexpr double SettleAfterSeconds = 5;
    // Seconds the weight takes to go from 1 to 0, and back.
    static constexpr double EaseSeconds = 1.5;

    // Once a frame: `input` tells whether the player did anything this frame (or holds a finger down),
    // `covered` whether a window hides the scene.
    void Update(double unscaledTime, double unscaledFrameTime, bool input, bool covered);
    // As if the player had just touched the game.
    void Wake(double unscaledTime);

    // 0 settled … 1 moving, smoothly eased between.
    float Weight() const;
    bool IsSettled() const { return level_ <= 0; }
    // A window covers the scene (the weight is 0 then).
    bool IsCovered() const { return covered_; }

    // The weight of the current engine's ambient motion (1 when no engine runs).
    static float CurrentWeight();
    static bool IsCurrentlyCovered();

private:
    double lastInput_ = 0;
    double level_ = 1;  // linear, eased by Weight()
    bool covered_ = false;
};

}  // namespace engine
