#pragma once
// A fresh engine in a temporary data folder, stepped by a headless driver at 1/60 s per frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "engine/log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(std::make_unique<engine::Engine>()), driver(*engine) {}

    // The engine ends before the test's own members, so hooks run at shutdown may still use them.
    void TearDown() override { engine.reset(); }

    engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr, bool active = true) {
        return engine->CreateObject(name, parent, active);
    }

    std::unique_ptr<engine::Engine> engine;
    engine::HeadlessDriver driver;
};

// Records hook calls as "name:Hook" lines in one shared journal.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    bool Has(const std::string& s) const;
    // Position of a line, or -1.
    int IndexOf(const std::string& s) const;
    void Clear() { lines.clear(); }
};

}  // namespace testing_support
