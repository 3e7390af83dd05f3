#pragma once
// Which store the game sells through: the local test store (the default), or none at all, in which
// case every purchase fails with "PurchasingUnavailable". The command line sets the choice once
// (--store, --store-init); it is kept across engines.

#include "engine/object.h"
#include "services/store/i_store.h"
#include "services/store/local_test_store.h"

namespace Store {

class StoreLocator {
public:
    enum class Backend { None, Local };

    struct Configuration {
        Backend backend = Backend::Local;
        LocalTestStore::InitMode initMode = LocalTestStore::InitMode::Succeed;
        double lateSeconds = 3;
        bool canRestore = false;  // desktop Linux has no platform restore
    };

    static void Configure(const Configuration& configuration);
    static const Configuration& Configured();

    // The store of the running engine, made on first use; null with Backend::None.
    static IStore* GetStore();
    // The store made already, or null: never makes one (safe while the game shuts down).
    static IStore* Current();
    // The local test store when that is the store in use (tests and scripts answer its window).
    static LocalTestStore* Local();
};

}  // namespace Store
