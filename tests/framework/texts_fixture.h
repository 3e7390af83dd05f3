#pragma once
// Every text test starts from the invariant number format and a localizator without a table (so unit
// words read as their keys), and leaves them that way.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/number_format.h"
#include "framework/localizator.h"

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void UseTable(std::string text) {
        Movrelle::Localizator::SetTableSource([text] { return std::optional<std::string>(text); });
    }
    static void UseDevice(engine::SystemLanguage language) {
        Movrelle::Localizator::SetDeviceLanguageSource([language] { return language; });
    }

private:
    static void Reset() {
        Movrelle::Localizator::ResetForTests();
        Common::NumberFormat::SetCurrent(Common::NumberFormat::Invariant());
    }
};
