#pragma once
// The player's message when progress cannot be saved: a strip at the top of the screen, above every
// scene, shown from the moment the storage reports a problem until saving works again. All its drawing
// is here, so it moves to the message windows in one piece once they exist.

#include <string>

#include "engine/component.h"

namespace engine::ui {
class Text;
}

namespace UI {

class SaveProblemBanner : public engine::Component {
public:
    // Above the loading screen and the game's windows too.
    static constexpr int sortingOrder = 20000;

    // Adds the banner to an object.
    static SaveProblemBanner* AddTo(engine::SceneObject& owner);
    // The one banner of the run, on an object that survives scene loads; made on the first call.
    static SaveProblemBanner* Ensure();

    // The text shown now; empty while there is no problem.
    const std::string& Text() const { return text_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show(const std::string& text);
    void Hide();

    engine::SceneObject* strip_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    std::string text_;
};

}  // namespace UI
