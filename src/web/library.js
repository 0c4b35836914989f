// Script functions SDL's browser sound calls without naming them to the linker.
mergeInto(LibraryManager.library, {
  sb_sdl_script_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  sb_sdl_script_deps: function () {}
});
