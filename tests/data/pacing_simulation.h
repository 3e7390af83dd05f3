#pragma once
// A greedy player for measuring the pacing of a balance table: taps the building at a steady rate (with
// the tap combo: taps 10 to 14 of every 15 quick taps pay double), takes the passive income once a
// second, and after every payment buys the cheapest thing it can afford: the next step of an unfinished
// element, a level of an element with at least one built step, or a money-increment level. Landmarks are
// built one after the other in catalogue order; each new one is taken with its start bonus. Active play
// only: no offline income, boosts or adverts.

#include <cstdint>
#include <string>
#include <vector>

#include "data/balance.h"
#include "data/buildings.h"

namespace DataTest {

class PacingSimulation {
public:
    struct Settings {
        double tapsPerSecond = 3;
        double maxSecondsPerBuilding = 24 * 3600;
        // Plays the first this many landmarks of the catalogue.
        size_t buildingsToPlay = SIZE_MAX;
        // Quick taps closer than this keep the combo going.
        double comboWindow = 1;
        int comboStart = 10;
        int comboFinish = 15;
        double comboMultiplier = 2;
    };
    struct Result {
        std::string name;
        double seconds = 0;  // active play from taking the building to its last step
        bool finished = false;
        int moneySoftIncrementLevel = 0;  // the global level when it was finished
    };

    PacingSimulation(Data::Balance& balance, const Data::Buildings& buildings, Settings settings)
        : balance(balance), buildings(buildings), settings(settings) {}

    std::vector<Result> Run();

private:
    struct ElementState {
        const Data::Element* element;
        int count;
        int steps = 0;
        int level = 0;
    };
    struct OwnedState {
        std::string name;
        std::vector<ElementState> elements;
    };

    double IncomePerSecond() const;
    double TapValue() const;
    // Buys while the cheapest option is affordable.
    void BuyGreedily();
    bool IsCurrentFinished() const;

    Data::Balance& balance;
    const Data::Buildings& buildings;
    Settings settings;
    std::vector<OwnedState> owned;
    std::vector<std::string> ownedNames;
    double money = 0;
    int incrementLevel = 0;
};

}  // namespace DataTest
