// The engine's tests under node run on emscripten's in-memory file system, as the game does in
// the browser; only the machine's fonts are mounted from the host, read where the desktop finds
// them.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdirTree('/usr/share/fonts');
  FS.mount(NODEFS, { root: '/usr/share/fonts' }, '/usr/share/fonts');
});
