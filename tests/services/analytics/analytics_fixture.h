#pragma once
// The whole game headless with the local advert back end (one-second adverts), on a data folder that
// outlives each engine so a test can close the game and start it again. What analytics reported is
// read back from the analytics file, as a player or an analyst would read it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "gameplay/building.h"
#include "services/analytics/analytics.h"

namespace AnalyticsTesting {

// One line of analytics.jsonl.
struct Record {
    std::string kind, target, name;
    nlohmann::json properties;
    double time = 0;
};

// Every line of an analytics file (missing: none); a line that does not parse fails the test.
std::vector<Record> ReadRecords(const std::filesystem::path& file);

class AnalyticsRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game; `beforeLoad` runs in the new engine before its first scene (stored settings,
    // the tutorial's report). Runs until analytics has set itself up.
    void Start(const std::function<void()>& beforeLoad = {});
    // Closes the game as a player does, then ends the engine.
    void Quit();

    Gameplay::Building* Current();
    const Data::Element* Element(const std::string& name);
    // Steps bought for the current building and played out.
    void Build(const std::string& element, int steps);
    void Run(double seconds);

    std::vector<Record> Records() const;
    std::vector<Record> Records(const std::string& kind, const std::string& name) const;
    // The last value set for a user property (of the publisher's back ends, or of "product").
    std::optional<nlohmann::json> UserProperty(const std::string& name, const std::string& target = "all") const;
    size_t Count(const std::string& kind, const std::string& name) const { return Records(kind, name).size(); }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
};

}  // namespace AnalyticsTesting
