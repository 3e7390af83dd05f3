/*
 * Turns a test's description of its world into the data assets the game reads. RegisterWorld only
 * stores factories; each builds its asset when the engine asks for it. Landmarks and balance find
 * their elements through Data::Elements::Instance(), so they depend on the elements being
 * registered as well.
 */
#include "tests/common/test_world.h"

#include <memory>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "data/progress.h"
#include "data/table.h"
#include "economy/boost_loader.h"

namespace testing_support {
namespace {

std::unique_ptr<engine::DataAsset> MakeElements(const TestWorld& world) {
    std::vector<std::unique_ptr<Data::Element>> definitions;
    for (const std::string& name : world.elements) definitions.push_back(std::make_unique<Data::Element>(name));
    auto elements = std::make_unique<Data::Elements>();
    elements->SetElements(std::move(definitions));
    return elements;
}

std::unique_ptr<engine::DataAsset> MakeBuildings(const TestWorld& world) {
    const Data::Elements& elements = *Data::Elements::Instance();
    using Info = Data::Buildings::BuildingInfo;
    std::vector<Info> list;
    for (const TestWorld::Landmark& landmark : world.landmarks) {
        std::vector<Info::ElementInfo> steps;
        // The element is looked up by name, so a landmark should use only names listed in
        // world.elements. {"Stone", 40} becomes one entry of 40 steps, in the world's single
        // colour.
        for (const auto& [element, count] : landmark.steps) steps.push_back({elements[element], world.colour, count});
        list.emplace_back(landmark.name, "", Common::EnvironmentInfo{}, std::move(steps));
    }
    auto buildings = std::make_unique<Data::Buildings>();
    buildings->SetBuildings(std::move(list));
    return buildings;
}

std::unique_ptr<engine::DataAsset> MakeBalance(const TestWorld& world) {
    auto balance = std::make_unique<Data::Balance>();
    // An address wins over the table: when both are filled in, the table is not read.
    if (world.balanceUrl.empty()) {
        balance->OnData(Data::SplitTable(world.balanceTable), *Data::Elements::Instance());  // ready once enabled
    } else {
        balance->dataURL = world.balanceUrl;
        balance->fetchBehaviour = Data::Balance::FetchBehaviour::Auto;
    }
    return balance;
}

}  // namespace

void RegisterWorld(engine::Assets& assets, const TestWorld& world) {
    // Callers may pass a temporary, and the factories run later, so all three hold one shared
    // copy.
    auto shared = std::make_shared<const TestWorld>(world);
    assets.RegisterData(Data::Elements::AssetPath(), [shared] { return MakeElements(*shared); });
    assets.RegisterData(Data::Buildings::AssetPath(), [shared] { return MakeBuildings(*shared); });
    assets.RegisterData(Data::Balance::AssetPath(), [shared] { return MakeBalance(*shared); });
    for (const auto& boost : world.boosts) {
        // The pair is captured by value because the factory outlives both the loop and the
        // caller's world.
        assets.RegisterData("Data/Boosts/" + boost.first, [boost]() -> std::unique_ptr<engine::DataAsset> {
            return Data::Boosts::BoostLoader::Parse(boost.first, boost.second);
        });
    }
    Data::Progress::Register(assets);
}

}  // namespace testing_support
