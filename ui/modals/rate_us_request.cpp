/*
 * Checks package identifiers, keeps the rated flag in the settings and logs the two ways an
 * attempt can stop. Rate in the header runs validation, then the opening of the address, then
 * MarkRated, so a refusal or failure leaves the flag untouched.
 */
#include "ui/modals/rate_us_request.h"

#include <cctype>

#include "engine/log.h"
#include "engine/settings.h"

namespace UI::Modals {

bool RateUsRequest::IsValidPackageId(std::string_view id) {
    int names = 0;
    size_t start = 0;
    // The bound includes id.size() so that an empty id or a trailing dot yields an empty name and
    // is rejected: for "a.b." start reaches 4, the size.
    while (start <= id.size()) {
        size_t dot = id.find('.', start);
        std::string_view name = id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        ++names;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return names >= 2;
}

bool RateUsRequest::IsRated(const engine::Settings& settings) {
    return settings.GetInt(isRatedKey, 0) != 0;
}

bool RateUsRequest::Refuse(std::string_view packageId) {
    engine::Log::Error("[RateUsModal] the package identifier '" + std::string(packageId) +
                       "' is not valid; the store page is not opened.");
    return false;
}

bool RateUsRequest::Failed(std::string_view address) {
    engine::Log::Warning("[RateUsModal] could not open " + std::string(address) + "; the game stays unrated.");
    return false;
}

void RateUsRequest::MarkRated(engine::Settings& settings) {
    settings.SetInt(isRatedKey, 1);
    settings.Save();  // asked once: a crash right after must not bring the request back
}

}  // namespace UI::Modals
