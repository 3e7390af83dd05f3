/*
 * Decides whether today earns a bonus and records each claim in the stored settings. Due reads the
 * last claim, takes a bounded time from Now and compares day numbers; Claim runs Due again, stores
 * the new claim and then pays the gems. All state is in the settings, so no call has to come
 * first. On a game without a record, Due writes one and offers nothing.
 */
#include "economy/daily_bonus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/currency.h"
#include "data/progress.h"
#include "data/sync_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace Gameplay {
namespace {

engine::Settings& Stored() { return engine::Current().GetSettings(); }

// Trailing characters, an infinity or a NaN make the text unreadable: "12.5" gives 12.5, "12.5x"
// gives nothing.
std::optional<double> ParseTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string TimeText(double time) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", time);
    return text;
}

}  // namespace

int DailyBonus::GemsForStreak(int streak) {
    constexpr int count = static_cast<int>(std::size(rewards));
    // Counts outside the table are pulled to its ends: 0 pays like 1 (2 gems), 3 pays 4 gems and
    // 30 pays the last entry, 12.
    return rewards[std::clamp(streak, 1, count) - 1];
}

// Rounded down and not cut off, so that a time of -1 s falls in day -1 and not in day 0.
int64_t DailyBonus::DayOf(double trustedTime) { return static_cast<int64_t>(std::floor(trustedTime / secondsPerDay)); }

std::optional<DailyBonus::Last> DailyBonus::ReadLast() {
    const engine::Settings& stored = Stored();
    if (!stored.HasKey(dayKey)) return std::nullopt;
    Last last;
    last.day = stored.GetInt(dayKey, 0);
    last.streak = std::max(1, stored.GetInt(streakKey, 1));
    const std::optional<double> time = ParseTime(stored.GetString(timeKey));
    // A claim whose time cannot be read still holds its day; its time is taken as that day's start.
    last.time = time ? *time : static_cast<double>(last.day) * secondsPerDay;
    if (!time) engine::Log::Warning("Daily bonus: the time of the last claim is unreadable; its day stands");
    last.boot.bootId = stored.GetString(bootIdKey);
    last.boot.seconds = ParseTime(stored.GetString(bootSecondsKey)).value_or(0);
    return last;
}

void DailyBonus::Store(const Last& last) {
    engine::Settings& stored = Stored();
    stored.SetInt(dayKey, static_cast<int>(last.day));
    stored.SetInt(streakKey, last.streak);
    stored.SetString(timeKey, TimeText(last.time));
    stored.SetString(bootIdKey, last.boot.bootId);
    stored.SetString(bootSecondsKey, TimeText(last.boot.seconds));
    stored.Save();
}

std::optional<double> DailyBonus::Now(const std::optional<Last>& last) {
    // A host that is set vouches, or nothing does: the device clock is not asked instead.
    if (Common::SyncTime::HasHost() && !Common::SyncTime::IsSynced()) return std::nullopt;
    double now = Common::SyncTime::SyncedTime();
    if (!std::isfinite(now)) return std::nullopt;
    if (last && !Common::SyncTime::IsSynced()) {
        // Readings are compared only within one boot, because the boot clock starts again with the
        // machine.
        const engine::Device::BootClockReading boot = engine::Device::BootClock();
        if (!last->boot.bootId.empty() && boot.bootId == last->boot.bootId) {
            const double passed = boot.seconds - last->boot.seconds;
            // Say 3600 s passed on the boot clock while the device clock moved 90000 s: that is
            // more than 3720, so now becomes the claim time plus 3600 s. A clock 100 s ahead is
            // left as it is.
            if (now - last->time > passed + clockTolerance) {
                engine::Log::Info("Daily bonus: the device clock ran ahead of the boot clock; the boot clock counts");
                now = last->time + std::max(0.0, passed);
            }
        }
    }
    return now;
}

std::optional<DailyBonus::Offer> DailyBonus::Due() {
    const std::optional<Last> last = ReadLast();
    const std::optional<double> now = Now(last);
    if (!now) return std::nullopt;
    const int64_t today = DayOf(*now);
    if (!last) {
        // Today is stored as claimed with a count of 1, so a visit tomorrow is offered day 2 and 3
        // gems.
        Store({today, 1, *now, engine::Device::BootClock()});
        engine::Log::Info("Daily bonus: day 1");
        return std::nullopt;
    }
    // The day is compared as well, since a clock 60 s behind the claim is within the tolerance but
    // may lie before midnight.
    if (*now < last->time - clockTolerance || today < last->day) {
        engine::Log::Info("Daily bonus: the clock is behind the last claim; nothing today");
        return std::nullopt;
    }
    if (today == last->day) return std::nullopt;
    Offer offer;
    offer.day = today;
    // After a claim on day 100 with a count of 4, day 101 gives 5 and 6 gems; day 102 or later
    // gives 1 and 2 gems.
    offer.streak = today == last->day + 1 ? last->streak + 1 : 1;
    offer.gems = GemsForStreak(offer.streak);
    return offer;
}

bool DailyBonus::Claim(const Offer& offer) {
    // Of the offer passed in only the day counts; the streak and the gems come from this fresh
    // answer. An offer kept past midnight is refused, and so is a second claim on the same day.
    const std::optional<Offer> due = Due();
    if (!due || due->day != offer.day) return false;
    const std::optional<double> now = Now(ReadLast());
    // If the time can no longer be told at this point, the day's start is stored, by the same rule
    // as in ReadLast.
    Store({due->day, due->streak, now.value_or(static_cast<double>(due->day) * secondsPerDay), engine::Device::BootClock()});
    if (Data::Progress* progress = Data::Progress::Instance()) {
        progress->AddMoney(Common::Currency::Hard, due->gems);
        progress->SaveGlobal(true);
    }
    engine::Log::Info("Daily bonus: day " + std::to_string(due->streak) + " in a row, " + std::to_string(due->gems) + " gems");
    return true;
}

}  // namespace Gameplay
