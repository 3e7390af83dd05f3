#include "tests/data/progress/progress_fixture.h"

#include <random>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "engine/data_folder.h"
#include "engine/device.h"

namespace ProgressTesting {
namespace {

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

std::unique_ptr<engine::DataAsset> MakeElements() {
    std::vector<std::unique_ptr<Data::Element>> definitions;
    for (const char* name : {"Stone", "Glass", "Marble", "Sand"}) definitions.push_back(std::make_unique<Data::Element>(name));
    auto elements = std::make_unique<Data::Elements>();
    elements->SetElements(std::move(definitions));
    return elements;
}

std::unique_ptr<engine::DataAsset> MakeBuildings() {
    const Data::Elements& e = *Data::Elements::Instance();
    using Info = Data::Buildings::BuildingInfo;
    const Common::Color grey{0.5f, 0.5f, 0.5f, 1};
    std::vector<Info> list;
    list.emplace_back("EiffelTower", "", Common::EnvironmentInfo{},
                      std::vector<Info::ElementInfo>{{e["Stone"], grey, 10}, {e["Glass"], grey, 5}});
    list.emplace_back("LeaningTower", "", Common::EnvironmentInfo{},
                      std::vector<Info::ElementInfo>{{e["Stone"], grey, 8}, {e["Marble"], grey, 4}});
    list.emplace_back("GreatPyramid", "", Common::EnvironmentInfo{}, std::vector<Info::ElementInfo>{{e["Sand"], grey, 3}});
    auto buildings = std::make_unique<Data::Buildings>();
    buildings->SetBuildings(std::move(list));
    return buildings;
}

std::unique_ptr<engine::DataAsset> MakeBalance(const std::string& url) {
    auto balance = std::make_unique<Data::Balance>();
    if (url.empty()) {
        balance->OnData(Data::SplitTable(table), *Data::Elements::Instance());  // ready once enabled
    } else {
        balance->dataURL = url;
        balance->fetchBehaviour = Data::Balance::FetchBehaviour::Auto;
    }
    return balance;
}

std::filesystem::path FreshFolder() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() /
                ("landmarks-progress-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

const char* BalanceTable() { return table; }

void RegisterWorld(engine::Engine& engine, const std::string& balanceUrl) {
    engine::Assets& assets = engine.GetAssets();
    assets.RegisterData(Data::Elements::AssetPath(), MakeElements);
    assets.RegisterData(Data::Buildings::AssetPath(), MakeBuildings);
    assets.RegisterData(Data::Balance::AssetPath(), [balanceUrl] { return MakeBalance(balanceUrl); });
    Data::Progress::Register(assets);
}

void ProgressFixture::SetUp() {
    dir = FreshFolder();
    engine::Device::SetClock([this] { return now; });
    StartEngine();
}

void ProgressFixture::TearDown() {
    StopEngine();
    engine::DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
    engine::Device::ResetClock();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void ProgressFixture::StartEngine() {
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
    driver = std::make_unique<engine::HeadlessDriver>(*engine);
    RegisterWorld(*engine, balanceUrl);
}

void ProgressFixture::StopEngine() {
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
    Json json = Json::parse(*text, nullptr, false);
    return json.is_discarded() ? Json(nullptr) : json;
}

void ProgressFixture::WriteFile(std::string_view name, std::string_view text) const {
    ASSERT_TRUE(engine::DataFolder(dir).WriteText(name, text)) << name;
}

}  // namespace ProgressTesting
