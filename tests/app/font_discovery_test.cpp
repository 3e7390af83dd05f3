// The UI font as a desktop finds it: through fontconfig, the player's own fonts included, with the plain
// folder search behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/text/font_files.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the length of a scope and then puts back what was there. The
// change holds for the whole process, so other threads would see it too. The name is kept as a
// bare pointer and must outlive the object, as the string literals below do.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer getenv returned. An empty
        // optional means the variable was unset, which is not the same as set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool Contains(const std::vector<fs::path>& list, const fs::path& path) {
    return std::find(list.begin(), list.end(), path) != list.end();
}

TEST(FontDiscovery, FontconfigOffersThePlayersOwnTrueTypeAndOpenTypeFonts) {
    const fs::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!fs::exists(system)) GTEST_SKIP() << "needs fonts-dejavu-core";
    const fs::path home = fs::temp_directory_path() / ("landmarks-fonts-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const fs::path own = home / ".local/share/fonts";
    fs::create_directories(own);
    fs::copy_file(system, own / "PlayersOwn.ttf");
    fs::copy_file(system, own / "PlayersOwn.otf");
    // Declared outside the block so that the lists outlive the changed environment, which is
    // restored before any check can leave the test.
    std::vector<fs::path> fromFontconfig, all;
    {
        ScopedVariable h("HOME", home.string());
        ScopedVariable data("XDG_DATA_HOME", (home / ".local/share").string());
        // Keeps fontconfig's cache for these folders inside the temporary home.
        ScopedVariable cache("XDG_CACHE_HOME", (home / ".cache").string());
        fromFontconfig = engine::text::FontconfigCandidates();
        all = engine::text::FontCandidates();
    }
    // Removed before the assertions, so a failed one leaves nothing behind; the checks on the
    // player's fonts compare paths and do not open the files.
    fs::remove_all(home);
    ASSERT_FALSE(fromFontconfig.empty()) << "fontconfig found no font at all";
    EXPECT_TRUE(Contains(fromFontconfig, own / "PlayersOwn.ttf"));
    EXPECT_TRUE(Contains(fromFontconfig, own / "PlayersOwn.otf"));
    for (const fs::path& p : fromFontconfig) {
        const std::string ext = p.extension().string();
        EXPECT_TRUE(ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF") << p;
    }
    // Fontconfig's choice comes first; the folder search follows without repeating anything.
    ASSERT_GE(all.size(), fromFontconfig.size());
    // The size assertion above keeps this form of std::equal within all.
    EXPECT_TRUE(std::equal(fromFontconfig.begin(), fromFontconfig.end(), all.begin()));
    EXPECT_TRUE(Contains(all, system));
    std::vector<fs::path> sorted = all;
    // adjacent_find sees neighbours only, so sorting brings equal paths together first.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no file twice";
}

}  // namespace
