#pragma once
// A new game as a new player starts it (no stored tutorial progress unless a test stores some first),
// on a data folder of the test's own so the game can be closed and opened again, with helpers to reach
// the tutorial, its hints and the objects it hides.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "content/content.h"
#include "data/progress.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/input/input.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/init_framework.h"
#include "gameplay/building.h"
#include "gameplay/gameplay_controller.h"
#include "services/analytics/product_analytics.h"
#include "tests/common/start_windows.h"
#include "tests/common/temp_dir.h"
#include "ui/modals/modal_order.h"
#include "ui/modals/tutorial_modal.h"
#include "ui/tutorial/pointer_hint.h"
#include "ui/tutorial/progress_bubble.h"
#include "ui/tutorial/tutorial.h"

namespace TutorialTesting {

using UI::Tutorial::PointerHint;
using UI::Tutorial::ProgressBubble;
using UI::Tutorial::Tutorial;

// What the game logs to product analytics, kept in memory with the game time of each event.
struct RecordedAnalytics : Utils::IProductAnalytics {
    struct Event {
        std::string name;
        Movrelle::AnalyticsParameters properties;
        double time = 0;
    };
    std::shared_ptr<std::vector<Event>> events = std::make_shared<std::vector<Event>>();
    void LogEvent(const std::string& name, const Movrelle::AnalyticsParameters& properties) override {
        events->push_back({name, properties, engine::Time::UnscaledTime()});
    }
    void AddToUserProperty(const std::string&, double) override {}
    void SetUserProperty(const std::string&, const Movrelle::AnalyticsValue&) override {}
};

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recorder = std::make_unique<RecordedAnalytics>();
        analytics = recorder->events;
        Utils::ProductAnalytics::Set(std::move(recorder));
        folder.emplace("landmarks-tutorial");
        dir = folder->Path();
    }
    void TearDown() override {
        driver.reset();
        engine.reset();
        Utils::ProductAnalytics::Reset();
        UI::Modals::ModalOrder::ResetForTests();
        folder.reset();
    }

    // The engine on the test's folder, before anything is loaded: the place to store settings first.
    void Open(glm::vec2 screen = {540, 960}) {
        UI::Modals::ModalOrder::ResetForTests();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir, {}});
        driver = std::make_unique<engine::HeadlessDriver>(*engine);
        content::RegisterContent(*engine);
        engine->GetScreen().SetSize(glm::ivec2(screen));
    }
    // Loads the game and runs it until the landmark is shown.
    void Play() {
        engine->LoadScene("Loading");
        ASSERT_TRUE(driver->RunUntil([] { return GameplayUp(); }, 2400)) << "the gameplay screen did not come up";
    }
    void Start(glm::vec2 screen = {540, 960}) {
        Open(screen);
        Play();
    }
    // Closed as a player closes it.
    void Quit() {
        engine->NotifyFocus(false);
        engine->NotifyPause(true);
        engine->RequestQuit();
        ASSERT_TRUE(driver->RunUntil([&] { return engine->HasQuit(); }, 600));
        driver.reset();
        engine.reset();
    }

    static bool GameplayUp() {
        auto* c = testing_support::InitializedGameplay();
        return c && c->CurrentBuilding();
    }
    // Stored as finished before the game starts.
    void StoreFinished(std::initializer_list<std::string_view> scenarios) {
        for (std::string_view name : scenarios) engine->GetSettings().SetInt("tutor_" + std::string(name), 1);
    }
    bool IsStoredFinished(std::string_view scenario) const {
        return engine->GetSettings().GetInt("tutor_" + std::string(scenario)) != 0;
    }

    Tutorial* TheTutorial() const { return Tutorial::IsInstanced() ? Tutorial::Instance() : nullptr; }
    Data::Progress& Progress() const { return *Data::Progress::Instance(); }
    Gameplay::Building& Building() const { return *Gameplay::GameplayController::Instance()->CurrentBuilding(); }
    void SetSoft(double amount) { Progress().SetMoney(Common::Currency::Soft, amount); }

    engine::SceneObject* At(std::string_view path) const { return engine->FindObject(path); }
    template <class T>
    T* At(std::string_view path) const {
        engine::SceneObject* o = engine->FindObject(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A tutorial page open now, or null.
    UI::Modals::TutorialModal* Page(std::string_view id) const {
        engine::SceneObject* o = engine->FindObject("/" + std::string(id));
        return o ? o->GetComponent<UI::Modals::TutorialModal>() : nullptr;
    }
    PointerHint* PointerOn(const engine::SceneObject& target) const { return target.GetComponentInChildren<PointerHint>(); }
    ProgressBubble* Bubble() const { return engine->FindComponent<ProgressBubble>(); }
    static bool Shown(const engine::SceneObject* o) {
        return o && o->ActiveInHierarchy() && o->LocalScale().x > 0.5f && o->LocalScale().y > 0.5f;
    }

    // A finger on the middle of the object's rectangle, as a player puts it there; and lifted again.
    glm::vec2 Middle(std::string_view path) const {
        engine::SceneObject* o = At(path);
        EXPECT_TRUE(o && o->ActiveInHierarchy()) << path << " is not on the screen";
        return o ? engine::ui::RectTransform::Of(*o).ScreenRect().Center() : glm::vec2(0);
    }
    void Press(glm::vec2 at) {
        finger = at;
        engine->GetInput().Press(0, at);
        driver->Step(1);
    }
    void Release() {
        engine->GetInput().Release(0, finger);
        driver->Step(1);
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release();
    }

    // Runs until the scenario is stored as finished; false if it is not within maxFrames.
    bool RunUntilFinished(std::string_view scenario, int maxFrames = 600) {
        return driver->RunUntil([&] { return IsStoredFinished(scenario); }, maxFrames);
    }
    // Closes the goal page with its button, as a player does.
    void CloseGoalPage() {
        ASSERT_TRUE(driver->RunUntil([&] { return Page("GameGoal") != nullptr; }, 120)) << "no goal page";
        Page("GameGoal")->closeButton->OnClick.Raise();
        ASSERT_TRUE(RunUntilFinished("GameGoal", 30));
    }

    // The scenarios reported finished, in order, with the game time of each.
    std::vector<std::pair<std::string, double>> Finished() const {
        std::vector<std::pair<std::string, double>> finished;
        for (const auto& event : *analytics) {
            if (event.name != "TutorFinished") continue;
            auto it = event.properties.find("Scenario");
            const auto* name = it == event.properties.end() ? nullptr : std::get_if<std::string>(&it->second);
            finished.emplace_back(name ? *name : std::string("?"), event.time);
        }
        return finished;
    }

    std::optional<testing_support::TempDir> folder;
    std::filesystem::path dir;
    std::shared_ptr<std::vector<RecordedAnalytics::Event>> analytics;
    glm::vec2 finger{0, 0};
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace TutorialTesting
