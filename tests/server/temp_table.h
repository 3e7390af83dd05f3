#pragma once
// A balance table file in a fresh temporary folder, removed with the folder at the end of the test.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/common/temp_dir.h"

class TempTable {
public:
    TempTable() = default;
    explicit TempTable(std::string_view bytes) { Write(bytes); }

    std::string Dir() const { return dir_.Path().string(); }
    std::string Path() const { return (dir_.Path() / "balance.tsv").string(); }

    void Write(std::string_view bytes) const {
        std::ofstream file(Path(), std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            throw std::runtime_error("cannot write " + Path());
        }
    }
    void Remove() const { std::filesystem::remove(Path()); }

private:
    testing_support::TempDir dir_{"landmarks-server"};
};
