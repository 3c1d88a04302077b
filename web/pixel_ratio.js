// The drawing buffer's pixels per CSS pixel, as SDL reads it to size the canvas (and its
// display's dots per inch): the screen's own, capped at the page's maxPixelRatio
// (web/page/display.json). The game lays out and rasterises its text for the buffer it gets,
// so the cap costs no sharpness of its own; the browser scales the canvas to the screen.
mergeInto(LibraryManager.library, {
    emscripten_get_device_pixel_ratio__proxy: 'sync',
    emscripten_get_device_pixel_ratio__sig: 'd',
    emscripten_get_device_pixel_ratio: function () {
        const screens = window.devicePixelRatio || 1.0;
        return Module.velmoraMaxPixelRatio ? Math.min(screens, Module.velmoraMaxPixelRatio) : screens;
    },
});
