#include "services/movrelle/advert_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/ui_kit.h"

namespace Movrelle {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::ui::RectTransform;

// The card is authored for the reference screen and scaled to the window.
const glm::vec2 reference = Common::UiKit::referenceResolution;
constexpr float cardHeight = 520, closeSize = 56, closeMargin = 28;

RectTransform& Centered(SceneObject& parent, const char* name, glm::vec2 size, glm::vec2 shift = {0, 0}) {
    return Common::UiKit::Centered(name, &parent, size, shift);
}

// The card's pictures and panels never take taps: the backdrop and the buttons do.
engine::ui::Image* Rounded(RectTransform& rect, Color color, float radius) {
    engine::ui::Image* image = Common::UiKit::Rounded(rect, color, radius);
    image->raycastTarget = false;
    return image;
}

engine::ui::Text* Label(RectTransform& rect, float size, Color color) { return Common::UiKit::CentredText(rect, size, color); }

}  // namespace

void AdvertCard::OnCreate() { Build(); }

void AdvertCard::Build() {
    SceneObject& root = Owner();
    Common::UiKit::MakeRootCanvas(root, SortingOrder);

    // The dimmed window: stretched over the screen, and the one raycast target under every tap.
    SceneObject* backdropObject = engine::Current().CreateObject("Backdrop", &root);
    RectTransform& backdrop = RectTransform::Of(*backdropObject);
    backdrop.SetAnchors({0, 0}, {1, 1});
    backdrop.SetOffsetMin({0, 0});
    backdrop.SetOffsetMax({0, 0});
    backdropObject->AddComponent<engine::ui::Image>()->color = Color::Rgb(12, 16, 30, 0.92f);

    cardWidth_ = reference.x - 100;
    RectTransform& card = Centered(root, "Card", {cardWidth_, cardHeight});
    Rounded(card, Color::Rgb(250, 247, 240), 28);

    // The "video": a soft sky-blue picture with a sun that travels as the advert plays and two hills.
    pictureWidth_ = cardWidth_ - 48;
    const glm::vec2 picture{pictureWidth_, cardHeight * 0.5f};
    RectTransform& screen = Centered(card.Owner(), "Picture", picture, {0, cardHeight * 0.16f});
    Rounded(screen, Color::Rgb(126, 190, 236), 20);
    sun_ = &Centered(screen.Owner(), "Sun", {64, 64}, {-picture.x / 2 + 56, picture.y * 0.12f});
    Rounded(*sun_, Color::Rgb(255, 208, 92), 32);
    const float hillHeight = picture.y * 0.3f;
    const struct {
        float width, shift;
        Color color;
    } hills[] = {{0.6f, -0.18f, Color::Rgb(118, 196, 120)}, {0.55f, 0.2f, Color::Rgb(96, 178, 104)}};
    for (const auto& h : hills)
        Rounded(Centered(screen.Owner(), "Hill", {picture.x * h.width, hillHeight}, {picture.x * h.shift, -picture.y / 2 + hillHeight / 2}),
                h.color, hillHeight / 2);

    title_ = Label(Centered(card.Owner(), "Title", {cardWidth_, 40}, {0, -cardHeight * 0.16f}), 28, Color::Rgb(40, 48, 72));
    countdown_ = Label(Centered(card.Owner(), "Countdown", {cardWidth_, 32}, {0, -cardHeight * 0.26f}), 22, Color::Rgb(110, 118, 140));

    // The progress bar along the bottom of the card.
    barWidth_ = cardWidth_ - 96;
    RectTransform& track = Centered(card.Owner(), "Track", {barWidth_, 10}, {0, -cardHeight * 0.38f});
    Rounded(track, Color::Rgb(226, 222, 212), 5);
    fill_ = &Centered(track.Owner(), "Fill", {10, 10});
    fill_->SetAnchors({0, 0.5f}, {0, 0.5f});
    fill_->SetPivot({0, 0.5f});
    fill_->SetAnchoredPosition({0, 0});
    Rounded(*fill_, Color::Rgb(255, 176, 46), 5);

    // The close button hangs from the top-right corner of the screen.
    SceneObject* closeObject = engine::Current().CreateObject("Close", &root);
    RectTransform& close = RectTransform::Of(*closeObject);
    close.SetAnchors({1, 1}, {1, 1});
    close.SetPivot({1, 1});
    close.SetSizeDelta({closeSize, closeSize});
    close.SetAnchoredPosition({-closeMargin, -closeMargin});
    auto* circle = closeObject->AddComponent<engine::ui::Image>();
    circle->color = Color::Rgb(255, 255, 255, 0.18f);
    circle->SetCornerRadius(closeSize / 2);
    closeButton_ = closeObject->AddComponent<engine::ui::Button>();
    closeButton_->OnClick.Add([this] {
        if (onClose) onClose();
    });
    // The back key closes the advert as its close button does (nothing while the button is hidden).
    engine::Current().Ui().Back().Push(*this, SortingOrder, engine::Ref<engine::ui::Button>(closeButton_));
    SceneObject* crossObject = engine::Current().CreateObject("Cross", closeObject);
    RectTransform& cross = RectTransform::Of(*crossObject);
    cross.SetAnchors({0, 0}, {1, 1});
    cross.SetOffsetMin({0, 0});
    cross.SetOffsetMax({0, 0});
    Label(cross, 34, Color::Rgb(255, 255, 255))->SetText("\xC3\x97");  // the multiplication sign
}

void AdvertCard::Show(bool rewarded, double totalSeconds) {
    rewarded_ = rewarded;
    totalSeconds_ = totalSeconds;
    shownSeconds_ = -1;
    title_->SetText(rewarded ? "Watch to earn your reward" : "A word from our sponsors");
    SetSecondsLeft(totalSeconds);
}

void AdvertCard::SetSecondsLeft(double secondsLeft) {
    const float progress = totalSeconds_ > 0 ? static_cast<float>(std::clamp(1 - secondsLeft / totalSeconds_, 0.0, 1.0)) : 1;
    sun_->SetAnchoredPosition({-pictureWidth_ / 2 + 56 + (pictureWidth_ - 112) * progress, sun_->AnchoredPosition().y});
    fill_->SetSizeDelta({std::max(10.0f, barWidth_ * progress), 10});
    // The text changes once a second, not every frame.
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    countdown_->SetText((rewarded_ ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s");
}

}  // namespace Movrelle
