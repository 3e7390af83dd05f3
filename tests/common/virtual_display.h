#pragma once
// A virtual X server of one test's own (Xvfb picks a free display number and tells it), so that no other
// test's window can come between that test and its window.

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "tests/common/child_process.h"

namespace testing_support {

class VirtualDisplay {
public:
    static bool Available() { return ::access("/usr/bin/Xvfb", X_OK) == 0; }

    // False when the server did not start.
    bool Start() {
        server_ = std::make_unique<tests::ChildProcess>(
            "/usr/bin/Xvfb", std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!server_->WaitForStdout("\n", std::chrono::seconds(20))) return false;
        const std::string out = server_->Stdout();
        number_ = out.substr(0, out.find('\n'));
        return !number_.empty();
    }
    // "DISPLAY=:N", for env(1) in front of a program started on it.
    std::string Assignment() const { return "DISPLAY=:" + number_; }

private:
    std::unique_ptr<tests::ChildProcess> server_;
    std::string number_;
};

}  // namespace testing_support
