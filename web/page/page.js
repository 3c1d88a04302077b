// The page around the game: the WebGL2 check, the cover a first tap lifts (a browser starts
// sound only after a gesture; SDL resumes its audio on that tap), and the messages the game
// sends when it cannot go on.
(function () {
    "use strict";
    const canvas = document.getElementById("canvas");
    const cover = document.getElementById("cover");
    const message = document.getElementById("message");

    function showMessage(text) {
        message.textContent = text;
        message.hidden = false;
        cover.hidden = true;
    }

    if (!document.createElement("canvas").getContext("webgl2")) {
        showMessage("Velmora needs WebGL2, which this browser does not offer (or has switched off). " +
                    "Try a recent Chrome, Firefox or Safari.");
        return;
    }

    const loadStart = performance.now();
    window.Module = {
        canvas: canvas,
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        velmoraShowMessage: showMessage,
        // When the runtime is ready and main has run: the first frame follows.
        onRuntimeInitialized: function () {
            window.velmoraRuntimeMs = performance.now() - loadStart;
            cover.hidden = false;
        },
    };
    // The time to the first frame drawn, for the page's figures and its tests.
    function watchFirstFrame() {
        requestAnimationFrame(function () {
            if (window.velmoraFirstFrameMs === undefined && window.velmoraRuntimeMs !== undefined) {
                window.velmoraFirstFrameMs = performance.now() - loadStart;
                return;
            }
            watchFirstFrame();
        });
    }
    watchFirstFrame();

    document.getElementById("start").addEventListener("click", function () {
        cover.hidden = true;
        canvas.focus();
    });
    // SDL follows the canvas's laid-out size when the window's size changes.
    window.addEventListener("load", function () { window.dispatchEvent(new Event("resize")); });

    const script = document.createElement("script");
    script.src = "velmora.js";
    script.onerror = function () { showMessage("The game could not be loaded."); };
    document.body.appendChild(script);
})();
