/*
 * Runs the game frame by frame without a window and turns its UI layout into points a test can
 * press. The constructor readies the engine before the loading scene, and WaitForGameplay then
 * steps until the menu can be measured. Centre builds on RectOf; Tap and Hold feed the engine's
 * input, then advance frames so the game can react.
 */
#include "tests/common/game_screen.h"

#include "content/content.h"
#include "engine/input/input.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/common/tutorial_done.h"
#include "ui/menu/menu.h"
#include "ui/menu/menu_body_elements.h"
#include "ui/modals/modal_order.h"

namespace testing_support {

GameScreen::GameScreen(const std::filesystem::path& dataDir, glm::ivec2 size, Player player) : size_(size) {
    // Modal order is held outside the engine, so it is cleared here and again in the destructor to
    // keep one screen's modals out of the next.
    UI::Modals::ModalOrder::ResetForTests();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{dataDir, {}});
    driver_ = std::make_unique<engine::HeadlessDriver>(*engine_);
    engine_->GetScreen().SetSize(size);
    content::RegisterContent(*engine_);
    // Must come before the scene loads, so that the scene starts with the tutorial already done.
    if (player == Player::PastTutorial) FinishTutorial(*engine_);
    engine_->LoadScene("Loading");
}

GameScreen::~GameScreen() {
    // The driver was built on a reference to the engine, so it goes first.
    driver_.reset();
    engine_.reset();
    UI::Modals::ModalOrder::ResetForTests();
}

bool GameScreen::WaitForGameplay(int maxFrames) {
    return driver_->RunUntil(
        [&] {
            engine::SceneObject* menu = engine_->FindObject("/UI/Menu");
            engine::SceneObject* rows = engine_->FindObject("/UI/Menu/Bodies/Elements");
            if (!menu || !rows || !menu->GetComponent<UI::Menu::Menu>()->ResizeController()) return false;
            auto* elements = rows->GetComponent<UI::Menu::MenuBodyElements>();
            return elements && !elements->Rows().empty();
        },
        maxFrames);
}

std::optional<engine::ui::Rect> GameScreen::RectOf(std::string_view path) {
    engine::SceneObject* object = engine_->FindObject(path);
    if (!object) return std::nullopt;
    return RectOf(*object);
}

std::optional<engine::ui::Rect> GameScreen::RectOf(engine::SceneObject& object) {
    // Brings the layout up to date first, so the rectangle includes changes made since the last
    // frame.
    engine_->Ui().UpdateLayout();
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    if (!rect || !object.ActiveInHierarchy()) return std::nullopt;
    return rect->ScreenRect();
}

std::optional<glm::ivec2> GameScreen::Centre(std::string_view path) {
    engine::SceneObject* object = engine_->FindObject(path);
    if (!object) return std::nullopt;
    return Centre(*object);
}

std::optional<glm::ivec2> GameScreen::Centre(engine::SceneObject& object) {
    std::optional<engine::ui::Rect> rect = RectOf(object);
    if (!rect) return std::nullopt;
    // Fractions are dropped: a centre of (100.5, 40.5) becomes (100, 40).
    return glm::ivec2(rect->Center());
}

void GameScreen::Tap(glm::vec2 p) {
    engine_->GetInput().Press(1, p);
    // A frame passes with the finger down, so press and release do not fall into the same one.
    driver_->Step(1);
    engine_->GetInput().Release(1, p);
    driver_->Step(2);
}

void GameScreen::Hold(glm::vec2 p, double seconds) {
    engine_->GetInput().Play(engine::input::Gesture::Hold(engine::Time::UnscaledTime(), p, seconds));
    // The extra time lets the release play out: a 0.5 s hold runs 0.8 s.
    driver_->RunSeconds(seconds + 0.3);
}

}  // namespace testing_support
