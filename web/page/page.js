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

    window.Module = {
        canvas: canvas,
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        velmoraShowMessage: showMessage,
        // The game hands its frames to the browser: the next animation frame is its first.
        // The time to it, from the start of the page's load, is kept for the page's figures
        // and its test.
        velmoraStarted: function () {
            requestAnimationFrame(function () {
                window.velmoraFirstFrameMs = performance.now();
            });
            cover.hidden = false;
        },
    };

    document.getElementById("start").addEventListener("click", function () {
        cover.hidden = true;
        canvas.focus();
    });
    // SDL follows the canvas's laid-out size when the window's size changes.
    window.addEventListener("load", function () { window.dispatchEvent(new Event("resize")); });

    // The deployment's settings (the store page, the leaderboard, the ads) lie beside the page
    // when it has any; the game reads them from /config/settings.json, as the desktop reads its
    // configuration folder's.
    function start(settings) {
        if (settings !== null) {
            Module.preRun = [function () {
                FS.mkdirTree("/config");
                FS.writeFile("/config/settings.json", settings);
            }];
        }
        const script = document.createElement("script");
        script.src = "velmora.js";
        script.onerror = function () { showMessage("The game could not be loaded."); };
        document.body.appendChild(script);
    }
    fetch("settings.json", {cache: "no-cache"})
        .then(function (answer) { return answer.ok ? answer.text() : null; })
        .catch(function () { return null; })
        .then(start);
})();
