/*
 * Turns the JSON catalogues into element definitions and building records, passing the caller's
 * text through a non-throwing parse and type checks on the fields it reads. Load takes the
 * elements first because building entries hold pointers to their definitions. The index then gives
 * the building order, and each accepted name in it leads to a file of its own. Problems are logged
 * where they are found, while a clean flag travels back, so the caller learns that something was
 * dropped or replaced even when the rest was loaded.
 */
#include "data/catalogue_loader.h"

#include <cmath>
#include <cstdint>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace Data {
namespace {

using Json = nlohmann::json;

// Also keeps the narrowing of a step count to int free of overflow.
constexpr int maxElementCount = 100000;

void LogProblem(std::string_view path, std::string_view problem) {
    engine::Log::Error("Catalogue: " + std::string(path) + ": " + std::string(problem));
}

// Parses without exceptions; a discarded value means the text was not JSON.
std::optional<Json> ParseJson(std::string_view path, std::string_view text) {
    Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        LogProblem(path, "not valid JSON");
        return std::nullopt;
    }
    return document;
}

// A missing key and a value of another type both give an empty string, without a log line; the
// type test comes first because get would throw on a mismatch.
std::string StringField(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// On failure the colour keeps its old value, since TryParseColor writes it only after the whole
// text has been read.
bool ReadColor(const Json& object, const char* key, Common::Color& color) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() && CatalogueLoader::TryParseColor(it->get<std::string>(), color);
}

std::optional<Buildings::BuildingInfo::ElementInfo> ParseElementEntry(const Json& entry, const Elements& elements,
                                                                     std::string_view path) {
    if (!entry.is_object()) {
        LogProblem(path, "an element entry is not an object");
        return std::nullopt;
    }
    std::string name = StringField(entry, "element");
    const Element* element = elements[name];
    if (!element) {
        LogProblem(path, "unknown element \"" + name + "\"");
        return std::nullopt;
    }
    Common::Color color;
    if (!ReadColor(entry, "color", color)) {
        LogProblem(path, "element \"" + name + "\" has no colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return std::nullopt;
    }
    auto count = entry.find("count");
    // The type is tested before the value is read, so 3.0 and "3" are refused. The range is
    // checked in 64 bits, before the cast to int: 4294967297 would otherwise shrink to 1 and pass.
    if (count == entry.end() || !count->is_number_integer() || count->get<std::int64_t>() < 1 ||
        count->get<std::int64_t>() > maxElementCount) {
        LogProblem(path, "element \"" + name + "\" needs a step count from 1 to " + std::to_string(maxElementCount));
        return std::nullopt;
    }
    return Buildings::BuildingInfo::ElementInfo(element, color, int(count->get<std::int64_t>()));
}

// "location": {"latitude": 48.86, "longitude": 2.29}, in degrees. Optional; a bad one is logged and
// left out (the globe then has no slot for the building).
std::optional<Buildings::BuildingInfo::GeoLocation> ReadLocation(const Json& document, std::string_view path, bool& clean) {
    auto field = document.find("location");
    // Leaving the location out is no error, so the clean flag stays as it was; only a malformed
    // one clears it, and even then the building is kept.
    if (field == document.end()) return std::nullopt;
    // Answers false for a missing key, a non-number or a value beyond the limit on either side;
    // the limit itself passes, so latitude 90 is accepted and 90.5 is not. When the field is no
    // object, the end iterator makes every key count as missing.
    auto number = [&](const char* key, double limit, double& value) {
        auto it = field->is_object() ? field->find(key) : field->end();
        if (it == field->end() || !it->is_number()) return false;
        value = it->get<double>();
        return std::isfinite(value) && std::abs(value) <= limit;
    };
    double latitude = 0, longitude = 0;
    if (!number("latitude", 90, latitude) || !number("longitude", 180, longitude)) {
        LogProblem(path, "\"location\" needs a \"latitude\" from -90 to 90 and a \"longitude\" from -180 to 180");
        clean = false;
        return std::nullopt;
    }
    return Buildings::BuildingInfo::GeoLocation{static_cast<float>(latitude), static_cast<float>(longitude)};
}

}  // namespace

std::string CatalogueLoader::BuildingPath(std::string_view name) { return "buildings/" + std::string(name) + ".json"; }

