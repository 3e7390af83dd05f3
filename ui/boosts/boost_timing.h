#pragma once
// When boost buttons and their widgets show, hide and count down, apart from the objects they drive.
// Times are trusted time in seconds.

#include <string>
#include <vector>

namespace UI::Boosts {

// A button watching an advert cooldown: usable once the cooldown is over; it re-checks a second after
// the cooldown's end, and keeps re-checking once a second while usable.
struct AdsCooldownView {
    bool interactable = false;
    double countdownEnd = 0;
    static AdsCooldownView For(double nextUsageTime, double now) { return {nextUsageTime < now, nextUsageTime + 1}; }
};

// A countdown's text of the time left (never below zero) and whether it goes on after this second.
struct CountdownTick {
    std::string text;
    bool goesOn = false;
    static CountdownTick For(double endTime, double now);
};

// The button of a temporal boost stays on screen while a boost of the queue runs, and hides for what is
// left of its advert cooldown once the queue has run out.
struct TemporalCooldownView {
    bool visible = true;
    double showAgainIn = -1;  // seconds until shown again; negative: no delay pending
    static TemporalCooldownView For(bool anyRunning, double adsCooldownEnd, double now) {
        if (!anyRunning && adsCooldownEnd > now) return {false, adsCooldownEnd - now};
        return {true, -1};
    }
};

// What the queue indicator shows: one icon per queued boost (as many as it has images), and a countdown
// to the end of the last queued boost of its own kind. Boost is the definition type; resolve(name)
// gives the definition of a queued entry or null, sameKind(boost) whether it is of the indicator's kind.
template <class Boost>
struct TemporalQueueView {
    std::vector<const Boost*> icons;  // what icons[i] shows; icons beyond those are hidden
    double countdownEnd = -1;         // above 0: the timer shows and counts down to it

    template <class Queue, class Resolve, class SameKind>
    static TemporalQueueView For(const Queue& queue, size_t imagesCount, const Boost* own, Resolve&& resolve,
                                 SameKind&& sameKind) {
        TemporalQueueView view;
        for (const auto& entry : queue) {
            const Boost* boost = resolve(entry.name);
            if (!boost) continue;
            if (view.icons.size() < imagesCount) view.icons.push_back(boost);
            if (sameKind(*boost) && entry.expireTime > view.countdownEnd) view.countdownEnd = entry.expireTime;
        }
        if (view.icons.empty() && imagesCount > 0) view.icons.push_back(own);
        return view;
    }
    bool ShowsTimer() const { return countdownEnd > 0; }
};

}  // namespace UI::Boosts
