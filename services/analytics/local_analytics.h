#pragma once
// The analytics back end a player can look at: every event, user property and purchase report that
// reaches an analytics back end becomes one JSON line in analytics.jsonl, in the state folder beside
// the log (the engine's data folder until the app names one). Nothing is sent anywhere.
//
//     {"time":1800000000.25,"kind":"event","target":"all","name":"app_start","properties":{"session":1}}
//
// time: seconds since 1970 UTC on the device clock; kind: "event", "user_property" (properties hold
// its "value"), "user_property_add" (its "amount"), "user" (who the player is) or "purchase"; target:
// the back end the game addressed ("all" the publisher's back ends as it decides, "attribution",
// "social", or "product", the product-analytics back end).
//
// The file is capped at maxFileBytes and rotated like the log (analytics.jsonl.1, .2). The stored
// setting "AnalyticsEnabled" = 0, or the command line for one run, switches it off: nothing is written.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/movrelle/i_movrelle.h"

namespace Utils {

class LocalAnalytics {
public:
    static constexpr std::string_view fileName = "analytics.jsonl";
    static constexpr std::string_view enabledKey = "AnalyticsEnabled";
    // A few properties are set every second: about 3 MB an hour of play, so the files hold some hours.
    static constexpr size_t maxFileBytes = 4 << 20;
    static constexpr int filesKept = 3;

    // Process-wide, set once by the app.
    static void SetFolder(std::filesystem::path folder);
    static void SetSwitchedOffForRun(bool off);
    static bool IsEnabled();
    static std::filesystem::path FilePath();

    static void Event(const std::string& name, const Movrelle::AnalyticsParameters& parameters,
                      const std::vector<Movrelle::AnalyticsNetwork>& targets);
    static void UserProperty(const std::string& name, const Movrelle::AnalyticsValue& value, std::string_view target = "all");
    static void AddToUserProperty(const std::string& name, double amount, std::string_view target);
    static void Write(std::string_view kind, std::string_view target, const std::string& name, nlohmann::ordered_json properties);

    static nlohmann::ordered_json ToJson(const Movrelle::AnalyticsValue& value);
    static nlohmann::ordered_json ToJson(const Movrelle::AnalyticsParameters& parameters);
    static std::string TargetName(const std::vector<Movrelle::AnalyticsNetwork>& targets);
};

}  // namespace Utils
