#include "engine/text/font_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#ifdef LANDMARKS_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine::text {

std::string FontOverride(const std::string& setting) {
    if (!setting.empty()) return setting;
    const char* env = std::getenv(FontEnvironmentVariable);
    return env ? std::string(env) : std::string();
}

namespace {

std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool IsOutlineFontFile(const std::filesystem::path& path) {
    const std::string ext = LowerExtension(path);
    return ext == ".ttf" || ext == ".otf";
}

bool IsTrueTypeFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf";
}

}  // namespace

std::vector<std::filesystem::path> SystemFontCandidates(const std::filesystem::path& fontRoot) {
    namespace fs = std::filesystem;
    std::vector<fs::path> preferred = {fontRoot / "truetype/dejavu/DejaVuSans.ttf",
                                       fontRoot / "truetype/dejavu/DejaVuSans-Bold.ttf"};
    std::vector<fs::path> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(fontRoot, fs::directory_options::skip_permission_denied, ec);
    // Errors end the walk quietly: a missing or unreadable folder just means fewer candidates.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && IsTrueTypeFile(it->path())) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());

    std::vector<fs::path> all;
    for (const fs::path& p : preferred)
        if (fs::is_regular_file(p, ec)) all.push_back(p);
    for (const fs::path& p : found)
        if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(p);
    return all;
}

std::vector<std::filesystem::path> FontconfigCandidates() {
    std::vector<std::filesystem::path> found;
#ifdef LANDMARKS_HAS_FONTCONFIG
    // A configuration of our own, destroyed after use: nothing of fontconfig stays loaded for the game.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcFontSet* fonts = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcChar8* file = nullptr;
                int index = 0;
                if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
                // A face inside a collection needs its index, which the atlas does not take.
                if (FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) == FcResultMatch && index != 0) continue;
                std::filesystem::path path(reinterpret_cast<const char*>(file));
                if (IsOutlineFontFile(path) && std::find(found.begin(), found.end(), path) == found.end())
                    found.push_back(std::move(path));
            }
            FcFontSetDestroy(fonts);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
#endif
    return found;
}

std::vector<std::filesystem::path> FontCandidates() {
    std::vector<std::filesystem::path> all = FontconfigCandidates();
    for (std::filesystem::path& p : SystemFontCandidates())
        if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(std::move(p));
    return all;
}

}  // namespace engine::text
