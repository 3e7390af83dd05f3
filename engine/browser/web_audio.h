#pragma once
// The page's sound device: Web Audio, pulling engine::Audio's mix as the desktop's SDL output does.
//
// Browsers let a page make sound only once the player did something on it, so nothing starts with the
// page: the first touch, click or key (engine/browser/web_audio.js listens) creates the page's audio
// context at the mixer's rate, attaches it (Audio::AttachOutput) and starts pulling blocks. Until then
// the game's sounds are only counted, as in a run without a device; they are made (synthesised) while
// the page loads, so that the first touch does not wait for them. A hidden tab suspends the
// context (the page's frames stop as well, and the engine's focus notice quiets the mixer), a shown one
// resumes it; a touch resumes a context the browser suspended on its own (a phone call, another app).
//
// The blocks are pulled in the browser's audio callback on the page's only thread (a script processor
// node): 2048 frames, about 46 ms, so a frame of the game that takes longer than usual does not leave
// the output without samples.

namespace engine::browser {

class WebAudio {
public:
    // Makes the registered sounds, and from now on the player's first touch, click or key starts them.
    static void Enable();
};

}  // namespace engine::browser
