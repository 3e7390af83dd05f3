#pragma once
// An http or https address split into the parts a connection needs. Anything else, or anything
// malformed, is refused with a reason rather than guessed at: addresses come from settings and flags.

#include <string>
#include <string_view>

namespace engine {

struct Url {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // a name or an address; an IPv6 address without its brackets
    int port = 0;        // as written, else 80 or 443
    std::string target;  // path and query, always starting with '/'; the fragment is dropped

    // scheme://host[:port][/path][?query][#fragment]. No user info, no white space or control characters.
    static bool Parse(std::string_view text, Url& url, std::string* error = nullptr);
};

}  // namespace engine
