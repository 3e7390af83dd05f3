/*
 * Builds the card's objects once, at the first enable, and then on every late frame sets the sun,
 * the bar and the texts from rewarded, secondsLeft and totalSeconds, which it only reads. A tap on
 * the close button closes nothing here: it is queued in MovrellePlugin as a press at the button's
 * centre. CloseButtonRect gives the area for both that press and the hit test.
 */
#include "services/movrelle/advert_card.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "services/movrelle/movrelle_plugin.h"

namespace Movrelle {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

// CloseButtonRect and Build both work out the button's place from these two values, so a change
// here moves the hit area and the drawing together.
constexpr float closeSize = 56, closeMargin = 28;
constexpr float cardWidth = 440, cardHeight = 520;
// Over everything the game draws, windows included.
constexpr int cardOrder = 30000;

// A child of the given size, centred in its parent and shifted (y up).
RectTransform& Centered(const std::string& name, SceneObject* parent, glm::vec2 size, glm::vec2 shift = {0, 0}) {
    SceneObject* o = engine::Current().CreateObject(name, parent);
    RectTransform& rect = RectTransform::Of(*o);
    // Both anchors sit at the parent's middle, so the size is absolute and the shift counts from
    // the parent's centre.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(shift);
    return rect;
}

engine::ui::Image* Fill(RectTransform& rect, Color color, float radius) {
    auto* image = rect.Owner().AddComponent<engine::ui::Image>();
    image->color = color;
    image->SetCornerRadius(radius);
    return image;
}

engine::ui::Text* Label(RectTransform& rect, float size, Color color) {
    auto* text = rect.Owner().AddComponent<engine::ui::Text>();
    text->SetFontSize(size);
    text->color = color;
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    return text;
}

}  // namespace

// The y axis points up, so the top edge is at screenSize.y. On a 1080 by 1920 screen the rectangle
// runs from (996, 1836) to (1052, 1892).
engine::ui::Rect AdvertCard::CloseButtonRect(glm::vec2 screenSize) {
    return {{screenSize.x - closeMargin - closeSize, screenSize.y - closeMargin - closeSize}, {closeSize, closeSize}};
}

bool AdvertCard::HitsCloseButton(glm::vec2 position, glm::vec2 screenSize) {
    // A little slack around the button: a thumb is wider than the drawn circle.
    const engine::ui::Rect r = CloseButtonRect(screenSize);
    // On that 1080-wide screen, x from 984 to 1064 counts as a hit.
    const float slack = 12;
    return position.x >= r.min.x - slack && position.x <= r.Max().x + slack && position.y >= r.min.y - slack &&
           position.y <= r.Max().y + slack;
}

void AdvertCard::OnEnable() {
    // A card that is shown again reuses its objects; building twice would stack a second set under
    // the same owner.
    if (!built_) Build();
    Refresh();
}

void AdvertCard::OnLateFrame() {
    Refresh();
}

