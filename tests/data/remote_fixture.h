#pragma once
// An engine whose web requests are answered by a table transport on the engine's own real time, with a
// device clock the test sets, and the log captured.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/device.h"
#include "engine/log.h"
#include "engine/test_transport.h"
#include "engine/time.h"
#include "engine/web.h"
#include "tests/common/engine_fixture.h"

namespace RemoteTest {

class RemoteFixture : public testing_support::EngineTest {
protected:
    RemoteFixture() {
        auto owned = std::make_unique<engine::TestTransport>([] { return engine::Time::RealTime(); });
        transport = owned.get();
        engine::Web::SetTransport(std::move(owned));
        engine::Device::SetClock([this] { return deviceNow; });
    }
    ~RemoteFixture() override {
        engine::Web::ResetTransport();
        engine::Device::ResetClock();
    }

    // Steps frames until the condition holds, for at most `seconds` of real time.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 30) {
        return driver.RunUntil(condition, static_cast<int>(seconds / driver.FrameTime()) + 1);
    }
    // Steps frames until the engine's real time has reached `time`.
    void StepUntilRealTime(double time) {
        driver.RunUntil([time] { return engine::Time::RealTime() >= time - 1e-9; }, 100000);
    }

    // True when the captured lines hold the texts in this order (each one in a later line).
    bool LoggedInOrder(std::initializer_list<std::string_view> texts) {
        auto lines = log->Texts();
        size_t at = 0;
        for (std::string_view text : texts) {
            while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
            if (at == lines.size()) return false;
            ++at;
        }
        return true;
    }
    bool LoggedAs(std::string_view text, engine::LogLevel level) {
        for (const auto& line : log->Lines())
            if (line.text == text) return line.level == level;
        return false;
    }
    std::string LogText() {
        std::string all;
        for (const auto& line : log->Texts()) all += line + "\n";
        return all;
    }

    engine::ScopedLogCapture log;
    engine::TestTransport* transport = nullptr;
    double deviceNow = 1'700'000'000.25;
};

}  // namespace RemoteTest
