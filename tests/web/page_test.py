#!/usr/bin/env python3
"""The browser build's page in headless Chromium, as a phone player meets it on a slow link.

The deployable folder holds only what a host serves, with compressed copies; the loading screen
shows the download's progress in the title screen's colours on a throttled link, and the first
frame comes within the goals at 5 and 1.6 Mbit/s; a blocked download shows the error screen,
whose retry then loads the game; Chromium finds the page installable; and a second visit with
the server gone plays from the service worker's copy, with a console free of misses.

Usage: page_test.py SITE_FOLDER (build/web/game/site); prints the figures it measured.
"""
import functools
import http.server
import json
import os
import re
import sys
import threading
import time
import types
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import (HEIGHT, REPO, SEED, WIDTH, Server, ServedPage, home_background,  # noqa: E402
                          run_suite)
from cdp import Browser  # noqa: E402
from png import Picture, difference  # noqa: E402

MESSAGES = json.load(open(os.path.join(REPO, "web", "page", "messages.json")))
# A phone on a good and on a poor mobile link (DevTools' network emulation: bytes per second,
# round trip in milliseconds), and the first frame each must bring within, in seconds.
LINKS = {"5 Mbit/s": (5e6 / 8, 100, 3.0), "1.6 Mbit/s": (1.6e6 / 8, 150, 8.0)}
HASHED = re.compile(r"\.[0-9a-f]{12}\.")


def shown(element):
    """An expression true once the page has the element and shows it (false while it loads)."""
    return f"(document.getElementById('{element}') || {{hidden: true}}).hidden === false"


def throttle(browser, link):
    throughput, latency, _ = LINKS[link]
    browser.page("Network.enable")
    browser.page("Network.setCacheDisabled", cacheDisabled=True)
    browser.page("Network.emulateNetworkConditions", offline=False, latency=latency,
                 downloadThroughput=throughput, uploadThroughput=throughput)


def fetch(url, encoding=None):
    request = urllib.request.Request(url, headers={"Accept-Encoding": encoding} if encoding else {})
    try:
        with urllib.request.urlopen(request) as answer:
            return answer.status, dict(answer.headers), answer.read()
    except urllib.error.HTTPError as error:
        return error.code, dict(error.headers), b""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


