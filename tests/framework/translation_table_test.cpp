/*
 * Feeds small tab-separated texts to the translation table parser and checks the languages, rows
 * and lookups that come out. The header line decides which language each value column holds, and
 * the lines after it become rows, with cells cleaned and unusable lines dropped. The last test
 * covers the language names that the header relies on, in both directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/system_language.h"
#include "framework/translation_table.h"

namespace {

using engine::SystemLanguage;
using Movrelle::TranslationTable;

TEST(TranslationTable, HeaderNamesTheLanguageOfEachColumn) {
    struct Case {
        const char* header;
        std::vector<SystemLanguage> languages;
    };
    // The first cell heads the key column and is skipped whatever it says. Language names match
    // regardless of letter case, surrounding spaces or quotes.
    const Case cases[] = {
        {"Key\tEnglish\tRussian", {SystemLanguage::English, SystemLanguage::Russian}},
        {"Id\t russian \tENGLISH\tGerman",
         {SystemLanguage::Russian, SystemLanguage::English, SystemLanguage::German}},
        // unknown names: English in the first column, Unknown in any other
        {"Key\tKlingon\tElvish\tFrench",
         {SystemLanguage::English, SystemLanguage::Unknown, SystemLanguage::French}},
        {"Key\t\"Russian\"", {SystemLanguage::Russian}},
        {"Key", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationTable::Parse(c.header).Languages(), c.languages) << c.header;
}

TEST(TranslationTable, CleansKeysAndValues) {
    TranslationTable table = TranslationTable::Parse(
        "Key\tEnglish\tRussian\r\n"
        "  \"Hello\"\t\"Two<br>lines\"\t  \u0414\u0432\u0435<br><br>\u0441\u0442\u0440\u043E\u043A\u0438  "
        "\r\n"
        "Quoted\t\"say \"\"hi\"\"\"\t\"\"\n"
        "Spaced key \tvalue\tvalue\n");
    // Three rows from three data lines: "Quoted" is kept although its second value is empty.
    ASSERT_EQ(table.Rows().size(), 3u);
    const auto* hello = table.Find("Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->val, (std::vector<std::string>{
                              "Two\nlines", "\u0414\u0432\u0435\n\n\u0441\u0442\u0440\u043E\u043A\u0438"}));
    // Doubled quotes inside a quoted cell are not turned into single ones; every quote is removed,
    // leaving say hi.
    EXPECT_EQ(table.Find("Quoted")->val, (std::vector<std::string>{"say hi", ""}));
    // Keys are matched exactly: only the line's ends are trimmed.
    EXPECT_NE(table.Find("Spaced key "), nullptr);
    // "Spaced key " ends at a tab, not at the end of its line, so its trailing space is part of
    // the key.
    EXPECT_EQ(table.Find("Spaced key"), nullptr);
    EXPECT_EQ(hello->ToString(),
              "Hello: Two\nlines, \u0414\u0432\u0435\n\n\u0441\u0442\u0440\u043E\u043A\u0438");
}

TEST(TranslationTable, SkipsLinesWithoutKeyOrValue) {
    TranslationTable table = TranslationTable::Parse(
        "Key\tEnglish\n"
        "\n"
        "# a note without tabs\n"
        "OnlyKey\n"
        "\"\"\tno key\n"
        "\tshifted\n"  // the trimmed line is one cell
        "   \t   \n"
        "Kept\tyes\n");
    // A line needs a non-empty key and at least one value cell. The quoted empty key is dropped
    // for its key, and "shifted" because trimming removes its leading tab and leaves no value.
    ASSERT_EQ(table.Rows().size(), 1u);
    EXPECT_EQ(table.Rows()[0].code, "Kept");
    EXPECT_EQ(table.Find(""), nullptr);
}

TEST(TranslationTable, FirstRowOfAKeyWins) {
    TranslationTable table = TranslationTable::Parse("Key\tEnglish\nLevel\tlevel\nOther\tx\nLevel\tlvl\n");
    // Duplicates are dropped by the lookup, not by the parser: Find gives "level", while "lvl" can
    // still be reached through Rows().
    EXPECT_EQ(table.Rows().size(), 3u);  // every row is kept, in file order
    EXPECT_EQ(table.Find("Level")->val.front(), "level");
    EXPECT_EQ(table.Rows()[2].val.front(), "lvl");
}

TEST(TranslationTable, ColumnOfALanguage) {
    // The text opens with a UTF-8 byte order mark, which must not disturb the header. Row A has
    // fewer values than the header has languages, yet columns are still taken from the header.
    TranslationTable table = TranslationTable::Parse("\xEF\xBB\xBFKey\tEnglish\tRussian\tRussian\nA\ta\n");
    // Counts value columns, leaving the key out, so the result can index a row's val directly. A
    // language without a column gives -1.
    EXPECT_EQ(table.ColumnOf(SystemLanguage::English), 0);
    EXPECT_EQ(table.ColumnOf(SystemLanguage::Russian), 1);  // the first of two
    EXPECT_EQ(table.ColumnOf(SystemLanguage::German), -1);
    EXPECT_EQ(TranslationTable::Parse("").ColumnOf(SystemLanguage::English), -1);
}

TEST(SystemLanguage, NamesAndParsing) {
    SystemLanguage language = SystemLanguage::Unknown;
    EXPECT_TRUE(engine::ParseLanguageName(" serbocroatian\t", language));
    EXPECT_EQ(language, SystemLanguage::SerboCroatian);
    EXPECT_TRUE(engine::ParseLanguageName("ChineseTraditional", language));
    // Fixes the numeric value, so adding a language ahead of this one in the enum would show up
    // here.
    EXPECT_EQ(static_cast<int>(language), 41);
    EXPECT_FALSE(engine::ParseLanguageName("Klingon", language));
    EXPECT_FALSE(engine::ParseLanguageName("", language));
    EXPECT_EQ(language, SystemLanguage::ChineseTraditional);  // untouched on failure
    EXPECT_STREQ(engine::LanguageName(SystemLanguage::Hungarian), "Hungarian");
    // A number outside the enum must still give a readable name.
    EXPECT_STREQ(engine::LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
    // Every name reads back as its own language.
    for (int i = 0; i <= 42; ++i) {
        auto l = static_cast<SystemLanguage>(i);
        // The values 0 to 42 must each have a name of their own: if two shared one, the later
        // check would read back the wrong language for one of them.
        ASSERT_TRUE(engine::ParseLanguageName(engine::LanguageName(l), language));
        EXPECT_EQ(language, l);
    }
}

}  // namespace