void AdvertCard::Build() {
    built_ = true;
    SceneObject* root = &Owner();
    root->AddComponent<engine::ui::Canvas>()->SetSortingOrder(cardOrder);
    root->AddComponent<engine::ui::Image>()->color = Color::Rgb(12, 16, 30, 0.92f);  // the backdrop

    RectTransform& card = Centered("Card", root, {cardWidth, cardHeight});
    Fill(card, Color::Rgb(250, 247, 240), 28);
    // The "video": a soft sky-blue picture area with a sun that travels as the advert plays.
    const glm::vec2 picture{cardWidth - 48, cardHeight * 0.5f};
    RectTransform& screen = Centered("Picture", &card.Owner(), picture, {0, cardHeight * 0.16f});
    Fill(screen, Color::Rgb(126, 190, 236), 20);
    picture_ = &screen;
    // The hill stands on the picture's lower edge: its centre is 0.33 of the height below the
    // middle and half its own height is 0.17, together 0.5.
    RectTransform& hill = Centered("Hill", &screen.Owner(), {picture.x * 0.9f, picture.y * 0.34f}, {picture.x * 0.12f, -picture.y * 0.33f});
    Fill(hill, Color::Rgb(118, 196, 120), picture.y * 0.17f);
    RectTransform& sun = Centered("Sun", &screen.Owner(), {64, 64});
    Fill(sun, Color::Rgb(255, 208, 92), 32);
    sun_ = &sun;

    title_ = Label(Centered("Title", &card.Owner(), {cardWidth, 40}, {0, -cardHeight * 0.16f}), 28, Color::Rgb(40, 48, 72));
    countdown_ = Label(Centered("Countdown", &card.Owner(), {cardWidth, 32}, {0, -cardHeight * 0.26f}), 22, Color::Rgb(110, 118, 140));

    // Progress bar along the bottom of the card.
    RectTransform& track = Centered("Track", &card.Owner(), {cardWidth - 96, 10}, {0, -cardHeight * 0.38f});
    Fill(track, Color::Rgb(226, 222, 212), 5);
    track_ = &track;
    // The size is only a start value; Refresh sets width and position.
    RectTransform& fill = Centered("Fill", &track.Owner(), {10, 10});
    Fill(fill, Color::Rgb(255, 176, 46), 5);
    fill_ = &fill;

    SceneObject* close = engine::Current().CreateObject("Close", root);
    RectTransform& closeRect = RectTransform::Of(*close);
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetSizeDelta({closeSize, closeSize});
    // Margin plus half the size is 28 + 28 = 56 from the top and right edges, the same as the
    // centre of CloseButtonRect.
    closeRect.SetAnchoredPosition({-closeMargin - closeSize / 2, -closeMargin - closeSize / 2});
    Fill(closeRect, Color::Rgb(255, 255, 255, 0.18f), closeSize / 2);
    Label(Centered("Cross", close, {closeSize, closeSize}), 34, Color::Rgb(255, 255, 255))->SetText("\xC3\x97");
    // A tap on the button reaches the advert the same way as a press anywhere over it.
    close->AddComponent<engine::ui::Button>()->OnClick.Add(this, [] {
        // The screen size is read at the tap, so the press still lands on the button after the
        // screen has changed size.
        MovrellePlugin::QueuePointerDown(CloseButtonRect(engine::Current().Ui().ScreenSize()).Center());
    });
}

void AdvertCard::Refresh() {
    // With 2 of 5 seconds left progress is 0.6. A total of zero counts as finished, which also
    // avoids dividing by zero.
    const float progress = totalSeconds > 0 ? static_cast<float>(1 - secondsLeft / totalSeconds) : 1;
    if (auto* sun = sun_.Get()) {
        const float width = picture_.Get() ? picture_->SizeDelta().x : cardWidth - 48;
        // In a picture 392 wide the sun's centre travels from -140 to 140. The inset of 56 is its
        // radius of 32 plus 24 of free space.
        sun->SetAnchoredPosition({-width / 2 + 56 + (width - 112) * progress, cardHeight * 0.06f});
    }
    if (auto* fill = fill_.Get()) {
        const float barWidth = track_.Get() ? track_->SizeDelta().x : cardWidth - 96;
        // Never narrower than 10, the bar's height, so that its corners of radius 5 still fit.
        const float w = std::max(10.0f, barWidth * progress);
        fill->SetSizeDelta({w, 10});
        // The bar is placed by its centre, so it shifts left by half the missing width to keep its
        // left end fixed: at 0.6 of 344 it is 206.4 wide and moves by -68.8, leaving the left end
        // at -172.
        fill->SetAnchoredPosition({-(barWidth - w) / 2, 0});
    }
    // Rounded up, so 4.2 seconds shows as 5 and 0 appears only when no time is left.
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    std::string title = rewarded ? "Watch to earn your reward" : "A word from our sponsors";
    std::string countdown = (rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s";
    // Refresh runs every frame but the texts change about once a second, so they are set only when
    // they differ.
    if (auto* t = title_.Get(); t && t->GetText() != title) t->SetText(title);
    if (auto* t = countdown_.Get(); t && t->GetText() != countdown) t->SetText(countdown);
}

}  // namespace Movrelle
