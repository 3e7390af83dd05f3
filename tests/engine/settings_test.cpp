/*
 * Checks how settings are kept between starts of the game, both through real files in a temporary
 * folder and, for parsing and serializing, on plain strings. Where persistence matters, one
 * Settings object writes and a second one built over the same folder reads, so the compared values
 * have passed through settings.json. The dirty flag links the steps: a real change raises it, a
 * successful save clears it and a failed save leaves it raised. Refused values, failed saves and
 * damaged files are also checked by the messages they leave in the captured log.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/log.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::DataFolder;
using engine::Settings;

class SettingsTest : public ::testing::Test {
protected:
    // Must stay above folder: members are initialized in the order they are declared, and folder
    // takes its path from temp. GoogleTest builds a new fixture object for each test, so tests
    // share no settings.json.
    testing_support::TempDir temp;
    DataFolder folder{temp.Path()};

    // A new settings object over the same folder: what the next start of the game sees.
    Settings Restarted() {
        Settings settings(folder);
        settings.Load();
        return settings;
    }
};

TEST_F(SettingsTest, ValuesSurviveARestart) {
    Settings settings(folder);
    settings.Load();
    // Loading from a folder that has no settings.json yet is not a change.
    EXPECT_FALSE(settings.IsDirty());
    settings.SetInt("SessionsCount", 3);
    // INT_MIN and FLT_MIN sit at the edge of their types, where a text form with too narrow a
    // range or too few digits would not read back equal.
    settings.SetInt("min", INT_MIN);
    settings.SetFloat("volume", 0.1f);
    settings.SetFloat("tiny", FLT_MIN);
    // The quotes and the line break have to be escaped in JSON, and the ë takes more than one byte
    // in UTF-8.
    settings.SetString("name", "Zoë \"the builder\"\n");
    settings.SetString("", "empty key");
    EXPECT_TRUE(settings.IsDirty());
    ASSERT_TRUE(settings.Save());
    EXPECT_FALSE(settings.IsDirty());

    Settings again = Restarted();
    EXPECT_EQ(again.AllValues(), settings.AllValues());
    EXPECT_EQ(again.GetInt("SessionsCount"), 3);
    EXPECT_EQ(again.GetInt("min"), INT_MIN);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);  // exactly the same float
    EXPECT_EQ(again.GetFloat("tiny"), FLT_MIN);
    EXPECT_EQ(again.GetString("name"), "Zoë \"the builder\"\n");
    EXPECT_FALSE(again.IsDirty());

    // A deletion has to reach the file just like a new value; otherwise the key would come back at
    // the next start.
    again.DeleteKey("name");
    again.SetInt("SessionsCount", 4);
    ASSERT_TRUE(again.Save());
    Settings third = Restarted();
    EXPECT_FALSE(third.HasKey("name"));
    EXPECT_EQ(third.GetInt("SessionsCount"), 4);
    third.DeleteAll();
    ASSERT_TRUE(third.Save());
    EXPECT_TRUE(Restarted().AllValues().empty());
}

// The only conversion between types is from int to float. A float is not cut down to an int, so
// GetInt on 2.75 gives the default -1 and not 2, and the string "12" is not parsed as a number.
TEST_F(SettingsTest, TypeRules) {
    Settings settings(folder);
    settings.SetInt("int", 7);
    settings.SetFloat("float", 2.75f);
    settings.SetString("string", "12");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults: int -1, float -1.5, string "def".
    const Case cases[] = {
        {"int", 7, 7.0f, "def"},
        {"float", -1, 2.75f, "def"},
        {"string", -1, -1.5f, "12"},
        {"missing", -1, -1.5f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(settings.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(settings.GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(settings.GetString(c.key, "def"), c.asString);
    }
    settings.SetString("int", "now a string");  // a key takes the type of its last value
    EXPECT_EQ(settings.GetInt("int", -1), -1);
    EXPECT_EQ(settings.GetString("int"), "now a string");
    // With no default given, a missing key reads as 0 or as an empty string.
    EXPECT_EQ(settings.GetInt("missing"), 0);
    EXPECT_EQ(settings.GetString("missing"), "");
}

TEST_F(SettingsTest, SavesOnlyChanges) {
    Settings settings(folder);
    // Save reports success when there is nothing to save, yet it creates no file.
    EXPECT_TRUE(settings.Save());  // nothing to write
    EXPECT_FALSE(folder.Exists("settings.json"));
    settings.SetInt("a", 1);
    ASSERT_TRUE(settings.Save());
    settings.SetInt("a", 1);  // same value
    settings.DeleteKey("missing");
    // Neither writing an equal value nor deleting an absent key counts as a change.
    EXPECT_FALSE(settings.IsDirty());
    settings.SetFloat("a", 1.0f);  // same number, other type: a change
    EXPECT_TRUE(settings.IsDirty());

    engine::ScopedLogCapture log;
    // JSON has no notation for NaN or infinity, so such values are refused when set. The refusal
    // leaves the old value 1.0 under "a" and creates no key "b", with one log message for each
    // call.
    settings.SetFloat("a", NAN);
    settings.SetFloat("b", INFINITY);
    EXPECT_EQ(log->Count("refused a non-finite float"), 2u);
    EXPECT_EQ(settings.GetFloat("a"), 1.0f);
    EXPECT_FALSE(settings.HasKey("b"));
}

TEST_F(SettingsTest, FailedSaveKeepsChangesForTheNextSave) {
    Settings settings(folder);
    settings.SetInt("a", 1);
    engine::ScopedLogCapture log;
    // The fault is set on the class and not on this folder object, so it would also hit later
    // saves. The check below is an EXPECT, which lets the test go on to the reset even if it
    // fails.
    DataFolder::SetWriteFaultForTests(engine::WriteFault::FailBeforeRename);
    EXPECT_FALSE(settings.Save());
    DataFolder::SetWriteFaultForTests(engine::WriteFault::None);
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_TRUE(log->Contains("Settings: cannot save settings.json"));
    // No value is set again before this save, so the 1 read after the restart can only come from
    // the change that the failed save kept.
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(Restarted().GetInt("a"), 1);
}

TEST_F(SettingsTest, DamagedFileIsMovedAsideAndSettingsStartEmpty) {
    // The array and the quoted text are valid JSON but not an object with keys. The last entry has
    // the right shape but contains the byte 0xFF, which never occurs in UTF-8.
    const std::string damaged[] = {
        "",
        "not json",
        "{\"a\": 1",
        "[1, 2]",
        "\"text\"",
        "{\"a\": \"\xff\"}",
    };
    int n = 0;
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(folder.WriteText("settings.json", text));
        engine::ScopedLogCapture log;
        Settings settings = Restarted();
        EXPECT_TRUE(settings.AllValues().empty());
        EXPECT_FALSE(settings.IsDirty());
        EXPECT_TRUE(log->Contains("Settings: settings.json is damaged"));
        // Each damaged file is kept under the next free number; earlier ones are not overwritten.
        std::string aside = "settings.json.corrupt-" + std::to_string(++n);
        EXPECT_EQ(folder.ReadText(aside), text);
        EXPECT_FALSE(folder.Exists("settings.json"));
        // Saving works again after the damaged file was moved. This leaves a good settings.json,
        // which the next round overwrites with its own damaged text.
        settings.SetInt("after", 1);
        EXPECT_TRUE(settings.Save());
    }
    EXPECT_EQ(folder.ReadText("settings.json.corrupt-1"), "");
}

// One unusable value must not cost the player every other setting: only its key goes, and the file as it
// was is kept beside the settings.
TEST_F(SettingsTest, UnusableValueDropsOnlyItsKey) {
    // The numbers lie outside the types that could hold them: 3000000000 is above INT_MAX
    // (2147483647), -2147483649 is one below INT_MIN, and 1e300 is far above the largest float,
    // about 3.4e38.
    const std::string unusable[] = {
        "true", "null", "[1]", "{\"b\": 1}", "3000000000", "-2147483649", "1e300",
    };
    int n = 0;
    for (const std::string& value : unusable) {
        SCOPED_TRACE(value);
        const std::string text = "{\"good\": 1, \"bad\": " + value + ", \"name\": \"Ann\"}";
        ASSERT_TRUE(folder.WriteText("settings.json", text));
        engine::ScopedLogCapture log;
        Settings settings = Restarted();
        EXPECT_EQ(settings.AllValues(), (Settings::Values{{"good", 1}, {"name", std::string("Ann")}}));
        EXPECT_TRUE(log->Contains("Settings: \"bad\" in settings.json is not an int, a float or a string"));
        EXPECT_EQ(folder.ReadText("settings.json.corrupt-" + std::to_string(++n)), text);
        EXPECT_EQ(folder.ReadText("settings.json"), text) << "nothing is written before a change";
    }
}

// The notation of a number decides its type, not its value: 5 is an int, while 5.0 and 1e3 become
// floats although both are whole.
TEST(SettingsParse, ReadsTheTypesOfJsonNumbers) {
    Settings::Values values;
    std::string error;
    ASSERT_TRUE(Settings::Parse(R"({"i": 5, "neg": -2147483648, "f": 5.0, "e": 1e3, "s": "5", "max": 2147483647})",
                                values, &error))
        << error;
    EXPECT_EQ(values.at("i"), Settings::Value(5));
    EXPECT_EQ(values.at("neg"), Settings::Value(INT_MIN));
    EXPECT_EQ(values.at("max"), Settings::Value(INT_MAX));
    EXPECT_EQ(values.at("f"), Settings::Value(5.0f));
    EXPECT_EQ(values.at("e"), Settings::Value(1000.0f));
    EXPECT_EQ(values.at("s"), Settings::Value(std::string("5")));

    // Parse is stricter than Load: one unusable value makes it refuse the whole text. It then
    // leaves the caller's map as it was and names the offending key in the error.
    Settings::Values untouched = {{"keep", 1}};
    EXPECT_FALSE(Settings::Parse(R"({"a": false})", untouched, &error));
    EXPECT_NE(error.find("\"a\""), std::string::npos) << error;
    EXPECT_EQ(untouched, (Settings::Values{{"keep", 1}}));
}

TEST(SettingsParse, SerializedTextReadsBack) {
    Settings::Values values = {
        {"", 1}, {"ключ", std::string("значение")}, {"q\"\\", -0.5f}, {"big", FLT_MAX}};
    Settings::Values read;
    ASSERT_TRUE(Settings::Parse(Settings::Serialize(values), read));
    EXPECT_EQ(read, values);
    // Bytes that are not UTF-8 cannot go into JSON as they are; saving must still work.
    Settings::Values bad = {{"s", std::string("a\xff")}};
    ASSERT_TRUE(Settings::Parse(Settings::Serialize(bad), read));
    // The bytes EF BF BD are U+FFFD, the replacement character, so the bad byte is lost but the
    // "a" before it survives.
    EXPECT_EQ(read.at("s"), Settings::Value(std::string("a\xEF\xBF\xBD")));
}

}  // namespace
