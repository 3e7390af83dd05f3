#pragma once
// The game laid out headless in the test's own process at a window's size, on a data folder of its own
// (often a copy of the folder a real window plays on), so that a test finds where things are on that
// window's screen from the game's own layout instead of fixed pixels.

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/ui/rect.h"

namespace testing_support {

class GameScreen {
public:
    // Who plays: whoever the folder's settings say (an empty folder is a new player), or a player who has
    // been through the tutorial, so that its pages and hints stay out of the way.
    enum class Player { AsSaved, PastTutorial };
    // Starts the game as the app does, from its loading scene. An empty folder is a new game.
    GameScreen(const std::filesystem::path& dataDir, glm::ivec2 size, Player player = Player::AsSaved);
    ~GameScreen();
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    engine::Engine& Engine() { return *engine_; }
    engine::HeadlessDriver& Driver() { return *driver_; }
    glm::ivec2 Size() const { return size_; }

    // Until the gameplay screen is up with its element rows; false when it never came.
    bool WaitForGameplay(int maxFrames = 2400);
    // The rectangle of the active UI object at path, in screen pixels from the lower-left corner (y up,
    // as script lines take points); empty when it is not there or not shown.
    std::optional<engine::ui::Rect> RectOf(std::string_view path);
    std::optional<engine::ui::Rect> RectOf(engine::SceneObject& object);
    // Its centre, in whole pixels.
    std::optional<glm::ivec2> Centre(std::string_view path);
    std::optional<glm::ivec2> Centre(engine::SceneObject& object);
    // A press and release at p (y up), as a short tap.
    void Tap(glm::vec2 p);
    // A finger held still at p for that long, then a little time for what it set off.
    void Hold(glm::vec2 p, double seconds);

private:
    glm::ivec2 size_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

// From y up (the engine's and the script's) to y down (the window system's and a picture's rows).
inline glm::ivec2 FlipY(glm::ivec2 p, glm::ivec2 size) { return {p.x, size.y - p.y}; }

}  // namespace testing_support
