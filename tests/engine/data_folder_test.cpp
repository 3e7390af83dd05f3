/*
 * Checks DataFolder on a real directory: files come back byte for byte, bad names are refused, and
 * a failed write leaves the previous file. Each fixture test works in its own temporary directory,
 * in a "data" subfolder that SetUp creates, so a file escaping to the parent would be noticed.
 * DataFolder's listing leaves temporary files out, so several tests also read the directory
 * directly. Write faults are set through a static call and must be cleared before the next
 * ordinary write.
 */
#include "engine/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "tests/common/temp_dir.h"

namespace {

using engine::DataFolder;
using engine::WriteFault;
using testing_support::TempDir;

// Every file in the directory as the system sees it, temporary files included.
std::set<std::string> FilesOnDisk(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The fault is static state shared by all DataFolder objects. Clearing it in the destructor also
// covers an ASSERT that returns early, so no later write inherits it.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(WriteFault fault) { DataFolder::SetWriteFaultForTests(fault); }
    ~ScopedWriteFault() { DataFolder::SetWriteFaultForTests(WriteFault::None); }
};

class DataFolderTest : public ::testing::Test {
protected:
    // Declaration order matters: dir is built from temp, and folder from dir.
    TempDir temp;
    std::filesystem::path dir = temp.Path() / "data";
    DataFolder folder{dir};

