#pragma once
// Singletons name themselves with their full dotted type name ("Data.Progress"); the asset path and the
// simple name used in log lines derive from it.

#include <string>
#include <string_view>

namespace Common {

inline std::string AssetPathOf(std::string_view fullTypeName) {
    std::string path(fullTypeName);
    for (char& c : path)
        if (c == '.') c = '/';
    return path;
}

inline std::string_view SimpleNameOf(std::string_view fullTypeName) {
    size_t dot = fullTypeName.rfind('.');
    return dot == std::string_view::npos ? fullTypeName : fullTypeName.substr(dot + 1);
}

}  // namespace Common
