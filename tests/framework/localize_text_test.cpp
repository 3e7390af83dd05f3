/*
 * Checks how LocalizeText puts a translation on a label, first with a small table and then with
 * the engine's own sources. Enabling the component, SetID and UpdateText look up the Id in
 * Localizator, apply the letter case, write the label and raise OnLocalized. Live texts also
 * listen to Localizator::OnLanguageChanged, so forcing a language refreshes them. Localizator and
 * the device override outlive a single test, so LocalizatorReset clears both before and after. The
 * setup tests keep settings in a temporary folder and open a second engine on it to play a
 * restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "content/content.h"
#include "engine/device.h"
#include "engine/settings.h"
#include "engine/ui/text.h"
#include "framework/localization_setup.h"
#include "framework/localizator.h"
#include "framework/localize_text.h"
#include "tests/common/engine_fixture.h"

using engine::SceneObject;
using engine::SystemLanguage;
using Label = engine::ui::Text;
using Movrelle::Localizator;
using Movrelle::LocalizeText;
using CaseType = Movrelle::LocalizeText::CaseType;
using testing_support::EngineTest;

namespace {

constexpr const char* table =
    "Key\tEnglish\tRussian\n"
    "Greeting\thello big world\t\u043f\u0440\u0438\u0432\u0435\u0442\n"
    "Blank\t\"\"\t\"\"\n";  // empty translations (a bare trailing tab would be trimmed away)

// Starts and leaves the localizator without sources, the device language in English.
struct LocalizatorReset {
    LocalizatorReset() { Reset(); }
    ~LocalizatorReset() { Reset(); }
    static void Reset() {
        Localizator::ResetForTests();
        engine::Device::SetLanguageOverride(std::nullopt);
    }
};

class LocalizeTextTest : public EngineTest {
protected:
    // A member is built before SetUp runs, so the reset cannot wipe the sources that SetUp
    // installs.
    LocalizatorReset reset;

    void SetUp() override {
        Localizator::SetTableSource([] { return std::optional<std::string>(table); });
        Localizator::SetDeviceLanguageSource([] { return SystemLanguage::English; });
    }

    // Builds the object inactive, so that Id and letters are set before the first refresh. On an
    // active object that refresh would run with an empty Id and show the placeholder.
    LocalizeText* MakeText(const std::string& id, CaseType letters = CaseType::Normal) {
        SceneObject* object = Make("Text", nullptr, false);
        object->AddComponent<Label>();
        LocalizeText* text = object->AddComponent<LocalizeText>();
        text->Id = id;
        text->letters = letters;
        object->SetActive(true);  // enabling shows the translation
        return text;
    }
    // Needs a Label on the same object. The reference points into that label, so it must not be
    // kept after the object is destroyed.
    static const std::string& Shown(const LocalizeText* text) { return text->GetComponent<Label>()->GetText(); }
};

TEST_F(LocalizeTextTest, ShowsTheTranslationInItsLetterCaseWhenEnabled) {
    struct Case {
        const char* id;
        CaseType letters;
        const char* shown;
    };
    // An empty translation and an empty Id both give the placeholder. The letter case is applied
    // after that choice, which is why Blank in UpperCase shows UNDEFINED! in capitals. Capitalize
    // raises the first letter of the text, TitleCase the first letter of each word.
    const Case cases[] = {
        {"Greeting", CaseType::Normal, "hello big world"},
        {"Greeting", CaseType::UpperCase, "HELLO BIG WORLD"},
        {"Greeting", CaseType::Capitalize, "Hello big world"},
        {"Greeting", CaseType::TitleCase, "Hello Big World"},
        {"Greeting", CaseType::LowerCase, "hello big world"},
        {"Unknown", CaseType::Normal, "Unknown"},  // an unknown key shows itself
        {"Blank", CaseType::UpperCase, "UNDEFINED!"},
        {"", CaseType::Normal, "Undefined!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LocalizeText* text = MakeText(c.id, c.letters);
        EXPECT_EQ(Shown(text), c.shown);
        EXPECT_EQ(text->Text.Get(), text->GetComponent<Label>());  // found on its object
    }
}

TEST_F(LocalizeTextTest, RefreshesOnEnableOnSetIdAndOnlyWithAWidget) {
    LocalizeText* text = MakeText("Greeting");
    int refreshes = 0;
    // Added after MakeText has enabled the object, so the refresh done there is not counted.
    text->OnLocalized.Add([&] { ++refreshes; });

    text->SetID("Blank");
    EXPECT_EQ(text->ID(), "Blank");
    EXPECT_EQ(Shown(text), "Undefined!");
    EXPECT_EQ(refreshes, 1);

    text->Id = "Greeting";  // the field alone shows nothing new until the next refresh
    EXPECT_EQ(Shown(text), "Undefined!");
    text->Owner().SetActive(false);
    text->Owner().SetActive(true);
    EXPECT_EQ(Shown(text), "hello big world");
    // Disabling raises nothing; the one refresh since SetID comes from enabling again.
    EXPECT_EQ(refreshes, 2);

    // Without a widget nothing happens and nothing is raised.
    LocalizeText* bare = Make("Bare")->AddComponent<LocalizeText>();
    int bareRefreshes = 0;
    bare->OnLocalized.Add([&] { ++bareRefreshes; });
    bare->SetID("Greeting");
    EXPECT_EQ(bareRefreshes, 0);

    // A widget elsewhere, set explicitly.
    Label* other = Make("Other")->AddComponent<Label>();
    // The bare object still has no label of its own, so the refresh must write to the one assigned
    // here. The Id was kept by the earlier SetID, although nothing could be shown then.
    bare->Text = other;
    bare->UpdateText();
    EXPECT_EQ(other->GetText(), "hello big world");
    EXPECT_EQ(bareRefreshes, 1);
}

TEST_F(LocalizeTextTest, ForcingALanguageRefreshesEveryLiveTextAndNoDestroyedOne) {
    LocalizeText* a = MakeText("Greeting");
    LocalizeText* b = MakeText("Greeting", CaseType::UpperCase);
    LocalizeText* gone = MakeText("Greeting");
    engine->Destroy(&gone->Owner());
    driver.Step();
    // A copy has a listener of its own, and its widget is the copy's label.
    LocalizeText* copy = engine->Instantiate(a->Owner())->GetComponent<LocalizeText>();
    ASSERT_NE(copy, nullptr);
    // If the copy still pointed at the label of a, a language change would write there and leave
    // the copy's own label stale.
    EXPECT_EQ(copy->Text.Get(), copy->GetComponent<Label>());
    // The listeners left are those of a, b and the copy; the destroyed text has taken its own
    // away.
    EXPECT_EQ(Localizator::OnLanguageChanged.Count(), 3u);

    Localizator::LocalizatorSetRussian();
    EXPECT_EQ(Shown(a), "\u043f\u0440\u0438\u0432\u0435\u0442");
    // Upper case has to work on Cyrillic letters, not just on ASCII.
    EXPECT_EQ(Shown(b), "\u041f\u0420\u0418\u0412\u0415\u0422");
    EXPECT_EQ(Shown(copy), "\u043f\u0440\u0438\u0432\u0435\u0442");

    // Destroying the original must leave the copy working, with its own listener and label.
    engine->Destroy(&a->Owner());
    driver.Step();
    Localizator::LocalizatorSetEnglish();
    EXPECT_EQ(Shown(copy), "hello big world");
    EXPECT_EQ(Localizator::OnLanguageChanged.Count(), 2u);
}

// The engine's sources: the shipped table, the device language and the stored settings.
class LocalizationSetupTest : public ::testing::Test {
protected:
    LocalizatorReset reset;
    // The random number keeps runs apart, so a language stored by another run is not picked up
    // here.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("landmarks-l10n-" + std::to_string(std::random_device{}()));

    void SetUp() override {
        content::RegisterEmbeddedTexts();
        engine::Device::SetLanguageOverride(SystemLanguage::English);
    }
    // The engines are locals of the test bodies, so they are gone before their folder is removed.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Creates the object in the current engine, so one must exist. The Id is still empty when the
    // component is added, and SetID brings up the translation.
    static LocalizeText* MakeShopText() {
        SceneObject* object = engine::Current().CreateObject("Shop");
        object->AddComponent<Label>();
        LocalizeText* text = object->AddComponent<LocalizeText>();
        text->SetID("Shop");
        return text;
    }
};

TEST_F(LocalizationSetupTest, AForcedLanguageShowsAtOnceAndSurvivesARestart) {
    {
        // The inner scope ends this engine before the second one opens the same folder, so the
        // forced language can reach it only through what was stored.
        engine::Engine e(engine::EngineConfig{dir});
        Movrelle::LocalizationSetup::UseEngineSources();
        LocalizeText* text = MakeShopText();
        EXPECT_EQ(text->GetComponent<Label>()->GetText(), "Shop");
        Localizator::LocalizatorSetRussian();
        EXPECT_EQ(text->GetComponent<Label>()->GetText(), "\u041c\u0430\u0433\u0430\u0437\u0438\u043d");
        EXPECT_EQ(e.GetSettings().GetInt("localizatorForceLanguage"), 30);
    }
    // A new run: nothing is remembered but what the data folder holds.
    LocalizatorReset::Reset();
    // The reset has just cleared the override from SetUp, so English is set again. Russian below
    // can then come only from the stored setting.
    engine::Device::SetLanguageOverride(SystemLanguage::English);
    engine::Engine e(engine::EngineConfig{dir});
    Movrelle::LocalizationSetup::UseEngineSources();
    EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(MakeShopText()->GetComponent<Label>()->GetText(), "\u041c\u0430\u0433\u0430\u0437\u0438\u043d");

    // Without a forced language, the device's.
    e.GetSettings().DeleteKey("localizatorForceLanguage");
    // Deleting the key takes effect at the next call, so the setting is read afresh and not
    // remembered by Localizator. The same holds for the device language below.
    EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::English);
    engine::Device::SetLanguageOverride(SystemLanguage::Russian);
    EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::Russian);
}

TEST_F(LocalizationSetupTest, AStoredValueThatIsNoLanguageIsIgnored) {
    engine::Engine e(engine::EngineConfig{dir});
    Movrelle::LocalizationSetup::UseEngineSources();
    for (int stored : {-1, 43, 1000}) {
        e.GetSettings().SetInt("localizatorForceLanguage", stored);
        EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::English) << stored;
    }
    // A text under the key does not count as a forced language either, even when it spells a
    // language name.
    e.GetSettings().SetString("localizatorForceLanguage", "Russian");
    EXPECT_EQ(Localizator::GetLanguage(), SystemLanguage::English);
}

}  // namespace
