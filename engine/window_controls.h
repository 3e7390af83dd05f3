#pragma once
// What the game may change of the window it runs in: full screen and the frame cap. The desktop window
// puts itself here while it is open; without one (headless, a test) a stand-in keeps the values, so the
// game works the same and a test can read what was asked. Main thread only.

namespace engine {

class WindowControls {
public:
    virtual ~WindowControls() = default;
    virtual bool HasWindow() const { return false; }
    virtual bool IsFullscreen() const { return fullscreen_; }
    virtual void SetFullscreen(bool on) { fullscreen_ = on; }
    virtual int FrameCap() const { return frameCap_; }
    virtual void SetFrameCap(int framesPerSecond) { frameCap_ = framesPerSecond; }

    // The window's controls, or the stand-in.
    static WindowControls& Current();
    // Null puts the stand-in back. The controls must outlive their use here.
    static void Set(WindowControls* controls);

private:
    bool fullscreen_ = false;
    int frameCap_ = 60;
};

}  // namespace engine
