#pragma once
// What the game asks of the device: the UTC clock, the language, the product's name and identifier, and
// opening an address in the browser. Each can be replaced, so tests and flags control it.
// Main thread only; replace things before the game starts using them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/system_language.h"

namespace engine {

class Device {
public:
    // Seconds since 1970-01-01 UTC, with fractions. The device clock: the player may have moved it.
    static double UtcNow();
    static void SetClock(std::function<double()> clock);
    static void ResetClock();

    // The machine's boot clock: seconds since it started, time asleep included (CLOCK_BOOTTIME), with
    // the id of that boot. Nobody sets it, so two readings of one boot tell how much time really passed
    // between them whatever the UTC clock was moved to; readings of different boots say nothing.
    struct BootClockReading {
        std::string bootId;  // the kernel's boot id, or one made up for this process when it is unknown
        double seconds = 0;
    };
    static BootClockReading BootClock();
    static void SetBootClock(std::function<BootClockReading()> clock);
    static void ResetBootClock();
    // The kernel's id of this boot (/proc/sys/kernel/random/boot_id), read once; empty when unreadable.
    static const std::string& KernelBootId();

    // The override when set (the --language flag), else the first language of LANGUAGE ("ru:en") that
    // is known, unless the locale is plain C or POSIX, else the first non-empty of LC_ALL, LC_MESSAGES
    // and LANG read as a locale; Unknown when none is set or it is not recognised.
    static SystemLanguage Language();
    static void SetLanguageOverride(std::optional<SystemLanguage> language);
    static std::optional<SystemLanguage> LanguageOverride();

    static std::string ProductName() { return "Landmarks"; }
    static std::string Identifier() { return "org.landmarks.game"; }

    // Where the game keeps its files, as the program chose them: the saves, the stored settings, and the
    // log with crash records. Empty until the program sets them (tests, the browser).
    struct Folders {
        std::string data;
        std::string config;
        std::string state;
    };
    static const Folders& GetFolders();
    static void SetFolders(Folders folders);
    // Shows a folder in the desktop's file manager (the opener below, handed the folder's path). False
    // for anything that is not an existing folder, or when the opener could not be started.
    static bool OpenFolder(std::string_view path);

    // Opens an http or https address with the desktop's opener (xdg-open). Any other address is refused.
    // False when refused or the opener could not be started; true once it runs (it reports nothing back).
    static bool OpenUrl(std::string_view url);
    // Replaces the opener, which is only ever handed addresses that passed the check above.
    static void SetUrlOpener(std::function<bool(std::string_view)> opener);
    static void ResetUrlOpener();
    // The default opener: runs `xdg-open url` directly, the address as a single argument, no shell.
    static bool LaunchDesktopOpener(std::string_view url);
};

}  // namespace engine
