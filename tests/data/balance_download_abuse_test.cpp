// The game's content against a server that answers anything but a balance table: each answer is refused
// with "Request data error" and its reason, and the game goes on with the table stored with it.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "content/content.h"
#include "data/balance.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/log.h"
#include "engine/web.h"
#include "framework/init_framework.h"
#include "tests/common/misbehaving_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The cast keeps
// the low byte of each number.
std::string RandomBytes(size_t count) {
    std::mt19937 random(7);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

TEST(BalanceDownloadAbuse, AnythingButATableIsRefusedAndTheStoredTableIsUsed) {
    struct Case {
        std::string what;
        std::string path;
        std::string text;  // for /text
        // Looked up as a substring behind "Balance: Request data error: ", so the beginning of a
        // reason is enough.
        std::string reason;
    };
    // The oversized text has a proper building row after two note rows, so its 600 << 10 = 614,400
    // filler characters get it refused, not its form.
    const Case cases[] = {
        {"an HTML error page with status 200", "/html", "", "the answer is a web page, not a table"},
        {"random bytes", "/text", RandomBytes(4096), "the answer is not "},  // text, or UTF-8
        {"text without balance rows", "/text", "notes\nnotes\nhello\tworld\n", "the table has no balance rows"},
        {"a table far larger than any real one", "/text", "a\nb\nbuilding\tX\n" + std::string(600 << 10, 'x'),
         "Response too large"},
        {"a 50 MB body", "/big", "", "Response too large"},
        {"a chunked endless body", "/chunked", "", "Response too large"},
        {"a body without length", "/nolength", "", "Response too large"},
        {"headers a byte at a time", "/slowheaders", "", "Request timeout"},
    };
    hardening::MisbehavingServer server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SetText(c.text);
        engine::Web::ResetTransport();
        // Opened before both engines, so the single "Request data error" counted below also shows
        // that the stored run logged none.
        engine::ScopedLogCapture log;
        double storedSoft = 0;
        {
            // Registered with default options, this engine supplies the stored value to compare
            // with. Its scope ends before the next engine is made, so Instance() below belongs to
            // the second one.
            engine::Engine stored;
            content::RegisterContent(stored, content::ContentOptions{});
            storedSoft = Data::Balance::Instance()->MoneySoftInitial();
        }
        engine::Engine e;
        engine::HeadlessDriver driver(e);
        content::RegisterContent(e, content::ContentOptions{server.Url(c.path), std::nullopt});
        Data::Balance* balance = Data::Balance::Instance();
        ASSERT_NE(balance, nullptr);
        auto giveUp = Clock::now() + std::chrono::seconds(15);
        // The server answers in real time, so the engine is stepped until the balance is ready or
        // 15 seconds have passed. The slow headers must run into their own timeout within that
        // span.
        while (!balance->IsReady() && Clock::now() < giveUp) {
            driver.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A fatal failure leaves the whole test, so the cases after it do not run.
        ASSERT_TRUE(balance->IsReady());
        EXPECT_TRUE(log->Contains("Balance: Request data error: " + c.reason)) << c.reason;
        EXPECT_EQ(log->Count("Request data error"), 1u);
        EXPECT_TRUE(log->Contains("Balance fetched: False"));
        EXPECT_TRUE(Common::InitFramework::IsInitialized(balance));
        EXPECT_EQ(balance->MoneySoftInitial(), storedSoft);
        EXPECT_FALSE(balance->Buildings().empty()) << "the stored buildings stay";
        EXPECT_FALSE((*balance)["EiffelTower"].Elements().empty());
    }
}

}  // namespace
