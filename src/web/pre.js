// Runs inside the game's module before main(). Saved progress lives in the
// browser's IndexedDB: /save is loaded from it before the game starts and
// copied back after every flush, one copy at a time.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('stompball: saved progress could not be read:', err);
    removeRunDependency('saves');
  });
});

Module['syncSaves'] = (function () {
  var busy = false, again = false;
  Module['savesBusy'] = function () { return busy || again; };
  function sync() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('stompball: saved progress could not be stored:', err);
      if (again) { again = false; sync(); }
    });
  }
  return sync;
})();
