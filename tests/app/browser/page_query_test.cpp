// The page's address as the game's flags.

#include "app/browser/page_query.h"

#include <gtest/gtest.h>

namespace {

using app::browser::QueryArguments;
using Arguments = std::vector<std::string>;

TEST(PageQuery, PartsBecomeFlagsInOrder) {
    struct Case {
        const char* query;
        Arguments arguments;
    };
    const Case cases[] = {
        {"", {}},
        {"?", {}},
        {"?dev", {"--dev"}},
        {"dev&language=Russian", {"--dev", "--language=Russian"}},
        {"?ads=none&&store=local&", {"--ads=none", "--store=local"}},
        {"?time-host=http%3A%2F%2F192.168.1.20%3A8000", {"--time-host=http://192.168.1.20:8000"}},
        {"?balance-url=http://h/t.tsv?x=1", {"--balance-url=http://h/t.tsv?x=1"}},  // only the first "=" splits
        {"?language=Russian#top", {"--language=Russian"}},
        {"?--dev", {"--dev"}},
        {"?name=a+b%20c", {"--name=a b c"}},
        {"?bad=%zz%4", {"--bad=%zz%4"}},  // a broken escape stays as it was
        {"?=value", {}},                  // no name, no flag
        {"?log-level=", {"--log-level="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(QueryArguments(c.query), c.arguments);
    }
}

}  // namespace