class PageTest(ServedPage):
    def first_frame(self, browser):
        browser.navigate(f"{self.server.url}index.html?events&seed={SEED}")
        return browser.wait_for("window.velmoraFirstFrameMs", 90, "the first frame") / 1000.0

    def test_the_folder_holds_only_what_a_host_serves_and_serve_py_hands_out_its_compressed_copies(self):
        names = set(os.listdir(self.folder))
        plain = {n for n in names if not n.endswith((".br", ".gz"))}
        for name in plain - {"settings.json"}:
            self.assertIn(name + ".br", names)
            self.assertIn(name + ".gz", names)
        self.assertFalse([n for n in names if os.path.isdir(os.path.join(self.folder, n))], "no folders")
        self.assertEqual({n for n in plain if not HASHED.search(n)}, {"index.html", "sw.js", "settings.json"})
        wasm = next(n for n in plain if n.endswith(".wasm"))
        with open(os.path.join(self.folder, wasm), "rb") as file:
            original = file.read()
        status, headers, body = fetch(self.server.url + wasm, "gzip, deflate, br")
        self.assertEqual((status, headers.get("Content-Encoding")), (200, "br"))
        self.assertIn("immutable", headers["Cache-Control"])
        self.assertLess(len(body), len(original) / 2)
        status, headers, body = fetch(self.server.url + wasm, "gzip")
        self.assertEqual((headers.get("Content-Encoding"), headers["Content-Type"]), ("gzip", "application/wasm"))
        status, headers, body = fetch(self.server.url + wasm)
        self.assertEqual((body, headers.get("Content-Encoding")), (original, None))
        status, headers, _ = fetch(self.server.url)
        self.assertEqual((status, headers["Cache-Control"], headers["Cross-Origin-Embedder-Policy"]),
                         (200, "no-cache", "require-corp"))
        self.assertEqual(fetch(self.server.url + "CMakeFiles/")[0], 404, "no listings, nothing of the build")
        self.assertEqual(fetch(self.server.url + wasm + ".br")[0], 404)

    def test_first_frame_on_a_5_mbit_link(self):
        with Browser(WIDTH, HEIGHT) as browser:
            throttle(browser, "5 Mbit/s")
            seconds = self.first_frame(browser)
            self.figures["first frame at 5 Mbit/s, 100 ms round trip (s)"] = round(seconds, 2)
            self.assertLessEqual(seconds, LINKS["5 Mbit/s"][2])

    def test_the_loading_screen_shows_progress_on_a_slow_link_until_the_first_frame(self):
        with Browser(WIDTH, HEIGHT) as browser:
            throttle(browser, "1.6 Mbit/s")
            browser.navigate(f"{self.server.url}index.html?events&seed={SEED}")
            browser.wait_for("!!document.getElementById('loading')", 10, "the loading screen")
            seen = []
            picture = None
            deadline = time.monotonic() + 90
            while not browser.evaluate("window.velmoraFirstFrameMs") and time.monotonic() < deadline:
                state = browser.evaluate("""({shown: !document.getElementById('loading').hidden,
                    width: parseFloat(document.getElementById('progress').style.width) || 0,
                    text: document.getElementById('loading-text').textContent})""")
                seen.append(state)
                if picture is None and 20 < state["width"] < 80:
                    picture = Picture(browser.screenshot())
                time.sleep(0.25)
            seconds = browser.evaluate("window.velmoraFirstFrameMs") / 1000.0
            self.figures["first frame at 1.6 Mbit/s, 150 ms round trip (s)"] = round(seconds, 2)
            self.assertTrue(all(s["shown"] for s in seen), "the loading screen shows until the first frame")
            widths = [s["width"] for s in seen]
            self.assertEqual(widths, sorted(widths), "the progress only grows")
            self.assertTrue(any(0 < w < 50 for w in widths) and any(50 <= w < 100 for w in widths),
                            f"the progress is seen on its way: {widths}")
            self.assertTrue(any(re.fullmatch(r"Loading… [1-9][0-9]? %", s["text"]) for s in seen), seen[-1])
            self.assertIsNotNone(picture, "a picture of the loading screen midway")
            bottom, top = home_background()
            self.assertLess(difference(picture.at(5, 1), top), 0.05, "the title screen's sky at the top")
            self.assertLess(difference(picture.at(5, picture.height - 2), bottom), 0.05, "and at the bottom")
            self.assertTrue(browser.evaluate("document.getElementById('loading').hidden"), "gone with the frame")
            self.assertLessEqual(seconds, LINKS["1.6 Mbit/s"][2])

    def test_a_blocked_download_says_so_and_its_retry_loads_the_game(self):
        with Browser(WIDTH, HEIGHT) as browser:
            browser.page("Network.enable")
            browser.page("Network.setBlockedURLs", urls=["*.wasm"])
            browser.navigate(f"{self.server.url}index.html")
            browser.wait_for(shown("message"), 30, "the error screen")
            self.assertEqual(browser.evaluate("document.getElementById('message-text').textContent"),
                             MESSAGES["downloadFailed"])
            self.assertTrue(browser.evaluate("document.getElementById('loading').hidden"))
            box = browser.evaluate("""(() => { const r = document.getElementById('retry').getBoundingClientRect();
                return r.width > 0 ? [r.x + r.width / 2, r.y + r.height / 2] : null; })()""")
            self.assertIsNotNone(box, "the retry button shows")
            browser.page("Network.setBlockedURLs", urls=[])
            self.game.tap(browser, *box)
            browser.wait_for("window.velmoraFirstFrameMs", 60, "the first frame after the retry")
            browser.wait_for("!document.getElementById('cover').hidden", 30, "the tap-to-start cover")

    def test_a_page_that_is_not_cross_origin_isolated_names_the_two_headers(self):
        # A host that sends the files without the two headers.
        plain = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=self.folder))
        threading.Thread(target=plain.serve_forever, daemon=True).start()
        try:
            with Browser(WIDTH, HEIGHT) as browser:
                browser.navigate(f"http://127.0.0.1:{plain.server_address[1]}/index.html")
                browser.wait_for(shown("message"), 30, "the message")
                self.assertEqual(browser.evaluate("document.getElementById('message-text').textContent"),
                                 MESSAGES["notIsolated"])
                detail = browser.evaluate("document.getElementById('message-detail').textContent")
                self.assertIn("Cross-Origin-Opener-Policy: same-origin", detail)
                self.assertIn("Cross-Origin-Embedder-Policy: require-corp", detail)
        finally:
            plain.shutdown()
            plain.server_close()

    def test_the_page_is_installable_and_a_second_visit_without_the_server_plays(self):
        with Browser(WIDTH, HEIGHT) as browser:
            browser.page("Log.enable")
            self.game.open_game(browser, server=self.server)
            manifest = browser.page("Page.getAppManifest")
            self.assertEqual(manifest["errors"], [], "the manifest reads without errors")
            self.assertEqual(browser.page("Page.getInstallabilityErrors")["installabilityErrors"], [])
            # No miss (a 404 is logged as an error of the network) and no error; the browser's
            # own deprecation notes about SDL's audio are not the page's.
            misses = [e["params"]["entry"]["text"] for e in browser.events if e.get("method") == "Log.entryAdded"
                      and (e["params"]["entry"]["level"] == "error" or e["params"]["entry"]["source"] == "network")]
            self.assertEqual(misses, [], "a quiet console")
            browser.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 30, "the service worker")
            browser.wait_for("Module.velmoraStorage && !Module.velmoraStorage.running", 10, "the storage written")

            # The network is gone: the server stops, and the page comes from the worker's copy.
            gone = types.SimpleNamespace(url=self.server.url)
            self.server.stop()
            self.server = Server(self.folder, {})  # for tearDown; on another port
            browser.console.clear()
            self.game.open_game(browser, server=gone)
            self.assertTrue(browser.evaluate("!!navigator.serviceWorker.controller"), "the worker served the page")
            built = self.game.start_level(browser)
            self.assertEqual(built["level"], 1)


if __name__ == "__main__":
    sys.exit(run_suite(PageTest))
