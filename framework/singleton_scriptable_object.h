#pragma once
// Base of every data asset that exists once, reached through T::Instance(). The asset is loaded from the
// built-in assets at AssetPath on first use (which runs its enable hook) and stays for the whole run.

#include <memory>
#include <string>
#include <string_view>

#include "engine/data_asset.h"
#include "engine/engine.h"
#include "engine/fresh_static.h"
#include "engine/log.h"
#include "framework/type_names.h"

namespace Movrelle::Helpers::Singletons {

template <class T>
class SingletonScriptableObject : public engine::DataAsset {
public:
    static constexpr bool IsAssetSingleton = true;

    static T* Instance() {
        Statics& s = State();
        if (!s.instance && !s.applicationQuit) {
            s.instance = engine::Current().GetAssets().template Load<T>(AssetPath());
            if (!s.instance) engine::Log::Error(std::string(SimpleName()) + " cannot be instanced.");
        }
        return s.instance.Get();
    }
    static bool IsInstanced() { return State().instance.Get() != nullptr; }
    static std::string AssetPath() { return Common::AssetPathOf(T::FullTypeName); }
    static std::string_view SimpleName() { return Common::SimpleNameOf(T::FullTypeName); }

    // Makes the asset loadable at its path, created by `make` (default: a default-constructed T).
    static void Register(engine::Assets& assets) {
        assets.RegisterData(AssetPath(), [] { return std::make_unique<T>(); });
    }

    void OnAppQuit() override { State().applicationQuit = true; }

private:
    struct Statics {
        engine::Ref<T> instance;
        bool applicationQuit = false;
    };
    static Statics& State() { return engine::FreshStatic<T, Statics>(); }
};

}  // namespace Movrelle::Helpers::Singletons
