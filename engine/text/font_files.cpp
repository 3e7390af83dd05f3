/*
 * Lists the font files worth trying, in order, without opening any of them. FontOverride yields a
 * path that may not exist, while SystemFontCandidates returns files found on disk.
 */
#include "engine/text/font_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine::text {

std::string FontOverride(const std::string& setting) {
    if (!setting.empty()) return setting;
    const char* env = std::getenv(FontEnvironmentVariable);
    // getenv gives null for an unset variable, which must not reach the string constructor.
    return env ? std::string(env) : std::string();
}

namespace {

bool IsTrueTypeFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // Lower-casing lets ".TTF" match; the unsigned char parameter keeps negative values out of
    // tolower.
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
    // Directory order is unspecified, so sorting makes the choice repeatable.
    std::sort(found.begin(), found.end());

    std::vector<fs::path> all;
    for (const fs::path& p : preferred)
        if (fs::is_regular_file(p, ec)) all.push_back(p);
    // The walk finds the preferred files again when they exist; skipping them keeps each path
    // once, at its earlier place.
    for (const fs::path& p : found)
        if (std::find(all.begin(), all.end(), p) == all.end()) all.push_back(p);
    return all;
}

}  // namespace engine::text
