#pragma once
// The request to rate the game: it opens the store page of this game's package through the device,
// and remembers that the player rated only when the page really opened.

#include <string>
#include <string_view>

namespace engine {
class Settings;
}

namespace UI::Modals {

class RateUsRequest {
public:
    static constexpr std::string_view isRatedKey = "RateUsModal::IsRated";
    static constexpr std::string_view storeAddress = "market://details?id=";

    // A package identifier of two or more dot-separated names of letters, digits and underscores,
    // each starting with a letter ("org.landmarks.game"): nothing else is put into the address.
    static bool IsValidPackageId(std::string_view id);
    static bool IsRated(const engine::Settings& settings);
    // Opens the store page for packageId with openUrl; stores the rating only if that succeeded.
    template <class OpenUrl>
    static bool Rate(std::string_view packageId, OpenUrl&& openUrl, engine::Settings& settings) {
        if (!IsValidPackageId(packageId)) return Refuse(packageId);
        std::string address = std::string(storeAddress) + std::string(packageId);
        if (!openUrl(std::string_view(address))) return Failed(address);
        MarkRated(settings);
        return true;
    }

private:
    static bool Refuse(std::string_view packageId);
    static bool Failed(std::string_view address);
    static void MarkRated(engine::Settings& settings);
};

}  // namespace UI::Modals
