// The page's persistent files: the folder /data lives in the browser's IndexedDB (IDBFS). It is read
// back before the game starts, and stored again whenever the game changed a file there (a save, the
// settings), so a closed tab keeps what a closed window would. Runs before the program (a --pre-js).
Module.landmarksStorage = {
  folder: "/data",
  loaded: false,  // the stored files were read back (or there were none)
  storing: false,
  again: false,   // a change came while storing: store once more after it
  stored: 0,      // stores finished since the page opened, for checks from outside
  failures: 0,
  refused: false, // another page of the game holds the saves
  store() {
    if (!this.loaded) return;
    if (this.storing) {
      this.again = true;
      return;
    }
    this.storing = true;
    FS.syncfs(false, (error) => {
      this.storing = false;
      if (error) {
        this.failures++;
        console.error("Cannot store the saves in the browser: " + error);
      } else {
        this.stored++;
      }
      if (this.again) {
        this.again = false;
        this.store();
      }
    });
  },
  // Stored and nothing waiting: what a check waits for before it reloads the page.
  isIdle() { return this.loaded && !this.storing && !this.again; },
  // A file of the folder as text, or null (for checks from outside).
  read(name) {
    try {
      return FS.readFile(this.folder + "/" + name, {encoding: "utf8"});
    } catch (error) {
      return null;
    }
  },
};
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  const storage = Module.landmarksStorage;
  addRunDependency("landmarks-storage");
  const open = () => {
    FS.mkdir(storage.folder);
    FS.mount(IDBFS, {}, storage.folder);
    FS.syncfs(true, (error) => {
      // Without IndexedDB (a private window of some browsers) the game still runs, without keeping files.
      if (error) console.error("Cannot read the saves from the browser: " + error + "; this session is not kept");
      storage.loaded = !error;
      removeRunDependency("landmarks-storage");
    });
  };
  // One page of the game at a time, as one program on the desktop: two would each store their own
  // progress over the other's. The lock lasts as long as the page. Browsers give pages of plain http
  // addresses other than this machine's no locks; those start without.
  if (!navigator.locks) {
    open();
    return;
  }
  navigator.locks.request("landmarks-saves", {ifAvailable: true}, (lock) => {
    if (!lock) {
      storage.refused = true;
      console.error("Landmarks is already open in another tab or window");
      if (Module.onGameMessage) Module.onGameMessage("Landmarks is already open in another tab or window: play there, or close it and reload this page.", true);
      return undefined;
    }
    open();
    return new Promise(() => {});
  });
});
