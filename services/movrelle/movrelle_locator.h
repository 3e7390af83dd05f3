#pragma once
// Where the game finds the publisher's facade: the SDK object of the loaded scenes, else the local
// back end the command line chose (--ads local|fail), else the do-nothing facade. The answer is cached
// for the rest of the run.

#include <string_view>

#include "services/movrelle/i_movrelle.h"

namespace Movrelle {

class MovrelleLocator {
public:
    // Which back end serves when no SDK object is in the scenes.
    enum class Backend { None, Local, Fail };
    static constexpr double defaultAdSeconds = 5;

    struct UserPrivacy {
        static constexpr std::string_view personalizedKey = "CanShowPersonalizedAds";
        static constexpr std::string_view euUserKey = "isEuUser";
        static constexpr std::string_view ageKey = "userAge";

        bool canShowPersonalizedAds = false;
        bool isEuUser = true;
        int userAge = -1;
        bool isKid = false;  // never set: no age gate here

        // The values from stored settings.
        static UserPrivacy GetSaveUserData();
        static void SetUserAge(int age);
        // Stores the consent flags (the consent dialog of a real back end would).
        static void SetSaveUserData(bool canShowPersonalizedAds, bool isEuUser);
    };

    // Never null.
    static IMovrelle& getPlugin();
    static UserPrivacy& Privacy();

    // Configuration, kept across engines (set once from the command line).
    static void SetBackend(Backend backend, double adSeconds = defaultAdSeconds);
    static Backend ConfiguredBackend();
    static double AdSeconds();
};

}  // namespace Movrelle