// Dots and slashes are refused, so a path made by BuildingPath stays directly inside the buildings
// folder.
bool CatalogueLoader::IsValidName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool CatalogueLoader::TryParseColor(std::string_view text, Common::Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give three rounds and leave alpha at 1; nine give a fourth round that
    // overwrites it. For "#FF8000" the pairs are 255, 128 and 0, so the channels become 1, about
    // 0.502 and 0.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = HexDigit(text[1 + i * 2]), low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) return false;
        channels[i] = float(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool CatalogueLoader::Load(const ReadText& readText, Elements& elements, Buildings& buildings) {
    std::optional<std::string> elementsText = readText(elementsPath);
    bool clean = elementsText.has_value();
    if (!elementsText) LogProblem(elementsPath, "missing");
    clean = (elementsText && LoadElements(*elementsText, elements)) && clean;
    // The call stands left of the && so that buildings are loaded even after the elements had a
    // problem; swapped, a false flag would skip it.
    clean = LoadBuildings(readText, elements, buildings) && clean;
    // SetBuildings has emptied the name index, so look-ups would find nothing without this.
    buildings.OnEnable();
    return clean;
}

bool CatalogueLoader::LoadElements(std::string_view json, Elements& elements) {
    std::optional<Json> document = ParseJson(elementsPath, json);
    if (!document) return false;
    auto list = document->is_object() ? document->find("elements") : document->end();
    if (!document->is_object() || list == document->end() || !list->is_array()) {
        LogProblem(elementsPath, "needs an \"elements\" list");
        return false;
    }

    bool clean = true;
    std::vector<std::unique_ptr<Element>> definitions;
    std::set<std::string, std::less<>> seen;
    for (const Json& entry : *list) {
        std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
        // The name is checked first, so a bad one never enters the set; insert then reports false
        // for a repeat, and the first entry stands.
        if (!IsValidName(name) || !seen.insert(name).second) {
            // The replace handler keeps dump from throwing on text that is not valid UTF-8.
            LogProblem(elementsPath, "skipped element entry " + entry.dump(-1, ' ', false, Json::error_handler_t::replace) + " (names are unique, of letters, digits, _ and -)");
            clean = false;
            continue;
        }
        definitions.push_back(std::make_unique<Element>(name));
    }
    elements.SetElements(std::move(definitions));

    // Stands in for a group that is absent or not an object: its fields then read as empty strings
    // and are still set, without clearing the clean flag.
    const Json empty = Json::object();
    auto materials = document->find("materials");
    const Json& m = materials != document->end() && materials->is_object() ? *materials : empty;
    elements.SetMaterials(StringField(m, "solidOpaque"), StringField(m, "solidTransparent"), StringField(m, "hidden"));
    auto icons = document->find("icons");
    const Json& i = icons != document->end() && icons->is_object() ? *icons : empty;
    elements.SetIcons(StringField(i, "colorable"), StringField(i, "multicolor"));
    return clean;
}

bool CatalogueLoader::LoadBuildings(const ReadText& readText, const Elements& elements, Buildings& buildings) {
    std::vector<Buildings::BuildingInfo> list;
    std::optional<std::string> indexText = readText(buildingsPath);
    std::optional<Json> index = indexText ? ParseJson(buildingsPath, *indexText) : std::nullopt;
    if (!indexText) LogProblem(buildingsPath, "missing");
    if (!index || !index->is_array()) {
        // Text that failed to parse was already logged by ParseJson, so only a valid document of
        // the wrong shape is reported here.
        if (index) LogProblem(buildingsPath, "needs a list of building names");
        // Unlike LoadElements, an unusable index does not keep the former list; the catalogue
        // becomes empty.
        buildings.SetBuildings(std::move(list));
        return false;
    }

    bool clean = true;
    std::set<std::string, std::less<>> seen;
    for (const Json& entry : *index) {
        std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
        if (!IsValidName(name) || !seen.insert(name).second) {
            LogProblem(buildingsPath, "skipped building entry " + entry.dump(-1, ' ', false, Json::error_handler_t::replace) + " (names are unique, of letters, digits, _ and -)");
            clean = false;
            continue;
        }
        std::string path = BuildingPath(name);
        std::optional<std::string> text = readText(path);
        if (!text) LogProblem(path, "missing");
        // ParseBuilding can clear the flag and still answer a building, for example when one of
        // its elements was skipped.
        std::optional<Buildings::BuildingInfo> building = text ? ParseBuilding(name, *text, elements, clean) : std::nullopt;
        if (building) {
            list.push_back(std::move(*building));
        } else {
            clean = false;
        }
    }
    buildings.SetBuildings(std::move(list));
    return clean;
}

std::optional<Buildings::BuildingInfo> CatalogueLoader::ParseBuilding(const std::string& name, std::string_view json,
                                                                      const Elements& elements, bool& clean) {
    std::string path = BuildingPath(name);
    std::optional<Json> document = ParseJson(path, json);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        LogProblem(path, "not an object");
        return std::nullopt;
    }

    Common::EnvironmentInfo environment;
    auto environmentField = document->find("environment");
    Common::Color ground, sky;
    // Both colours must be readable; a good ground with a bad sky still turns both black.
    if (environmentField != document->end() && environmentField->is_object() && ReadColor(*environmentField, "ground", ground) &&
        ReadColor(*environmentField, "sky", sky)) {
        environment = Common::EnvironmentInfo(ground, sky);
    } else {
        LogProblem(path, "needs \"environment\" colours \"ground\" and \"sky\"; black is used");
        environment = Common::EnvironmentInfo({0, 0, 0, 1}, {0, 0, 0, 1});
        clean = false;
    }

    std::vector<Buildings::BuildingInfo::ElementInfo> entries;
    auto list = document->find("elements");
    if (list != document->end() && list->is_array()) {
        for (const Json& entry : *list) {
            auto info = ParseElementEntry(entry, elements, path);
            bool repeated = false;
            // Compares definitions, and tests info first because a rejected entry has none. The
            // first listing wins, and a rejected entry was already logged by ParseElementEntry.
            for (const auto& other : entries) repeated = repeated || (info && other.Element() == info->Element());
            if (repeated) LogProblem(path, "element \"" + info->Element()->Name() + "\" is listed twice");
            if (info && !repeated) {
                entries.push_back(*info);
            } else {
                clean = false;
            }
        }
    }
    // Catches a missing or mistyped list as well as one whose entries were all rejected.
    // LoadBuildings clears the clean flag when it gets no building back.
    if (entries.empty()) {
        LogProblem(path, "has no usable elements; the building is left out");
        return std::nullopt;
    }
    Buildings::BuildingInfo building(name, StringField(*document, "icon"), environment, std::move(entries));
    // Read last, so a bad location is logged only for a building that is kept.
    building.SetLocation(ReadLocation(*document, path, clean));
    return building;
}

}  // namespace Data
