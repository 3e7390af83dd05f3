/*
 * Pins down how languages convert to and from numbers, names and locale strings. The name and
 * number parsers return whether they succeeded and write the language through their second
 * argument, which a failure leaves alone; the failing checks put Thai there first to see that. The
 * locale lookup has no such result and answers Unknown for what it cannot place.
 */
#include "engine/system_language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::SystemLanguage;

TEST(SystemLanguage, StoredNumbersAndNamesRoundTrip) {
    // These numbers are written out because the loop below converts both ways through the same
    // enum and would still pass if the enumerators were reordered.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Afrikaans), 0);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Hungarian), 18);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_STREQ(engine::LanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    // A number outside the enum still gets a printable name.
    EXPECT_STREQ(engine::LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
    for (int i = 0; i < engine::SystemLanguageCount; ++i) {
        SystemLanguage language = static_cast<SystemLanguage>(i);
        SystemLanguage parsed = SystemLanguage::Unknown;
        ASSERT_TRUE(engine::ParseLanguageName(engine::LanguageName(language), parsed)) << i;
        EXPECT_EQ(parsed, language);
        ASSERT_TRUE(engine::LanguageFromInt(i, parsed));
        EXPECT_EQ(parsed, language);
    }
    SystemLanguage untouched = SystemLanguage::Thai;
    // The valid numbers run from 0 to 42, so -1 and 43 are the nearest ones outside.
    EXPECT_FALSE(engine::LanguageFromInt(-1, untouched));
    EXPECT_FALSE(engine::LanguageFromInt(43, untouched));
    EXPECT_EQ(untouched, SystemLanguage::Thai);
}

// Case and whitespace around the name are ignored, including a trailing "\r\n". The rest must
// match in full: a shortened name, an extra character, a space inside the name or a locale code is
// refused.
TEST(SystemLanguage, ParsesNamesLooselyButNotPartially) {
    const std::pair<const char*, SystemLanguage> good[] = {
        {"russian", SystemLanguage::Russian},
        {"  ENGLISH\t", SystemLanguage::English},
        {"chinesesimplified\r\n", SystemLanguage::ChineseSimplified},
    };
    for (const auto& [text, expected] : good) {
        SystemLanguage parsed = SystemLanguage::Unknown;
        EXPECT_TRUE(engine::ParseLanguageName(text, parsed)) << text;
        EXPECT_EQ(parsed, expected) << text;
    }
    for (const char* text : {"", "Engl", "English2", "Serbo Croatian", "ru"}) {
        SystemLanguage parsed = SystemLanguage::Thai;
        EXPECT_FALSE(engine::ParseLanguageName(text, parsed)) << text;
        EXPECT_EQ(parsed, SystemLanguage::Thai) << text;
    }
}

// The language code in front of the region, encoding or modifier decides, in upper or lower case.
// Chinese needs more: the script if there is one, otherwise the region, and plain Chinese if there
// is neither. "C" and "POSIX" count as English, and a full name such as "english" is not taken for
// a code.
TEST(SystemLanguage, FromLocale) {
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"de", SystemLanguage::German},
        {"pt_BR", SystemLanguage::Portuguese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"EN-gb", SystemLanguage::English},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh_SG.GB2312", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh-Hans-TW", SystemLanguage::ChineseSimplified},  // the script decides
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"uk_UA.KOI8-U", SystemLanguage::Ukrainian},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
        {"_RU", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(engine::LanguageFromLocale(locale), expected) << locale;
    }
}

}  // namespace
