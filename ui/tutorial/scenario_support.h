#pragma once
// What the tutorial's scenarios share: the objects of the gameplay screen they look up by path, and
// hints that are removed when the scenario ends, however it ends.

#include <array>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace UI::Menu {
class Menu;
class MenuBodyElements;
}  // namespace UI::Menu

namespace UI::Tutorial::Paths {

inline constexpr std::string_view menu = "/UI/Menu";
inline constexpr std::string_view elementBody = "/UI/Menu/Bodies/Elements";
inline constexpr std::string_view moneySoftIncrementBuy =
    "/UI/Menu/Bodies/Upgrades/Viewport/Content/MoneySoftIncrement/Actions/BuySoft";
inline constexpr std::string_view stoneUpgradeRow = "/UI/Menu/Bodies/Upgrades/Viewport/Content/Stone";
inline constexpr std::string_view stoneUpgradeBuy = "/UI/Menu/Bodies/Upgrades/Viewport/Content/Stone/Actions/BuySoft";
inline constexpr std::string_view elementsTab = "/UI/Menu/Tabs/Elements";
inline constexpr std::string_view upgradesTab = "/UI/Menu/Tabs/Upgrades";
inline constexpr std::string_view upgradesTabName = "Upgrades";
inline constexpr std::string_view gameplayView = "/UI/GameplayView";

// Hidden from the goal page until the upgrades are taught.
inline constexpr std::array<std::string_view, 5> distractions = {
    "/UI/Boosts", "/UI/Menu/ObscureToggle", "/UI/Menu/ResizerHandle", "/UI/Menu/Tabs/Upgrades", "/UI/Menu/Tabs/Shop"};
// The boost group and the boosts that come back one by one, in that order.
inline constexpr std::array<std::string_view, 4> boosts = {"/UI/Boosts", "/UI/Boosts/IncomeRate", "/UI/Boosts/TimeMachine",
                                                           "/UI/Boosts/Roulette"};

}  // namespace UI::Tutorial::Paths

namespace UI::Tutorial {

inline engine::SceneObject* Find(std::string_view path) { return engine::Current().FindObject(path); }

template <class T>
T* FindComponent(std::string_view path) {
    engine::SceneObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

// The objects at those paths that exist, in order.
template <size_t N>
std::vector<engine::SceneObject*> FindAll(const std::array<std::string_view, N>& paths) {
    std::vector<engine::SceneObject*> found;
    for (std::string_view path : paths)
        if (engine::SceneObject* object = Find(path)) found.push_back(object);
    return found;
}

// A hint (pointer or bubble) that is removed when this ends.
template <class Hint>
class ShownHint {
public:
    explicit ShownHint(Hint* hint = nullptr) : hint_(hint) {}
    ShownHint(const ShownHint&) = delete;
    ShownHint& operator=(const ShownHint&) = delete;
    ~ShownHint() { Dispose(); }

    Hint* Get() const { return hint_.Get(); }
    Hint* operator->() const { return hint_.Get(); }
    explicit operator bool() const { return static_cast<bool>(hint_); }
    void Reset(Hint* hint) {
        Dispose();
        hint_ = hint;
    }
    void Dispose() {
        if (Hint* hint = hint_.Get()) hint->Dispose();
        hint_ = nullptr;
    }

private:
    engine::Ref<Hint> hint_;
};

// The gameplay screen's controller exists and has loaded its building.
bool GameplayReady();
// Interstitial adverts on or off (nothing without the advert facade).
void AllowInterstitials(bool allowed);
// The gameplay screen's menu and its element body; null when missing.
Menu::Menu* GameMenu();
Menu::MenuBodyElements* ElementBody();
// The menu panel to that preset (0: minimised); nothing when it is there already.
void SetMenuPreset(int preset);

}  // namespace UI::Tutorial
