// The page around the game: the loading screen with the download's progress, the screens that
// say why the game cannot start (no WebGL2, a page that is not cross-origin isolated, a failed
// download, with a retry), the cover a first tap lifts (a browser starts sound only after a
// gesture; SDL resumes its audio on that tap; on a phone a second button enters full screen
// too), and the messages the game sends when it cannot go on. The page downloads the game's two
// large files itself, to count their bytes; the WebAssembly is compiled while it arrives.
(function () {
    "use strict";
    const build = JSON.parse(document.getElementById("build").textContent);
    const texts = JSON.parse(document.getElementById("messages").textContent);
    const canvas = document.getElementById("canvas");
    const loading = document.getElementById("loading");
    const progress = document.getElementById("progress");
    const loadingText = document.getElementById("loading-text");
    const cover = document.getElementById("cover");
    const message = document.getElementById("message");
    const retry = document.getElementById("retry");

    document.getElementById("start").textContent = texts.start;
    retry.textContent = texts.retry;
    loadingText.textContent = texts.loading;

    function showMessage(text, detail, canRetry) {
        document.getElementById("message-text").textContent = text;
        document.getElementById("message-detail").textContent = detail || "";
        retry.hidden = !canRetry;
        message.hidden = false;
        loading.hidden = true;
        cover.hidden = true;
    }
    // On a phone the cover offers the whole screen too, held upright where the browser lets a
    // page in full screen lock it (phones' browsers mostly; a refusal leaves it as it is). A
    // browser without the Fullscreen API (an iPhone's Safari) gets no button, nor does a mouse:
    // a desktop has F11.
    function offerFullscreen(button, then) {
        button.textContent = texts.fullscreen;
        if (!document.fullscreenEnabled || !window.matchMedia("(pointer: coarse)").matches) {
            return;
        }
        button.hidden = false;
        button.addEventListener("click", function () {
            canvas.parentElement.requestFullscreen({navigationUI: "hide"})
                .then(function () { return screen.orientation.lock("portrait"); })
                .catch(function () {});
            then();
        });
    }

    // A new download starts from the page itself: the game's runtime starts only once.
    retry.addEventListener("click", function () { window.location.reload(); });

    if (!document.createElement("canvas").getContext("webgl2")) {
        showMessage(texts.noWebGL2);
        return;
    }
    // The game's threads need a cross-origin isolated page; the headers are the host's to send.
    if (!window.crossOriginIsolated) {
        showMessage(texts.notIsolated, texts.notIsolatedDetail);
        return;
    }

    // A second visit starts from the files kept by the service worker, with or without a network.
    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(function () {});
    }
    // The stored level is kept even when the browser is short of space.
    if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
    }

    const total = build.sizes["velmora.wasm"] + build.sizes["velmora.data"];
    let received = 0;
    function count(bytes) {
        received += bytes;
        const share = Math.min(1, received / total);
        progress.style.width = (share * 100).toFixed(1) + "%";
        loadingText.textContent = texts.loadingProgress.replace("{percent}", Math.floor(share * 100));
    }

    // The body of a file of the build as a stream that counts what arrives.
    function download(name) {
        return fetch(build.files[name]).then(function (answer) {
            if (!answer.ok) {
                throw new Error(name + ": " + answer.status);
            }
            const reader = answer.body.getReader();
            return new ReadableStream({
                pull: function (controller) {
                    return reader.read().then(function (part) {
                        if (part.done) {
                            controller.close();
                        } else {
                            count(part.value.byteLength);
                            controller.enqueue(part.value);
                        }
                    });
                },
            });
        });
    }

    const wasm = download("velmora.wasm").then(function (body) {
        return WebAssembly.compileStreaming(new Response(body, {headers: {"Content-Type": "application/wasm"}}));
    });
    const data = download("velmora.data").then(function (body) { return new Response(body).arrayBuffer(); });
    // The deployment's settings (the store page, the leaderboard, the ads) lie beside the page;
    // the game reads them from /config/settings.json, as the desktop reads its configuration
    // folder's.
    const settings = fetch("settings.json", {cache: "no-cache"})
        .then(function (answer) { return answer.ok ? answer.text() : null; })
        .catch(function () { return null; });

    window.Module = {
        canvas: canvas,
        // The drawing buffer's pixel ratio at most (web/pixel_ratio.js reads it).
        velmoraMaxPixelRatio: build.maxPixelRatio,
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        velmoraShowMessage: function (text) { showMessage(text); },
        locateFile: function (name) { return build.files[name] || name; },
        mainScriptUrlOrBlob: build.files["velmora.js"],
        // The game hands its frames to the browser: the next animation frame is its first.
        // The time to it, from the start of the page's load, is kept for the page's figures
        // and its test.
        velmoraStarted: function () {
            requestAnimationFrame(function () {
                window.velmoraFirstFrameMs = performance.now();
            });
            loading.hidden = true;
            cover.hidden = false;
        },
    };

    function lift() {
        cover.hidden = true;
        canvas.focus();
    }
    document.getElementById("start").addEventListener("click", lift);
    offerFullscreen(document.getElementById("fullscreen"), lift);
    // SDL follows the canvas's laid-out size when the window's size changes.
    window.addEventListener("load", function () { window.dispatchEvent(new Event("resize")); });

    Promise.all([wasm, data, settings]).then(function (files) {
        const module = files[0];
        const packed = files[1];
        Module.instantiateWasm = function (imports, receive) {
            WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); },
                function () { showMessage(texts.startFailed); });
            return {};
        };
        Module.getPreloadedPackage = function () { return packed; };
        if (files[2] !== null) {
            const text = files[2];
            Module.preRun = [function () {
                FS.mkdirTree("/config");
                FS.writeFile("/config/settings.json", text);
            }];
        }
        const script = document.createElement("script");
        script.src = build.files["velmora.js"];
        script.onerror = function () { showMessage(texts.downloadFailed, "", true); };
        document.body.appendChild(script);
    }, function (error) {
        console.log("download failed: " + error.message);
        showMessage(texts.downloadFailed, "", true);
    });
})();
