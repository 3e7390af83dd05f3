// The page's sound (engine/browser/web_audio.h): an audio context made on the player's first touch,
// click or key, as browsers allow no sound before, with a script processor node that asks the program
// for each block. Runs before the program (a --pre-js); the program enables it once it runs.
Module.landmarksAudio = {
  blockFrames: 2048,
  enabled: false,
  context: null,
  startedAt: -1,  // the context's clock when it first ran, for checks that it keeps pace
  enable() {
    if (this.enabled) return;
    this.enabled = true;
    // The events that let a page start sound: a key, a mouse button pressed, a finger lifted (a
    // context made as a finger goes down would be held suspended, and the browser would complain).
    for (const kind of ["keydown", "mousedown", "pointerup", "touchend"])
      window.addEventListener(kind, () => this.start(), {capture: true, passive: true});
    document.addEventListener("visibilitychange", () => {
      if (!this.context) return;
      if (document.hidden) this.context.suspend().catch(() => {});
      else this.start();
    });
  },
  start() {
    if (!this.enabled || document.hidden) return;
    if (!this.context && !this.create()) return;
    if (this.context.state !== "running") this.context.resume().catch(() => {});
  },
  create() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      console.error("This browser has no Web Audio: the game plays without sound");
      this.enabled = false;
      return false;
    }
    let context;
    try {
      context = new Context({sampleRate: _landmarks_audio_rate(), latencyHint: "interactive"});
    } catch (error) {
      context = new Context();  // a browser that keeps its own rate: the program resamples
    }
    this.context = context;
    _landmarks_audio_open(context.sampleRate);
    const node = context.createScriptProcessor(this.blockFrames, 0, 2);
    node.onaudioprocess = (event) => this.fill(event.outputBuffer);
    node.connect(context.destination);
    this.node = node;  // kept: a node nothing refers to may be collected and fall silent
    const running = () => {
      if (context.state === "running" && this.startedAt < 0) this.startedAt = context.currentTime;
    };
    context.addEventListener("statechange", running);
    running();
    return true;
  },
  fill(buffer) {
    const frames = buffer.length;
    const at = _landmarks_audio_fill(frames) >> 2;  // after the call: the memory may have grown
    buffer.getChannelData(0).set(HEAPF32.subarray(at, at + frames));
    buffer.getChannelData(1).set(HEAPF32.subarray(at + frames, at + 2 * frames));
  },
  // For checks from outside: the context's state ("none" before the first gesture), its rate, the frames
  // handed to it, how many of them sounded and the loudest sample, and the frames it played since it ran.
  report() {
    const context = this.context;
    return {
      state: context ? context.state : "none",
      rate: context ? context.sampleRate : 0,
      handed: _landmarks_audio_heard(0),
      loud: _landmarks_audio_heard(1),
      peak: _landmarks_audio_heard(2),
      played: context && this.startedAt >= 0 ? Math.round((context.currentTime - this.startedAt) * context.sampleRate) : 0,
    };
  },
};
