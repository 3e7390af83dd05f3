/*
 * Sets up and tears down the small world the progress tests run in, and gives them a way to look
 * at its files. SetUp installs the test's clock and then starts an engine with its driver; the
 * world is registered, but loads only when a test asks for Progress(). The file helpers open the
 * data folder by path, so they also work between StopEngine and StartEngine. Restart keeps folder
 * and clock, so the new engine reads what the last one left.
 */
#include "tests/data/progress/progress_fixture.h"

#include "data/elements.h"
#include "engine/data_folder.h"
#include "engine/device.h"
#include "tests/common/test_world.h"

namespace ProgressTesting {
namespace {

// eiffelGrowth and leaningStonePrice in the header rest on these rows, so they change together.
constexpr const char* table =
    "notes\nnotes\n"
    "moneySoftInitial\t500\n"
    "moneyHardInitial\t7\n"
    "building\tEiffelTower\n"
    "moneySoftIncrement\t\t\t\t1\t2\t0\t1\t1\t0\t3\n"
    "Stone\t10\t1\t0\t1\t1\t0\t1\t1\t0\t10\n"
    "\n"
    "building\tLeaningTower\n"
    "moneySoftIncrement\t\t\t\t1\t1.5\t0\t1\t1\t0\t2\n"
    "Stone\t20\t1\t0\t1\t1\t0\t1\t1\t0\t10\n";

testing_support::TestWorld World(const std::string& balanceUrl) {
    testing_support::TestWorld world;
    world.elements = {"Stone", "Glass", "Marble", "Sand"};
    world.landmarks = {{"EiffelTower", {{"Stone", 10}, {"Glass", 5}}},
                       {"LeaningTower", {{"Stone", 8}, {"Marble", 4}}},
                       {"GreatPyramid", {{"Sand", 3}}}};
    world.balanceTable = table;
    world.balanceUrl = balanceUrl;
    return world;
}

}  // namespace

const char* BalanceTable() { return table; }

void RegisterWorld(engine::Engine& engine, const std::string& balanceUrl) {
    testing_support::RegisterWorld(engine.GetAssets(), World(balanceUrl));
}

void ProgressFixture::SetUp() {
    engine::Device::SetClock([this] { return now; });
    StartEngine();
}

void ProgressFixture::TearDown() {
    // The engine goes first, as its shutdown can still save and read the clock. The clock's lambda
    // holds this fixture and must not outlive it.
    StopEngine();
    engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
    engine::Device::ResetClock();
}

void ProgressFixture::StartEngine() {
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir, {}, backgroundWrites});
    driver = std::make_unique<engine::HeadlessDriver>(*engine);
    RegisterWorld(*engine, balanceUrl);
}

void ProgressFixture::StopEngine() {
    // The driver was made on this engine, so it goes before it.
    driver.reset();
    engine.reset();
}

void ProgressFixture::Restart() {
    StopEngine();
    StartEngine();
}

Data::Progress* ProgressFixture::Progress() { return Data::Progress::Instance(); }

const Data::Element* ProgressFixture::Element(std::string_view name) const {
    return (*Data::Elements::Instance())[name];
}

bool ProgressFixture::HasFile(std::string_view name) const { return std::filesystem::exists(dir / std::string(name)); }

std::optional<std::string> ProgressFixture::ReadFile(std::string_view name) const {
    return engine::DataFolder(dir).ReadText(name);
}

Json ProgressFixture::ReadJson(std::string_view name) const {
    std::optional<std::string> text = ReadFile(name);
    if (!text) return nullptr;
    // With exceptions off, bad text gives a discarded value, which ends as null like a missing
    // file.
    Json json = Json::parse(*text, nullptr, false);
    return json.is_discarded() ? Json(nullptr) : json;
}

void ProgressFixture::WriteFile(std::string_view name, std::string_view text) const {
    ASSERT_TRUE(engine::DataFolder(dir).WriteText(name, text)) << name;
}

}  // namespace ProgressTesting
