#pragma once
// Where a TrueType font for the UI is looked for, without fontconfig: the override (a setting, else the
// LANDMARKS_FONT environment variable), then DejaVu Sans (regular, then bold), then every .ttf under
// /usr/share/fonts in name order.

#include <filesystem>
#include <string>
#include <vector>

namespace engine::text {

inline constexpr const char* FontEnvironmentVariable = "LANDMARKS_FONT";

// The override path in effect: `setting` when it is not empty, else $LANDMARKS_FONT, else empty.
std::string FontOverride(const std::string& setting);

// The system's candidates, best first (the override is not included).
std::vector<std::filesystem::path> SystemFontCandidates(const std::filesystem::path& fontRoot = "/usr/share/fonts");

}  // namespace engine::text
