/*
 * Pins down letter-case handling for UTF-8 text, from whole strings down to single code points.
 * The string tests use tables of input and expected output that mix Latin, Cyrillic and damaged
 * text, where damaged bytes must come through unchanged. The last two tests work one level lower,
 * checking that the upper and lower mappings agree with each other and that the decoder turns down
 * malformed input.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/extensions.h"
#include "framework/text_case.h"
#include "framework/localize_text_rules.h"

namespace {

struct CaseCase {
    const char* text;
    const char* expected;
};

TEST(FirstCapitalized, UpperCasesOnlyAFirstSmallLetter) {
    // Only the very first character is considered, so " lead" with its leading space stays as it
    // is. The "broken" entry is split into two literals because a \x escape swallows every hex
    // digit after it, and the b would become part of \xFE.
    const CaseCase cases[] = {
        {"", ""},
        {"   ", "   "},
        {"\t\n", "\t\n"},
        {"Hello", "Hello"},
        {"hello world", "Hello world"},
        {"iPhone", "IPhone"},
        {"1st place", "1st place"},
        {" lead", " lead"},
        {"\u043F\u0440\u0438\u0432\u0435\u0442", "\u041F\u0440\u0438\u0432\u0435\u0442"},  // привет
        {"\u0451\u043B\u043A\u0430", "\u0401\u043B\u043A\u0430"},                          // ёлка
        {"\u00E9lan", "\u00C9lan"},
        {"\u0111i\u1EC3m", "\u0110i\u1EC3m"},  // Vietnamese đ
        {"\xFF\xFE"
         "broken",
         "\xFF\xFE"
         "broken"},  // not UTF-8: left alone
    };
    for (const CaseCase& c : cases)
        EXPECT_EQ(Common::Extensions::FirstCapitalized(c.text), c.expected) << c.text;
}

TEST(LocalizeTextRules, FirstLetterToUpper) {
    using Movrelle::LocalizeTextRules::FirstLetterToUpper;
    EXPECT_EQ(FirstLetterToUpper(""), "");
    EXPECT_EQ(FirstLetterToUpper("a"), "A");
    EXPECT_EQ(FirstLetterToUpper("\u0434"), "\u0414");
    EXPECT_EQ(FirstLetterToUpper("claim x2"), "Claim x2");
    EXPECT_EQ(FirstLetterToUpper("Already"), "Already");
}

TEST(LocalizeTextRules, ApplyCase) {
    using Movrelle::LocalizeTextRules::ApplyCase;
    using Movrelle::LocalizeTextRules::CaseType;
    struct Case {
        const char* text;
        CaseType letters;
        const char* expected;
    };
    // Title case raises the first letter of each word and leaves the rest alone, so EIFFEL and
    // STOP keep their capitals. A hyphen starts a new word (Me-Now) but an apostrophe does not
    // (Don't).
    const Case cases[] = {
        {"Income x2", CaseType::Normal, "Income x2"},
        {"Income x2", CaseType::UpperCase, "INCOME X2"},
        {"Income X2", CaseType::LowerCase, "income x2"},
        {"income x2", CaseType::Capitalize, "Income x2"},
        {"the EIFFEL tower", CaseType::TitleCase, "The EIFFEL Tower"},
        {"don't STOP me-now", CaseType::TitleCase, "Don't STOP Me-Now"},
        {"\u0434\u043E\u0445\u043E\u0434 x2", CaseType::UpperCase, "\u0414\u041E\u0425\u041E\u0414 X2"},
        {"\u0421\u0422\u0410\u0422\u0423\u042F", CaseType::LowerCase, "\u0441\u0442\u0430\u0442\u0443\u044F"},
        {"\u0441\u0442\u0430\u0442\u0443\u044F \u0441\u0432\u043E\u0431\u043E\u0434\u044B",
         CaseType::TitleCase,
         "\u0421\u0442\u0430\u0442\u0443\u044F \u0421\u0432\u043E\u0431\u043E\u0434\u044B"},
        {"stra\u00DFe", CaseType::UpperCase, "STRA\u00DFE"},  // no single capital: kept
        {"a\xC3", CaseType::UpperCase, "A\xC3"},              // a cut-off character is copied
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyCase(c.text, c.letters), c.expected) << c.text;
}

TEST(TextCase, UpperAndLowerAreInverseForPairedLetters) {
    using namespace Common::TextCase;
    // The range goes past Latin, Greek and Cyrillic far enough to take in the accented Vietnamese
    // letters near U+1E00.
    for (char32_t c = 0; c < 0x2000; ++c) {
        char32_t upper = ToUpper(c);
        if (upper != c) {
            EXPECT_TRUE(IsUpper(upper)) << std::hex << uint32_t(c);
            // Two small letters share a capital with another letter and cannot make the round
            // trip: final sigma goes to the capital whose small form is the ordinary sigma, and
            // dotless i goes to I, whose small form is i.
            if (c != 0x03C2 && c != 0x0131) {
                EXPECT_EQ(ToLower(upper), c) << std::hex << uint32_t(c);
            }
        }
        char32_t lower = ToLower(c);
        if (lower != c) {
            EXPECT_EQ(ToUpper(lower), c) << std::hex << uint32_t(c);
        }
    }
}

TEST(TextCase, DecodingRejectsMalformedSequences) {
    using Common::TextCase::DecodeUtf8;
    // The last entry is the euro sign from below, cut off before its third byte.
    const char* malformed[] = {"\xC0\xAF",         "\xE0\x80\xAF", "\xED\xA0\x80", "\xF5\x80\x80\x80",
                               "\xF4\x90\x80\x80", "\x80",         "\xE2\x82"};
    for (const char* text : malformed) {
        auto ch = DecodeUtf8(text, 0);
        EXPECT_FALSE(ch.valid) << text;
        // A length of 1 even on failure lets a caller step over one bad byte and go on; 0 would
        // leave it stuck in place.
        EXPECT_EQ(ch.length, 1u);
    }
    // Payload bits 0010, 000010 and 101100 join to 0x20AC.
    auto euro = DecodeUtf8("\xE2\x82\xAC", 0);
    EXPECT_TRUE(euro.valid);
    EXPECT_EQ(euro.codePoint, 0x20ACu);
    EXPECT_EQ(euro.length, 3u);
}

}  // namespace
