#pragma once
// A full-screen page of the tutorial ("GameGoal", "GameLoop"): a picture, a few short lines and one big
// button that closes it. Made from the template at "UI/Modals/Tutorial/" + its id; the action given to
// Show runs when the page is hidden. The page pops in (unscaled time, so a paused game still shows it).

#include <functional>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui/modals/modal.h"

namespace UI::Modals {

class TutorialModal : public engine::Cloneable<TutorialModal, Modal<TutorialModal>> {
public:
    static constexpr std::string_view FullTypeName = "UI.Modals.TutorialModal";
    static constexpr float popDuration = 0.3f;

    std::function<void()> onHide;  // optional
    engine::Ref<engine::ui::Button> closeButton;
    // Optional: what pops in (the panel and its picture).
    engine::Ref<engine::SceneObject> panel;
    // Optional: fades in with the pop.
    engine::Ref<engine::ui::CanvasGroup> group;
    // What must fit on the screen (the panel with what stands out of it), in canvas units; the page
    // shrinks on screens too small for it (a phone held sideways). Zero: it never shrinks.
    glm::vec2 fitSize{0, 0};

    // The template's path for a page id.
    static std::string PathOf(std::string_view modalId);
    // Null, with an error logged, when there is no such page.
    static TutorialModal* Show(std::string_view modalId, std::function<void()> onHide);

    TutorialModal() = default;
    TutorialModal(const TutorialModal& other);

protected:
    // The back key does what the page's one button does.
    engine::ui::Button* BackButton() const override { return closeButton.Get(); }
    void OnCreate() override;
    void OnFrame() override;
    void OnHide() override;

private:
    void ShowPop(float t);
    float FitScale() const;

    float age_ = 0;
    bool hidden_ = false;
};

}  // namespace UI::Modals
