/*
 * Keeps the coins and payout labels in flight and moves them frame by frame. Spawn turns an amount
 * into coins of a named flock plus a label, and Step advances both, reports landings and drops
 * what has finished. Positions come in as fractions and are multiplied by layerSize, so that size
 * must be set before anything is spawned or stepped.
 */
#include "ui/money/coin_swarm.h"

#include <cmath>
#include <numbers>

#include "framework/extensions.h"
#include "framework/text_case.h"

namespace UI {
namespace {

glm::vec2 RandomInsideUnitCircle(std::mt19937& random) {
    std::uniform_real_distribution<float> unit(0, 1);
    float angle = unit(random) * 2 * std::numbers::pi_v<float>;
    // The square root spreads the points evenly over the area: a quarter of the draws lie below
    // 0.25 and so within radius 0.5, which holds a quarter of the circle. Without it they would
    // crowd the centre.
    float radius = std::sqrt(unit(random));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

void CoinSwarm::AddFlock(std::string name, glm::vec2 targetPositionNormalized, float randomness, float coinRadius) {
    Flock flock;
    flock.name = std::move(name);
    flock.targetPositionNormalized = targetPositionNormalized;
    flock.randomness = randomness;
    flock.coinRadius = coinRadius;
    // Room for two full big swarms, 500 coins by default, taken from the limit as it stands at
    // this call.
    flock.coins.reserve(static_cast<size_t>(swarmBigCountMax) * 2);
    flocks_.push_back(std::move(flock));
}

void CoinSwarm::SetTarget(std::string_view flockName, glm::vec2 targetPositionNormalized) {
    if (Flock* flock = Find(flockName)) flock->targetPositionNormalized = targetPositionNormalized;
}

CoinSwarm::Flock* CoinSwarm::Find(std::string_view name) {
    // Names are not checked for repeats, so the first match wins. The pointer must not be kept
    // across AddFlock, which may move the flocks.
    for (Flock& flock : flocks_)
        if (flock.name == name) return &flock;
    return nullptr;
}

int CoinSwarm::CoinCount(const Description& description) const {
    return description.big ? SwarmSize::SmoothBig(description.amount, swarmBigCountMax)
                           : SwarmSize::SmoothSmall(description.amount, swarmSmallCountMax);
}

int CoinSwarm::Spawn(std::string_view flockName, const Description& description) {
    Flock* flock = Find(flockName);
    // Written as a negated comparison so that a NaN amount is turned away too.
    if (!(description.amount >= 1) || !flock) return 0;
    int count = CoinCount(description);
    glm::vec2 spawn = description.positionNormalized * layerSize;
    glm::vec2 target = flock->targetPositionNormalized * layerSize;
    for (int i = 0; i < count; ++i) {
        CoinFlight coin = CoinFlight::Launch(i, spawn, target, flock->coinRadius, gravity, flock->randomness,
                                             RandomInsideUnitCircle(random_));
        // A coin that has landed at launch is not stored and triggers no onCoinLanded, yet the
        // returned count includes it.
        if (!coin.landed) flock->coins.push_back(coin);
    }
    // The label grows with the swarm: 25 coins on the default size of 34 give 59 before
    // labelAddSize.
    AddLabel("+" + Common::Extensions::ToPostfixNotation(description.amount, false),
             spawn + description.labelShiftNormalized * layerSize, labelFontSize + count + description.labelAddSize,
             description.labelEpicness);
    return count;
}

bool CoinSwarm::SpawnLabel(std::string text, const Description& description) {
    if (Common::TextCase::IsBlank(text)) return false;
    glm::vec2 position = (description.positionNormalized + description.labelShiftNormalized) * layerSize;
    AddLabel(std::move(text), position, labelFontSize + CoinCount(description) + description.labelAddSize,
             description.labelEpicness);
    return true;
}

void CoinSwarm::AddLabel(std::string text, glm::vec2 position, int fontSize, float epicness) {
    Label label;
    label.text = std::move(text);
    label.motion.position = position;
    label.motion.velocity = labelInitialVelocity;
    label.fontSize = fontSize;
    label.epicness = epicness;
    labels_.push_back(std::move(label));
}

bool CoinSwarm::Step(float dt) {
    const float diagonal = glm::length(layerSize);
    for (size_t f = 0; f < flocks_.size(); ++f) {
        Flock& flock = flocks_[f];
        // Worked out anew each frame, so coins already in flight follow a target moved by
        // SetTarget.
        glm::vec2 target = flock.targetPositionNormalized * layerSize;
        for (size_t i = 0; i < flock.coins.size();) {
            if (flock.coins[i].Step(dt, target, diagonal, gravity)) {
                // The last coin takes the freed slot and i stays put, so that coin is still
                // stepped in this frame. The callback comes after the removal; it must not add a
                // flock, since the reference held here could dangle.
                flock.coins[i] = flock.coins.back();
                flock.coins.pop_back();
                if (onCoinLanded) onCoinLanded(static_cast<int>(f));
            } else {
                ++i;
            }
        }
    }
    for (size_t i = 0; i < labels_.size();) {
        if (labels_[i].motion.Step(dt, labelDuration)) {
            ++i;
        } else {
            if (i + 1 != labels_.size()) labels_[i] = std::move(labels_.back());
            labels_.pop_back();
        }
    }
    return CoinsInFlight() > 0 || !labels_.empty();
}

int CoinSwarm::CoinsInFlight() const {
    size_t count = 0;
    for (const Flock& flock : flocks_) count += flock.coins.size();
    return static_cast<int>(count);
}

}  // namespace UI
