/*
 * Splits an http or https address into scheme, host, port and request target. Url::Parse screens
 * the whole text, cuts off the scheme, gives the stretch up to the first '/', '?' or '#' to
 * ParseAuthority and makes the target from the remainder. The parts collect in a local Url that is
 * moved out only at the end, so a refused address leaves the caller's object as it was.
 */
#include "engine/url.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool Fail(std::string* error, std::string_view why) {
    if (error) *error = std::string(why);
    return false;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

// The five-character cap keeps value at 99999 or less, so it cannot overflow before the range
// check: "65536" passes the digit loop and is refused there. port is written only on success.
bool ParsePort(std::string_view text, int& port) {
    if (text.empty() || text.size() > 5) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
    port = value;
    return true;
}

// host, [v6-address], either with an optional :port.
bool ParseAuthority(std::string_view authority, Url& url, std::string* error) {
    if (authority.find('@') != std::string_view::npos) return Fail(error, "user info is not supported");
    std::string_view portText;
    bool hasPort = false;
    // Colons inside brackets belong to the address, so a port is looked for only after ']':
    // "[::1]:8080" gives host "::1" and port 8080.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return Fail(error, "unclosed '[' in the host");
        url.host = std::string(authority.substr(1, close - 1));
        bool v6 = !url.host.empty() && std::all_of(url.host.begin(), url.host.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
        if (!v6) return Fail(error, "malformed IPv6 address");
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return Fail(error, "unexpected text after the host");
        hasPort = !after.empty();
        if (hasPort) portText = after.substr(1);
    } else {
        size_t colon = authority.find(':');
        url.host = std::string(authority.substr(0, colon));
        hasPort = colon != std::string_view::npos;
        if (hasPort) portText = authority.substr(colon + 1);
    }
    if (url.host.empty()) return Fail(error, "no host");
    // A colon with nothing after it still counts as a port, so "host:" is refused instead of
    // getting the default.
    if (hasPort && !ParsePort(portText, url.port)) return Fail(error, "bad port");
    // Reads url.scheme, which Parse must therefore fill in before the call.
    if (!hasPort) url.port = url.scheme == "https" ? 443 : 80;
    return true;
}

}  // namespace

bool Url::Parse(std::string_view text, Url& url, std::string* error) {
    auto isControlOrSpace = [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; };
    if (std::any_of(text.begin(), text.end(), isControlOrSpace))
        return Fail(error, "white space or control characters in the address");
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return Fail(error, "no scheme");
    Url parsed;
    parsed.scheme = Lower(text.substr(0, schemeEnd));
    if (parsed.scheme != "http" && parsed.scheme != "https")
        return Fail(error, "only http and https are supported");
    std::string_view rest = text.substr(schemeEnd + 3);
    size_t authorityEnd = rest.find_first_of("/?#");
    if (!ParseAuthority(rest.substr(0, authorityEnd), parsed, error)) return false;
    std::string_view target;
    if (authorityEnd != std::string_view::npos) target = rest.substr(authorityEnd);
    target = target.substr(0, target.find('#'));
    // A query straight after the host gets the leading slash a request needs: "?a=1" becomes
    // "/?a=1", and an empty target becomes "/".
    parsed.target = (target.empty() || target.front() != '/') ? "/" + std::string(target) : std::string(target);
    url = std::move(parsed);
    return true;
}

}  // namespace engine
