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
  FS.mkdir(storage.folder);
  FS.mount(IDBFS, {}, storage.folder);
  addRunDependency("landmarks-storage");
  FS.syncfs(true, (error) => {
    // Without IndexedDB (a private window of some browsers) the game still runs, without keeping files.
    if (error) console.error("Cannot read the saves from the browser: " + error + "; this session is not kept");
    storage.loaded = !error;
    removeRunDependency("landmarks-storage");
  });
});
