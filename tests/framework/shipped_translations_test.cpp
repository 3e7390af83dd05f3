// The translation table that ships with the game: every key the code asks for is there, in English and
// Russian, and the rows are consistent.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/translation_table.h"

namespace {

using Movrelle::TranslationTable;

// A file that cannot be opened is not reported here: the text stays empty and parses to a table
// without languages, which the check of Languages() in the first test then catches.
TranslationTable ShippedTable() {
    // The path is joined by literal concatenation, so LANDMARKS_SOURCE_DIR has to be defined as a
    // string literal.
    std::ifstream file(LANDMARKS_SOURCE_DIR "/content/translations.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return TranslationTable::Parse(text.str());
}

// Keys listed by hand. Those built from boost types or taken from the catalogues are added by the
// test, so a new fixed key has to be entered here to be covered.
const char* const requiredKeys[] = {
    // duration texts, upgrade rows, tabs
    "Second", "Minute", "Hour", "Day", "Level", "Elements", "Upgrades", "Shop", "MoneySoftIncrement",
    "BankTime",
    // boosts that would give nothing yet
    "Boost_Unavailable", "Boost_Unavailable_NoIncome", "Boost_Unavailable_NothingToGive",
    // bonus windows
    "Modal_Claim", "OfflineIncomeCloseHint", "CloseHint",
    // messages
    "Message_HardNotEnough_Title", "Message_PurchaseFailed_Title", "Message_AdsUnavailable_Title",
    "Message_AdsUnavailable_Body", "Message_Hold_Title", "Message_Bank_Title", "Message_Bank_Body",
    // tutorial
    "Tutorial_HowToBuild", "Tutorial_HowToBuildMore",
    // the tutorial's element
    "Stone"};

// Gives an empty string when the file cannot be opened, like ShippedTable.
std::string ContentFile(const char* name) {
    std::ifstream file(std::string(LANDMARKS_SOURCE_DIR "/content/") + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every building and element of the shipped catalogues: their names are their text keys.
std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    // The last argument turns parse exceptions off, so malformed text gives a discarded value
    // instead of a throw from the parser.
    auto buildings = nlohmann::json::parse(ContentFile("buildings.json"), nullptr, false);
    auto elements = nlohmann::json::parse(ContentFile("elements.json"), nullptr, false);
    for (const auto& b : buildings) names.push_back(b.get<std::string>());
    // The two catalogues differ in shape: building names are at the top level, element names sit
    // in a list under "elements".
    for (const auto& e : elements["elements"]) names.push_back(e.get<std::string>());
    return names;
}

const char* const boostTypes[] = {"IncomeRate", "TimeMachine", "MoneySoft", "MoneyHard", "Roulette"};

TEST(ShippedTranslations, HasEnglishAndRussianForEveryKeyInUse) {
    TranslationTable table = ShippedTable();
    ASSERT_EQ(table.Languages(), (std::vector<engine::SystemLanguage>{engine::SystemLanguage::English,
                                                                      engine::SystemLanguage::Russian}));
    std::vector<std::string> keys(std::begin(requiredKeys), std::end(requiredKeys));
    std::vector<std::string> catalogue = CatalogueNames();
    // Guards against a catalogue check that passes only because there was hardly anything to look
    // up.
    ASSERT_GT(catalogue.size(), 10u) << "the catalogues were read";
    keys.insert(keys.end(), catalogue.begin(), catalogue.end());
    // Held as std::string so that the + below joins text; two plain character pointers could not
    // be added. Each type yields five keys, for example Button_MoneyHard_Hint and
    // Modal_MoneyHard_Body, so the five types add 25.
    for (std::string type : boostTypes) {
        for (const char* part : {"_Title", "_Hint"}) keys.push_back("Button_" + type + part);
        for (const char* part : {"_Title", "_Hint", "_Body"}) keys.push_back("Modal_" + type + part);
    }
    for (const std::string& key : keys) {
        const TranslationTable::Row* row = table.Find(key);
        ASSERT_NE(row, nullptr) << key;
        // Must stop the test on failure, since the next lines index both values.
        ASSERT_EQ(row->val.size(), 2u) << key;
        EXPECT_FALSE(row->val[0].empty()) << key;
        EXPECT_FALSE(row->val[1].empty()) << key;
    }
}

TEST(ShippedTranslations, RowsAreCompleteUniqueAndAgreeOnPlaceholders) {
    TranslationTable table = ShippedTable();
    std::set<std::string> seen;
    const std::regex placeholder(R"(\{\d+\})");
    // Returns a set, so order and repetition do not count: "{1} of {0}" agrees with "{0}, {1},
    // {0}". A translation may reorder its arguments but not drop or add one.
    auto placeholders = [&](const std::string& text) {
        std::set<std::string> found;
        // A default-constructed regex iterator serves as the end marker.
        for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
            found.insert(it->str());
        return found;
    };
    for (const TranslationTable::Row& row : table.Rows()) {
        EXPECT_TRUE(seen.insert(row.code).second) << "a later row of " << row.code << " would never be used";
        ASSERT_EQ(row.val.size(), 2u) << row.code;
        EXPECT_FALSE(row.val[0].empty() || row.val[1].empty()) << row.code;
        // Because both columns are held to the same placeholders here, the format check after the
        // loop only needs to look at the first one.
        EXPECT_EQ(placeholders(row.val[0]), placeholders(row.val[1])) << row.code;
    }
    // Texts used as formats must carry their argument.
    for (const char* key : {"Modal_TimeMachine_Hint", "Message_Bank_Body", "Tutorial_HowToBuildMore"})
        EXPECT_EQ(placeholders(table.Find(key)->val[0]), std::set<std::string>{"{0}"}) << key;
}

}  // namespace
