#pragma once
// Stored settings: small int, float and string values by key, kept as one JSON object in the data folder
// ({"SessionsCount": 3, "volume": 0.5, "name": "Ann"}). Main thread only.
//
// Each key holds one typed value; setting a key replaces its value and its type. Reading:
// - GetInt of an int gives it; of anything else, the default (a float is never truncated silently).
// - GetFloat of a float gives it; of an int, the int converted to float (a file written by hand with 5
//   for 5.0 still reads); of a string, the default.
// - GetString of a string gives it; of a number, the default.
//
// The constructor does not touch the disk: call Load() once the data folder exists. Save() writes only
// when something changed; a failed write keeps the changes pending, so a later Save() tries again.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/data_folder.h"
#include "engine/log.h"

namespace engine {

class Settings {
public:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // The folder must outlive the settings.
    explicit Settings(DataFolder& folder, std::string fileName = "settings.json");

    // Replaces the values by those of the file. A missing file gives no values. A file that cannot be
    // read (not a regular file, too large) or is not a JSON object is logged, moved aside as
    // <file>.corrupt-<n> (never over an earlier one), and the settings start empty. A member that is not
    // an int, a float or a string drops that key only: it is logged, the others load, and a copy of the
    // file as it was is kept as <file>.corrupt-<n>.
    void Load();

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    void SetInt(std::string_view key, int value);
    // A NaN or infinity cannot be stored in JSON: it is refused with a warning and the key keeps its value.
    void SetFloat(std::string_view key, float value);
    // JSON text is UTF-8: bytes of value that are not valid UTF-8 are saved as U+FFFD.
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // The key's value as the file holds it (a string in quotes, at most 40 characters), for messages;
    // "(none)" when the key is absent.
    std::string Shown(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool IsDirty() const { return dirty_; }
    // True when nothing was pending or the file was written.
    bool Save();

    const std::string& FileName() const { return fileName_; }
    const Values& AllValues() const { return values_; }

    // Reads settings text. False (and out untouched) when it is not a JSON object whose members are all
    // ints (32-bit), finite floats or strings; error then says what is wrong.
    static bool Parse(std::string_view text, Values& out, std::string* error = nullptr);
    // Like Parse, but members that settings never write are left out and their keys added to dropped;
    // false only when the text is not a JSON object.
    static bool ParseMembers(std::string_view text, Values& out, std::vector<std::string>& dropped,
                             std::string* error = nullptr);
    // The text Save() writes; Parse() reads it back to the same values.
    static std::string Serialize(const Values& values);

private:
    void Set(std::string_view key, Value value);
    void MoveAside();
    void KeepCopy(const std::string& text);
    std::string FreeAsideName() const;

    DataFolder& folder_;
    std::string fileName_;
    Values values_;
    bool dirty_ = false;
    FailureEpisode saveFailures_{"Settings: cannot save " + fileName_};
};

}  // namespace engine
