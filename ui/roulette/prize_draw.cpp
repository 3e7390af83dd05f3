/*
 * Picks an index at random by weight: Roll adds up the weights, draws a ticket below the total and
 * lets IndexForTicket find its owner.
 */
#include "ui/roulette/prize_draw.h"

#include <algorithm>

#include "engine/log.h"

namespace UI::Modals {

long long PrizeDraw::TotalTickets(std::span<const int> weights) {
    long long total = 0;
    // Summed as long long, because int weights together can exceed int.
    for (int w : weights) total += std::max(w, 0);
    return total;
}

int PrizeDraw::IndexForTicket(std::span<const int> weights, long long ticket) {
    for (size_t i = 0; i < weights.size(); ++i) {
        long long w = std::max(weights[i], 0);
        if (ticket < w) return static_cast<int>(i);
        // Makes the ticket relative to the next range: for weights 1, 3, 6 ticket 5 becomes 4,
        // then 1, which is below 6, so index 2.
        ticket -= w;
    }
    return -1;
}

int PrizeDraw::Roll(std::span<const int> weights, std::mt19937& random) {
    if (weights.empty()) return -1;
    long long total = TotalTickets(weights);
    if (total > 0) {
        std::uniform_int_distribution<long long> ticket(0, total - 1);
        int index = IndexForTicket(weights, ticket(random));
        if (index >= 0) return index;
    }
    engine::Log::Warning("This should not happen");
    std::uniform_int_distribution<int> any(0, static_cast<int>(weights.size()) - 1);
    return any(random);
}

}  // namespace UI::Modals
