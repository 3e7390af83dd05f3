#pragma once
// The gameplay scene's UI root. The start-up sequence calls Init in its fixed order; Init starts the
// tutorial (the offline-income window is wired there by its own feature). Once the gameplay scene's
// controller is up, on every visit, the root wires itself to that scene's camera and see-through
// controller: the layout hides while the camera does not look at the top building, and the see-through
// switch follows the stored setting.

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/event.h"
#include "engine/object.h"
#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay {
class GameplayCamera;
class GameplayController;
class ObscureController;
}  // namespace Gameplay

namespace UI {

class UIController : public Movrelle::Helpers::Singletons::SingletonBehaviour<UIController>,
                     public Common::IDependOnInit<Gameplay::GameplayController> {
public:
    static constexpr std::string_view FullTypeName = "UI.UIController";

    // Optional: the screen layout's state machine; its bool "Hide" follows the camera.
    engine::Ref<engine::Animator> layoutAnimator;
    // What the see-through switch shows; raised with the stored value when wired and on every change.
    engine::Event<bool> OnObscureToggle;

    bool Destroyable() const override { return true; }
    void Init();
    void SetObscureLookThrough(bool value);

    Gameplay::GameplayCamera* WiredCamera() const;
    Gameplay::ObscureController* WiredObscure() const;

protected:
    void OnFirstFrame() override;

private:
    void WireGameplay();

    engine::Ref<Gameplay::GameplayCamera> wiredCamera;
    engine::Ref<Gameplay::ObscureController> wiredObscure;
};

}  // namespace UI
