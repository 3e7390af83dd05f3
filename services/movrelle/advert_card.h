#pragma once
// What the player sees of a local advert: a dimmed window, a rounded card with the advert's kind and
// its countdown, and a close button in the top-right corner. Drawing only; the advert's logic and
// timing are in movrelle_plugin.h.

#include <string>

#include "engine/canvas.h"

namespace Movrelle {

class AdvertCard : public engine::Cloneable<AdvertCard, engine::Drawable> {
public:
    AdvertCard() { layer = 10000; }  // over everything the game draws

    bool rewarded = true;
    double secondsLeft = 0;
    double totalSeconds = 5;

    // The close button, in canvas pixels, for a canvas of that size.
    static engine::CanvasRect CloseButtonRect(glm::vec2 canvasSize);
    static bool HitsCloseButton(glm::vec2 position, glm::vec2 canvasSize);

    void Draw(engine::Canvas& canvas) override;
};

}  // namespace Movrelle
