/*
 * Plays the balance on one clock that merges two streams of events, taps and one-second income,
 * and spends money after each event. Run() drives the loop; TapValue() and IncomePerSecond() work
 * out a payment from the steps and levels that BuyGreedily() raises. The last entry of owned is
 * the building in progress, so one has to be added before IsCurrentFinished() or BuyGreedily() is
 * called. Clock, combo and money carry on from one building to the next.
 */
#include "pacing_simulation.h"

#include <algorithm>
#include <limits>

namespace DataTest {

std::vector<PacingSimulation::Result> PacingSimulation::Run() {
    std::vector<Result> results;
    money = balance.MoneySoftInitial();
    double now = 0, lastTap = -std::numeric_limits<double>::infinity();
    long tapIndex = 0, incomeIndex = 0;
    int comboCount = 0;

    for (const auto& info : buildings.All().first(std::min(settings.buildingsToPlay, buildings.All().size()))) {
        OwnedState& state = owned.emplace_back(OwnedState{info.Name(), {}});
        for (const auto& element : info.EditorElements()) state.elements.push_back({element.Element(), element.Count()});
        ownedNames.push_back(info.Name());
        balance.UpdateMultipliers(ownedNames);
        // The first building starts on the initial money alone; a later one adds its bonus to
        // whatever is left.
        if (owned.size() > 1) money += balance[info.Name()].StartBonusSoft();

        double start = now;
        while (!IsCurrentFinished() && now - start < settings.maxSecondsPerBuilding) {
            // Times come from an index and not from adding up intervals, so rounding errors do not
            // build up over hours of play.
            double tapTime = double(tapIndex) / settings.tapsPerSecond;
            double incomeTime = double(incomeIndex);
            // On a tie the tap goes first, as at time 0, where both streams begin.
            if (tapTime <= incomeTime) {
                now = tapTime;
                ++tapIndex;
                comboCount = now - lastTap < settings.comboWindow ? comboCount + 1 : 1;
                lastTap = now;
                // With the default settings counts 10 to 14 pay double, and 15 leaves remainder 0
                // and pays the plain value again.
                bool combo = comboCount % settings.comboFinish >= settings.comboStart;
                money += TapValue() * (combo ? settings.comboMultiplier : 1);
            } else {
                now = incomeTime;
                ++incomeIndex;
                money += IncomePerSecond();
            }
            BuyGreedily();
        }
        results.push_back({info.Name(), now - start, IsCurrentFinished(), incrementLevel});
        // A building that ran into the time limit is still reported, as unfinished, and ends the
        // run.
        if (!IsCurrentFinished()) break;
    }
    return results;
}

double PacingSimulation::IncomePerSecond() const {
    double sum = 0;
    for (const auto& building : owned) {
        const auto& record = balance[building.name];
        for (const auto& element : building.elements) sum += record[element.element].Profit().GetValue(element.level) * element.steps;
    }
    return sum;
}

double PacingSimulation::TapValue() const {
    // The call gets a local copy, so the shared incrementLevel cannot change here.
    int level = incrementLevel;
    return balance.GetMoneySoftIncrement(ownedNames, level).GetValue(level);
}

bool PacingSimulation::IsCurrentFinished() const {
    for (const auto& element : owned.back().elements) {
        if (element.steps < element.count) return false;
    }
    return true;
}

// Only the newest building's elements are considered, plus the money increment. Buying does not
// stop at the last step, so spare money can still go into levels.
void PacingSimulation::BuyGreedily() {
    const auto& record = balance[owned.back().name];
    while (true) {
        double cheapest = std::numeric_limits<double>::infinity();
        int* bought = nullptr;
        auto consider = [&](double price, int& counter) {
            // The strict comparison keeps the first of equally cheap options: an element's step
            // before its level, and the increment last.
            if (price < cheapest) cheapest = price, bought = &counter;
        };
        for (auto& element : owned.back().elements) {
            const auto& numbers = record[element.element];
            if (element.steps < element.count) consider(numbers.GetPrice(element.steps), element.steps);
            if (element.steps > 0 && element.level < numbers.Profit().UpgradesCount()) {
                consider(numbers.Profit().GetUpgradePrice(element.level), element.level);
            }
        }
        if (incrementLevel < balance.GetMoneySoftIncrementLevelsCount(ownedNames)) {
            int level = incrementLevel;
            consider(balance.GetMoneySoftIncrement(ownedNames, level).GetUpgradePrice(level), incrementLevel);
        }
        // Nothing is on offer once all steps are built and all levels are bought. Otherwise the
        // player saves up for the cheapest option.
        if (!bought || cheapest > money) return;
        money -= cheapest;
        ++*bought;
    }
}

}  // namespace DataTest
