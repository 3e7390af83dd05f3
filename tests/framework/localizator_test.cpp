/*
 * Drives the static Localizator through its table, device-language and forced-language sources and
 * checks which text each lookup gives. A lookup settles on a language, a valid stored one before
 * the device's, finds its column in the tab-separated table and reads the cell in the key's row. A
 * missing column or cell falls back to the first language, and a missing row to the key itself.
 * Localizator keeps its sources and listeners between calls, so a test installs what it needs
 * before the lookup, and ResetForTests plays the part of a restart.
 */
#include <map>
#include <optional>
#include <string>

#include "engine/log.h"
#include "tests/framework/texts_fixture.h"

namespace {

using engine::SystemLanguage;
using Movrelle::Localizator;

// Quotes around a cell are dropped and <br> becomes a line break, so the English Hello reads as
// two lines.
constexpr const char* table =
    "Key\tEnglish\tRussian\n"
    "Level\tlvl\t\u0443\u0440.\n"
    "Hello\t\"Hi<br>there\"\t\"\u041F\u0440\u0438\u0432\u0435\u0442\"\n"
    "EnglishOnly\tonly\n";

// Stored settings as the engine would keep them, across a restart of the localizator.
struct FakeSettings {
    std::map<std::string, int> ints;
    // Both lambdas hold this object's address, so it must live as long as Localizator may call the
    // store. Install it again after ResetForTests.
    void Install() {
        Localizator::SetForcedLanguageStore(
            [this]() -> std::optional<int> {
                // Looks up with find because operator[] would insert a 0, and the next read would
                // take that for a stored language.
                auto it = ints.find(std::string(Localizator::forceLanguageKey));
                return it == ints.end() ? std::nullopt : std::optional<int>(it->second);
            },
            [this](int value) { ints[std::string(Localizator::forceLanguageKey)] = value; });
    }
};

class LocalizatorTest : public TextsTest {};

TEST_F(LocalizatorTest, WithoutATableEveryKeyIsItsOwnText) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(Localizator::ToLocalized("Level"), "Level");
    EXPECT_EQ(Localizator::s("Hello", SystemLanguage::Russian), "Hello");
    EXPECT_TRUE(Localizator::Translations().empty());
    EXPECT_EQ(Localizator::GetLangIndex(SystemLanguage::English), -1);
    // Four calls above needed the table, yet the log holds one entry.
    EXPECT_EQ(log->Count("no translation table"), 1u);
}

TEST_F(LocalizatorTest, DeviceLanguagePicksTheColumn) {
    UseTable(table);
    struct Case {
        SystemLanguage device;
        const char* hello;
    };
    const Case cases[] = {
        {SystemLanguage::English, "Hi\nthere"},
        {SystemLanguage::Russian, "\u041F\u0440\u0438\u0432\u0435\u0442"},
        {SystemLanguage::German, "Hi\nthere"},  // no column: the first one
        {SystemLanguage::Unknown, "Hi\nthere"},
    };
    for (const Case& c : cases) {
        UseDevice(c.device);
        // GetLanguage still reports German when the table has no such column; the fallback belongs
        // to the text lookup.
        EXPECT_EQ(Localizator::GetLanguage(), c.device);
        EXPECT_EQ(Localizator::ToLocalized("Hello"), c.hello) << engine::LanguageName(c.device);
    }
    UseDevice(SystemLanguage::Russian);
    EXPECT_EQ(Localizator::ToLocalized("EnglishOnly"), "only");  // row shorter than the column
    EXPECT_EQ(Localizator::ToLocalized("Missing"), "Missing");
    EXPECT_EQ(Localizator::s("Level", SystemLanguage::English), "lvl");  // an explicit language wins
    // Passing Unknown means the current language, here the device's Russian.
    EXPECT_EQ(Localizator::s("Level", SystemLanguage::Unknown), "\u0443\u0440.");
}

