// Saved values no game could have written: boosts outside their possible range, and values of the wrong
// kind or beyond their range. Each is replaced or dropped, and the log says which key it was and what it
// became; nothing is replaced silently.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/saved_boosts.h"
#include "engine/log.h"
#include "tests/data/progress/progress_fixture.h"

namespace {

using Common::Currency;
using ProgressTesting::Json;

// One entry of "temporalBoosts" as it stands in the file, with absolute times in seconds. Nothing
// is checked here, so a test can write spans that the queue itself would not produce.
Json Boost(const std::string& name, double start, double expire) {
    return {{"name", name}, {"startTime", start}, {"expireTime", expire}};
}

class SavedValuesTest : public ProgressTesting::ProgressFixture {
protected:
    // Starts the game on a global slot made of these members (a version and a time are added).
    Data::Progress* StartWith(const Json& members) {
        // The running game is stopped before the file is written, so that it cannot save over it,
        // and the next start then loads exactly these members.
        StopEngine();
        Json global = {{"version", 2}, {"time", 5}};
        // Copied over the defaults, so a case may replace them: {"version", -1} takes the place of
        // the 2 above.
        for (const auto& [key, value] : members.items()) global[key] = value;
        WriteFile("global.slot", global.dump());
        StartEngine();
        return Progress();
    }
    std::vector<std::string> Names(Data::Progress* progress) const {
        std::vector<std::string> names;
        for (const auto& boost : progress->TemporalBoosts()) names.push_back(boost.name);
        return names;
    }
};

TEST_F(SavedValuesTest, BoostsNoQueueCouldHoldAreDroppedWithAWarning) {
    // The text "1731536000.25" expected below depends on the clock of the fixture: 365 * 86400 is
    // 31536000, so now has to be 1700000000.25 when that queue is made. Another start time in the
    // fixture means changing the expected lines as well.
    const double day = 86400;
    struct Case {
        const char* what;
        // A function rather than a ready queue, because the times are relative to the fixture's
        // clock, which is read when the case runs.
        std::function<Json(double now)> queue;
        std::vector<std::string> kept;
        const char* warning;  // empty: none
    };
    // Limits are tried from both sides. A first boost may start 1800 s ahead but not a year ahead,
    // and a second may start exactly when the one before it ends (B at now + 200, where A stops)
    // but not together with it. A dropped entry does not take its neighbours along: A survives
    // behind "Forever" and in front of "Later".
    const Case cases[] = {
        {"a chain as the game queues it",
         [](double now) {
             // Braces around whole boosts give a JSON array, because the elements are objects and
             // not pairs of a name and a value.
             return Json{Boost("A", now - 100, now + 200), Boost("B", now + 200, now + 500), Boost("C", now + 500, now + 800)};
         },
         {"A", "B", "C"}, ""},
        {"everlasting",
         [](double now) { return Json{Boost("Forever", -1e308, 1e308), Boost("A", now, now + 60)}; },
         {"A"}, "saved boost \"Forever\" from -1e+308 to 1e+308 lasts longer than any boost; it was dropped"},
        {"ending before it starts",
         [](double now) { return Json{Boost("Backwards", now + 60, now)}; }, {}, "ends before it starts"},
        {"starting in a year",
         [day](double now) { return Json{Boost("Later", now + 365 * day, now + 365 * day + 60)}; },
         {}, "\"Later\" from 1731536000.25 to 1731536060.25 starts in the future; it was dropped"},
        {"starting a year after the boost before it",
         [day](double now) {
             return Json{Boost("A", now, now + 60), Boost("Later", now + 365 * day, now + 365 * day + 60)};
         },
         {"A"}, "starts in the future"},
        {"starting half an hour from now (the clock may be behind)",
         [](double now) { return Json{Boost("A", now + 1800, now + 3600)}; }, {"A"}, ""},
        {"two at the same time",
         [](double now) { return Json{Boost("A", now, now + 300), Boost("B", now, now + 300)}; },
         {"A"}, "\"B\" from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened before the game starts, since the warnings are written while the slot is loaded.
        engine::ScopedLogCapture log;
        Data::Progress* progress = StartWith({{"temporalBoosts", c.queue(now)}});
        EXPECT_EQ(Names(progress), c.kept);
        if (*c.warning) EXPECT_TRUE(log->Contains(c.warning)) << c.warning;
        else EXPECT_FALSE(log->Contains("saved boost"));
    }
}

TEST_F(SavedValuesTest, ThousandsOfBoostsAreCutToWhatAPlayerCanHoldAndTheFileIsWrittenWithout) {
    Json simultaneous = Json::array(), chain = Json::array();
    // These all share one span of 300 s, so only the first can stay. In the chain below each boost
    // starts exactly when the previous one ends, so nothing overlaps and only the limit on the
    // length of the queue cuts it.
    for (int i = 0; i < 12500; ++i) simultaneous.push_back(Boost("IncomeRate", now - 10, now + 290));
    for (int i = 0; i < 2000; ++i) chain.push_back(Boost("IncomeRate", now + 300.0 * i, now + 300.0 * (i + 1)));
    struct Case {
        const char* what;
        Json queue;
        size_t kept;
        const char* reason;
    };
    for (const Case& c : {Case{"12,500 at once", simultaneous, 1, "runs at the same time as the boost before it"},
                          Case{"2,000 in a row", chain, Data::SavedBoosts::maxQueued, "is more than a player can hold"}}) {
        SCOPED_TRACE(c.what);
        engine::ScopedLogCapture log;
        Data::Progress* progress = StartWith({{"temporalBoosts", c.queue}});
        EXPECT_EQ(progress->TemporalBoosts().size(), c.kept);
        // The first five dropped boosts get a line each and the rest share one line with their
        // number: 12500 saved, 1 kept and 5 named leaves "12494 more saved boosts were dropped".
        EXPECT_EQ(log->Count(c.reason), 5u) << "a few one by one";
        EXPECT_TRUE(log->Contains(std::to_string(c.queue.size() - c.kept - 5) + " more saved boosts were dropped"));
        // The test changes nothing itself, so the cleaned queue has to reach the file because of
        // the loading alone. The first kept boost has at least 290 s left, so none expires in this
        // time and the count stays comparable.
        Run(1.5);
        EXPECT_EQ(ReadJson("global.slot")["temporalBoosts"].size(), c.kept) << "saved without them";
    }
}

TEST_F(SavedValuesTest, UnusableValuesAreLoggedWithTheirKeyAndWhatTheyBecame) {
    struct Case {
        const char* what;
        Json members;
        const char* line;
        // The log line shows only what was reported; this looks at the value the running game
        // really holds.
        std::function<void(Data::Progress&)> check;
    };
    // In these lists, pairs that begin with a string become an object and other lists an array:
    // {{"name", "EiffelTower"}} is an object, which is wrong for owned buildings, while {2048, 0}
    // is a proper array of money. The two offline times show that a value far too low is not
    // raised to a lower limit but gets the same replacement as one far too high.
    const Case cases[] = {
        {"money as a word", {{"money", "lots"}}, "\"money\" = \"lots\" cannot be used; it became [0.0,0.0]",
         [](Data::Progress& p) { EXPECT_EQ(p.GetMoney(Currency::Soft), 0); }},
        // Taken as data of this version: not migrated as an old save with three buildings would be.
        {"a negative data version",
         {{"version", -1},
          {"money", {2048, 0}},
          {"ownedBuildings", {{{"name", "EiffelTower"}, {"slotId", 0}}, {{"name", "LeaningTower"}, {"slotId", 1}},
                              {{"name", "GreatPyramid"}, {"slotId", 2}}}}},
         "\"version\" = -1 cannot be used; it became 2", [](Data::Progress& p) { EXPECT_EQ(p.GetMoney(Currency::Soft), 2048); }},
        {"an offline start after the end of time", {{"offlineIncomeStartTime", 1e308}},
         "\"offlineIncomeStartTime\" = 1e+308 cannot be used; it became 2147483647.0",
         [](Data::Progress& p) { EXPECT_EQ(p.OfflineIncomeStartTime(), 2147483647.0); }},
        {"an offline start before the beginning of time", {{"offlineIncomeStartTime", -1e308}},
         "\"offlineIncomeStartTime\" = -1e+308 cannot be used; it became 2147483647.0",
         [](Data::Progress& p) { EXPECT_EQ(p.OfflineIncomeStartTime(), 2147483647.0); }},
        {"owned buildings that are not a list", {{"ownedBuildings", {{"name", "EiffelTower"}}}},
         "\"ownedBuildings\" = {\"name\":\"EiffelTower\"} cannot be used; it became []",
         [](Data::Progress& p) { EXPECT_TRUE(p.OwnedBuildings().empty()); }},
        {"boosts that are not a list", {{"temporalBoosts", 3}}, "\"temporalBoosts\" = 3 cannot be used; it became []",
         [](Data::Progress& p) { EXPECT_TRUE(p.TemporalBoosts().empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ScopedLogCapture log;
        Data::Progress* progress = StartWith(c.members);
        // An unusable value must not keep the game from starting, and the pointer is dereferenced
        // below.
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(log->Contains(c.line)) << c.line;
        c.check(*progress);
    }
}

}  // namespace
