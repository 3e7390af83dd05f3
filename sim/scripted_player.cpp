/*
 * Runs the game without a display and plays it landmark by landmark. A Session builds an engine on
 * a throwaway data folder, and StartGame hooks handlers to income and money that keep running
 * totals. For each landmark PlayBuilding then repeats one frame's round: tap, buy, perhaps start
 * an advert or a pause, step the driver. Its results are differences between the totals before and
 * after. Destroying the session puts back the advert settings it replaced and deletes the folder.
 */
#include "sim/scripted_player.h"

#include <filesystem>
#include <limits>
#include <random>

#include "content/content.h"
#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "data/progress.h"
#include "data/sync_time.h"
#include "economy/upgrades/upgrade_track.h"
#include "economy/boosts_controller.h"
#include "economy/income_controller.h"
#include "engine/engine.h"
#include "engine/headless_driver.h"
#include "economy/ads_wrapper.h"
#include "services/movrelle/movrelle_locator.h"
#include "services/movrelle/movrelle_plugin.h"
#include "sim/purchases.h"
#include "sim/trusted_clock.h"

namespace Sim {
namespace {

using Cause = Gameplay::BoostsController::ActivationCause;

// A data folder of its own, in memory where the system offers it: the game saves every second.
std::filesystem::path FreshFolder() {
    // Two random numbers in the name keep simulators running side by side out of each other's
    // folder.
    std::random_device rd;
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto path = base / ("landmarks-sim-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
    return path;
}

// One game session: the engine, its clocks and the player's running counters.
class Session {
public:
    // The initialisers note the locator's present backend and advert length before the body
    // replaces them, so the destructor can restore them. The backend is chosen before the engine
    // is made.
    Session(const PlayerSettings& settings, const ScriptedPlayer::WorldSetup& setup)
        : settings(settings), dir(FreshFolder()),
          previousBackend(Movrelle::MovrelleLocator::ConfiguredBackend()),
          previousAdSeconds(Movrelle::MovrelleLocator::AdSeconds()) {
        Movrelle::MovrelleLocator::SetBackend(settings.watchAdverts ? Movrelle::MovrelleLocator::Backend::Local
                                                                    : Movrelle::MovrelleLocator::Backend::None,
                                              settings.adSeconds);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{dir});
        // Taps fall on frames; a frame is never longer than the engine allows.
        const double tapInterval = settings.tapsPerSecond > 0 ? 1 / settings.tapsPerSecond : 0.25;
        // At 3 taps a second the interval is 0.333 s, or 1.33 frames of 0.25 s, so a tap takes 2
        // frames of 0.167 s. The small subtraction keeps a rounding error from adding a frame when
        // the interval is an exact multiple, as at 4 taps a second (1 frame).
        framesPerTap = std::max(1, static_cast<int>(std::ceil(tapInterval / 0.25 - 1e-9)));
        driver = std::make_unique<engine::HeadlessDriver>(*engine, tapInterval / framesPerTap);
        // A caller's setup replaces the shipped content entirely; it is not added to it.
        if (setup) setup(*engine);
        else content::RegisterContent(*engine);
        if (!settings.balanceTable.empty()) {
            // The text is captured by copy and split when the loader runs, not here; the elements
            // catalogue has to be available by then.
            engine->GetAssets().RegisterData(Data::Balance::AssetPath(), [text = settings.balanceTable] {
                auto balance = std::make_unique<Data::Balance>();
                balance->OnData(Data::SplitTable(text), *Data::Elements::Instance());
                return balance;
            });
        }
    }
    ~Session() {
        // The driver works on the engine, so it goes first; the engine goes before its data folder
        // is deleted. The error code overload reports a failed removal without throwing out of the
        // destructor.
        driver.reset();
        engine.reset();
        Movrelle::MovrelleLocator::SetBackend(previousBackend, previousAdSeconds);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::vector<LandmarkResult> Play();

private:
    void StartGame();
    LandmarkResult PlayBuilding(const Data::Buildings::BuildingInfo& info, int slot);
    void Tap(LandmarkResult& result);
    void BuyGreedily(const Data::Buildings::BuildingInfo& info, LandmarkResult& result);
    void MaybeWatchAdvert(LandmarkResult& result);
    void LeaveFor(double seconds, LandmarkResult& result);
    bool IsFinished(const Data::Buildings::BuildingInfo& info) const;
    // Built steps of all elements of the building, and how many it takes.
    int BuiltSteps(const Data::Buildings::BuildingInfo& info) const;
    static int StepsCount(const Data::Buildings::BuildingInfo& info);

    // A reference: the settings must outlive the session, as they do in Run, where the player owns
    // them.
    const PlayerSettings& settings;
    std::filesystem::path dir;
    Movrelle::MovrelleLocator::Backend previousBackend;
    double previousAdSeconds;
    TrustedClock clock;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessDriver> driver;
    int framesPerTap = 1;
    Data::Progress* progress = nullptr;
    const Data::Balance* balance = nullptr;
    Gameplay::IncomeController* income = nullptr;
    Gameplay::BoostsController* boosts = nullptr;
    // Minus infinity makes the first tap's gap infinite, so it starts a combo at 1.
    double lastTap = -std::numeric_limits<double>::infinity();
    int comboCount = 0;
    // Not reset between landmarks, so play on one counts towards the pause taken on the next.
    double playSincePause = 0;
    size_t nextPause = 0;
    double offlineCollected = 0;
    int advertsWatched = 0;
    // True from asking for an advert until one of its two callbacks comes; holds back a second
    // request meanwhile.
    bool advertPending = false;
    double earnedSoft = 0;  // every rise of the soft money, less the start bonuses
};

void Session::StartGame() {
    progress = Data::Progress::Instance();
    balance = Data::Balance::Instance();
    // The globe's start-up order.
    boosts = Gameplay::BoostsController::Instance();
    boosts->Init(progress);
    Common::SyncTime::Instance()->Sync();
    income = Gameplay::IncomeController::Instance();
    // What the offline-income bonus does when the player takes it as it is.
    income->OnOfflineIncomeChanged.Add([this](Gameplay::IncomeController::OfflineIncomeInfo info) {
        // Unverified income is not paid and not marked received.
        if (!info.IsAny() || !info.IsVerified) return;
        progress->AddMoney(Common::Currency::Soft, info.Amount);
        offlineCollected += info.Amount;
        income->MarkOfflineIncomeReceived();
    });
    // Called after the handler is added, so offline income reported during the call is collected
    // too.
    income->Init();
    // The event brings the new total, not the change, so the last total is remembered: from 100 to
    // 130 counts 30, and a fall to 50 counts nothing but becomes the new base. Subscribed after
    // the income's Init, so money paid during that call is not counted as earned.
    progress->OnMoneyChanged.Add([this, last = progress->GetMoney(Common::Currency::Soft)](Common::Currency currency, double amount) mutable {
        if (currency != Common::Currency::Soft) return;
        if (amount > last) earnedSoft += amount - last;
        last = amount;
    });
    Common::AdsWrapper::Instance()->Init();
    driver->RunUntil([] { return Common::SyncTime::IsSynced(); }, 100);
}

std::vector<LandmarkResult> Session::Play() {
    StartGame();
    std::vector<LandmarkResult> results;
    const auto all = Data::Buildings::Instance()->All();
    for (size_t i = 0; i < all.size() && i < settings.buildingsToPlay; ++i) {
        results.push_back(PlayBuilding(all[i], static_cast<int>(i)));
        // An unfinished landmark ends the run but stays in the results as their last entry.
        if (!results.back().finished) break;
    }
    return results;
}

LandmarkResult Session::PlayBuilding(const Data::Buildings::BuildingInfo& info, int slot) {
    LandmarkResult result;
    result.name = info.Name();
    // Asked before OwnBuilding, after which the list would no longer be empty. The first landmark
    // gets no start bonus here.
    const bool first = progress->OwnedBuildings().empty();
    progress->OwnBuilding(info.Name(), slot);
    if (!first) {
        const double bonus = (*balance)[info.Name()].StartBonusSoft();
        progress->AddMoney(Common::Currency::Soft, bonus);
        // The money handler has just counted the bonus as earned; this takes it out again.
        earnedSoft -= bonus;
    }
    const double start = engine::Time::GameTime();
    const double earnedBefore = earnedSoft;
    const int total = StepsCount(info);
    // The moments the built steps first reached 45 %, 55 % and 90 % of the landmark.
    double reached45 = -1, reached55 = -1, reached90 = -1;
    auto noteProgress = [&] {
        const int built = BuiltSteps(info);
        const double now = engine::Time::GameTime() - start;
        // Whole-number form of built / total >= 45 %: of 40 steps, the 18th gives 1800 >= 1800.
        // The negative start value lets each mark be set once, at the first frame that reaches it.
        if (reached45 < 0 && built * 100 >= total * 45) reached45 = now;
        if (reached55 < 0 && built * 100 >= total * 55) reached55 = now;
        if (reached90 < 0 && built * 100 >= total * 90) reached90 = now;
    };
    const double offlineBefore = offlineCollected;
    const int advertsBefore = advertsWatched;
    long frame = 0;
    while (!IsFinished(info)) {
        const double played = engine::Time::GameTime() - start;
        if (played >= settings.maxSecondsPerBuilding) break;
        // Read once per frame. While an advert covers the game the player does nothing, but frames
        // and time still pass.
        const bool covered = Movrelle::MovrellePlugin::IsCoveringGame();
        // With 2 frames per tap, taps fall on frames 0, 2, 4 and so on.
        if (!covered && settings.tapsPerSecond > 0 && frame % framesPerTap == 0) Tap(result);
        if (!covered) BuyGreedily(info, result);
        noteProgress();
        // Checked again right after buying, so the last step ends the landmark without another
        // frame, advert or pause being added to it.
        if (IsFinished(info)) break;
        if (!covered && settings.watchAdverts) MaybeWatchAdvert(result);
        if (!covered && !settings.offlinePauses.empty() && playSincePause >= settings.playBetweenPauses) {
            // The index keeps counting and the remainder picks the pause: with 3600 and 600 the
            // player leaves for 3600, 600, 3600 and so on.
            LeaveFor(settings.offlinePauses[nextPause++ % settings.offlinePauses.size()], result);
            playSincePause = 0;
        }
        driver->Step();
        // Counts frames stepped here, covered ones included; time away and the frames run on
        // return are left out.
        playSincePause += driver->FrameTime();
        ++frame;
    }
    result.seconds = engine::Time::GameTime() - start;
    result.finished = IsFinished(info);
    // An unfinished landmark may not have reached all three marks, and a mark of -1 would give a
    // meaningless difference.
    if (result.finished) {
        result.middleTenthSeconds = reached55 - reached45;
        result.lastTenthSeconds = result.seconds - reached90;
    }
    result.earned = earnedSoft - earnedBefore;
    result.adverts = advertsWatched - advertsBefore;
    result.offlineIncome = offlineCollected - offlineBefore;
    result.incomePerSecond = income->GetIncomeForDuration(1, false);
    result.moneySoftIncrementLevel = progress->MoneySoftIncrementLevel();
    return result;
}

void Session::Tap(LandmarkResult& result) {
    const double now = engine::Time::GameTime();
    // A gap of exactly comboWindow already starts a new combo, as the comparison is strict.
    comboCount = now - lastTap < settings.comboWindow ? comboCount + 1 : 1;
    lastTap = now;
    // With a comboStart of 5 and a comboFinish of 10, taps 5 to 9 are multiplied; the tenth leaves
    // remainder 0 and pays plain, and the cycle repeats. comboFinish must not be 0.
    const bool combo = comboCount % settings.comboFinish >= settings.comboStart;
    result.tapIncome += income->ApplyIncrementIncome(combo ? settings.comboMultiplier : 1);
    ++result.taps;
}

// Every element needs its full count; a building without elements counts as finished.
bool Session::IsFinished(const Data::Buildings::BuildingInfo& info) const {
    for (const auto& element : info.EditorElements())
        if (progress->GetElementStep(info.Name(), element.Element()) < element.Count()) return false;
    return true;
}

int Session::BuiltSteps(const Data::Buildings::BuildingInfo& info) const {
    int built = 0;
    // Capped per element, so surplus steps on one cannot hide missing steps on another.
    for (const auto& element : info.EditorElements())
        built += std::min(progress->GetElementStep(info.Name(), element.Element()), element.Count());
    return built;
}

int Session::StepsCount(const Data::Buildings::BuildingInfo& info) {
    int total = 0;
    for (const auto& element : info.EditorElements()) total += element.Count();
    return total;
}

// The cheapest useful thing, bought as the game's rows would (sim/purchases.h), until the money is short.
void Session::BuyGreedily(const Data::Buildings::BuildingInfo& info, LandmarkResult& result) {
    const auto& record = (*balance)[info.Name()];
    while (true) {
        // Starts afresh on each pass, because the purchase just made may have changed prices,
        // locks and remaining steps.
        double cheapest = std::numeric_limits<double>::infinity();
        std::function<bool()> buy;
        auto consider = [&](double price, std::function<bool()> action) {
            // The strict comparison leaves a tie with the earlier candidate: elements in their
            // order, a step before a level, the tap reward last.
            if (price < cheapest) cheapest = price, buy = std::move(action);
        };
        auto considerLevel = [&](const Gameplay::UpgradeTrack& track, std::function<bool()> buyLevel) {
            const int level = track.CalcLevel();
            // Locked and completed tracks are left out; otherwise one that cannot be bought could
            // come out cheapest and end the buying.
            if (track.IsLocked() || Gameplay::UpgradeTrack::IsComplete(level, track.CalcLevelsCount())) return;
            consider(track.CalcPrice(level), std::move(buyLevel));
        };
        const std::string& name = info.Name();
        for (const auto& element : info.EditorElements()) {
            const Data::Element* e = element.Element();
            const int steps = progress->GetElementStep(name, e);
            // The price is that of the next step, found by the number already built.
            if (steps < element.Count()) consider(record[e].GetPrice(steps), [this, &name, e] { return BuySteps(*progress, name, e, 1); });
            considerLevel(Gameplay::UpgradeTrack(name, e), [&name, e] { return BuyElementLevel(name, e); });
        }
        considerLevel(Gameplay::UpgradeTrack(Gameplay::UpgradeEntity::MoneySoftIncrement, name), [&name] { return BuyTapReward(name); });
        // Candidates are not checked against the money; the purchase itself refuses. Once the
        // cheapest is refused, dearer ones are not tried. `buy` is empty when nothing is left to
        // buy.
        if (!buy || !buy()) return;
        ++result.purchases;
    }
}

void Session::MaybeWatchAdvert(LandmarkResult&) {
    if (advertPending || !Common::AdsWrapper::Instance()->IsRewardedVideoAvailable()) return;
    // An income boost while none runs, else a time machine, whichever is off its cooldown.
    for (const char* name : {"IncomeRate", "TimeMachine"}) {
        const Data::Boosts::Boost* boost = nullptr;
        Gameplay::BoostsController::UsageInfo* usage = nullptr;
        if (!boosts->TryGet(name, boost) || !boosts->TryGet(boost, usage) || !usage->IsActivatable()) continue;
        // Skips the income boost while the rate is already raised, which gives the time machine
        // its turn.
        if (dynamic_cast<const Data::Boosts::IncomeRate*>(boost) && income->IncomeRate() > 1) continue;
        // Set before the request, so a callback that comes during the call can still clear it; set
        // afterwards, it would stay true and block further adverts.
        advertPending = true;
        Common::AdsWrapper::Instance()->ShowRewardedVideo(
            boost->ClassName(),
            [this, boost] {
                // The boost is activated and the advert counted only in this callback; the other
                // one merely allows a new request.
                boosts->Activate(*boost, Cause::Ads);
                ++advertsWatched;
                advertPending = false;
            },
            [this] { advertPending = false; });
        // At most one advert is asked for per call.
        return;
    }
}

// Leaves by losing focus and then pausing, and comes back in the reverse order. The frame between
// runs before the clock jumps, so whatever the game does in it still sees the time of leaving.
void Session::LeaveFor(double seconds, LandmarkResult& result) {
    engine->NotifyFocus(false);
    engine->NotifyPause(true);
    driver->Step();
    clock.PassAway(seconds);
    result.awaySeconds += seconds;
    engine->NotifyPause(false);
    engine->NotifyFocus(true);
    // Runs frames on return until the time counts as synced, before normal play resumes.
    driver->RunUntil([] { return Common::SyncTime::IsSynced(); }, 100);
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(PlayerSettings settings, WorldSetup setup) : settings(std::move(settings)), setup(std::move(setup)) {}

// The session is a temporary: its engine and data folder are gone when this returns, so a second
// run starts from an empty folder again.
std::vector<LandmarkResult> ScriptedPlayer::Run() { return Session(settings, setup).Play(); }

}  // namespace Sim
