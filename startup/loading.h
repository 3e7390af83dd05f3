#pragma once
// The loading screen. It lives for the whole run and switches between "Earth" and "Gameplay"; it shows
// itself on every switch and hides when the new scene's start-up reports progress 1.

#include <string>

#include "engine/engine.h"
#include "engine/ui/slider.h"
#include "framework/scene_switch.h"

namespace UI {

class Loading : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> progressBar;

    // Building that the "Gameplay" scene is to show, and its globe slot: the scene switch's one record of
    // them, which every request for the gameplay screen sets.
    static inline std::string& BuildingName = Common::SceneSwitch::BuildingName();
    static inline int& SlotID = Common::SceneSwitch::SlotID();

    // Switches to "Gameplay" (true) or "Earth" (false), through the loading screen. A request while a
    // switch is under way is ignored (logged), so a second tap never starts a second switch.
    static void Load(bool gameplay);
    // A scene switch of the loading screen is under way.
    static bool IsSwitching();
    static Loading* Instance();
    static bool LoadsGameplay();

protected:
    void OnFirstFrame() override;

private:
    void OnProgress(float progress);
    engine::Routine SwitchScene(std::string target);
    template <class Controller>
    void FollowProgressOf();

    bool switching = false;
    // The screen once it has started (`instance`), and the target of the last Load (`loadGameplay`: true
    // for "Gameplay", false for "Earth"), for the current engine.
    struct Statics {
        engine::Ref<Loading> instance;
        bool loadGameplay = false;
    };
    static Statics& Shared();
};

}  // namespace UI
