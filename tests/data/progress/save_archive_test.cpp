/*
 * Moves whole games between temporary data folders through SaveArchive and checks what is on disk
 * afterwards. Export and Write turn the slots of one folder into a single JSON text, Import and
 * ImportFile replace the game of a folder with such a text, and Reset empties a folder. Every test
 * first writes slot files with Put, then makes its SaveArchive calls, then reads the folder or its
 * backup again. Global slots pass through SlotJson in both directions, while building slots are
 * short handwritten JSON.
 */
#include "data/save_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "data/progress_slots.h"
#include "data/slot_json.h"
#include "engine/data_folder.h"
#include "tests/common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Data::ProgressModel::GlobalSlot;
using Data::ProgressModel::PurchaseDeliveries;
using engine::DataFolder;

// The soft amount is the mark that tells one game from another after an import, so a test gives
// each of its games a different one. The owned building matches the EiffelTower slot that several
// tests write next to this one.
GlobalSlot Global(double soft) {
    GlobalSlot slot;
    slot.money[0] = soft;
    slot.ownedBuildings.push_back({});
    slot.ownedBuildings.back().name = "EiffelTower";
    return slot;
}

std::string Text(const GlobalSlot& slot) { return Data::SlotJson::Write(slot, false); }

GlobalSlot ReadGlobal(const DataFolder& folder) {
    GlobalSlot slot;
    std::string error;
    const auto text = folder.ReadText("global.slot");
    // A missing file stops at the test of text, before it is dereferenced, and leaves error empty.
    // EXPECT is needed here because the fatal ASSERT macros return without a value, which a
    // function returning a slot does not allow; after a failure the caller still gets a slot, just
    // not a loaded one.
    EXPECT_TRUE(text && Data::SlotJson::Read(*text, slot, error)) << error;
    return slot;
}

// Every file of a folder and its text, to show that a refused import changed nothing.
std::map<std::string, std::string> Files(const fs::path& dir) {
    // Sorted by name, so two snapshots compare equal whatever order the directory iterator gives
    // the files in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Subfolders are skipped, so a new folder under "backups" does not show up in a snapshot.
        // That is why the refusal test looks for that folder separately.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class SaveArchiveTest : public ::testing::Test {
protected:
    // Declared before the data folders because members are built in this order and both data
    // folders take their paths from these two.
    testing_support::TempDir home, other;
    DataFolder folder{home.Path()};
    DataFolder otherFolder{other.Path()};

    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    void Put(DataFolder& f, const std::string& name, const std::string& text) { ASSERT_TRUE(f.WriteText(name, text)); }
};

TEST_F(SaveArchiveTest, AnExportImportedElsewhereGivesTheSameSavesAndBacksUpWhatItReplaced) {
    Put(folder, "global.slot", Text(Global(1234.5)));
    Put(folder, "EiffelTower.slot", R"({"elements":[{"name":"Stone","step":3}]})");
    // Has no .slot ending, so it must not travel with the game; the other folder is checked for it
    // after the import.
    Put(folder, "notes.txt", "not a save");
    const fs::path file = home.Path() / "out" / "archive.json";
    fs::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(Data::SaveArchive::Export(folder, file, &error)) << error;

    // The other machine has a game of its own, with a building the archive does not have.
    Put(otherFolder, "global.slot", Text(Global(7)));
    Put(otherFolder, "Colosseum.slot", R"({"elements":[]})");
    // The backup of a slot has to go as well as the slot, and both have to turn up in the backup
    // folder. A test with the slot alone would not notice a forgotten .bak file.
    Put(otherFolder, "Colosseum.slot.bak", R"({"elements":[]})");
    fs::path backup;
    ASSERT_TRUE(Data::SaveArchive::ImportFile(otherFolder, file, &error, &backup)) << error;

    EXPECT_EQ(ReadGlobal(otherFolder).money[0], 1234.5);
    // Compared as parsed JSON, so spacing and the order of keys may differ between the two files.
    EXPECT_EQ(nlohmann::json::parse(*otherFolder.ReadText("EiffelTower.slot")),
              nlohmann::json::parse(*folder.ReadText("EiffelTower.slot")));
    EXPECT_FALSE(otherFolder.Exists("Colosseum.slot")) << "no building of the replaced game stays behind";
    EXPECT_FALSE(otherFolder.Exists("Colosseum.slot.bak"));
    EXPECT_FALSE(otherFolder.Exists("notes.txt"));

    ASSERT_EQ(backup.parent_path(), other.Path() / "backups");
    const auto kept = Files(backup);
    // Has to be an ASSERT, since kept.at() below throws when the name is absent.
    ASSERT_EQ(kept.count("global.slot"), 1u);
    GlobalSlot old;
    ASSERT_TRUE(Data::SlotJson::Read(kept.at("global.slot"), old, error)) << error;
    EXPECT_EQ(old.money[0], 7) << "the replaced game is in the backup";
    EXPECT_EQ(kept.count("Colosseum.slot"), 1u);
    EXPECT_EQ(kept.count("Colosseum.slot.bak"), 1u);
}

