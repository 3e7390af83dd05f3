#pragma once
// Plugs the localizator into the engine: the table is the built-in text "translations.txt", the device
// language is the one the device reports, and a forced language is kept in the stored settings under
// "localizatorForceLanguage", so it survives a restart. Call once at start-up, after the built-in texts
// are registered; the sources read the engine that runs at the time of each lookup.

namespace Movrelle::LocalizationSetup {

inline constexpr const char* tablePath = "translations.txt";

void UseEngineSources();

}  // namespace Movrelle::LocalizationSetup
