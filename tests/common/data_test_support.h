#pragma once
// Helpers for the data tests: content files from the source tree, small element catalogues and tables.

#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/balance.h"
#include "data/elements.h"
#include "data/table.h"

namespace DataTest {

inline std::optional<std::string> ReadContentFile(std::string_view path) {
    std::ifstream file(std::string(LANDMARKS_SOURCE_DIR) + "/content/" + std::string(path), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::unique_ptr<Data::Elements> MakeElements(std::initializer_list<const char*> names) {
    std::vector<std::unique_ptr<Data::Element>> definitions;
    for (const char* name : names) definitions.push_back(std::make_unique<Data::Element>(name));
    auto elements = std::make_unique<Data::Elements>();
    elements->SetElements(std::move(definitions));
    return elements;
}

// Rows joined with line feeds; the two note rows that the reader skips come first.
inline std::string TableText(std::initializer_list<std::string_view> rows) {
    std::string text = "notes\nnotes";
    for (std::string_view row : rows) {
        text += '\n';
        text += row;
    }
    return text;
}

// A balance read from table text and linked.
inline void Load(Data::Balance& balance, const Data::Elements& elements, std::string_view text) {
    balance.OnData(Data::SplitTable(text), elements);
    balance.Init();
}

}  // namespace DataTest
