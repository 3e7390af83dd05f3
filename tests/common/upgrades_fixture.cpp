#include "tests/common/upgrades_fixture.h"

#include <random>
#include <vector>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/localization_setup.h"
#include "framework/localizator.h"
#include "content/content.h"

namespace UpgradesTesting {
namespace {

// Columns: keyword, step price B..D, value E..G, upgrade price H..J, levels K.
constexpr const char* table =
    "notes\nnotes\n"
    "moneySoftInitial\t0\n"
    "moneyHardInitial\t0\n"
    "bankTime\t\t\t\t3600\t1\t1800\t100\t2\t0\t12\n"
    "bankRate\t\t\t\t1\n"
    "building\tEiffelTower\n"
    "moneySoftIncrement\t\t\t\t1\t2\t0\t10\t1.5\t0\t12\n"
    "Stone\t10\t1\t0\t2\t1\t1\t50\t2\t0\t3\n"
    "Glass\t20\t1\t0\t3\t1\t1\t40\t2\t0\t3\n"
    "Steel\t30\t1\t0\t5\t1\t1\t60\t2\t0\t3\n";

std::unique_ptr<engine::DataAsset> MakeElements() {
    std::vector<std::unique_ptr<Data::Element>> definitions;
    for (const char* name : {"Stone", "Glass", "Steel"}) definitions.push_back(std::make_unique<Data::Element>(name));
    auto elements = std::make_unique<Data::Elements>();
    elements->SetElements(std::move(definitions));
    return elements;
}

std::unique_ptr<engine::DataAsset> MakeBuildings() {
    const Data::Elements& e = *Data::Elements::Instance();
    using Info = Data::Buildings::BuildingInfo;
    const Common::Color grey{0.6f, 0.6f, 0.6f, 1};
    std::vector<Info> list;
    list.emplace_back("EiffelTower", "", Common::EnvironmentInfo{},
                      std::vector<Info::ElementInfo>{{e["Stone"], grey, 40}, {e["Glass"], grey, 20}, {e["Steel"], grey, 20}});
    // Further landmarks, not in the table: only the developer body takes them.
    for (const char* name : {"LeaningTower", "BigBen"})
        list.emplace_back(name, "", Common::EnvironmentInfo{}, std::vector<Info::ElementInfo>{{e["Stone"], grey, 10}});
    auto buildings = std::make_unique<Data::Buildings>();
    buildings->SetBuildings(std::move(list));
    return buildings;
}

std::unique_ptr<engine::DataAsset> MakeBalance() {
    auto balance = std::make_unique<Data::Balance>();
    balance->OnData(Data::SplitTable(table), *Data::Elements::Instance());
    return balance;
}

std::filesystem::path FreshFolder() {
    std::random_device rd;
    auto path = std::filesystem::temp_directory_path() /
                ("landmarks-upgrades-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

void UpgradesFixture::SetUp() {
    dir = FreshFolder();
    StartEngine();
}

void UpgradesFixture::TearDown() {
    StopEngine();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void UpgradesFixture::StartEngine() {
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
    driver = std::make_unique<engine::HeadlessDriver>(*engine, 0.125);
    engine::Assets& assets = engine->GetAssets();
    assets.RegisterData(Data::Elements::AssetPath(), MakeElements);
    assets.RegisterData(Data::Buildings::AssetPath(), MakeBuildings);
    assets.RegisterData(Data::Balance::AssetPath(), MakeBalance);
    Data::Progress::Register(assets);
    // The shipped translations, in English.
    content::RegisterEmbeddedTexts();
    Movrelle::LocalizationSetup::UseEngineSources();
    Movrelle::Localizator::LocalizatorSetEnglish();
    ASSERT_TRUE(Progress() && Common::InitFramework::IsInitialized(Progress()));
    Progress()->OwnBuilding("EiffelTower", 0);
}

void UpgradesFixture::StopEngine() {
    driver.reset();
    engine.reset();
}

void UpgradesFixture::Restart() {
    engine->NotifyFocus(false);
    engine->NotifyPause(true);
    engine->RequestQuit();
    driver->Step();
    StopEngine();
    StartEngine();
}

const Data::Element* UpgradesFixture::Element(const std::string& name) const {
    return (*Data::Elements::Instance())[name];
}

void UpgradesFixture::Build(const std::string& element, int steps) {
    Progress()->SetElementStep("EiffelTower", Element(element), steps);
}

void UpgradesFixture::Tap(engine::ui::Button* button) {
    ASSERT_TRUE(button);
    engine->Ui().UpdateLayout();
    const glm::vec2 point = engine::ui::RectTransform::Of(button->Owner()).ScreenRect().Center();
    engine->GetInput().Press(0, point);
    driver->Step();
    engine->GetInput().Release(0, point);
    driver->Step();
}

}  // namespace UpgradesTesting
