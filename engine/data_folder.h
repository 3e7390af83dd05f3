#pragma once
// The app's data folder: whole-file text reads and writes of plain files inside one directory.
//
// Names are bare file names ("slot0.json"). A name that is empty, absolute, holds '/', '\\', ".." or a
// NUL is refused, so text from outside (a setting, a download) can never reach a file elsewhere.
//
// Reads open regular files only, never following a link and never waiting (a FIFO or a device in place
// of a file is refused at once), and read at most MaxFileBytes: a file over the limit is refused whole.
//
// WriteText is atomic and durable: the text goes to a temporary file in the same folder, which is
// flushed to disk and renamed over the target, and then the folder itself is flushed. A crash at any
// moment leaves either the old or the new file, never a mix. Every failure is reported to the caller.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Test-only: makes every later WriteText in this process fail at one step, to show that a broken
// write leaves the old file alone. Never set outside tests.
enum class WriteFault {
    None,
    FailAfterTempWrite,  // the temporary file is fully written, then the write fails
    FailBeforeRename,    // the temporary file is written and flushed, then the write fails
    ShortWrite,          // only half of the text reaches the temporary file, as on a full disk
    ReadOnlyFolder,      // nothing can be created or renamed, as in a read-only folder
};

// Test-only: called just before each change a process makes to the files of a data folder (a write's
// rename of its finished temporary file over the target, a Rename, a Remove), with the file's name, so
// that crash tests can stop a program at chosen moments inside its saves. Never set outside tests.
enum class FolderChange { Write, Rename, Remove };
using FolderChangeHook = void (*)(FolderChange change, std::string_view name);

class DataFolder {
public:
    // Far above any real save or settings file.
    static constexpr size_t MaxFileBytes = size_t{8} << 20;

    explicit DataFolder(std::filesystem::path dir);

    const std::filesystem::path& Path() const { return dir_; }
    // The full path of a file in the folder (for logs and for code that opens it itself).
    std::string PathOf(std::string_view name) const;

    // The whole file, or nullopt (with error set) when the name is refused, the file is not a regular
    // file, is larger than MaxFileBytes or cannot be read.
    std::optional<std::string> ReadText(std::string_view name, std::string* error = nullptr) const;
    bool WriteText(std::string_view name, std::string_view text, std::string* error = nullptr);
    bool Exists(std::string_view name) const;
    bool Remove(std::string_view name, std::string* error = nullptr);
    // Replaces `to` when it exists, like rename(2).
    bool Rename(std::string_view from, std::string_view to, std::string* error = nullptr);
    // Sorted names of the regular files whose name ends with suffix; temporary files of unfinished
    // writes are left out.
    std::vector<std::string> List(std::string_view suffix = {}) const;
    // Creates the folder and its parents when they are missing.
    bool EnsureExists(std::string* error = nullptr);

    // True for a name that stays inside the folder; otherwise false and, when asked, why.
    static bool IsValidName(std::string_view name, std::string* error = nullptr);

    static void SetWriteFaultForTests(WriteFault fault);
    static void SetChangeHookForTests(FolderChangeHook hook);

    // Called on the main thread after every write, rename or removal that succeeded, in any data folder:
    // a platform whose files live in memory until it stores them (the browser) stores them then.
    // Empty: nothing is called.
    static void SetOnChanged(std::function<void()> onChanged);

    // The system's error number of this thread's last failed read or write (ENOSPC, EROFS, ...), so a
    // caller can tell the player why; 0 when the failure had none.
    static int LastErrorCode();

private:
    std::filesystem::path dir_;
};

}  // namespace engine
