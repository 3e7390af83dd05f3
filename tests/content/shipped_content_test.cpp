/*
 * Loads the shipped catalogue and balance table afresh for each test and checks that the two fit
 * together. SetUp fills the elements and buildings first, then has the balance resolve its rows
 * against those elements, and keeps the log text of the whole load. The tests then expect a silent
 * load, catalogue sizes within bounds, the same names on both sides and positive numbers for the
 * first building.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/catalogue_loader.h"
#include "data/elements.h"
#include "tests/common/data_test_support.h"
#include "engine/log.h"

namespace {

// The content that ships with the game, read the way the game reads it.
class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ScopedLogCapture log;
        catalogueClean = Data::CatalogueLoader::Load(DataTest::ReadContentFile, elements, buildings);
        std::optional<std::string> table = DataTest::ReadContentFile("balance.tsv");
        // A fatal failure here ends SetUp and makes gtest skip the test body, so a missing
        // balance.tsv is not dereferenced on the next line.
        ASSERT_TRUE(table.has_value());
        balance.OnData(Data::SplitTable(*table), elements);
        balance.Init();
        // The texts are copied out because the capture ends with SetUp.
        logged = log->Texts();
    }

    bool catalogueClean = false;
    std::vector<std::string> logged;
    // Declared ahead of balance, whose records point at these definitions, so the definitions are
    // destroyed after the records.
    Data::Elements elements;
    Data::Buildings buildings;
    Data::Balance balance;
};

TEST_F(ShippedContent, ReadsWithoutAnyComplaint) {
    EXPECT_TRUE(catalogueClean);
    EXPECT_EQ(logged, std::vector<std::string>{});
}

TEST_F(ShippedContent, CatalogueShape) {
    ASSERT_GE(buildings.All().size(), 6u);
    const auto& first = buildings.All()[0];
    EXPECT_EQ(first.Name(), "EiffelTower");
    EXPECT_NE(first[elements["Stone"]], nullptr);
    for (const auto& building : buildings.All()) {
        SCOPED_TRACE(building.Name());
        EXPECT_GE(building.EditorElements().size(), 4u);
        EXPECT_LE(building.EditorElements().size(), 8u);
        EXPECT_FALSE(building.Icon().empty());
        for (const auto& element : building.EditorElements()) {
            EXPECT_GE(element.Count(), 10);
            EXPECT_LE(element.Count(), 400);  // one step per brick, slice step or clip second of its pieces
            EXPECT_GT(element.Color().a, 0.1f) << element.Element()->Name() << " needs a tintable colour";
        }
    }
    EXPECT_FALSE(elements.GetMaterialSolid(1).empty());
    EXPECT_FALSE(elements.GetMaterialSolid(0.5f).empty());
    EXPECT_FALSE(elements.GetMaterialHidden().empty());
}

TEST_F(ShippedContent, BalanceAndCatalogueNameTheSameThings) {
    // Comparing sets ignores order, and a name missing on either side fails.
    std::set<std::string> catalogued, balanced;
    for (const auto& building : buildings.All()) catalogued.insert(building.Name());
    for (const auto& building : balance.Buildings()) balanced.insert(building->Name());
    EXPECT_EQ(catalogued, balanced);

    for (const auto& info : buildings.All()) {
        SCOPED_TRACE(info.Name());
        const auto& record = balance[info.Name()];
        std::set<std::string> infoElements, recordElements;
        for (const auto& element : info.EditorElements()) infoElements.insert(element.Element()->Name());
        for (const auto& element : record.Elements()) recordElements.insert(element->Element()->Name());
        EXPECT_EQ(infoElements, recordElements);
        EXPECT_GT(record.MoneySoftIncrement().UpgradesCount(), 0);
        // Base is checked instead of GetValue, which reads 0 until UpdateMultipliers has listed
        // the building.
        EXPECT_GT(record.MoneySoftIncrement().Value().Base(), 0);
    }
}

TEST_F(ShippedContent, EveryNumberIsUsable) {
    // As the only owned building EiffelTower gets multiplier 1. Without this call its prices and
    // profits would read 0 and the checks below would fail.
    balance.UpdateMultipliers(std::vector<std::string>{"EiffelTower"});
    EXPECT_GT(balance.BankTime().GetValue(0), 0);
    EXPECT_GT(balance.BankRate(), 0);
    EXPECT_GT(balance.MoneySoftInitial(), 0);
    for (const auto& element : balance["EiffelTower"].Elements()) {
        SCOPED_TRACE(element->Element()->Name());
        EXPECT_GT(element->GetPrice(0), 0);
        EXPECT_GT(element->Profit().GetValue(0), 0);
        EXPECT_GT(element->Profit().UpgradesCount(), 0);
    }
    // A new game can buy its first Stone step at once.
    EXPECT_LE(balance["EiffelTower"][elements["Stone"]].GetPrice(0), balance.MoneySoftInitial());
}

}  // namespace
