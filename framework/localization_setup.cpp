/*
 * Connects the localizator to the engine through callbacks: one for the table text, one for the
 * device language and a reader and writer for the forced language. Nothing is read here; each
 * callback fetches its data when the localizator calls it.
 */
#include "framework/localization_setup.h"

#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "framework/localizator.h"

namespace Movrelle::LocalizationSetup {

void UseEngineSources() {
    Localizator::SetTableSource([]() -> std::optional<std::string> {
        std::optional<std::string_view> text = engine::Assets::Text(tablePath);
        if (!text) return std::nullopt;
        // Copied out of the view, because the result has to own its text.
        return std::string(*text);
    });
    Localizator::SetDeviceLanguageSource([] { return engine::Device::Language(); });
    const std::string key(Localizator::forceLanguageKey);
    Localizator::SetForcedLanguageStore(
        [key]() -> std::optional<int> {
            // Without a running engine there are no settings to ask, so no language counts as
            // forced.
            if (!engine::Engine::HasCurrent()) return std::nullopt;
            const engine::Settings& settings = engine::Current().GetSettings();
            if (!settings.HasKey(key)) return std::nullopt;
            return settings.GetInt(key, -1);
        },
        [key](int language) {
            if (!engine::Engine::HasCurrent()) return;
            // A negative number means no forced language: the key is deleted, and the reader above
            // then finds none.
            if (language < 0) engine::Current().GetSettings().DeleteKey(key);
            else engine::Current().GetSettings().SetInt(key, language);
        });
}

}  // namespace Movrelle::LocalizationSetup
