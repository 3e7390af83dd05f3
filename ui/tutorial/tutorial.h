#pragma once
// The scripted tutorial that accompanies the first building: a fixed list of scenarios, each a routine
// over many frames that shows hints (the pointing hand, the progress bubble, a full-screen page) and
// waits for the player to do something. A scenario starts when its condition holds (checked at every
// change of money), hides what would distract from it, and is remembered as finished under
// "tutor_" + its name in the stored settings, so it never runs again.
//
// The tutorial lives across scene changes and removes itself once the player builds another building
// than `buildingName`. The start-up sequence initialises it again on every return to the globe.
//
// A scenario runs within one visit of the gameplay screen: when that screen goes away (back to the
// globe, the game closed) the scenario is cut short, is not finished, and starts again from its
// beginning once its condition next holds. Whatever a cut-short scenario added (hints, listeners,
// objects switched off) ends with it; a removed tutorial shows again everything it had hidden.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "framework/init_framework.h"
#include "framework/singleton_behaviour.h"
#include "ui/tutorial/listening.h"

namespace Data {
class Progress;
}
namespace engine {
class Settings;
}

namespace UI::Tutorial {

class Tutorial : public Movrelle::Helpers::Singletons::SingletonBehaviour<Tutorial>,
                 public Common::IDependOnInit<Data::Progress> {
public:
    static constexpr std::string_view FullTypeName = "UI.Tutorial.Tutorial";
    static constexpr std::string_view settingPrefix = "tutor_";
    static constexpr std::array<std::string_view, 7> scenarioNames = {
        "GameGoal", "HowToBuild", "HowToBuildMore", "HowToEarn", "GameLoop", "HowToUpgrade", "HowToUseBoosters"};

    // Stores every scenario as finished: the game then starts as for a player who has been through
    // the tutorial (no hints, nothing hidden).
    static void MarkAllFinished(engine::Settings& settings);

    class Scenario {
    public:
        Scenario() = default;
        // A copy takes the settings (in the subclasses), never the running state.
        Scenario(const Scenario&) {}
        Scenario& operator=(const Scenario&) = delete;
        virtual ~Scenario() = default;

        // Raised whenever IsFinalized is set.
        engine::Event<> OnFinalized;

        virtual std::string_view Name() const = 0;
        // Stored under "tutor_" + Name; missing means not finished.
        bool IsFinalized() const;
        void SetIsFinalized(bool value);
        bool IsStarted() const { return routine.IsRunning(); }
        // Does nothing while started.
        void Start();

        // What to hide while the scenario runs (looked up now; missing objects are left out).
        virtual std::vector<engine::SceneObject*> BotherObjects() const { return {}; }
        virtual bool IsStartable() const = 0;
        virtual engine::Routine Routine() = 0;

    protected:
        Tutorial& TheTutorial() const { return *tutorial; }

    private:
        friend class Tutorial;
        engine::Routine Wrapper();

        engine::RoutineHandle routine;
        Tutorial* tutorial = nullptr;
    };

    // The goal of the game, on a full-screen page.
    class GameGoal : public Scenario {
    public:
        std::string_view Name() const override { return "GameGoal"; }
        std::vector<engine::SceneObject*> BotherObjects() const override;
        bool IsStartable() const override { return true; }
        engine::Routine Routine() override;
    };

    // Hold a buy button: the bubble fills while a button is held.
    class HowToBuild : public Scenario {
    public:
        static constexpr float fillSpeed = 0.25f;  // per second, once the hold has ramped up
        std::string_view Name() const override { return "HowToBuild"; }
        std::vector<engine::SceneObject*> BotherObjects() const override;
        bool IsStartable() const override;
        engine::Routine Routine() override;
    };

    // Build a number of steps.
    class HowToBuildMore : public Scenario {
    public:
        int stepsCount = 500;
        std::string_view Name() const override { return "HowToBuildMore"; }
        std::vector<engine::SceneObject*> BotherObjects() const override;
        bool IsStartable() const override;
        engine::Routine Routine() override;
    };

    // Tap the building to earn, once the start money is spent.
    class HowToEarn : public Scenario {
    public:
        static constexpr int tapsToFinish = 6;
        int moneySoftThreshold = 500;
        std::string_view Name() const override { return "HowToEarn"; }
        bool IsStartable() const override;
        engine::Routine Routine() override;
    };

    // How the game goes round, on a full-screen page.
    class GameLoop : public Scenario {
    public:
        std::string_view Name() const override { return "GameLoop"; }
        std::vector<engine::SceneObject*> BotherObjects() const override;
        bool IsStartable() const override;
        engine::Routine Routine() override;
    };

    // Buy the tap-reward upgrade and a Stone level on the upgrade tab.
    class HowToUpgrade : public Scenario {
    public:
        static constexpr float tabPointerTurn = 100;
        static constexpr float interstitialsBackAfter = 1;  // seconds after the last tap
        std::string_view Name() const override { return "HowToUpgrade"; }
        std::vector<engine::SceneObject*> BotherObjects() const override;
        bool IsStartable() const override;
        engine::Routine Routine() override;
    };

    // The boosts come back one by one as the building grows.
    class HowToUseBoosters : public Scenario {
    public:
        std::vector<engine::Ref<engine::SceneObject>> unlocks;
        int stepIndex = 0;
        // The building's completion after which each next object comes back.
        std::vector<float> thresholds{0.075f, 0.15f, 0.3f};

        HowToUseBoosters() = default;
        HowToUseBoosters(const HowToUseBoosters& other) : Scenario(other), thresholds(other.thresholds) {}

        std::string_view Name() const override { return "HowToUseBoosters"; }
        std::vector<engine::SceneObject*> BotherObjects() const override;
        bool IsStartable() const override;
        engine::Routine Routine() override;
        // Takes the objects to unlock in order and switches them off.
        void Init();
        // Brings back the next object.
        void ApplyStep();
    };

    // --- set with the scene
    std::string buildingName;
    std::string pointerTemplate = "UI/Tutorial/PointerHint";
    std::string progressBubble = "UI/Tutorial/ProgressBubble";
    GameGoal gameGoal;
    HowToBuild howToBuild;
    HowToBuildMore howToBuildMore;
    HowToEarn howToEarn;
    GameLoop gameLoop;
    HowToUpgrade howToUpgrade;
    HowToUseBoosters howToUseBoosters;

    // The scenarios in checking order (filled by Init).
    std::vector<Scenario*> scenarios;
    // Objects hidden by running scenarios, in the order they were hidden.
    std::vector<engine::Ref<engine::SceneObject>> botherObjects;

    Tutorial();
    Tutorial(const Tutorial& other);

    // The last scenario; the tutorial is done when it is finished.
    Scenario& LastScenario() { return howToUseBoosters; }
    const Scenario& LastScenario() const { return howToUseBoosters; }

    void Init();
    void OnProgress(Data::Progress& progress);
    void CheckScenarios();
    // Scale 0 and its animation switched off; remembered until shown again.
    void BotherHide(engine::SceneObject& object);
    // Blank name: shows every hidden object and forgets them all (answers none). Otherwise shows and
    // forgets the first hidden object of that name and answers it (none when there is none).
    engine::SceneObject* BotherShow(std::string_view name);
    bool IsHidden(const engine::SceneObject& object) const;

protected:
    void OnDestroy() override;

private:
    void BindScenarios();

    Listening progressListening_{this};
};

}  // namespace UI::Tutorial
