/*
 * Checks the Device services that depend on the surrounding system: the clock, the language and
 * the opening of web addresses. Clock, language override and URL opener are replaced through
 * static calls, so a test that sets one puts it back before it ends. Environment variables go
 * through ScopedEnv, which restores them when the test's scope closes. The last test runs a real
 * script in place of the desktop opener and reads back what it received.
 */
#include "engine/device.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "engine/data_folder.h"
#include "tests/common/temp_dir.h"

namespace {

using engine::Device;
using engine::SystemLanguage;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty string.
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. The case loops set the same names
        // again and again, and a later save would record a test value as the original.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    // An empty optional means the variable was not set before, so the destructor unsets it instead
    // of leaving it empty.
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Device, ClockCanBeReplaced) {
    Device::SetClock([] { return 1234.5; });
    EXPECT_EQ(Device::UtcNow(), 1234.5);
    // The replaced clock would otherwise stay in force for the check below and for later tests.
    Device::ResetClock();
    double now = Device::UtcNow();
    // std::time drops the fraction of a second, so the two readings cannot match exactly.
    EXPECT_NEAR(now, static_cast<double>(std::time(nullptr)), 5.0);
}

TEST(Device, LanguageComesFromTheOverrideElseTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        SystemLanguage expected;
    };
    // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty value counts as unset: in
    // the second row LC_ALL is "", so de_DE decides and gives German. "C" counts as set and means
    // English, so ru_RU is not reached.
    const Case cases[] = {
        {"ru_RU.UTF-8", "de_DE", "fr_FR", SystemLanguage::Russian},
        {"", "de_DE", "fr_FR", SystemLanguage::German},
        {nullptr, nullptr, "fr_FR", SystemLanguage::French},
        {nullptr, "", "", SystemLanguage::Unknown},
        {"C", nullptr, "ru_RU", SystemLanguage::English},
        {"tlh", nullptr, "ru_RU", SystemLanguage::Unknown},  // the first set one decides, even unknown
    };
    ScopedEnv env;
    // A LANGUAGE list from the machine running the test would take precedence over the three
    // variables under test.
    env.Set("LANGUAGE", nullptr);
    for (const Case& c : cases) {
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Device::Language(), c.expected) << (c.lang ? c.lang : "");
    }
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", "fr_FR");
    Device::SetLanguageOverride(SystemLanguage::Japanese);
    EXPECT_EQ(Device::Language(), SystemLanguage::Japanese);
    // Clearing the override lets the environment decide again, here fr_FR from LANG.
    Device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Device::Language(), SystemLanguage::French);
}

TEST(Device, LanguageListComesFirstUnlessTheLocaleIsPlainC) {
    struct Case {
        const char* language;
        const char* lang;
        SystemLanguage expected;
    };
    // Entries are tried from left to right: in "tlh:pt_BR:en" the first is unknown, so pt_BR gives
    // Portuguese. A locale of "C" switches the list off, while an unset locale does not.
    const Case cases[] = {
        {"ru:en", "de_DE.UTF-8", SystemLanguage::Russian},
        {"tlh:pt_BR:en", "de_DE", SystemLanguage::Portuguese},  // the first known one
        {"tlh", "de_DE", SystemLanguage::German},               // none known: the locale
        {"", "de_DE", SystemLanguage::German},
        {"ru", "C", SystemLanguage::English},
        {"ru", nullptr, SystemLanguage::Russian},
    };
    ScopedEnv env;
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    for (const Case& c : cases) {
        env.Set("LANGUAGE", c.language);
        env.Set("LANG", c.lang);
        EXPECT_EQ(Device::Language(), c.expected) << c.language << " / " << (c.lang ? c.lang : "unset");
    }
}

TEST(Device, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Device::SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    EXPECT_TRUE(Device::OpenUrl("https://example.org/app?id=org.landmarks.game"));
    EXPECT_TRUE(Device::OpenUrl("HTTP://example.org"));
    // Refused are other schemes, something that looks like an option, an empty string, a missing
    // host, and spaces or line breaks inside the address.
    for (const char* bad : {"market://details?id=x", "file:///etc/passwd", "javascript:alert(1)", "-h", "",
                            "http://", "http://host/a b", "https://host/\n--help"}) {
        EXPECT_FALSE(Device::OpenUrl(bad)) << bad;
    }
    // The opener holds a reference to the local vector, so it must be gone before the test
    // returns.
    Device::ResetUrlOpener();
    const std::vector<std::string> expected = {"https://example.org/app?id=org.landmarks.game", "HTTP://example.org"};
    // The opener saw just the two accepted addresses, unchanged, capital letters in the scheme
    // included.
    EXPECT_EQ(opened, expected);
}

// The real opener runs the program found on PATH with the address as its only argument, no shell.
TEST(Device, DesktopOpenerPassesTheAddressAsOneArgument) {
    testing_support::TempDir temp;
    std::filesystem::path script = temp.Path() / "xdg-open";
    std::filesystem::path out = temp.Path() / "args.txt";
    // The script writes its argument count and first argument to a ".part" file and then renames
    // it, so once args.txt exists it is complete.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '"
                          << out.string() << ".part' '" << out.string() << "'\n";
    ::chmod(script.c_str(), 0755);
    ScopedEnv env;
    // The temporary directory comes first so that this xdg-open is found before an installed one;
    // the system directories stay for mv.
    env.Set("PATH", (temp.Path().string() + ":/usr/bin:/bin").c_str());

    // Full of characters a shell would act on. Had one interpreted the address, the text would be
    // changed or a file named "pwned" created.
    const std::string url = "https://example.org/?a=1;touch${IFS}pwned&b=$(id)`id` 'x'";
    ASSERT_TRUE(Device::LaunchDesktopOpener(url));
    // Waits at most 500 times 10 ms, about 5 s, for the script to finish.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    engine::DataFolder folder(temp.Path());
    EXPECT_EQ(folder.ReadText("args.txt"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "pwned"));

    // No such directory exists, so no opener can be found and the launch must report failure.
    env.Set("PATH", (temp.Path() / "empty").c_str());
    EXPECT_FALSE(Device::LaunchDesktopOpener("https://example.org/"));
}

}  // namespace
