#pragma once
// The full-screen effects layer where payouts burst into coins that fly to their counter, each with a
// floating "+amount" label. The flight itself is CoinSwarm's; this layer shows it with pooled coin
// images (one template per currency) and label texts, and lives for the whole run.

#include <string>
#include <string_view>
#include <vector>

#include "data/currency.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/singleton_behaviour.h"
#include "ui/money/coin_swarm.h"

namespace Gameplay {
class BoostsController;
}

namespace UI {

class Swarm : public Movrelle::Helpers::Singletons::SingletonBehaviour<Swarm> {
public:
    static constexpr std::string_view FullTypeName = "UI.Swarm";

    struct CoinPool {
        std::string name;                          // "Soft", "Hard"
        engine::Ref<engine::ui::Image> coinTemplate;  // an inactive coin under the layer
        glm::vec2 targetPositionNormalized{0, 1};
        float randomness = 0.5f;
        std::vector<engine::Ref<engine::ui::RectTransform>> coins;
    };
    std::vector<CoinPool> swarms;
    engine::Ref<engine::ui::Text> labelTemplate;
    std::vector<engine::Ref<engine::ui::Text>> labels;
    engine::Color labelColorCalm = engine::Color::Rgb(255, 255, 255);
    engine::Color labelColorEpic = engine::Color::Rgb(255, 214, 64);

    CoinSwarm& Flight() { return flight_; }
    // "Soft" or "Hard" by currency.
    int Spawn(Common::Currency currency, const CoinSwarm::Description& description);
    int Spawn(std::string_view swarmName, const CoinSwarm::Description& description);
    bool SpawnLabel(std::string text, const CoinSwarm::Description& description);
    int CoinsInFlight() const { return flight_.CoinsInFlight(); }
    // The counter of a pool moved: its coins fly there (a fraction of the layer).
    void SetTarget(std::string_view swarmName, glm::vec2 targetPositionNormalized);

    Swarm() = default;
    Swarm(const Swarm& other);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void SyncLayer();
    void ShowCoins(CoinPool& pool, const std::vector<CoinFlight>& flights);
    void ShowLabels();
    void PrepareFlocks();
    // Money a boost pays out bursts from the middle of the screen, big.
    void ListenToBoosts();
    void SpawnGrant(Common::Currency currency, double amount);

    CoinSwarm flight_;
    bool flocksReady_ = false;
    engine::Ref<Gameplay::BoostsController> heardBoosts_;
};

}  // namespace UI
