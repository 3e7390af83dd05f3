#pragma once
// A reason to come back every day: the first visit of each day offers a free spin of the prize wheel and
// gems that grow with the number of days in a row the player came (2 on the first day, up to 12 from the
// seventh on; a day missed starts the count again).
//
// Days are whole days of trusted time in UTC: a time zone is the player's to change at will, a day of the
// trusted clock is not. What the player claimed last (the day, the days in a row, the trusted time and the
// boot clock's reading) lives in stored settings under "DailyBonus::".
//
// The bonus is never paid twice and never for a clock moved back:
// - a day is claimed once; a restart the same day offers nothing;
// - with a time host set, nothing is offered until it has answered (trusted time follows it then);
// - without one, trusted time is the device clock, which the player may move. A clock behind the last
//   claim offers nothing and changes nothing. While the machine has not restarted since the last claim,
//   the boot clock counts the time that really passed: a device clock moved forward counts no more.
// - the claim is stored, and saved, before the gems are paid.
//
// A game with no claim yet (a new one, or one from before this bonus) counts its first day as claimed:
// the wheel's first spin is free anyway, and the new player has the tutorial to follow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device.h"

namespace Gameplay {

class DailyBonus {
public:
    static constexpr std::string_view dayKey = "DailyBonus::Day";        // the day last claimed
    static constexpr std::string_view streakKey = "DailyBonus::Streak";  // days in a row, that one included
    static constexpr std::string_view timeKey = "DailyBonus::Time";      // trusted time of the claim
    static constexpr std::string_view bootIdKey = "DailyBonus::BootId";
    static constexpr std::string_view bootSecondsKey = "DailyBonus::BootSeconds";
    static constexpr double secondsPerDay = 86400;
    // A device clock this far ahead of the boot clock since the last claim has been moved forward.
    static constexpr double clockTolerance = 120;
    static constexpr int rewards[] = {2, 3, 4, 5, 6, 8, 12};  // gems on the 1st ... 7th day in a row and after

    struct Offer {
        int64_t day = 0;    // the day number it is for
        int streak = 1;     // days in a row with this one
        int gems = 0;
        bool freeSpin = true;
    };

    // What today offers, or nothing (claimed already, the time not vouched for, a clock moved back).
    // Records the first day of a game without a claim, paying nothing.
    static std::optional<Offer> Due();
    // Claims the offer for today: stores it, saves, then pays the gems. False, paying nothing, when today
    // offers nothing (already claimed, or no longer today's offer).
    static bool Claim(const Offer& offer);

    static int GemsForStreak(int streak);
    static int64_t DayOf(double trustedTime);

private:
    struct Last {
        int64_t day = 0;
        int streak = 0;
        double time = 0;
        engine::Device::BootClockReading boot;
    };
    static std::optional<Last> ReadLast();
    static void Store(const Last& last);
    // Trusted time now, bounded by the boot clock since the last claim; nothing while it cannot be told.
    static std::optional<double> Now(const std::optional<Last>& last);
};

}  // namespace Gameplay
