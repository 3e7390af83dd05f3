// The record of purchases not fully delivered, as the saved game keeps it: what survives a restart, what
// a damaged or crafted record is read as, and the purchases file of earlier versions.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/slot_json.h"
#include "engine/data_folder.h"
#include "engine/log.h"
#include "services/store/pending_purchases.h"

namespace {

using Record = Data::ProgressModel::PurchaseDeliveries;
using Store::PendingPurchases;

// The global slot written and read back, as a save and the next start do.
Record Reloaded(const Record& record) {
    Data::SlotJson::GlobalSlot slot;
    slot.purchases = record;
    // Reading goes into a fresh slot, so a field that was not written cannot pass by still being
    // in memory.
    Data::SlotJson::GlobalSlot read;
    std::string error;
    // This has to be an EXPECT, as an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Data::SlotJson::Read(Data::SlotJson::Write(slot, true), read, error)) << error;
    return read.purchases;
}

// A global slot whose record is the given JSON.
Record ReadSaved(const std::string& purchasesJson) {
    Data::SlotJson::GlobalSlot read;
    std::string error;
    // The slot must read successfully even when its record is bad: faulty purchases are dropped
    // and logged, and do not cost the player the whole save.
    EXPECT_TRUE(Data::SlotJson::Read(R"({"version": 2, "purchases": )" + purchasesJson + "}", read, error)) << error;
    return read.purchases;
}

TEST(PurchaseRecord, BoostsLeaveOneAtATimeAndTheDeliveredIdStaysKnownAfterARestart) {
    Record record;
    // GemsPouch is listed twice on purpose: a product may hold the same boost more than once, and
    // each copy is owed separately.
    ASSERT_TRUE(record.Add({"t1", "pack", {"GemsPouch", "IncomeRateLong", "GemsPouch"}}));
    // Takes out only the first matching copy, so IncomeRateLong and the second GemsPouch remain,
    // in that order.
    EXPECT_TRUE(record.MarkApplied("t1", "GemsPouch"));
    EXPECT_FALSE(record.MarkApplied("t1", "MoneySoft"));  // not in the purchase
    EXPECT_FALSE(record.MarkApplied("t2", "GemsPouch"));  // no such purchase

    Record reloaded = Reloaded(record);
    ASSERT_EQ(reloaded.Pending().size(), 1u);
    EXPECT_EQ(reloaded.Pending()[0].boosts, (std::vector<std::string>{"IncomeRateLong", "GemsPouch"}));
    EXPECT_EQ(reloaded.Pending()[0].productId, "pack");
    EXPECT_TRUE(reloaded.MarkApplied("t1", "GemsPouch"));
    // Applying the last boost moves the purchase from the pending list to the delivered ids.
    EXPECT_TRUE(reloaded.MarkApplied("t1", "IncomeRateLong"));
    EXPECT_TRUE(reloaded.Pending().empty());
    EXPECT_TRUE(reloaded.IsDelivered("t1"));

    Record again = Reloaded(reloaded);
    EXPECT_TRUE(again.IsKnown("t1"));
    // An id counts as known whether it is pending or delivered, so a purchase handed over again
    // after a restart cannot pay twice.
    EXPECT_FALSE(again.Add({"t1", "pack", {"GemsPouch"}}));  // the same transaction once more: refused
    EXPECT_TRUE(again.Pending().empty());
}

TEST(PurchaseRecord, OnlyTheNewestDeliveredIdsAreKept) {
    Record record;
    // Ten more than the limit, t0 upwards, so the oldest ten, t0 to t9, have to go. The checks
    // below test both sides of that edge and the newest id.
    for (size_t i = 0; i < Record::deliveredKept + 10; ++i) record.AddDelivered("t" + std::to_string(i));
    Record reloaded = Reloaded(record);
    EXPECT_EQ(reloaded.Delivered().size(), Record::deliveredKept);
    EXPECT_FALSE(reloaded.IsKnown("t9"));
    EXPECT_TRUE(reloaded.IsKnown("t10"));
    EXPECT_TRUE(reloaded.IsKnown("t" + std::to_string(Record::deliveredKept + 9)));
}

// Records no game wrote: each purchase is delivered at most once, whatever the file says.
TEST(PurchaseRecord, ASavedRecordKeepsTransactionIdsUnique) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> pending;  // transaction ids, in order
        std::vector<std::string> firstBoosts;
        const char* logged;
    };
    // The first entry with an id wins, so the boosts B and C of the repeated t1 are lost. An id
    // under "delivered" counts although it comes after the pending list in the text. In the last
    // case only the two unreadable entries are skipped; t4 is kept even without a product.
    const Case cases[] = {
        {"a pending id twice", R"({"pending": [{"transaction": "t1", "product": "p", "boosts": ["A"]},
                                              {"transaction": "t1", "product": "p", "boosts": ["B", "C"]}]})",
         {"t1"}, {"A"}, "purchase \"t1\" is listed twice; it is delivered once"},
        {"a pending id delivered already", R"({"pending": [{"transaction": "t1", "product": "p", "boosts": ["A"]},
                                                          {"transaction": "t2", "product": "p", "boosts": ["B"]}],
                                              "delivered": ["t2"]})",
         {"t1"}, {"A"}, "purchase \"t2\" is delivered already; it is not delivered again"},
        {"an entry that cannot be read", R"({"pending": [7, {"transaction": 3, "boosts": []},
                                                        {"transaction": "t4", "boosts": ["D"]}]})",
         {"t4"}, {"D"}, "a pending purchase that cannot be read is skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        engine::ScopedLogCapture log;
        Record record = ReadSaved(c.json);
        std::vector<std::string> ids;
        for (const auto& p : record.Pending()) ids.push_back(p.transactionId);
        EXPECT_EQ(ids, c.pending);
        // Stops before the next line would index an empty list.
        ASSERT_FALSE(record.Pending().empty());
        EXPECT_EQ(record.Pending()[0].boosts, c.firstBoosts);
        EXPECT_TRUE(log->Contains(c.logged)) << "not logged";
    }
}

