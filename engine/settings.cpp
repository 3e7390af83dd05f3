/*
 * Keeps typed values in a map by key and moves them between memory and one JSON file. Load() fills
 * the map through ParseMembers and ReadValue, which sort usable members from unusable ones; the
 * getters then read only the map, falling back to the caller's default. Changes go through Set()
 * or the delete methods, which raise dirty_ only when the map really changes, and Save() writes
 * the whole map when that flag is up. Files that cannot be fully used are preserved under a free
 * ".corrupt-" name before a later save can replace them.
 */
#include "engine/settings.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// One member of the file as a typed value; false for anything settings never write.
bool ReadValue(const Json& json, Settings::Value& value) {
    // Tested before the signed case, because is_number_integer() is true for unsigned numbers too.
    // Read as int64_t, 18446744073709551615 would wrap to -1 and pass the range check.
    if (json.is_number_unsigned()) {
        if (json.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return false;
        value = static_cast<int>(json.get<uint64_t>());
        return true;
    }
    // Parsed text gets here only with negative integers: -3 is kept, -2147483649 is below INT_MIN
    // and is rejected.
    if (json.is_number_integer()) {
        int64_t v = json.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
        value = static_cast<int>(v);
        return true;
    }
    if (json.is_number_float()) {
        double v = json.get<double>();
        // Converting a double beyond float's range is undefined behaviour, so 1e39 is rejected
        // before the cast.
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
        value = static_cast<float>(v);
        return true;
    }
    if (json.is_string()) {
        value = json.get<std::string>();
        return true;
    }
    // Booleans, null, arrays and nested objects end here.
    return false;
}

}  // namespace

Settings::Settings(DataFolder& folder, std::string fileName) : folder_(folder), fileName_(std::move(fileName)) {}

// Stricter than ParseMembers: one unusable member fails the whole text. Results gather in a local
// map, so out changes only on success.
bool Settings::Parse(std::string_view text, Values& out, std::string* error) {
    std::vector<std::string> dropped;
    Values values;
    if (!ParseMembers(text, values, dropped, error)) return false;
    if (!dropped.empty()) {
        if (error) *error = "the value of \"" + dropped.front() + "\" is not an int, a float or a string";
        return false;
    }
    out = std::move(values);
    return true;
}

bool Settings::ParseMembers(std::string_view text, Values& out, std::vector<std::string>& dropped,
                            std::string* error) {
    Json json;
    try {
        // A key given twice is not an error: the last one wins, so {"a": 1, "a": 2} gives 2.
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!json.is_object()) {
        if (error) *error = "not a JSON object";
        return false;
    }
    Values values;
    for (const auto& [key, member] : json.items()) {
        Value value;
        if (!ReadValue(member, value)) {
            // dropped is only appended to, never cleared, so the caller should pass it in empty.
            dropped.push_back(key);
            continue;
        }
        values.emplace(key, std::move(value));
    }
    out = std::move(values);
    return true;
}

std::string Settings::Serialize(const Values& values) {
    Json json = Json::object();
    for (const auto& entry : values) {
        // The stored type decides the JSON form: int 5 is written as 5 and float 5 as 5.0, so each
        // reads back as the type it had.
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    // Invalid UTF-8 would make dump throw; a replaced character is better than settings that never save.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string Settings::Shown(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return "(none)";
    Json json;
    std::visit([&](const auto& v) { json = v; }, it->second);
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The limit counts bytes of the JSON text, quotes included: a 50-letter string takes 52, so
    // the opening quote and 39 letters are shown, then "...".
    return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// Changes not yet saved are discarded, since the map and the dirty flag are reset before the file
// is looked at.
void Settings::Load() {
    values_.clear();
    dirty_ = false;
    if (!folder_.Exists(fileName_)) return;
    std::string error;
    std::optional<std::string> text = folder_.ReadText(fileName_, &error);
    if (!text) {
        Log::Warning("Settings: cannot read " + fileName_ + " (" + error + "), starting empty");
        MoveAside();
        return;
    }
    std::vector<std::string> dropped;
    if (!ParseMembers(*text, values_, dropped, &error)) {
        values_.clear();
        Log::Warning("Settings: " + fileName_ + " is damaged (" + error + "), starting empty");
        MoveAside();
        return;
    }
    if (dropped.empty()) return;
    constexpr size_t maxNamed = 5;  // a file full of bad keys must not flood the log
    for (size_t i = 0; i < dropped.size() && i < maxNamed; ++i)
        Log::Warning("Settings: \"" + dropped[i] + "\" in " + fileName_ +
                     " is not an int, a float or a string; that setting is dropped and takes its default");
    // With 8 dropped keys, five are named above and this line reports 3 more.
    if (dropped.size() > maxNamed)
        Log::Warning("Settings: " + std::to_string(dropped.size() - maxNamed) + " more unusable settings dropped");
    // dirty_ stays false here, so the file keeps its dropped keys until a setting changes and is
    // saved.
    KeepCopy(*text);
}

// Takes the lowest free number: with -1 and -2 present, the result ends in -3.
std::string Settings::FreeAsideName() const {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = fileName_ + ".corrupt-" + std::to_string(n);
        if (!folder_.Exists(aside)) return aside;
    }
}

// The next save leaves the dropped keys out; the file as it was stays for a look later.
void Settings::KeepCopy(const std::string& text) {
    // Writes the text already read instead of renaming, so the settings file stays in place with
    // its good values.
    std::string aside = FreeAsideName();
    std::string error;
    if (folder_.WriteText(aside, text, &error))
        Log::Warning("Settings: kept the file as it was in " + aside);
    else
        Log::Warning("Settings: cannot keep a copy of the file as it was (" + error + ")");
}

// Keeps a damaged file for a look later instead of overwriting it at the next save.
void Settings::MoveAside() {
    // Renaming needs no readable content, so it also serves when ReadText failed. A failed rename
    // is only logged, and the settings carry on empty.
    std::string aside = FreeAsideName();
    std::string error;
    if (folder_.Rename(fileName_, aside, &error)) {
        Log::Warning("Settings: moved the damaged file to " + aside);
    } else {
        Log::Warning("Settings: cannot move the damaged file aside (" + error + ")");
    }
}

int Settings::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Settings::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    // Large ints lose precision here: 16777217 comes back as 16777216.
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return def;
}

std::string Settings::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

void Settings::SetInt(std::string_view key, int value) { Set(key, value); }

void Settings::SetFloat(std::string_view key, float value) {
    // NaN never equals itself, so Set() would see a change on every call.
    if (!std::isfinite(value)) {
        Log::Warning("Settings: refused a non-finite float for \"" + std::string(key) + "\"");
        return;
    }
    Set(key, value);
}

void Settings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Settings::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // The variant comparison below covers the type as well: replacing int 5 with float 5
        // counts as a change.
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;  // unchanged: no write needed
    }
    dirty_ = true;
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Settings::DeleteAll() {
    // Clearing an empty map changes nothing, so no write is made pending.
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Settings::Save() {
    if (!dirty_) return true;
    std::string error;
    if (!folder_.WriteText(fileName_, Serialize(values_), &error)) {
        saveFailures_.Fail(error);  // tried again every frame: said once
        return false;
    }
    saveFailures_.Succeed();
    // Lowered only after the write succeeded; the early return above leaves it raised, which is
    // what makes the next Save() try again.
    dirty_ = false;
    return true;
}

}  // namespace engine
