/*
 * Turns analytics calls into JSON lines appended to a size-capped file on the device. Events and
 * user-property calls shape their arguments into a properties object and meet in Write, which
 * checks the switches, opens the file when needed and appends. The folder and the switch for one
 * run are kept for the whole process, while the open file goes with the running engine.
 */
#include "services/analytics/local_analytics.h"

#include <memory>

#include "engine/capped_line_file.h"
#include "engine/device.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/settings.h"

namespace Utils {
namespace {

struct Configuration {
    std::filesystem::path folder;  // empty: the engine's data folder
    bool switchedOff = false;
};
Configuration& Config() {
    static Configuration configuration;  // the command line's choice: kept across engines
    return configuration;
}

// The open file of the running engine.
struct FileState {
    std::unique_ptr<engine::CappedLineFile> file;
};
FileState& State() { return engine::FreshStatic<LocalAnalytics, FileState>(); }

std::string_view NetworkName(Movrelle::AnalyticsNetwork network) {
    switch (network) {
        case Movrelle::AnalyticsNetwork::All: return "all";
        case Movrelle::AnalyticsNetwork::Attribution: return "attribution";
        case Movrelle::AnalyticsNetwork::Social: return "social";
    }
    // Reached only by a number cast to the enum that matches none of its names.
    return "unknown";
}

}  // namespace

void LocalAnalytics::SetFolder(std::filesystem::path folder) { Config().folder = std::move(folder); }
void LocalAnalytics::SetSwitchedOffForRun(bool off) { Config().switchedOff = off; }

bool LocalAnalytics::IsEnabled() {
    // The engine is checked before its settings are read, so a call made before the engine exists
    // gets false. A setting that was never stored counts as 1, which is on.
    return !Config().switchedOff && engine::Engine::HasCurrent() && engine::Current().GetSettings().GetInt(enabledKey, 1) != 0;
}

std::filesystem::path LocalAnalytics::FilePath() {
    // A named folder wins over the engine's data folder. The working directory is only the answer
    // for a caller asking without an engine, since Write stops before this in that case.
    const std::filesystem::path folder = !Config().folder.empty() ? Config().folder
                                         : engine::Engine::HasCurrent() ? engine::Current().Data().Path()
                                                                        : std::filesystem::path(".");
    return folder / fileName;
}

nlohmann::ordered_json LocalAnalytics::ToJson(const Movrelle::AnalyticsValue& value) {
    // The JSON type follows the type held: an int64_t 5 is written as 5, a double 5 as 5.0.
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json LocalAnalytics::ToJson(const Movrelle::AnalyticsParameters& parameters) {
    // Starts as an object so that an event without parameters gets {} and not null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) object[key] = ToJson(value);
    return object;
}

std::string LocalAnalytics::TargetName(const std::vector<Movrelle::AnalyticsNetwork>& targets) {
    if (targets.empty()) return "all";
    std::string name;
    // The separator goes in front of every name but the first: Attribution and Social give
    // "attribution+social".
    for (Movrelle::AnalyticsNetwork target : targets) name += (name.empty() ? "" : "+") + std::string(NetworkName(target));
    return name;
}

void LocalAnalytics::Event(const std::string& name, const Movrelle::AnalyticsParameters& parameters,
                           const std::vector<Movrelle::AnalyticsNetwork>& targets) {
    Write("event", TargetName(targets), name, ToJson(parameters));
}

void LocalAnalytics::UserProperty(const std::string& name, const Movrelle::AnalyticsValue& value, std::string_view target) {
    Write("user_property", target, name, {{"value", ToJson(value)}});
}

void LocalAnalytics::AddToUserProperty(const std::string& name, double amount, std::string_view target) {
    Write("user_property_add", target, name, {{"amount", amount}});
}

void LocalAnalytics::Write(std::string_view kind, std::string_view target, const std::string& name, nlohmann::ordered_json properties) {
    // Must come before the file is touched, so that nothing is created while analytics is off.
    if (!IsEnabled()) return;
    FileState& state = State();
    const std::filesystem::path path = FilePath();
    // Opens on the first write, and again when SetFolder has changed the path since, so later
    // lines follow the new folder.
    if (!state.file || state.file->Path() != path) state.file = std::make_unique<engine::CappedLineFile>(path, maxFileBytes, filesKept);
    // The ordered JSON type keeps the keys in the order given here, so each line starts with its
    // time.
    nlohmann::ordered_json line = {{"time", engine::Device::UtcNow()}, {"kind", kind}, {"target", target}, {"name", name},
                           {"properties", std::move(properties)}};
    // Names and values may come from outside (a product id, a translation): bytes that are not UTF-8
    // are written as U+FFFD rather than refused.
    state.file->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace Utils
