/*
 * Parses addresses from two tables, one of accepted and one of refused texts. An accepted address
 * is split into scheme, host, port and request target; a refused one must give an error text and
 * leave the caller's Url as it was.
 */
#include "engine/url.h"

#include <gtest/gtest.h>

namespace {

using engine::Url;

TEST(Url, SplitsAddresses) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* target;
    };
    const Case cases[] = {
        {"http://example.org", "http", "example.org", 80, "/"},
        {"HTTPS://Example.org/a/b.tsv?x=1&y=2#top", "https", "Example.org", 443, "/a/b.tsv?x=1&y=2"},
        {"http://127.0.0.1:8080/timestamp.php", "http", "127.0.0.1", 8080, "/timestamp.php"},
        {"http://host?q=1", "http", "host", 80, "/?q=1"},
        {"http://host#frag", "http", "host", 80, "/"},
        {"https://[::1]:8443/x", "https", "::1", 8443, "/x"},
        {"http://[::1]", "http", "::1", 80, "/"},
        {"http://h:65535", "http", "h", 65535, "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Url url;
        std::string error;
        ASSERT_TRUE(Url::Parse(c.text, url, &error)) << error;
        EXPECT_EQ(url.scheme, c.scheme);
        EXPECT_EQ(url.host, c.host);
        EXPECT_EQ(url.port, c.port);
        EXPECT_EQ(url.target, c.target);
    }
}

TEST(Url, RefusesWhatItCannotUse) {
    const char* bad[] = {
        "", "example.org", "ftp://example.org/", "file:///etc/passwd", "javascript://x", "market://details?id=x",
        "http://", "http:///path", "http://:80/", "http://host:/", "http://host:0/", "http://host:65536/",
        "http://host:8o/", "http://host:123456/", "http://user:pw@host/", "http://[::1/", "http://[zz]/",
        "http://[::1]x/", "http://host/a b", " http://host/", "http://host/\n", "http://host/\x7f",
    };
    for (const char* text : bad) {
        Url url;
        // A mark set beforehand shows that a failed parse does not write even part of its result.
        url.host = "untouched";
        std::string error;
        EXPECT_FALSE(Url::Parse(text, url, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(url.host, "untouched") << text;
    }
}

}  // namespace