    void SetUp() override { ASSERT_TRUE(folder.EnsureExists()); }
};

TEST_F(DataFolderTest, WritesAndReadsWholeFiles) {
    // The explicit length 6 keeps the embedded zero byte; without it the string would end after
    // "a".
    std::string binary("a\0b\r\n\xff", 6);
    std::string large(3 << 20, 'x');
    for (const std::string& text : {std::string("{\"a\": 1}"), std::string(), binary, large}) {
        std::string error;
        ASSERT_TRUE(folder.WriteText("slot.json", text, &error)) << error;
        std::optional<std::string> read = folder.ReadText("slot.json", &error);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(*read, text);
    }
    EXPECT_EQ(FilesOnDisk(dir), std::set<std::string>{"slot.json"});  // no temporary file stays behind
    EXPECT_EQ(folder.PathOf("slot.json"), (dir / "slot.json").string());
}

TEST_F(DataFolderTest, ReportsMissingFilesAndFolders) {
    std::string error;
    EXPECT_FALSE(folder.ReadText("missing.json", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_NE(error.find(folder.PathOf("missing.json")), std::string::npos) << error;
    EXPECT_FALSE(folder.Exists("missing.json"));
    EXPECT_FALSE(folder.Remove("missing.json", &error));

    // Writing does not create a missing folder: that is left to EnsureExists, and here the write
    // fails with the system's message.
    DataFolder absent(dir / "absent");
    EXPECT_FALSE(absent.WriteText("a.json", "x", &error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST_F(DataFolderTest, RefusesNamesThatLeaveTheFolder) {
    ASSERT_TRUE(folder.WriteText("inside.json", "old"));
    const std::string badNames[] = {"", "/etc/passwd", "../escape.json", "sub/file.json", "a\\b.json",
                                    "..", "a..b", ".", std::string("a\0b", 3)};
    for (const std::string& name : badNames) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(DataFolder::IsValidName(name, &error));
        EXPECT_NE(error.find("invalid file name"), std::string::npos) << error;
        // Cleared so that the next check proves WriteText reports the bad name itself, not that
        // IsValidName's message is still there.
        error.clear();
        EXPECT_FALSE(folder.WriteText(name, "x", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(folder.ReadText(name));
        EXPECT_FALSE(folder.Exists(name));
        EXPECT_FALSE(folder.Remove(name));
        // Either argument can be the bad one, so the rename is tried in both directions.
        EXPECT_FALSE(folder.Rename("inside.json", name));
        EXPECT_FALSE(folder.Rename(name, "inside.json"));
    }
    EXPECT_EQ(FilesOnDisk(dir), std::set<std::string>{"inside.json"});
    // Since dir is temp/data, "../escape.json" would have landed here.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "escape.json"));
    for (const char* name : {"slot0.json", ".hidden", "a.b.c", "with space"}) {
        EXPECT_TRUE(DataFolder::IsValidName(name)) << name;
    }
}

TEST_F(DataFolderTest, RemovesRenamesAndLists) {
    // Each file holds its own name, so after a rename the content tells which file it was. Writing
    // b before a shows that List sorts.
    for (const char* name : {"b.json", "a.json", "notes.txt"}) ASSERT_TRUE(folder.WriteText(name, name));
    // A folder whose name ends in .json must not be listed as a data file.
    std::filesystem::create_directory(dir / "folder.json");
    std::ofstream(dir / "c.json.tmp-123-4") << "left by a crash";

    EXPECT_EQ(folder.List(".json"), (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(folder.List(), (std::vector<std::string>{"a.json", "b.json", "notes.txt"}));

    ASSERT_TRUE(folder.Rename("a.json", "b.json"));  // replaces the target
    EXPECT_FALSE(folder.Exists("a.json"));
    EXPECT_EQ(folder.ReadText("b.json"), "a.json");
    ASSERT_TRUE(folder.Remove("b.json"));
    EXPECT_EQ(folder.List(".json"), std::vector<std::string>{});
    EXPECT_EQ(DataFolder(dir / "absent").List(), std::vector<std::string>{});
}

TEST_F(DataFolderTest, EnsureExistsCreatesParentsAndRefusesAFile) {
    DataFolder nested(dir / "a" / "b");
    EXPECT_TRUE(nested.EnsureExists());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
    EXPECT_TRUE(nested.EnsureExists());  // already there

    // A plain file already holds the path, so no directory can be made there.
    ASSERT_TRUE(folder.WriteText("file", "x"));
    DataFolder onFile(dir / "file");
    std::string error;
    EXPECT_FALSE(onFile.EnsureExists(&error));
    EXPECT_FALSE(error.empty());
}

// A write that breaks at any step leaves the old file and no temporary file.
TEST_F(DataFolderTest, BrokenWriteKeepsTheOldFile) {
    for (WriteFault fault : {WriteFault::FailAfterTempWrite, WriteFault::FailBeforeRename, WriteFault::ShortWrite}) {
        SCOPED_TRACE(static_cast<int>(fault));
        ASSERT_TRUE(folder.WriteText("slot.json", "old content"));
        {
            // The inner block ends the fault before the next round writes "old content", which has
            // to succeed.
            ScopedWriteFault scoped(fault);
            std::string error;
            EXPECT_FALSE(folder.WriteText("slot.json", std::string(100000, 'n'), &error));
            EXPECT_NE(error.find("slot.json.tmp-"), std::string::npos) << error;
        }
        EXPECT_EQ(folder.ReadText("slot.json"), "old content");
        EXPECT_EQ(FilesOnDisk(dir), std::set<std::string>{"slot.json"});
    }
    // With no earlier file to keep, a short write must leave nothing under the final name, and it
    // is reported like a full disk.
    ScopedWriteFault scoped(WriteFault::ShortWrite);
    std::string error;
    EXPECT_FALSE(folder.WriteText("new.json", "abcdef", &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_FALSE(folder.Exists("new.json"));
}

}  // namespace

TEST_F(DataFolderTest, OpeningTheFolderRemovesTemporaryFilesOfWritersThatAreGone) {
    const std::string abandoned = "global.slot.tmp-999999999-3";  // above any process number
    const std::string ours = "global.slot.tmp-" + std::to_string(::getpid()) + "-7";
    for (const std::string& name : {abandoned, ours, std::string("notes.tmp-x")}) std::ofstream(dir / name) << "half";
    // SetUp has already opened the folder once; this second call does the cleaning. It goes by the
    // process number after ".tmp-": 999999999 is not running, getpid() is, and "x" is not a
    // number, so that file is left alone.
    ASSERT_TRUE(folder.EnsureExists());
    std::set<std::string> files = FilesOnDisk(dir);
    EXPECT_EQ(files.count(abandoned), 0u);
    EXPECT_EQ(files.count(ours), 1u) << "a live writer's file stays";
    EXPECT_EQ(files.count("notes.tmp-x"), 1u) << "not one of ours";
}
