#pragma once
// A boost's button on the gameplay screen: its icon and texts, the advert cooldown counting down, a
// gentle pulse while the boost is available and the player has not tapped it, and on a tap either the
// boost's window or, first, the payment (an advert or hard money) and then the window already paid.
// While the boost would give nothing (before anything earns), the button looks locked and a tap only
// opens the window that says why.

#include <string>

#include "economy/boosts_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/boosts/boost_button_behaviour.h"

namespace UI::Boosts {

class BoostButton : public engine::Cloneable<BoostButton> {
public:
    Behaviour behaviour = Behaviour::ShowModal;
    std::string boostName;  // the definition's asset name
    engine::Ref<engine::SceneObject> adsTimerUI;
    engine::Ref<engine::ui::Text> adsTimer;
    engine::Ref<engine::SceneObject> adsText;
    int preactivateHardPrice = 10;
    engine::Ref<engine::ui::Text> price, title, hint;
    engine::Ref<engine::ui::Image> icon;
    // Optional: the button's face, greyed while the boost is not available, and a mark shown then.
    engine::Ref<engine::ui::Image> face;
    engine::Ref<engine::SceneObject> unavailableMark;
    bool notificationEnabled = true;
    bool hideOnCooldown = false;
    float activatableSpeedRatio = 1;

    const Data::Boosts::Boost* Boost() const;
    void Interact();
    void UpdateUI();
    void CheckAdsCooldown();
    bool IsVisible() const { return isVisible_; }
    void SetIsVisible(bool visible);
    bool NotificationWatched() const { return notificationWatched_; }
    void SetNotificationWatched(bool watched) { notificationWatched_ = watched; }
    bool IsPulsing() const { return notificationEnabled && !notificationWatched_ && available_; }
    bool IsAvailable() const { return available_; }
    // Re-reads whether the boost gives anything now and shows it.
    void CheckAvailable();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void SetUp();
    engine::Routine Countdown(double endTime);

    engine::Ref<engine::ui::Button> button_;
    bool setUp_ = false;
    bool isVisible_ = true;
    bool notificationWatched_ = true;
    float pulseTime_ = 0;
    bool available_ = true;
    bool faceColorKept_ = false;
    engine::Color faceColor_;
    float availabilityCheckIn_ = 0;
    engine::RoutineHandle countdown_;
};

}  // namespace UI::Boosts
