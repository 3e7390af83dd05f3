/*
 * Keeps a bank reminder pending while the player is away. Focus loss, pause and quit all lead to
 * OnFocusLost, where bankScheduled stops the second and third from scheduling again; a return
 * leads to UnscheduleAll, which clears that flag for the next absence. Init has to run first,
 * because an empty channel id makes OnFocusLost give up.
 */
#include "services/notifications_controller.h"

#include "data/balance.h"
#include "data/progress.h"
#include "engine/device.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "framework/extensions.h"
#include "framework/text_format.h"
#include "framework/localizator.h"
#include "framework/localize_text.h"

namespace Utils {
namespace {

bool& SwitchedOffForRun() {
    static bool off = false;  // the command line's choice: kept across engines
    return off;
}

}  // namespace

void NotificationsController::SetSwitchedOffForRun(bool off) { SwitchedOffForRun() = off; }

bool NotificationsController::IsEnabled() const {
    // A setting that was never stored counts as 1, so reminders are on by default. The run's
    // switch overrides the stored value without changing it.
    return !SwitchedOffForRun() && engine::Current().GetSettings().GetInt(enabledKey, 1) != 0;
}

void NotificationsController::Init() {
    const std::string product = engine::Device::ProductName();
    channel = engine::NotificationChannel{"main", product, product, 3};
    engine::Notifications::Get().RegisterChannel(channel);
    if (!IsEnabled()) engine::Log::Info("Notifications are switched off");
    UnscheduleAll();
}

void NotificationsController::Schedule(float delay, std::string_view messageId, const std::vector<std::string>& formatArgs) {
    // Written as a negated comparison so that a NaN delay is refused as well.
    if (!(delay >= 1)) return;
    const std::string id(messageId);
    using Movrelle::Localizator;
    // A title may leave the amount out; the body is the one that must show it.
    const std::string title = Movrelle::LocalizeText::FirstLetterToUpper(
        Common::FormatText(Localizator::ToLocalized(id + "_Title"), formatArgs, Common::UnusedValues::Allowed));
    const std::string body =
        Movrelle::LocalizeText::FirstLetterToUpper(Common::FormatText(Localizator::ToLocalized(id + "_Body"), formatArgs));
    // The back end gets a fixed UTC time, and the text is already translated here, in the language
    // of this moment.
    engine::LocalNotification notification{channel.id, title, body, engine::Device::UtcNow() + delay, repeatInterval};
    engine::Notifications::Get().Schedule(notification);
}

void NotificationsController::UnscheduleAll() {
    engine::Notifications::Get().CancelAll();
    bankScheduled = false;
}

void NotificationsController::OnAppFocus(bool focused) {
    if (focused)
        UnscheduleAll();
    else
        OnFocusLost();
}

void NotificationsController::OnAppQuit() {
    SingletonBehaviour::OnAppQuit();
    OnFocusLost();
}

void NotificationsController::OnFocusLost() {
    // The function is tested too, as calling an empty std::function throws.
    if (bankScheduled || !IsEnabled() || channel.id.empty() || !offlineIncomeFor) return;
    const Data::Balance* balance = Data::Balance::Instance();
    const Data::Progress* progress = Data::Progress::Instance();
    if (!balance || !progress) return;
    const double bank = balance->BankTime().GetValue(progress->BankTimeLevel());
    const std::optional<double> income = offlineIncomeFor(bank);
    // No reminder without a known income of at least 1; NaN also fails this test.
    if (!income || !(*income >= 1)) return;
    // Halfway between the current bank time and the last value of its table: 7200 s and 14400 s
    // give 10800 s. At the last level the two are equal and the delay is the bank time itself.
    const double delay = (bank + balance->BankTime().GetValueLast()) * 0.5;
    Schedule(static_cast<float>(delay), bankMessage, {Common::Extensions::ToPostfixNotation(*income, false)});
    bankScheduled = true;
}

}  // namespace Utils