TEST_F(SaveArchiveTest, ADamagedOrForeignFileIsRefusedWholeAndChangesNothing) {
    Put(folder, "global.slot", Text(Global(50)));
    Put(folder, "EiffelTower.slot", R"({"elements":[]})");
    const std::string good = Data::SaveArchive::Write(folder);
    // One snapshot serves all cases. They run one after another on the same folder, so a case that
    // changed a file would make the later ones fail too; look at the first failure.
    const auto before = Files(home.Path());

    // The outer closing brace is left to the cases that use this piece. Its slots are well formed,
    // so that the wrong format name or version is the only reason to refuse the text.
    const std::string slots = R"("slots": {"global": )" + Text(Global(9)) + R"(, "EiffelTower": {}})";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not JSON", "hello"},
        {"another program's JSON", R"({"format": "photos", "version": 1, )" + slots + "}"},
        {"a version from the future", R"({"format": "landmarks-save", "version": 2, )" + slots + "}"},
        {"no global slot", R"({"format": "landmarks-save", "version": 1, "slots": {"EiffelTower": {}}})"},
        {"a global slot that is no game",
         R"({"format": "landmarks-save", "version": 1, "slots": {"global": {"money": "lots"}}})"},
        {"a slot that is not an object",
         R"({"format": "landmarks-save", "version": 1, "slots": {"global": )" + Text(Global(9)) +
             R"(, "EiffelTower": [1]}})"},
        {"a slot name that climbs out of the folder",
         R"({"format": "landmarks-save", "version": 1, "slots": {"global": )" + Text(Global(9)) +
             R"(, "../../evil": {}}})"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Data::SaveArchive::Import(folder, c.text, &error)) << c.what;
        EXPECT_NE(error.find("nothing changed"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(Files(home.Path()), before) << c.what;
        EXPECT_FALSE(fs::exists(home.Path() / "backups")) << c.what << ": no backup for an import that did not happen";
    }
    std::string error;
    // The table hands text to Import; this is the one refusal that goes through a path, with no
    // file behind it.
    EXPECT_FALSE(Data::SaveArchive::ImportFile(folder, home.Path() / "missing.json", &error));
    EXPECT_EQ(Files(home.Path()), before);
}

// Purchases live in the global slot: importing an older copy of one's own game must not pay again what
// the game had delivered since, nor drop what it was still paying out.
TEST_F(SaveArchiveTest, APurchaseTheReplacedGameDeliveredIsNotPaidAgainByTheImport) {
    GlobalSlot exported = Global(10);
    // In the archive both boosts of t-early are still owed. An import that took the archived
    // purchases as they stand would give them a second time.
    exported.purchases.Add({"t-early", "boosts_pack", {"Boost/A", "Boost/B"}});
    exported.purchases.AddDelivered("t-old");
    Put(otherFolder, "global.slot", Text(exported));
    const std::string archive = Data::SaveArchive::Write(otherFolder);

    // The two lists have to be merged: t-early is pending in the archive but delivered here, and
    // delivered wins; t-late is known only here and stays pending; t-old is delivered in both.
    GlobalSlot live = Global(99);
    live.purchases.AddDelivered("t-old");
    live.purchases.AddDelivered("t-early");  // paid out in full after the export
    live.purchases.Add({"t-late", "boosts_pack", {"Boost/C"}});  // bought after the export, still paying
    Put(folder, "global.slot", Text(live));
    std::string error;
    ASSERT_TRUE(Data::SaveArchive::Import(folder, archive, &error)) << error;

    // Binding the reference to a member of the returned slot keeps that whole temporary slot alive
    // until the end of the test.
    const PurchaseDeliveries& now = ReadGlobal(folder).purchases;
    EXPECT_FALSE(now.IsPending("t-early")) << "delivered before the import: its boosts are not given again";
    EXPECT_TRUE(now.IsDelivered("t-early"));
    EXPECT_TRUE(now.IsDelivered("t-old"));
    EXPECT_TRUE(now.IsPending("t-late")) << "a purchase still being paid out goes on being paid";
    EXPECT_EQ(ReadGlobal(folder).money[0], 10) << "the rest of the game is the imported one";
}

TEST_F(SaveArchiveTest, ANewGameRemovesTheSavesAndKeepsThemInABackupOfItsOwn) {
    Put(folder, "global.slot", Text(Global(5)));
    Put(folder, "EiffelTower.slot", R"({"elements":[]})");
    std::string error;
    fs::path first, second;
    ASSERT_TRUE(Data::SaveArchive::Reset(folder, &error, &first)) << error;
    EXPECT_TRUE(folder.List(".slot").empty());
    EXPECT_EQ(Files(first).count("global.slot"), 1u);
    EXPECT_EQ(Files(first).count("EiffelTower.slot"), 1u);

    // Resets within one second get folders of their own; only the last few are kept.
    for (int i = 0; i < Data::SaveArchive::backupsKept + 2; ++i) {
        // The Reset before removed the slots, so each round writes a new one to be backed up.
        Put(folder, "global.slot", Text(Global(i)));
        ASSERT_TRUE(Data::SaveArchive::Reset(folder, &error, &second)) << error;
    }
    EXPECT_NE(first, second);
    size_t folders = 0;
    for (const auto& entry : fs::directory_iterator(home.Path() / "backups")) folders += entry.is_directory();
    EXPECT_EQ(folders, static_cast<size_t>(Data::SaveArchive::backupsKept));
    EXPECT_TRUE(fs::exists(second / "global.slot")) << "the newest backup is one of those kept";
}

}  // namespace
