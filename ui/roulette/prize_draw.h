#pragma once
// The prize wheel's draw: each prize wins with probability weight / total, its tickets being a
// consecutive range in prize order (weights 1, 3, 6: ticket 0 is prize 0, 1-3 prize 1, 4-9 prize 2).

#include <random>
#include <span>

namespace UI::Modals {

class PrizeDraw {
public:
    // The prize whose range holds ticket (0 <= ticket < total), or -1 when no range holds it.
    // Negative weights count as 0.
    static int IndexForTicket(std::span<const int> weights, long long ticket);
    static long long TotalTickets(std::span<const int> weights);
    // A drawn prize index; -1 only when there are no prizes. When every weight is 0 the warning
    // "This should not happen" is logged and the prize is chosen uniformly.
    static int Roll(std::span<const int> weights, std::mt19937& random);
};

}  // namespace UI::Modals
