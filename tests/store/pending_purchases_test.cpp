// The record of purchases not fully delivered: what survives a restart, and what a damaged file does.

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "engine/data_folder.h"
#include "services/store/pending_purchases.h"

namespace {

using Store::PendingPurchases;

// Gives each test an empty folder. A new PendingPurchases loaded from the same folder plays the
// part of the restarted game.
class PendingPurchasesFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs in parallel processes apart. Tests within one process
        // share the name, so the folder is emptied first.
        dir = std::filesystem::temp_directory_path() / ("landmarks-pending-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PendingPurchasesFile, BoostsLeaveOneAtATimeAndTheDeliveredIdStaysKnownAfterARestart) {
    engine::DataFolder folder(dir);
    PendingPurchases pending;
    ASSERT_TRUE(pending.Load(folder));  // no file yet: nothing pending
    // GemsPouch is listed twice on purpose: the two are separate deliveries.
    pending.Add({"t1", "pack", {"GemsPouch", "IncomeRateLong", "GemsPouch"}});
    // Takes out one matching entry, the first: GemsPouch, IncomeRateLong, GemsPouch becomes
    // IncomeRateLong, GemsPouch, as the reloaded list shows.
    EXPECT_TRUE(pending.MarkApplied("t1", "GemsPouch"));
    EXPECT_FALSE(pending.MarkApplied("t1", "MoneySoft"));  // not in the purchase
    EXPECT_FALSE(pending.MarkApplied("t2", "GemsPouch"));  // no such purchase
    ASSERT_TRUE(pending.Save(folder));

    PendingPurchases reloaded;
    ASSERT_TRUE(reloaded.Load(folder));
    ASSERT_EQ(reloaded.Purchases().size(), 1u);
    EXPECT_EQ(reloaded.Purchases()[0].boosts, (std::vector<std::string>{"IncomeRateLong", "GemsPouch"}));
    EXPECT_TRUE(reloaded.MarkApplied("t1", "GemsPouch"));
    // With its last boost applied the purchase leaves the pending list, but its id stays known.
    EXPECT_TRUE(reloaded.MarkApplied("t1", "IncomeRateLong"));
    EXPECT_TRUE(reloaded.Purchases().empty());
    EXPECT_TRUE(reloaded.IsKnown("t1"));
    EXPECT_FALSE(reloaded.IsPending("t1"));
    // This save carries the delivered id into the next load, where it blocks a second delivery of
    // t1.
    ASSERT_TRUE(reloaded.Save(folder));

    PendingPurchases again;
    ASSERT_TRUE(again.Load(folder));
    EXPECT_TRUE(again.IsKnown("t1"));
    again.Add({"t1", "pack", {"GemsPouch"}});  // the same transaction once more: ignored
    EXPECT_TRUE(again.Purchases().empty());
}

TEST_F(PendingPurchasesFile, ADamagedFileIsKeptAsideAndNeverOverwritten) {
    engine::DataFolder folder(dir);
    // The JSON stops inside a boost name, so it cannot be parsed.
    const std::string damaged = R"({"version": 1, "pending": [{"transaction": "t1", "boosts": ["Gems)";
    ASSERT_TRUE(folder.WriteText(PendingPurchases::fileName, damaged));
    PendingPurchases pending;
    EXPECT_FALSE(pending.Load(folder));
    EXPECT_TRUE(pending.Purchases().empty());
    // The file has been moved to a name with a ".damaged-" suffix, so a later Save finds its own
    // name free and leaves the old bytes alone.
    EXPECT_FALSE(folder.Exists(PendingPurchases::fileName));
    bool keptAside = false;
    for (const std::string& name : folder.List())
        if (name.starts_with(std::string(PendingPurchases::fileName) + ".damaged-")) keptAside = folder.ReadText(name) == damaged;
    EXPECT_TRUE(keptAside);
}

TEST_F(PendingPurchasesFile, TextThatIsNotAPurchasesFileChangesNothing) {
    PendingPurchases pending;
    // Held in memory before each parse, to show that a rejected text does not clear or replace it.
    pending.Add({"t1", "pack", {"GemsPouch"}});
    // The faults lie deeper and deeper. The text with t2 has a good id but a bad boost, and the
    // last has a good empty list but a bad delivered id, so storing values while still parsing
    // would add t2 or lose t1.
    for (const char* text : {"", "[]", "{}", R"({"pending": 3})", R"({"pending": [{"transaction": 1, "boosts": []}]})",
                             R"({"pending": [{"transaction": "t2", "boosts": [7]}]})", R"({"pending": [], "delivered": [1]})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(pending.FromJson(text));
        ASSERT_EQ(pending.Purchases().size(), 1u);
        EXPECT_EQ(pending.Purchases()[0].transactionId, "t1");
    }
}

}  // namespace
