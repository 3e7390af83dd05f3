#pragma once
// The page's address carries the game's flags as its query: "?dev&language=Russian&ads=none" is
// "--dev --language=Russian --ads=none", read by the same table as the desktop's command line.

#include <string>
#include <string_view>
#include <vector>

namespace app::browser {

// The arguments (without the program's name) from a query, with or without its "?", its parts
// percent-decoded ("+" is a space) and in order. Empty parts are dropped; a part that already starts
// with "--" is not given a second pair.
std::vector<std::string> QueryArguments(std::string_view query);

}  // namespace app::browser
