/*
 * Remembers the one save problem last reported and tells listeners when it changes. FromErrorCode
 * turns a failed write's errno into a problem for Report, which raises the localized message;
 * Clear empties the record so that the same problem can be announced again.
 */
#include "framework/save_notice.h"

#include <cerrno>

#include "engine/fresh_static.h"
#include "engine/engine.h"
#include "framework/localizator.h"

namespace Common {
namespace {

struct NoticeState {
    SaveNotice::Problem current = SaveNotice::Problem::None;
    engine::Event<const std::string&> onProblem;
    engine::Event<> onCleared;
};

NoticeState& State() { return engine::FreshStatic<NoticeState>(); }

}  // namespace

std::string_view SaveNotice::TextKey(Problem problem) {
    switch (problem) {
        case Problem::None: return {};
        case Problem::DiskFull: return "SaveProblemDiskFull";
        case Problem::ReadOnly: return "SaveProblemReadOnly";
        case Problem::Other: return "SaveProblemOther";
        case Problem::NewerVersion: return "SaveProblemNewerVersion";
    }
    return {};
}

// Never yields None, even for 0, so the result has meaning only after a write has failed.
SaveNotice::Problem SaveNotice::FromErrorCode(int errorCode) {
    switch (errorCode) {
        case ENOSPC:
        case EDQUOT: return Problem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM: return Problem::ReadOnly;
        default: return Problem::Other;
    }
}

void SaveNotice::Report(Problem problem) {
    NoticeState& s = State();
    // Only the latest problem is compared: DiskFull, DiskFull, ReadOnly, DiskFull raises three
    // messages.
    if (problem == Problem::None || problem == s.current) return;
    // Stored before raising, so a listener that reads Current already gets the new problem.
    s.current = problem;
    s.onProblem.Raise(Movrelle::Localizator::ToLocalized(TextKey(problem)));
}

void SaveNotice::Clear() {
    NoticeState& s = State();
    if (s.current == Problem::None) return;
    s.current = Problem::None;
    s.onCleared.Raise();
}

SaveNotice::Problem SaveNotice::Current() { return State().current; }
engine::Event<const std::string&>& SaveNotice::OnSaveProblem() { return State().onProblem; }
engine::Event<>& SaveNotice::OnSaveProblemCleared() { return State().onCleared; }

}  // namespace Common
