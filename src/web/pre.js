// Runs inside the game's module before main(). Saved progress lives in the
// browser's IndexedDB: /save is loaded from it before the game starts and
// copied back after every flush, one copy at a time.
//
// One tab plays at a time, since each would hold its own copy of the save and
// the last to write would win: the tab that holds the saves' lock plays, and
// another one says the game is open elsewhere and starts once that tab is
// closed, reading the save it left. Browsers without locks (or a page on a
// plain-http host, where they are withheld) play in every tab.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  var elsewhere = Module['onOpenElsewhere'] || function () {};
  var started = false;
  function start() {
    if (started) return;
    started = true;
    elsewhere(false);
    FS.syncfs(true, function (err) {
      if (err) console.warn('stompball: saved progress could not be read:', err);
      removeRunDependency('saves');
    });
  }
  var locks = navigator.locks;
  if (!locks) { start(); return; }
  // The lock is held for as long as the page lives; a browser that refuses
  // it plays anyway.
  var hold = function () { start(); return new Promise(function () {}); };
  locks.request('stompball-saves', { ifAvailable: true }, function (lock) {
    if (lock) return hold();
    elsewhere(true);
    locks.request('stompball-saves', hold).catch(start);
  }).catch(start);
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
