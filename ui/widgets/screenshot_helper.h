#pragma once
// A picture of the game without its debug overlays, on a developer's key (F12 while the game runs for a
// developer): the objects in `OffOnScreenshot` hide, the next frame is saved as "screen_<n>.png" in the
// data folder (n counts up from ScreenShotNum), and on the frame after they show again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace Default {

class ScreenShotDiller : public engine::Cloneable<ScreenShotDiller> {
public:
    static constexpr std::string_view shotKey = "F12";

    std::vector<engine::Ref<engine::SceneObject>> OffOnScreenshot;
    int ScreenShotNum = 0;
    // Whether the key works (a developer's run); OnBackClick works either way.
    bool listenToKey = false;

    // Starts a picture (nothing while one is being taken).
    void OnBackClick();
    bool Busy() const { return stage_ != Stage::Idle; }
    // The file the next picture goes to.
    std::string NextFile() const;

protected:
    void OnFrame() override;

private:
    enum class Stage { Idle, Hidden, Saved };
    Stage stage_ = Stage::Idle;
    std::vector<engine::Ref<engine::SceneObject>> hidden_;  // what it hid, to show again
};

}  // namespace Default
