#pragma once
// Boosts: loads the definitions under Data/Boosts, keeps each one's usage record (uses, last advert
// time and the advert cooldown that follows), opens a boost's window (Interact) and applies the boost
// when the window closes after an activation (Activate). It also re-checks cooldowns and the queue of
// running timed boosts, so that ends and starts are noticed on time.
//
// Usage records live in stored settings ("BoostsController_<name>_UsageCount" / "_UsageTime") and are
// read on every access, so they are never stale. Running timed boosts live in the progress.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/currency.h"
#include "data/progress.h"
#include "economy/boost_kinds.h"
#include "engine/event.h"
#include "engine/routine.h"
#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"

namespace Gameplay {

class BoostsController : public Movrelle::Helpers::Singletons::SingletonBehaviour<BoostsController>,
                         public Common::IInitIndicator {
public:
    static constexpr std::string_view FullTypeName = "Gameplay.BoostsController";
    static constexpr std::string_view boostsPath = "Data/Boosts";
    static constexpr std::string_view settingsPrefix = "BoostsController_";
    // The re-check timers wait at least this long and at most the next.
    static constexpr double minCheckDelay = 0.5;
    static constexpr double maxCheckDelay = 15;

    // How a boost was paid for.
    enum class ActivationCause { None = 0, Ads = 1, Hard = 2, Real = 3, Free = 4 };

    class UsageInfo {
    public:
        explicit UsageInfo(const Data::Boosts::Boost& boost) : boost(&boost) {}

        engine::Event<bool> OnActivatable;

        const Data::Boosts::Boost& Boost() const { return *boost; }
        int UsageCount() const;
        double UsageTime() const;
        // 0 without cooldowns; else the last advert time plus the cooldown the use count points at.
        double NextUsageTime() const;
        bool IsActivatable() const;
        // Counts one use and, unless told otherwise, stamps the advert time.
        void Use(bool ignoreUsageTime);
        // The cooldown ends at once.
        void ResetUsageTime();
        // Recomputes IsActivatable and raises OnActivatable when it changed.
        bool CheckActivatable();

    private:
        std::string Key(std::string_view what) const;
        const Data::Boosts::Boost* boost;
        bool wasActivatable = false;
    };

    // Opens a boost's window; the user interface registers one opener per kind of window. The opener
    // answers false when it cannot show the window now.
    using ModalOpener = std::function<bool(const Data::Boosts::Boost&, ActivationCause preactivatedCause)>;
    static void SetModalOpener(ModalOpener opener);

    // Soft or hard money a boost has just paid out (for the coin animation).
    engine::Event<Common::Currency, double> OnMoneyGranted;
    // A boost's effect has been applied to the progress, which is saved right after the listeners ran
    // (the store learns here that a purchased boost has reached the player, and records it in the same
    // save).
    engine::Event<const Data::Boosts::Boost&, ActivationCause> OnActivated;

    BoostsController() = default;
    // Usage records are owned one per definition; a copy would share nothing sensible.
    BoostsController(const BoostsController&) = delete;
    BoostsController& operator=(const BoostsController&) = delete;

    bool Destroyable() const override { return false; }

    std::vector<const Data::Boosts::Boost*> All() const;
    bool TryGet(const Data::Boosts::Boost* boost, UsageInfo*& usage);
    bool TryGet(std::string_view name, const Data::Boosts::Boost*& boost) const;
    template <class T>
    bool TryGet(std::string_view name, const T*& boost) const {
        const Data::Boosts::Boost* found = nullptr;
        boost = TryGet(name, found) ? dynamic_cast<const T*>(found) : nullptr;
        return boost != nullptr;
    }

    static void Interact(const Data::Boosts::Boost& boost, ActivationCause preactivatedCause);
    void Activate(const Data::Boosts::Boost& boost, ActivationCause cause);

    void Init(Data::Progress* progress);
    void CheckTemporals();
    void CheckActivatables();
    void OnTemporalBoostsChanged(const std::vector<Data::Progress::TemporalBoostInfo>& boosts);

    // Loads the definitions again (a test may register new ones); the engine does this on enable.
    void LoadDefinitions();

protected:
    void OnEnable() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

private:
    static ModalOpener& Opener();
    engine::Routine CallAfter(double seconds, void (BoostsController::*check)());
    static double ClampDelay(double seconds);

    std::map<std::string, const Data::Boosts::Boost*, std::less<>> namedBoosts;
    std::map<const Data::Boosts::Boost*, std::unique_ptr<UsageInfo>> boostsUsage;
    engine::RoutineHandle activatablesTimer;
    engine::RoutineHandle temporalsTimer;
};

}  // namespace Gameplay
