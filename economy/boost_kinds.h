#pragma once
// The kinds of boost: a timed income multiplier, a lump of soft money, hard money and a prize wheel.

#include <string>
#include <vector>

#include "economy/boost.h"

namespace Data::Boosts {

class TemporalBoost : public Boost {
public:
    double duration = 60;  // seconds
    double Duration() const { return duration; }
};

// Multiplies all income while it runs; queued in the progress behind the income boosts before it.
class IncomeRate : public TemporalBoost {
public:
    float rate = 2;
    float Rate() const { return rate; }
    std::string ClassName() const override { return "IncomeRate"; }
    // Multiplying no income gives nothing; a rate of 1 or less never gives anything.
    Unavailability WhyUnavailable() const override;
    std::string ButtonTitle() const override { return ModalTitle(); }
    std::string ButtonHint() const override { return ModalBody(); }
    std::string ModalTitle() const override;
    std::string ModalBody() const override;
};

// A lump of soft money worth `duration` seconds of income (at the bank rate when offline).
class PassiveIncome : public Boost {
public:
    bool isTimeMachine = false;
    bool isOffline = false;
    double duration = 60;  // seconds

    bool IsTimeMachine() const { return isTimeMachine; }
    bool IsOffline() const { return isOffline; }
    double Duration() const { return duration; }
    // Income for the duration now; 0 without an income controller.
    double MoneySoftAmount() const;
    // What the boost pays once it is paid for: MoneySoftAmount, but never less than the same time of
    // the income one first piece of the newest landmark earns, so that a boost bought or won before
    // anything was built is still worth taking.
    double MoneySoftAmountDelivered() const;
    // Not offered before there is any income to pay a share of.
    Unavailability WhyUnavailable() const override;

    std::string ClassName() const override { return "PassiveIncome"; }
    std::string TypeName() const override { return isTimeMachine ? "TimeMachine" : "MoneySoft"; }
    std::string ButtonTitle() const override;
    std::string ButtonHint() const override;
    std::string ModalHint() const override;
    std::string ModalBody() const override { return ButtonHint(); }
};

class MoneyHard : public Boost {
public:
    double amount = 0;
    bool isPromo = false;
    std::string promoName;

    double Amount() const { return amount; }
    std::string ClassName() const override { return "MoneyHard"; }
    std::string TypeName() const override;
    Unavailability WhyUnavailable() const override;
    std::string ButtonTitle() const override;
    std::string ButtonHint() const override { return Localized("Button_" + Name() + "_Hint"); }
    std::string ModalTitle() const override { return ButtonHint(); }
    std::string ModalBody() const override { return ButtonTitle(); }
};

// A spin of the prize wheel; the wheel hands out one of the prizes, drawn by weight.
class Roulette : public Boost {
public:
    struct Prize {
        int outcomesCount = 1;  // weight
        std::string boost;      // asset name of the prize's definition
        int OutcomesCount() const { return outcomesCount; }
        // The prize's definition, or null when no such boost is loaded.
        const Boost* GetBoost() const;
    };
    std::vector<Prize> prizes;

    const std::vector<Prize>& Prizes() const { return prizes; }
    std::string ClassName() const override { return "Roulette"; }
    // The wheel is offered only when every prize it can land on is worth something: a wheel that may
    // stop on nothing, or can stop on one prize only, is not the wheel the player was promised.
    Unavailability WhyUnavailable() const override;
};

}  // namespace Data::Boosts