TEST(PurchaseRecord, ACraftedRecordIsCutToWhatAGameCanHold) {
    // The text is put together by hand: one purchase with 20000 boosts, then pendingKept + 5 small
    // ones, each with its leading comma, and last the brackets that close the list and the record.
    std::string many = R"({"pending": [{"transaction": "big", "product": "p", "boosts": [)";
    for (int i = 0; i < 20000; ++i) many += std::string(i ? "," : "") + "\"GemsPouch\"";
    many += "]}";
    for (size_t i = 0; i < Record::pendingKept + 5; ++i)
        many += R"(, {"transaction": "t)" + std::to_string(i) + R"(", "product": "p", "boosts": ["A"]})";
    many += "]}";
    engine::ScopedLogCapture log;
    Record record = ReadSaved(many);
    ASSERT_EQ(record.Pending().size(), Record::pendingKept);
    // The oversized purchase is cut down and not dropped, and it still holds the first place.
    EXPECT_EQ(record.Pending()[0].boosts.size(), Record::boostsPerPurchaseKept);
    EXPECT_TRUE(log->Contains("lists 20000 boosts, more than any product holds"));
    // 1 + 64 + 5 = 70 purchases are listed and 64 are kept, which leaves 6.
    EXPECT_TRUE(log->Contains("6 pending purchases beyond the 64 a game can hold are dropped"));
}

