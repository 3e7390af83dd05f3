/*
 * Turns the JSON text of one boost into a definition object that the caller owns. Parse makes sure
 * the text is an object, lets Make choose the concrete class from "kind" and fill that class's own
 * fields, then fills the shared fields and validates the result. Both steps pull their values
 * through one Reader, which writes to a field only when the member has a fitting type, so the
 * initialisers in the classes serve as the defaults.
 */
#include "economy/boost_loader.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "economy/boost_kinds.h"
#include "engine/log.h"

namespace Data::Boosts {
namespace {

using Json = nlohmann::json;

// ReadCategory casts the position of a name to Boost::Category, so the order here must follow the
// values of that enum: "Small" at index 3 becomes category 3.
constexpr std::array<std::string_view, 7> categoryNames{"None", "Free", "Tiny", "Small", "Medium", "Large", "Huge"};

// Keeps references to the name and the JSON value, so both must outlive the reader.
class Reader {
public:
    Reader(const std::string& name, const Json& json) : name(name), json(json) {}

    // A missing member returns silently, while a present one of the wrong type, null included,
    // falls out of the branches and reaches Bad. T picks the branch at compile time: a float field
    // takes 2 as well as 2.5, but an int field takes 3 and refuses 3.0.
    template <class T>
    void Read(const char* key, T& field) const {
        auto it = json.find(key);
        if (it == json.end()) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) return void(field = it->get<bool>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (it->is_string()) return void(field = it->get<std::string>());
        } else if constexpr (std::is_integral_v<T>) {
            if (it->is_number_integer() && it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX)
                return void(field = static_cast<T>(it->get<int64_t>()));
        } else {
            if (it->is_number() && std::isfinite(it->get<double>())) return void(field = static_cast<T>(it->get<double>()));
        }
        Bad(key);
    }
    // A bad entry is logged and dropped, which moves the later ones forward: [0, "x", 300] becomes
    // {0, 300}.
    void ReadCooldowns(std::vector<int>& cooldowns) const {
        auto it = json.find("adsCooldowns");
        if (it == json.end()) return;
        if (!it->is_array()) return Bad("adsCooldowns");
        for (const Json& entry : *it) {
            if (entry.is_number_integer() && entry.get<int64_t>() >= INT32_MIN && entry.get<int64_t>() <= INT32_MAX)
                cooldowns.push_back(static_cast<int>(entry.get<int64_t>()));
            else
                Bad("adsCooldowns");
        }
    }
    void ReadCategory(Boost::Category& category) const {
        std::string text;
        Read("category", text);
        // Text is empty when the member is missing or mistyped; Read has already logged the second
        // case.
        if (text.empty()) return;
        for (size_t i = 0; i < categoryNames.size(); ++i)
            if (text == categoryNames[i]) return void(category = static_cast<Boost::Category>(i));
        Bad("category");
    }
    void ReadPrizes(std::vector<Roulette::Prize>& prizes) const {
        auto it = json.find("prizes");
        if (it == json.end()) return;
        if (!it->is_array()) return Bad("prizes");
        for (const Json& entry : *it) {
            if (!entry.is_object()) {
                Bad("prizes");
                continue;
            }
            Roulette::Prize prize;
            Reader(name, entry).Read("outcomesCount", prize.outcomesCount);
            Reader(name, entry).Read("boost", prize.boost);
            // A weight of 0 is accepted, a negative one is not. Whether the named boost exists is
            // not checked here, as it may be loaded later.
            if (prize.boost.empty() || prize.outcomesCount < 0) {
                Bad("prizes");
                continue;
            }
            prizes.push_back(prize);
        }
    }

private:
    void Bad(const char* key) const {
        engine::Log::Warning("Boost '" + name + "': \"" + key + "\" is not valid, the default is used");
    }
    const std::string& name;
    const Json& json;
};

// A missing kind arrives as an empty string and gives null like an unknown one. Members that
// belong to another kind are ignored without a log entry.
std::unique_ptr<Boost> Make(const std::string& kind, const Reader& reader) {
    if (kind == "IncomeRate") {
        auto boost = std::make_unique<IncomeRate>();
        reader.Read("rate", boost->rate);
        reader.Read("duration", boost->duration);
        return boost;
    }
    if (kind == "PassiveIncome") {
        auto boost = std::make_unique<PassiveIncome>();
        reader.Read("isTimeMachine", boost->isTimeMachine);
        reader.Read("isOffline", boost->isOffline);
        reader.Read("duration", boost->duration);
        return boost;
    }
    if (kind == "MoneyHard") {
        auto boost = std::make_unique<MoneyHard>();
        reader.Read("amount", boost->amount);
        reader.Read("isPromo", boost->isPromo);
        reader.Read("promoName", boost->promoName);
        return boost;
    }
    if (kind == "Roulette") {
        auto boost = std::make_unique<Roulette>();
        reader.ReadPrizes(boost->prizes);
        return boost;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Boost> BoostLoader::Parse(const std::string& name, std::string_view text) {
    // With the last argument false, a syntax error yields a discarded value instead of an
    // exception.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("Boost '" + name + "' is not a JSON object");
        return nullptr;
    }
    Reader reader(name, json);
    std::string kind;
    reader.Read("kind", kind);
    std::unique_ptr<Boost> boost = Make(kind, reader);
    if (!boost) {
        engine::Log::Error("Boost '" + name + "' has the unknown kind \"" + kind + "\"");
        return nullptr;
    }
    boost->SetName(name);
    reader.ReadCategory(boost->category);
    reader.Read("icon", boost->icon);
    reader.ReadCooldowns(boost->adsCooldowns);
    reader.Read("hardPrice", boost->hardPrice);
    // Runs last, so that it sees the fields of the kind and the shared ones already filled.
    boost->Validate();
    return boost;
}

}  // namespace Data::Boosts
