#pragma once
// What the player sees of a local advert: a dimmed window, a rounded card with the advert's kind and
// its countdown, and a close button in the top-right corner. A canvas of its own over everything the
// game shows; its backdrop catches every tap, so the game gets none while the card is up. Drawing
// and the close button only; the advert's logic and timing are in movrelle_plugin.h.

#include <functional>

#include "engine/component.h"

namespace engine::ui {
class Image;
class Text;
class RectTransform;
class Button;
}  // namespace engine::ui

namespace Movrelle {

class AdvertCard : public engine::Cloneable<AdvertCard> {
public:
    static constexpr int SortingOrder = 30000;  // over every window of the game

    // Called when the player taps the close button.
    std::function<void()> onClose;

    // Shows the card for an advert of `totalSeconds`.
    void Show(bool rewarded, double totalSeconds);
    void SetSecondsLeft(double secondsLeft);
    engine::ui::Button* CloseButton() const { return closeButton_; }

protected:
    void OnCreate() override;

private:
    void Build();

    bool rewarded_ = true;
    double totalSeconds_ = 5;
    int shownSeconds_ = -1;
    float cardWidth_ = 440, pictureWidth_ = 392, barWidth_ = 344;
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* countdown_ = nullptr;
    engine::ui::RectTransform* sun_ = nullptr;
    engine::ui::RectTransform* fill_ = nullptr;
    engine::ui::Button* closeButton_ = nullptr;
};

}  // namespace Movrelle
