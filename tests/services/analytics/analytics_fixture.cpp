/*
 * Plays the whole game headless on a temporary folder and reads back what analytics wrote there.
 * SetUp makes the folder and picks local adverts and English, Start brings an engine to the point
 * where analytics is set up, and Quit ends that engine but leaves the folder, so a second Start
 * goes on from the same stored data. The helpers that play need a running engine; those that read
 * records need only the folder and read the file anew on each call.
 */
#include "tests/services/analytics/analytics_fixture.h"

#include <unistd.h>

#include <fstream>

#include "content/content.h"
#include "data/elements.h"
#include "engine/device.h"
#include "engine/ui/ui_system.h"
#include "gameplay/gameplay_controller.h"
#include "services/analytics/local_analytics.h"
#include "services/movrelle/movrelle_locator.h"
#include "tests/common/start_windows.h"

namespace AnalyticsTesting {

// Parsing is told not to throw: a broken line becomes a value that is not an object, fails the
// test and is skipped, so the lines after it are still read.
std::vector<Record> ReadRecords(const std::filesystem::path& file) {
    std::vector<Record> records;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << "not a JSON object: " << line;
        if (!parsed.is_object()) continue;
        records.push_back({parsed.value("kind", ""), parsed.value("target", ""), parsed.value("name", ""),
                           parsed.value("properties", nlohmann::json::object()), parsed.value("time", 0.0)});
    }
    return records;
}

void AnalyticsRun::SetUp() {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // tests of one process apart. The folder is cleared first, since ids are used again.
    dir = std::filesystem::temp_directory_path() / ("landmarks-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::Local, 1);
    engine::Device::SetLanguageOverride(engine::SystemLanguage::English);
}

// The driver refers to the engine, so it goes first. The back end, language and switch outlive an
// engine and would leak into the next test.
void AnalyticsRun::TearDown() {
    driver.reset();
    engine.reset();
    Movrelle::MovrelleLocator::SetBackend(Movrelle::MovrelleLocator::Backend::Local);
    engine::Device::SetLanguageOverride(std::nullopt);
    Utils::LocalAnalytics::SetSwitchedOffForRun(false);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void AnalyticsRun::Start(const std::function<void()>& beforeLoad) {
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
    driver = std::make_unique<engine::HeadlessDriver>(*engine);
    content::RegisterContent(*engine);
    engine->GetScreen().SetSize({540, 960});
    if (beforeLoad) beforeLoad();
    engine->LoadScene("Loading");
    ASSERT_TRUE(driver->RunUntil([] { return engine::Current().FindScene("EiffelTower") != nullptr; }, 900));
    testing_support::PutAwayStartWindows(*engine, *driver);
    ASSERT_TRUE(driver->RunUntil([] { return Utils::Analytics::IsInstanced() && Utils::Analytics::Instance()->IsSetUp(); }, 300));
    driver->Step();
}

// Both pointers are empty afterwards, so Start can make a new pair.
void AnalyticsRun::Quit() {
    engine->NotifyFocus(false);
    engine->NotifyPause(true);
    engine->RequestQuit();
    driver->Step();
    driver.reset();
    engine.reset();
}

Gameplay::Building* AnalyticsRun::Current() { return Gameplay::GameplayController::Instance()->CurrentBuilding(); }

const Data::Element* AnalyticsRun::Element(const std::string& name) { return (*Data::Elements::Instance())[name]; }

void AnalyticsRun::Build(const std::string& element, int steps) {
    const Data::Element* definition = Element(element);
    ASSERT_NE(definition, nullptr) << element;
    // AddSteps has to take all the steps, so asking for more than are left fails here.
    ASSERT_EQ(Current()->AddSteps(definition, steps, false, true), steps);
    driver->Step();
}

void AnalyticsRun::Run(double seconds) { driver->RunSeconds(seconds); }

std::vector<Record> AnalyticsRun::Records() const { return ReadRecords(dir / "analytics.jsonl"); }

std::vector<Record> AnalyticsRun::Records(const std::string& kind, const std::string& name) const {
    std::vector<Record> found;
    // Records returns a fresh vector, so its entries can be moved out.
    for (Record& r : Records())
        if (r.kind == kind && r.name == name) found.push_back(std::move(r));
    return found;
}

std::optional<nlohmann::json> AnalyticsRun::UserProperty(const std::string& name, const std::string& target) const {
    std::optional<nlohmann::json> value;
    // Later lines overwrite earlier ones, so the last value wins; without a match the result stays
    // empty.
    for (const Record& r : Records())
        if (r.kind == "user_property" && r.name == name && r.target == target) value = r.properties.at("value");
    return value;
}

}  // namespace AnalyticsTesting
