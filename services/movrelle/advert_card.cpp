#include "services/movrelle/advert_card.h"

#include <cmath>

#include "engine/ui_widgets.h"

namespace Movrelle {
namespace {

using engine::Color;
using engine::ui::Placement;

constexpr float closeSize = 56, closeMargin = 28;

Placement Centered(glm::vec2 size, glm::vec2 shift = {0, 0}) {
    return Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, -size / 2.0f + shift, size / 2.0f + shift};
}

}  // namespace

engine::CanvasRect AdvertCard::CloseButtonRect(glm::vec2 canvasSize) {
    Placement p{{1, 0}, {1, 0}, {-closeMargin - closeSize, closeMargin}, {-closeMargin, closeMargin + closeSize}};
    return p.Resolve(canvasSize);
}

bool AdvertCard::HitsCloseButton(glm::vec2 position, glm::vec2 canvasSize) {
    // A little slack around the button: a thumb is wider than the drawn circle.
    const engine::CanvasRect r = CloseButtonRect(canvasSize);
    const float slack = 12;
    return position.x >= r.position.x - slack && position.x <= r.position.x + r.size.x + slack &&
           position.y >= r.position.y - slack && position.y <= r.position.y + r.size.y + slack;
}

void AdvertCard::Draw(engine::Canvas& canvas) {
    const glm::vec2 size = canvas.Size();
    const float cardWidth = std::min(size.x - 48, 440.0f), cardHeight = std::min(size.y - 200, 520.0f);

    engine::ui::Panel backdrop;
    backdrop.color = Color::Rgb(12, 16, 30, 0.92f);
    backdrop.Draw(canvas);

    engine::ui::Panel cardPanel;
    cardPanel.placement = Centered({cardWidth, cardHeight});
    cardPanel.color = Color::Rgb(250, 247, 240);
    cardPanel.cornerRadius = 28;
    cardPanel.Draw(canvas);

    // The "video": a soft sky-blue picture area with a sun that travels as the advert plays.
    const glm::vec2 picture{cardWidth - 48, cardHeight * 0.5f};
    engine::ui::Panel screen;
    screen.placement = Centered(picture, {0, -cardHeight * 0.16f});
    screen.color = Color::Rgb(126, 190, 236);
    screen.cornerRadius = 20;
    screen.Draw(canvas);
    const float progress = totalSeconds > 0 ? static_cast<float>(1 - secondsLeft / totalSeconds) : 1;
    engine::ui::Panel sun;
    sun.placement = Centered({64, 64}, {-picture.x / 2 + 56 + (picture.x - 112) * progress, -cardHeight * 0.22f});
    sun.color = Color::Rgb(255, 208, 92);
    sun.cornerRadius = 32;
    sun.Draw(canvas);

    engine::ui::Label title;
    title.placement = Centered({cardWidth, 40}, {0, cardHeight * 0.16f});
    title.text = rewarded ? "Watch to earn your reward" : "A word from our sponsors";
    title.pixelHeight = 28;
    title.color = Color::Rgb(40, 48, 72);
    title.Draw(canvas);

    engine::ui::Label countdown;
    countdown.placement = Centered({cardWidth, 32}, {0, cardHeight * 0.26f});
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    countdown.text = rewarded ? "Reward in " + std::to_string(seconds) + " s" : "Closes in " + std::to_string(seconds) + " s";
    countdown.pixelHeight = 22;
    countdown.color = Color::Rgb(110, 118, 140);
    countdown.Draw(canvas);

    // Progress bar along the bottom of the card.
    const float barWidth = cardWidth - 96;
    engine::ui::Panel track;
    track.placement = Centered({barWidth, 10}, {0, cardHeight * 0.38f});
    track.color = Color::Rgb(226, 222, 212);
    track.cornerRadius = 5;
    track.Draw(canvas);
    engine::ui::Panel fill;
    fill.placement = Centered({std::max(10.0f, barWidth * progress), 10}, {-(barWidth - std::max(10.0f, barWidth * progress)) / 2, cardHeight * 0.38f});
    fill.color = Color::Rgb(255, 176, 46);
    fill.cornerRadius = 5;
    fill.Draw(canvas);

    const engine::CanvasRect close = CloseButtonRect(size);
    canvas.Rect({close.position, close.size, Color::Rgb(255, 255, 255, 0.18f), closeSize / 2});
    engine::ui::Label cross;
    cross.placement = Placement{{0, 0}, {0, 0}, close.position, close.position + close.size};
    cross.text = "\xC3\x97";  // the multiplication sign
    cross.pixelHeight = 34;
    cross.color = Color::Rgb(255, 255, 255);
    cross.Draw(canvas);
}

}  // namespace Movrelle
