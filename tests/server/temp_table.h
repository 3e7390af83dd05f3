/*
 * The constructor makes a unique folder and keeps its path, Write replaces the contents of one
 * fixed file name inside it, and the destructor deletes the folder, so a test can rewrite or
 * remove the table while its path stays the same.
 */
#pragma once
// A balance table file in a fresh temporary folder, removed with the folder at the end of the test.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

class TempTable {
public:
    TempTable() {
        std::string pattern = (std::filesystem::temp_directory_path() / "landmarks-server-XXXXXX").string();
        // mkdtemp fills in the six X characters in the string's own buffer, so pattern then holds
        // the real folder name.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        dir_ = pattern;
    }
    // Once the delegated constructor returns, the object counts as constructed, so a throw from
    // Write still runs the destructor and removes the folder.
    explicit TempTable(std::string_view bytes) : TempTable() { Write(bytes); }
    ~TempTable() {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempTable(const TempTable&) = delete;
    TempTable& operator=(const TempTable&) = delete;

    std::string Dir() const { return dir_.string(); }
    std::string Path() const { return (dir_ / "balance.tsv").string(); }

    void Write(std::string_view bytes) const {
        std::ofstream file(Path(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::runtime_error("cannot write " + Path());
        }
    }
    void Remove() const { std::filesystem::remove(Path()); }

private:
    std::filesystem::path dir_;
};
