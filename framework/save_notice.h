#pragma once
// Tells the player, once, that progress cannot be saved, and why. The storage reports the problem when
// saving starts failing; whatever view shows messages listens to OnSaveProblem and gets a short text in
// the player's language. Main thread only.

#include <string>
#include <string_view>

#include "engine/event.h"

namespace Common {

class SaveNotice {
public:
    enum class Problem {
        None,
        DiskFull,       // no space left on the device
        ReadOnly,       // the data folder cannot be written (read-only, no permission)
        Other,          // any other failure to write
        NewerVersion,   // the save comes from a newer version of the game and is never written over
    };

    // The translation key of a problem's message ("SaveProblemDiskFull", ...); empty for None.
    static std::string_view TextKey(Problem problem);
    // What a failed write's system error number means for the player.
    static Problem FromErrorCode(int errorCode);

    // Raises OnSaveProblem with the problem's text, unless that problem was reported already and has
    // not been cleared since.
    static void Report(Problem problem);
    // Saving works again: the next failure is reported anew.
    static void Clear();
    static Problem Current();

    // The message for the player, in the player's language.
    static engine::Event<const std::string&>& OnSaveProblem();
    // Raised by Clear when a problem was reported.
    static engine::Event<>& OnSaveProblemCleared();
};

}  // namespace Common
