/*
 * Checks a watchdog object that lives in the scene "Guarded" and names "Needed" as the scene it
 * wants. The tests differ in whether "Needed" is loaded beforehand, then step the engine and look
 * at the loaded scenes, the log and the watchdog object itself.
 */
#include <gtest/gtest.h>

#include "framework/scene_watchdog.h"
#include "tests/common/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

class SceneWatchdogTest : public EngineTest {
protected:
    void SetUp() override {
        engine->RegisterScene("Needed", [](Scene& s) { s.CreateObject("NeededRoot"); });
        engine->RegisterScene("Guarded", [](Scene& s) {
            s.CreateObject("Watchdog")->AddComponent<Gameplay::SceneWatchdog>()->scene = "Needed";
        });
    }
    ScopedLogCapture log;
};

TEST_F(SceneWatchdogTest, LoadsAMissingSceneBesideThenRemovesItself) {
    engine->LoadScene("Guarded");
    // The Ref turns false once the object is destroyed, which a raw pointer could not show.
    Ref<SceneObject> watchdog(engine->FindObject("/Watchdog"));
    ASSERT_TRUE(driver.RunUntil([&] { return engine->FindScene("Needed") != nullptr; }, 10));
    // RunUntil stops as soon as the scene is found, so two more steps leave time for the log line
    // and the removal.
    driver.Step(2);
    EXPECT_NE(engine->FindScene("Guarded"), nullptr) << "loaded beside, not instead";
    EXPECT_TRUE(log->Contains("SceneWatchdog: loaded Needed"));
    EXPECT_FALSE(watchdog);
}

TEST_F(SceneWatchdogTest, WithTheSceneLoadedItOnlyRemovesItself) {
    engine->LoadScene("Needed");
    // Beside keeps "Needed" loaded, hence the final count of two scenes.
    engine->LoadScene("Guarded", LoadMode::Beside);
    Ref<SceneObject> watchdog(engine->FindObject("/Watchdog"));
    driver.Step(3);
    EXPECT_FALSE(watchdog);
    EXPECT_EQ(engine->SceneCount(), 2u);
    EXPECT_FALSE(log->Contains("SceneWatchdog: loaded"));
}
