// JavaScript the game's page needs from Emscripten's library: SDL's audio
// resumes its context after the first click or key (autoResumeAudioContext)
// and calls back into the game through dynCall; nothing in C names them.
mergeInto(LibraryManager.library, {
  numcard_page_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  numcard_page_needs: function () {},
});
