/*
 * Steps a flight simulation each frame and copies its results onto UI objects. The spawn methods
 * only add to flight_; what they add appears when OnFrame next runs ShowCoins and ShowLabels.
 * Pools and flocks are paired by index, so the order of swarms must stay as it was when
 * PrepareFlocks ran. Coin and label objects are made on demand, switched off when idle and used
 * again.
 */
#include "ui/money/swarm.h"

#include <cmath>

#include "economy/boosts_controller.h"
#include "engine/time.h"

namespace UI {

// The coin objects are dropped because they belong to the other layer. labels, flight_ and
// flocksReady_ start at their defaults, so the copy registers flocks of its own.
Swarm::Swarm(const Swarm& other)
    : SingletonBehaviour<Swarm>(other),
      swarms(other.swarms),
      labelTemplate(other.labelTemplate),
      labelColorCalm(other.labelColorCalm),
      labelColorEpic(other.labelColorEpic) {
    for (CoinPool& pool : swarms) pool.coins.clear();
}

void Swarm::OnCreate() {
    SingletonBehaviour::OnCreate();
    PrepareFlocks();
    ListenToBoosts();
}

// The boosts controller may come up after this layer (or be made anew by a test): the layer listens to
// whichever one is there.
void Swarm::ListenToBoosts() {
    if (!Gameplay::BoostsController::IsInstanced()) return;
    Gameplay::BoostsController* boosts = Gameplay::BoostsController::Instance();
    // OnFrame calls this every frame, so a controller already heard is skipped instead of getting
    // the listener again.
    if (heardBoosts_.Get() == boosts) return;
    heardBoosts_ = boosts;
    boosts->OnMoneyGranted.Add(this, [this](Common::Currency currency, double amount) { SpawnGrant(currency, amount); });
}

void Swarm::SpawnGrant(Common::Currency currency, double amount) {
    CoinSwarm::Description d;
    d.positionNormalized = {0.5f, 0.5f};
    d.amount = amount;
    d.big = true;
    Spawn(currency, d);
}

void Swarm::PrepareFlocks() {
    // Runs once, for whichever caller comes first, so swarms must be filled by then: a pool added
    // later gets no flock.
    if (flocksReady_) return;
    flocksReady_ = true;
    for (const CoinPool& pool : swarms) {
        // The mean of the template's sides, 50 for a 60 by 40 coin, or 32 where there is nothing
        // to measure.
        float radius = 32;
        if (auto* coin = pool.coinTemplate.Get())
            if (auto* rect = coin->Owner().GetComponent<engine::ui::RectTransform>())
                radius = (rect->Size().x + rect->Size().y) / 2;
        flight_.AddFlock(pool.name, pool.targetPositionNormalized, pool.randomness, radius);
    }
}

void Swarm::SetTarget(std::string_view swarmName, glm::vec2 targetPositionNormalized) {
    // Stored in the pool first, so flocks that are registered only now already start with the new
    // target.
    for (CoinPool& pool : swarms)
        if (pool.name == swarmName) pool.targetPositionNormalized = targetPositionNormalized;
    PrepareFlocks();
    flight_.SetTarget(swarmName, targetPositionNormalized);
}

void Swarm::SyncLayer() {
    if (auto* rect = Owner().GetComponent<engine::ui::RectTransform>()) {
        glm::vec2 size = rect->Size();
        // A rect with no area yet leaves the last known size in place.
        if (size.x > 0 && size.y > 0) flight_.layerSize = size;
    }
}

int Swarm::Spawn(Common::Currency currency, const CoinSwarm::Description& description) {
    return Spawn(currency == Common::Currency::Hard ? "Hard" : "Soft", description);
}

int Swarm::Spawn(std::string_view swarmName, const CoinSwarm::Description& description) {
    PrepareFlocks();
    SyncLayer();
    return flight_.Spawn(swarmName, description);
}

bool Swarm::SpawnLabel(std::string text, const CoinSwarm::Description& description) {
    SyncLayer();
    return flight_.SpawnLabel(std::move(text), description);
}

void Swarm::OnFrame() {
    ListenToBoosts();
    if (flight_.CoinsInFlight() == 0 && flight_.Labels().empty() && labels.empty()) return;
    flight_.Step(static_cast<float>(engine::Time::FrameTime()));
    for (size_t f = 0; f < swarms.size() && f < flight_.Flocks().size(); ++f)
        ShowCoins(swarms[f], flight_.Flocks()[f].coins);
    ShowLabels();
}

void Swarm::ShowCoins(CoinPool& pool, const std::vector<CoinFlight>& flights) {
    engine::ui::Image* coinTemplate = pool.coinTemplate.Get();
    if (!coinTemplate) return;
    while (pool.coins.size() < flights.size()) {
        engine::SceneObject* copy = engine::Current().Instantiate(coinTemplate->Owner(), &Owner());
        // Without this break a failed copy would loop forever, as the pool would never reach the
        // flight count.
        if (!copy) break;
        pool.coins.emplace_back(copy->GetComponent<engine::ui::RectTransform>());
    }
    for (size_t i = 0; i < pool.coins.size(); ++i) {
        engine::ui::RectTransform* coin = pool.coins[i].Get();
        if (!coin) continue;
        // Objects are matched to flights by index alone: with 5 objects and 3 flights, 0 to 2 are
        // placed, 3 and 4 switched off.
        bool flying = i < flights.size();
        if (coin->Owner().ActiveSelf() != flying) coin->Owner().SetActive(flying);
        if (flying) coin->SetAnchoredPosition(flights[i].position);
    }
}

void Swarm::ShowLabels() {
    const auto& flying = flight_.Labels();
    engine::ui::Text* labelTemplateText = labelTemplate.Get();
    if (!labelTemplateText) return;
    while (labels.size() < flying.size()) {
        engine::SceneObject* copy = engine::Current().Instantiate(labelTemplateText->Owner(), &Owner());
        if (!copy) break;
        labels.emplace_back(copy->GetComponent<engine::ui::Text>());
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        engine::ui::Text* label = labels[i].Get();
        if (!label) continue;
        bool shown = i < flying.size();
        if (label->Owner().ActiveSelf() != shown) label->Owner().SetActive(shown);
        if (!shown) continue;
        const CoinSwarm::Label& l = flying[i];
        if (label->GetText() != l.text) label->SetText(l.text);
        if (label->FontSize() != static_cast<float>(l.fontSize)) label->SetFontSize(static_cast<float>(l.fontSize));
        // Blends from calm to epic by epicness: with the default colours, 0.5 gives green 234.5
        // and blue 159.5 of 255. Alpha comes from the motion, so the alpha of the two label
        // colours has no effect.
        engine::Color c{labelColorCalm.r + (labelColorEpic.r - labelColorCalm.r) * l.epicness,
                        labelColorCalm.g + (labelColorEpic.g - labelColorCalm.g) * l.epicness,
                        labelColorCalm.b + (labelColorEpic.b - labelColorCalm.b) * l.epicness, l.motion.alpha};
        label->color = c;
        if (auto* rect = label->Owner().GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition(l.motion.position);
    }
}

}  // namespace UI
