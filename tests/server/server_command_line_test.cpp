// The server as a program: flags, exit statuses and shutdown on signals.

#include "tests/common/child_process.h"
#include "tests/common/server_process.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tests::ChildProcess;
using tests::ServerProcess;

// The path is built from LANDMARKS_BINARY_DIR, a macro set when the test is compiled, so moving
// the built program means building the test again.
std::string ServerBinary() { return ServerProcess::BinaryPath(LANDMARKS_BINARY_DIR); }

// One line that names the program and the flag, status 2, and nothing served.
TEST(ServerCommandLine, BadFlagsOrValuesExitWith2AndSayWhy) {
    // `message` is the start of what stderr must hold, not the whole of it: rows such as "-1" and
    // "80x" stop before the part that quotes the value.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // 65536 is one past the largest port. "80x", "+80", " 80" and "0x1f90" are there because the
    // usual C number parsers would take them in whole or in part. Both spellings of a flag with a
    // value occur, as separate words and with an equals sign.
    const Case cases[] = {
        {{"--bogus"}, "landmarks-server: unknown flag '--bogus' (see landmarks-server --help)"},
        {{"--port"}, "landmarks-server: --port: expected PORT after it"},
        {{"--port", "abc"}, "landmarks-server: --port: expected a decimal port from 0 to 65535, got 'abc'"},
        {{"--port", "65536"}, "landmarks-server: --port: expected a decimal port from 0 to 65535, got '65536'"},
        {{"--port", "-1"}, "landmarks-server: --port: expected a decimal port"},
        {{"--port", "80x"}, "landmarks-server: --port: expected a decimal port"},
        {{"--port", "0x1f90"}, "landmarks-server: --port: expected a decimal port"},
        {{"--port", "+80"}, "landmarks-server: --port: expected a decimal port"},
        {{"--port", " 80"}, "landmarks-server: --port: expected a decimal port"},
        {{"--port=1e3"}, "landmarks-server: --port: expected a decimal port"},
        {{"--bind", "localhost"}, "landmarks-server: --bind: expected a numeric IPv4 or IPv6 address, got 'localhost'"},
        {{"--bind", ""}, "landmarks-server: --bind: expected a numeric IPv4 or IPv6 address, got ''"},
        {{"--help=yes"}, "landmarks-server: --help takes no value"},
        {{"stray"}, "landmarks-server: unexpected argument 'stray'"},
        {{"--page", "/nonexistent/landmarks-page"}, "landmarks-server: --page: expected a folder that exists, got '/nonexistent/landmarks-page'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Each argument is quoted, so that the empty address and the leading space in " 80" can be
        // seen in a failure's trace.
        for (const auto& arg : c.args) shown += "'" + arg + "' ";
        SCOPED_TRACE(shown);
        ChildProcess::Result result = ChildProcess::Run(ServerBinary(), c.args);
        EXPECT_EQ(result.status, 2) << result.err;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether stderr begins with the message.
        EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
        // Exactly one line feed: a usage text printed after the message would fail here, and so
        // would a message without its line end.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.out.find("listening on"), std::string::npos) << result.out;
    }
}

// As every program of ours: a flag given twice keeps its last value, in either spelling.
TEST(ServerCommandLine, ARepeatedFlagKeepsItsLastValue) {
    ServerProcess server(ServerBinary(), {"--port=1", "--bind", "192.0.2.1", "--bind=127.0.0.1"});
    auto response = httplib::Client(server.BaseUrl()).Get("/timestamp.php");
    // The result is empty when no HTTP answer came at all, so it has to be checked before the
    // status is read through it.
    ASSERT_TRUE(response) << httplib::to_string(response.error());
    EXPECT_EQ(response->status, 200);
}

TEST(ServerCommandLine, HelpAndVersionPrintToStdoutAndExitWith0) {
    ChildProcess::Result help = ChildProcess::Run(ServerBinary(), {"--help"});
    EXPECT_EQ(help.status, 0);
    // Only the flags' names are looked for, so the wording and layout of the help can change
    // freely.
    for (const char* flag : {"--bind", "--port", "--table", "--page", "--version"}) {
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag << " missing from:\n" << help.out;
    }
    EXPECT_EQ(help.err, "");

    ChildProcess::Result version = ChildProcess::Run(ServerBinary(), {"--version"});
    EXPECT_EQ(version.status, 0);
    // Only the program's name and the space after it are fixed; the version that follows may be
    // anything.
    EXPECT_EQ(version.out.rfind("landmarks-server ", 0), 0u) << version.out;
    EXPECT_EQ(version.err, "");
}

TEST(ServerCommandLine, AnAddressThatCannotBeBoundExitsWith1) {
    // Lives to the end of the test, so its port stays taken while the loop tries to bind it a
    // second time.
    ServerProcess first(ServerBinary());
    const std::vector<std::vector<std::string>> cases = {
        {"--port", std::to_string(first.Port())},       // taken by the first server
        {"--bind", "192.0.2.1", "--port", "0"},         // documentation address, not on this machine
    };
    for (const auto& args : cases) {
        // The second word tells the rows apart: the taken port in one, the address in the other.
        SCOPED_TRACE(args[1]);
        ChildProcess::Result result = ChildProcess::Run(ServerBinary(), args);
        // Status 1 is for a command line that is well formed but cannot be carried out; a wrong
        // command line gives 2.
        EXPECT_EQ(result.status, 1) << result.out;
        EXPECT_NE(result.err.find("cannot listen on"), std::string::npos) << result.err;
    }
    // The failed attempt must not have taken over or broken the first server.
    auto response = httplib::Client(first.BaseUrl()).Get("/timestamp.php");
    ASSERT_TRUE(response) << httplib::to_string(response.error());
    EXPECT_EQ(response->status, 200);
}

TEST(ServerCommandLine, SigintAndSigtermStopItWithStatus0) {
    // Signalled right after the address line, which races the start of the accept loop, and again
    // after serving a request.
    for (int signal : {SIGTERM, SIGINT}) {
        for (bool served : {false, true}) {
            SCOPED_TRACE(std::string(sigabbrev_np(signal)) + (served ? " after a request" : " at once"));
            // Stopping ends the process, so each of the four combinations needs a server of its
            // own.
            ServerProcess server(ServerBinary());
            if (served) {
                // The client is a temporary and is gone after this statement, so it holds no
                // connection open when the signal comes. The open connection has its own test
                // below.
                ASSERT_TRUE(httplib::Client(server.BaseUrl()).Get("/timestamp.php"));
            }
            // Without a handler either signal would kill the process, which then has no exit
            // status 0 to give.
            EXPECT_EQ(server.Stop(signal), 0);
            // sigabbrev_np leaves out the SIG prefix, so for SIGTERM the expected text is "stopped
            // by TERM".
            EXPECT_NE(server.Output().find(std::string("stopped by ") + sigabbrev_np(signal)), std::string::npos)
                << server.Output();
        }
    }
}

TEST(ServerCommandLine, AnIdleKeptAliveConnectionDoesNotHoldUpTheShutdown) {
    ServerProcess server(ServerBinary());
    // Declared after the server and alive until the end of the test, so its idle connection is
    // still open during Stop.
    httplib::Client client(server.BaseUrl());
    client.set_keep_alive(true);
    ASSERT_TRUE(client.Get("/timestamp.php"));
    // The grace is shorter than a typical keep-alive time-out; a server waiting that out gets killed.
    EXPECT_EQ(server.Stop(SIGTERM, std::chrono::seconds(3)), 0);
}

TEST(ServerProcessHelper, FailsClearlyWhenTheServerDoesNotStart) {
    EXPECT_THROW(ServerProcess("/nonexistent/landmarks-server"), std::runtime_error);
    // Written out as try and catch because the text of the exception matters too: it has to pass
    // on the status 2 that a bad flag gives.
    try {
        ServerProcess server(ServerBinary(), {"--bogus"});
        // Reached only if the constructor returned, which means that no exception was thrown.
        ADD_FAILURE() << "a server with a bad flag started";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("status 2"), std::string::npos) << error.what();
    }
}

}  // namespace
