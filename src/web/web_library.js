// Script functions that the browser build's C code reaches. SDL's browser audio calls two of the
// toolchain's helpers from its inline script, where the linker cannot see them: naming them here keeps
// them in the build. The first also starts sound on the page's first gesture, as browsers require.
mergeInto(LibraryManager.library, {
  bus_web_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  bus_web_keep_audio_helpers: function() {}
});
