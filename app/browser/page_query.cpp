/*
 * Turns the query of a page's address into command-line arguments. Parts are split at "&" and at
 * their first "=" before Decode runs, so an encoded %26 or %3D stays inside its value.
 */
#include "app/browser/page_query.h"

namespace app::browser {
namespace {

// -1 marks a character that is no hex digit, as 0 is a real value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" that starts no pair of hex digits stays as it is.
std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, which is "A".
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> QueryArguments(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    if (const size_t hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (part.empty()) continue;
        const size_t equals = part.find('=');
        std::string name = Decode(part.substr(0, equals));
        // A part such as "=5" has no name to make a flag of.
        if (name.empty()) continue;
        if (!name.starts_with("--")) name = "--" + name;
        // "dev" becomes "--dev", while "dev=" becomes "--dev=" with an empty value.
        arguments.push_back(equals == std::string_view::npos ? name : name + "=" + Decode(part.substr(equals + 1)));
    }
    return arguments;
}

}  // namespace app::browser
