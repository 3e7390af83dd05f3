/*
 * Ties the UI root to the camera and see-through controller the gameplay scene has at the moment.
 * OnFirstFrame only registers WireGameplay with the init framework; the wiring runs once
 * GameplayController is up and subscribes to each object that differs from the one last wired.
 * From then on the subscriptions drive OnObscureToggle and the layout's "Hide" flag.
 */
#include "ui/ui_controller.h"

#include "gameplay/gameplay_camera.h"
#include "gameplay/gameplay_controller.h"
#include "gameplay/obscure_controller.h"
#include "ui/tutorial/tutorial.h"

namespace UI {

Gameplay::GameplayCamera* UIController::WiredCamera() const { return wiredCamera.Get(); }
Gameplay::ObscureController* UIController::WiredObscure() const { return wiredObscure.Get(); }

void UIController::Init() {
    if (Tutorial::Tutorial* tutorial = Tutorial::Tutorial::Instance()) tutorial->Init();
}

void UIController::OnFirstFrame() {
    Common::InitFramework::AfterInit<Gameplay::GameplayController>(this, std::function<void()>([this] { WireGameplay(); }), false);
}

void UIController::SetObscureLookThrough(bool value) {
    // Without a wired controller the value is dropped, not kept for later.
    if (Gameplay::ObscureController* obscure = wiredObscure.Get()) obscure->SetLookThrough(value);
}

void UIController::WireGameplay() {
    if (Gameplay::ObscureController::IsInstanced()) {
        Gameplay::ObscureController* obscure = Gameplay::ObscureController::Instance();
        // The remembered object tells a new scene's controller from one already subscribed, so
        // wiring again adds no second listener; the two raises below still run each time.
        if (obscure != wiredObscure.Get()) {
            wiredObscure = obscure;
            obscure->OnLookThroughChanged.Add(this, [this](bool on) { OnObscureToggle.Raise(on); });
        }
        // The opposite first, so the switch's own listeners see a change and show the current value.
        OnObscureToggle.Raise(!Gameplay::ObscureController::LookThrough());
        OnObscureToggle.Raise(Gameplay::ObscureController::LookThrough());
    }
    if (Gameplay::GameplayCamera::IsInstanced()) {
        Gameplay::GameplayCamera* camera = Gameplay::GameplayCamera::Instance();
        if (camera != wiredCamera.Get()) {
            wiredCamera = camera;
            camera->OnLookAtTopBuilding.Add(this, [this](bool look) {
                if (engine::Animator* animator = layoutAnimator.Get()) animator->SetBool("Hide", !look);
            });
        }
    }
}

}  // namespace UI
