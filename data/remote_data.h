#pragma once
// A data asset whose content can be downloaded as a tab-separated table when it is enabled. It becomes
// ready exactly once per enable: after a download that was read, after a failed download (the values
// stored with the asset stay), or at once when automatic fetching is off.

#include <memory>
#include <string>
#include <string_view>

#include "data/table.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/web.h"
#include "framework/coroutine_behaviour.h"
#include "framework/singleton_scriptable_object.h"

namespace Common {

template <class T>
class RemoteData : public Movrelle::Helpers::Singletons::SingletonScriptableObject<T> {
public:
    enum class FetchBehaviour { Manual = 0, AutoIfDevelopmentBuild = 1, Auto = 2 };

    std::string dataURL;
    int timeout = 5;  // seconds
    // Far above any real table: a longer answer is refused before it is read (and cut off while it arrives).
    size_t maxDataBytes = size_t{512} << 10;
    FetchBehaviour fetchBehaviour = FetchBehaviour::Manual;
    // Raised once when the data is ready, with whether a download was read.
    engine::Event<bool> OnDataReady;

    bool IsReady() const { return isReady_; }

    // Starts the download on the persistent routine host (an asset cannot run routines itself).
    void FetchData() {
        CoroutineBehaviour* host = CoroutineBehaviour::Instance();
        if (!host) {
            LogWarning("Request data error: no routine host");
            MarkReady(false);
            return;
        }
        fetchRoutine_ = host->StartRoutine(FetchRoutine());
    }
    void MarkReady(bool withFetching) {
        if (isReady_) return;
        isReady_ = true;
        OnDataReady.Raise(withFetching);
    }
    static void Log(std::string_view message) { engine::Log::Info(Prefixed(message)); }
    static void LogWarning(std::string_view message) { engine::Log::Warning(Prefixed(message)); }

    void OnEnable() override {
        if (fetchBehaviour == FetchBehaviour::Auto) {
            Log("Auto-fetching");
            FetchData();
        } else {
            Log("No auto-fetching");
            MarkReady(true);
        }
    }
    // A download still on its way belongs to this enable only: it must not make a later enable ready.
    void OnDisable() override {
        fetchRoutine_.Stop();
        isReady_ = false;
    }

protected:
    // Reads a downloaded table; called before the data is marked ready.
    virtual void OnData(const Data::Table& table) = 0;
    // Whether a downloaded text is the table at all (an error page served as a success is not); false
    // with the reason, and then the stored values stay.
    virtual bool Accepts(std::string_view text, const Data::Table& table, std::string& reason) const {
        (void)text;
        (void)table;
        (void)reason;
        return true;
    }

private:
    static std::string Prefixed(std::string_view message) {
        return std::string(T::SimpleName()) + ": " + std::string(message);
    }
    static bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos; }

    engine::Routine FetchRoutine() {
        if (IsBlank(dataURL)) {
            LogWarning("Data URL is empty");
            MarkReady(false);
            co_return;
        }
        Log("Requesting data...");
        // Released on every way out; a stopped routine drops it with its frame.
        std::shared_ptr<engine::WebRequest> request = engine::Web::Get(dataURL, timeout, maxDataBytes);
        while (!request->IsDone()) co_await engine::NextFrame();
        std::string reason;
        Data::Table table;
        if (!request->Succeeded()) {
            reason = request->Error();
        } else if (request->Body().size() > maxDataBytes) {
            reason = "the answer is larger than " + std::to_string(maxDataBytes) + " bytes";
        } else {
            table = Data::SplitTable(request->Body());
            if (!Accepts(request->Body(), table, reason) && reason.empty()) reason = "the answer is not the table";
        }
        if (!reason.empty()) {
            LogWarning("Request data error: " + reason);
            MarkReady(false);
            request.reset();
            co_return;
        }
        Log("Response accepted");
        OnData(table);
        request.reset();
        Log("Data is ready");
        MarkReady(true);
    }

    bool isReady_ = false;
    engine::RoutineHandle fetchRoutine_;
};

}  // namespace Common