TEST_F(LocalizatorTest, AnUnrecognisedColumnIsNotTakenForAnUnknownDevice) {
    UseTable("Key\tEnglish\tKlingon\nHello\tHi\tnuqneH\n");
    // The Klingon header is kept as Unknown. Matching an Unknown device against it would show
    // nuqneH instead of the first column.
    ASSERT_EQ(Localizator::Languages().back(), SystemLanguage::Unknown);
    UseDevice(SystemLanguage::Unknown);
    EXPECT_EQ(Localizator::ToLocalized("Hello"), "Hi");
}

TEST_F(LocalizatorTest, ForcedLanguageOverridesTheDeviceAndSurvivesARestart) {
    UseTable(table);
    UseDevice(SystemLanguage::English);
    FakeSettings settings;
    settings.Install();
    int changes = 0;
    Localizator::OnLanguageChanged.Add([&] {
        ++changes;
        // Listeners already read the new language.
        EXPECT_EQ(Localizator::ToLocalized("Level"), "\u0443\u0440.");
    });

    Localizator::LocalizatorSetRussian();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings.ints["localizatorForceLanguage"], 30);

    // The listener above has to go with the reset: it expects Russian and would fail when English
    // is set below.
    Localizator::ResetForTests();  // a new run
    UseTable(table);
    UseDevice(SystemLanguage::English);
    settings.Install();
    EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(Localizator::ToLocalized("Level"), "\u0443\u0440.");

    Localizator::LocalizatorSetEnglish();
    EXPECT_EQ(settings.ints["localizatorForceLanguage"], 10);
    EXPECT_EQ(Localizator::ToLocalized("Level"), "lvl");
}

TEST_F(LocalizatorTest, AStoredNumberThatIsNoLanguageIsIgnored) {
    UseDevice(SystemLanguage::Russian);
    // Language numbers run from 0 to 42, so -1 and 43 are the nearest values outside.
    for (int stored : {-1, 43, 1000}) {
        Localizator::SetForcedLanguageStore([stored] { return std::optional<int>(stored); }, [](int) {});
        EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::Russian) << stored;
    }
}

TEST_F(LocalizatorTest, DefaultStoreKeepsTheForcedLanguageInMemory) {
    UseTable(table);
    EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::English);
    Localizator::LocalizatorSetRussian();
    EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::Russian);
}

TEST_F(LocalizatorTest, TheTableIsReadOnceAndKeptAcrossLanguageChanges) {
    int reads = 0;
    Localizator::SetTableSource([&reads] {
        ++reads;
        return std::optional<std::string>(table);
    });
    EXPECT_EQ(reads, 0);  // not before the first lookup
    Localizator::ToLocalized("Level");
    // A change of language picks another column of the table already read, so the count stays at
    // 1.
    Localizator::LocalizatorSetRussian();
    Localizator::ToLocalized("Hello");
    Localizator::GetLangIndex(SystemLanguage::Russian);
    EXPECT_EQ(reads, 1);
}

TEST_F(LocalizatorTest, RowsLanguagesAndNames) {
    UseTable(table);
    ASSERT_EQ(Localizator::Translations().size(), 3u);
    EXPECT_EQ(Localizator::Translations()[0].ToString(), "Level: lvl, \u0443\u0440.");
    // Columns are counted without the Key column, so the first language is 0.
    EXPECT_EQ(Localizator::GetLangIndex(SystemLanguage::English), 0);
    EXPECT_EQ(Localizator::GetLangIndex(SystemLanguage::Russian), 1);
    EXPECT_EQ(Localizator::GetLangIndex(SystemLanguage::German), -1);

    auto names = Localizator::GetAllLanguagesNames();
    // A name's position is the number of its language, the same number the store keeps: 10 for
    // English, 30 for Russian.
    ASSERT_EQ(names.size(), 43u);
    EXPECT_EQ(names[10], "English");
    EXPECT_EQ(names[30], "Russian");
    EXPECT_EQ(names[42], "Unknown");
}

}  // namespace
