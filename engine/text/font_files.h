#pragma once
// Where a font for the UI is looked for: the override (a setting, else the LANDMARKS_FONT environment
// variable), then what fontconfig offers for sans-serif text, then, as the fallback that needs no
// fontconfig, DejaVu Sans (regular, then bold) and every .ttf under /usr/share/fonts in name order.

#include <filesystem>
#include <string>
#include <vector>

namespace engine::text {

inline constexpr const char* FontEnvironmentVariable = "LANDMARKS_FONT";

// The override path in effect: `setting` when it is not empty, else $LANDMARKS_FONT, else empty.
std::string FontOverride(const std::string& setting);

// The system's candidates, best first (the override is not included).
std::vector<std::filesystem::path> SystemFontCandidates(const std::filesystem::path& fontRoot = "/usr/share/fonts");

// The fonts fontconfig offers for sans-serif text, best match first, the player's own fonts included:
// TrueType and OpenType files only (.ttf, .otf), the formats the atlas reads. Empty in a build without
// fontconfig or when it finds nothing.
std::vector<std::filesystem::path> FontconfigCandidates();

// Where the UI font is looked for: fontconfig's candidates, then SystemFontCandidates() as the fallback.
std::vector<std::filesystem::path> FontCandidates();

}  // namespace engine::text