TEST(PurchaseRecord, AnIdWithControlCharactersCannotForgeALogLine) {
    engine::ScopedLogCapture log;
    // The backslashes are doubled, so the JSON holds the escapes and its parser turns them into a
    // real line break and escape character inside the id. The id appears twice because the repeat
    // is what gets it logged.
    ReadSaved("{\"pending\": [{\"transaction\": \"x\\n[error] forged\\u001b[2J\", \"boosts\": [\"A\"]},"
              "{\"transaction\": \"x\\n[error] forged\\u001b[2J\", \"boosts\": [\"A\"]}]}");
    // Without a logged message the loop below would pass without having tested anything.
    ASSERT_TRUE(log->Contains("is listed twice"));
    for (const std::string& line : log->Texts()) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }
    // Control characters are written as a backslash, an x and two hex digits, while the printable
    // rest of the id stays readable.
    EXPECT_TRUE(log->Contains("purchase \"x\\x0a[error] forged\\x1b[2J\" is listed twice"));
}

// The purchases file of earlier versions.
class PendingPurchasesFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("landmarks-pending-" + std::to_string(::getpid()));
        // A folder left by an earlier test or program with the same process id would make the
        // Missing result below fail.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PendingPurchasesFile, AnOlderFileReadsAsTheRecordItHeld) {
    engine::DataFolder folder(dir);
    Record record;
    // No file is an ordinary result of its own, distinct from Damaged, since a new player has
    // none.
    EXPECT_EQ(PendingPurchases::Load(folder, record), PendingPurchases::Result::Missing);
    ASSERT_TRUE(folder.WriteText(PendingPurchases::fileName,
                                 R"({"version": 1, "pending": [{"transaction": "t1", "product": "pack", "boosts": ["A", "B"]}],)"
                                 R"( "delivered": ["t0"]})"));
    ASSERT_EQ(PendingPurchases::Load(folder, record), PendingPurchases::Result::Read);
    ASSERT_EQ(record.Pending().size(), 1u);
    EXPECT_EQ(record.Pending()[0], (Record::Purchase{"t1", "pack", {"A", "B"}}));
    EXPECT_TRUE(record.IsDelivered("t0"));
    // What this version writes for a record reads back the same.
    Record again;
    // The layout without a restart's slot around it: ToJson and FromJson have to agree on each
    // field, or the comparison below fails.
    ASSERT_TRUE(PendingPurchases::FromJson(PendingPurchases::ToJson(record), again));
    EXPECT_EQ(again, record);
}

TEST_F(PendingPurchasesFile, ADamagedFileIsKeptAsideAndNeverOverwritten) {
    engine::DataFolder folder(dir);
    // Cut off in the middle of a string, as a write that stopped halfway would leave it.
    const std::string damaged = R"({"version": 1, "pending": [{"transaction": "t1", "boosts": ["Gems)";
    ASSERT_TRUE(folder.WriteText(PendingPurchases::fileName, damaged));
    Record record;
    EXPECT_EQ(PendingPurchases::Load(folder, record), PendingPurchases::Result::Damaged);
    EXPECT_TRUE(record.Pending().empty());
    // The file has to be gone from its usual name, so a later write there cannot destroy the
    // damaged text.
    EXPECT_FALSE(folder.Exists(PendingPurchases::fileName));
    bool keptAside = false;
    for (const std::string& name : folder.List())
        if (name.starts_with(std::string(PendingPurchases::fileName) + ".damaged-")) keptAside = folder.ReadText(name) == damaged;
    EXPECT_TRUE(keptAside);
}

TEST_F(PendingPurchasesFile, TextThatIsNotAPurchasesFileIsRefused) {
    // Reading this file is stricter than reading the saved game's record: one bad entry, such as a
    // numeric id or boost, refuses the whole text instead of being skipped.
    for (const char* text : {"", "[]", "{}", R"({"pending": 3})", R"({"pending": [{"transaction": 1, "boosts": []}]})",
                             R"({"pending": [{"transaction": "t2", "boosts": [7]}]})", R"({"pending": [], "delivered": [1]})"}) {
        SCOPED_TRACE(text);
        Record record;
        // The record starts with a purchase in it, to show that a refused text leaves it empty and
        // not with its old contents.
        record.Add({"t1", "pack", {"GemsPouch"}});
        EXPECT_FALSE(PendingPurchases::FromJson(text, record));
        EXPECT_TRUE(record.Pending().empty());
    }
}

}  // namespace
