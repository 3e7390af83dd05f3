#pragma once
// The state of every coin and payout label in flight over the effects layer, stepped once a frame.
// Each flock is one currency's coins with its own target (the currency's counter); the swarm component
// mirrors coins and labels onto pooled objects. Steady frames allocate nothing: landed coins and faded
// labels leave their arrays by swapping with the last.
//
// Positions are in the layer's units, y up; spawn points and targets are given as fractions of it.

#include <functional>
#include <glm/glm.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui_kit.h"
#include "ui/money/coin_flight.h"

namespace UI {

class CoinSwarm {
public:
    struct Description {
        glm::vec2 positionNormalized{0.5f, 0.5f};
        double amount = 0;
        bool big = false;
        glm::vec2 labelShiftNormalized{0, 0};
        int labelAddSize = 0;
        float labelEpicness = 0;  // 0..1, picks the label's colour
    };
    struct Flock {
        std::string name;
        glm::vec2 targetPositionNormalized{0, 1};
        float randomness = 0.5f;
        float coinRadius = 32;  // (width + height) / 2 of the coin icon
        std::vector<CoinFlight> coins;
    };
    struct Label {
        FloatingLabel motion;
        std::string text;
        int fontSize = 0;
        float epicness = 0;
    };

    float gravity = 250;
    int swarmSmallCountMax = 25;
    int swarmBigCountMax = 250;
    glm::vec2 layerSize = Common::UiKit::referenceResolution;
    glm::vec2 labelInitialVelocity{0, 90};
    int labelFontSize = 34;
    float labelDuration = 1.5f;

    void AddFlock(std::string name, glm::vec2 targetPositionNormalized, float randomness, float coinRadius);
    // Where a flock's coins fly from now on (its counter moved); nothing for an unknown flock.
    void SetTarget(std::string_view flockName, glm::vec2 targetPositionNormalized);
    // Coins and a "+amount" label; nothing for an amount below 1 or an unknown flock. Returns the coins.
    int Spawn(std::string_view flockName, const Description& description);
    // A label alone; nothing for blank text.
    bool SpawnLabel(std::string text, const Description& description);
    // One frame of dt seconds. Returns whether anything is still in flight.
    bool Step(float dt);

    int CoinsInFlight() const;
    const std::vector<Flock>& Flocks() const { return flocks_; }
    const std::vector<Label>& Labels() const { return labels_; }
    // Called with the flock's index for every coin that lands (the counter may pulse).
    std::function<void(int flock)> onCoinLanded;
    std::mt19937& Random() { return random_; }

private:
    Flock* Find(std::string_view name);
    int CoinCount(const Description& description) const;
    void AddLabel(std::string text, glm::vec2 position, int fontSize, float epicness);

    std::vector<Flock> flocks_;
    std::vector<Label> labels_;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace UI
