#!/usr/bin/env python3
"""The browser build on a phone's screen, in headless Chromium: 390 × 844 CSS pixels at pixel
ratio 3, touch.

The drawing buffer is capped at the page's ratio (web/page/display.json) and a level holds 60
frames a second on SwiftShader (the intervals of the page's animation frames over a few
seconds of play), while a tap on the play button still presses it and a touch drag steers;
with a notch and a home bar (emulated safe-area insets) the canvas, the game's buttons (by
their pixels) and the page's own buttons lie clear of them, the page's sky beyond; held
sideways, the canvas takes the whole width and a drag beside the middle steers; and the
cover's full-screen button shows on a touch screen with the Fullscreen API only, enters full
screen and locks portrait.

Usage: phone_test.py SITE_FOLDER (build/web/game/site); prints the figures it measured.
"""
import base64
import json
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import (REPO, SEED, ServedPage, background_at, home_background,  # noqa: E402
                          level_background, load_json, run_suite)
from cdp import Browser  # noqa: E402
from page_test import shown  # noqa: E402
from png import Picture, difference  # noqa: E402

# The cores SwiftShader needs to draw 60 frames a second of a level at 780 x 1688.
SWIFTSHADER_CORES = 4

DISPLAY = json.load(open(os.path.join(REPO, "web", "page", "display.json")))
PORTRAIT, LANDSCAPE = (390, 844), (844, 390)
RATIO = 3
# A phone's notch and home bar, in CSS pixels, held upright and sideways.
NOTCHED = {PORTRAIT: {"top": 47, "bottom": 34, "left": 0, "right": 0},
           LANDSCAPE: {"top": 0, "bottom": 21, "left": 47, "right": 47}}
# The game's round buttons (the title screen's settings, leaderboard and share) are teal.
TEAL = tuple(int(load_json("screens.json")["palette"]["teal"][i:i + 2], 16) / 255 for i in (1, 3, 5))
CANVAS_RECT = ("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
               " return [r.left, r.top, r.right, r.bottom]; })()")


def rect_of(element):
    return (f"(() => {{ const r = document.getElementById('{element}').getBoundingClientRect();"
            f" return r.width > 0 ? [r.left, r.top, r.right, r.bottom] : null; }})()")


def inside(rect, area):
    return area[0] <= rect[0] and area[1] <= rect[1] and rect[2] <= area[2] and rect[3] <= area[3]


class PhoneScreenTest(ServedPage):
    def phone(self, size=PORTRAIT, insets=None, before_load=None):
        """Headless Chromium as a touch phone at pixel ratio 3, with a notch's insets if given."""
        browser = Browser(*size)
        browser.page("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1], deviceScaleFactor=RATIO,
                     mobile=True)
        browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        if insets:
            browser.page("Emulation.setSafeAreaInsetsOverride",
                         insets={**insets, **{side + "Max": value for side, value in insets.items()}})
        if before_load:
            browser.page("Page.addScriptToEvaluateOnNewDocument", source=before_load)
        return browser

    def open_game(self, browser, lift_cover=True):
        browser.navigate(f"{self.server.url}index.html?events&seed={SEED}")
        browser.wait_for("window.velmoraFirstFrameMs", 60, "the first frame")
        self.game.wait_event(browser, lambda e: e["event"] == "view_shown" and e["view"] == "HOME_VIEW", 30,
                             "the title screen")
        browser.wait_for("!document.getElementById('cover').hidden", 10, "the tap-to-start cover")
        if lift_cover:
            self.tap_element(browser, "start")
            browser.wait_for("document.getElementById('cover').hidden", 10, "the cover to lift")

    def tap_element(self, browser, element):
        box = browser.evaluate(rect_of(element))
        self.assertIsNotNone(box, f"#{element} shows")
        self.game.tap(browser, (box[0] + box[2]) / 2, (box[1] + box[3]) / 2)

    def picture(self, browser, size):
        """The page as drawn, one pixel per CSS pixel."""
        shot = browser.page("Page.captureScreenshot", format="png",
                            clip={"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": 1 / RATIO})
        return Picture(base64.b64decode(shot["data"]))

    def play_button(self, browser):
        """The title screen's play button: the middle of the canvas's screens, a little below."""
        left, top, right, bottom = browser.evaluate(CANVAS_RECT)
        scale = min((right - left) / 540, (bottom - top) / 960)
        return (left + right) / 2, (top + bottom) / 2 + 20 * scale

    def start_level(self, browser):
        time.sleep(0.5)  # the title screen's buttons take presses once it has shown
        self.game.tap(browser, *self.play_button(browser))
        self.game.wait_event(browser, lambda e: e["event"] == "level_built", 60, "a tap on play to build a level")
        self.game.wait_event(browser, lambda e: e["event"] == "player_state" and e["state"] == "Player_Living", 30,
                             "the ball to start rolling")

    def track_middle(self, browser, size):
        """The track's middle across the row at 3/4 of the height (the camera follows the ball, so
        a ball steered right moves the track left), in CSS pixels."""
        picture = self.picture(browser, size)
        left, top, right, bottom = browser.evaluate(CANVAS_RECT)
        row = round(top + (bottom - top) * 3 / 4)
        sky = background_at(picture, row, *level_background(1))
        track = [x for x in range(round(left), round(right)) if difference(picture.at(x, row), sky) > 0.08]
        self.assertTrue(track, "the track shows")
        return sum(track) / len(track)

    def swipe(self, browser, start, step):
        x, y = start
        browser.touch("touchStart", x, y)
        for _ in range(8):
            x += step
            browser.touch("touchMove", x, y)
            time.sleep(0.03)
        browser.touch("touchEnd")
        time.sleep(0.3)

    def test_the_buffer_is_capped_a_level_holds_60_frames_a_second_and_taps_and_drags_land(self):
        with self.phone() as browser:
            self.open_game(browser)
            cap = min(RATIO, DISPLAY["maxPixelRatio"])
            size = browser.evaluate("[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]")
            self.figures["drawing buffer at 390 x 844, ratio 3"] = f"{size[0]} x {size[1]}"
            self.assertEqual(size, [PORTRAIT[0] * cap, PORTRAIT[1] * cap, *PORTRAIT])

            # A tap on play, in CSS pixels, presses it on the smaller buffer.
            self.start_level(browser)
            # The best of up to three 2 s windows: another program's burst of work on a shared
            # machine takes the software rasteriser's threads for a while, not for good.
            rates = []
            for _ in range(3):
                intervals = browser.evaluate("""new Promise(done => {
                    const times = [];
                    const step = now => {
                        times.push(now);
                        if (now - times[0] < 2000) { requestAnimationFrame(step); }
                        else { done(times.slice(1).map((time, i) => time - times[i])); }
                    };
                    requestAnimationFrame(step);
                })""")
                rates.append(len(intervals) / (sum(intervals) / 1000))
                if rates[-1] >= 58:
                    break
            rate = max(rates)
            # SwiftShader rasterises on the machine's cores: on two it draws some 34 frames a
            # second at this size, on four 60. A smaller machine gets the figure, not the check.
            cores = len(os.sched_getaffinity(0))
            held = f"frames per second in a level at ratio 3 (SwiftShader, animation frames, {cores} cores)"
            self.figures[held] = round(rate, 1)
            if cores >= SWIFTSHADER_CORES:
                self.assertGreaterEqual(rate, 58, f"animation frames a second in 2 s windows of play: {rates}")

            # A touch drag to the right steers the ball right.
            before = self.track_middle(browser, PORTRAIT)
            self.swipe(browser, (195, 650), 12)
            after = self.track_middle(browser, PORTRAIT)
            self.assertLess(after, before - 20, "the track moves left as the ball steers right")

    def test_the_canvas_and_every_button_keep_clear_of_the_notch_and_the_home_bar(self):
        for size, insets in NOTCHED.items():
            with self.subTest(size=size), self.phone(size, insets) as browser:
                safe = [insets["left"], insets["top"], size[0] - insets["right"], size[1] - insets["bottom"]]
                self.open_game(browser, lift_cover=False)
                for element in ("start", "fullscreen"):
                    self.assertTrue(inside(browser.evaluate(rect_of(element)), safe), f"#{element} in {safe}")
                self.tap_element(browser, "start")
                browser.wait_for("document.getElementById('cover').hidden", 10, "the cover to lift")
                time.sleep(0.5)
                self.assertEqual(browser.evaluate(CANVAS_RECT), safe, "the canvas fills the safe area")

                # Beyond the safe area the page's sky; the game's teal buttons within it, near its
                # edges, as the screens lay out their corners.
                picture = self.picture(browser, size)
                sky = home_background()[1]
                bands = [(x, y) for x in range(0, size[0], 4) for y in range(0, size[1], 4)
                         if not inside([x, y, x, y], safe)]
                self.assertTrue(bands)
                self.assertEqual([p for p in bands if difference(picture.at(*p), sky) > 0.03], [],
                                 "the sky's colour beyond the safe area")
                teal = [(x, y) for x in range(0, size[0], 2) for y in range(0, size[1], 2)
                        if difference(picture.at(x, y), TEAL) <= 0.1]
                self.assertGreater(len(teal), 100, "the round buttons show")
                seen = [min(x for x, _ in teal), min(y for _, y in teal), max(x for x, _ in teal),
                        max(y for _, y in teal)]
                self.assertTrue(inside(seen, safe), f"the buttons' pixels {seen} in {safe}")
                self.assertLess(seen[1] - safe[1], 40, f"the settings button at the top of the safe area: {seen}")
                self.assertLess(safe[2] - seen[2], 40, f"the round buttons at its right edge: {seen}")

                # The error screen's retry button too, on a download that fails.
                browser.page("Network.enable")
                browser.page("Network.setBlockedURLs", urls=["*.wasm"])
                browser.navigate(f"{self.server.url}index.html?reload")
                browser.wait_for(shown("message"), 30, "the error screen")
                self.assertTrue(inside(browser.evaluate(rect_of("retry")), safe), f"#retry in {safe}")

    def test_held_sideways_the_canvas_takes_the_width_and_a_drag_beside_the_middle_steers(self):
        with self.phone(LANDSCAPE) as browser:
            self.open_game(browser)
            self.assertEqual(browser.evaluate(CANVAS_RECT), [0, 0, *LANDSCAPE])
            self.start_level(browser)
            before = self.track_middle(browser, LANDSCAPE)
            # Far to the left of where a portrait column stood in the middle.
            self.swipe(browser, (60, 300), 12)
            after = self.track_middle(browser, LANDSCAPE)
            self.assertLess(after, before - 20, "the track moves left as the ball steers right")

    def test_the_full_screen_button_shows_on_a_touch_screen_with_the_fullscreen_api_and_locks_portrait(self):
        no_api = "Object.defineProperty(Document.prototype, 'fullscreenEnabled', {get: () => false});"
        for what, touch, before_load in (("a mouse", False, None), ("a touch screen without the API", True, no_api)):
            with self.subTest(what), Browser(*PORTRAIT) as browser:
                if touch:
                    browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
                    browser.page("Page.addScriptToEvaluateOnNewDocument", source=before_load)
                self.open_game(browser, lift_cover=False)
                self.assertTrue(browser.evaluate("document.getElementById('fullscreen').hidden"), what)

        # The browser's own lock is called through, its answer (a refusal here) kept quiet.
        record = ("const lock = screen.orientation.lock.bind(screen.orientation);"
                  " screen.orientation.lock = kind => { window.velmoraLocked = kind; return lock(kind); };")
        with self.phone(before_load=record) as browser:
            self.open_game(browser, lift_cover=False)
            self.tap_element(browser, "fullscreen")
            browser.wait_for("document.fullscreenElement === document.getElementById('canvas').parentElement", 10,
                             "the page in full screen")
            self.assertTrue(browser.evaluate("document.getElementById('cover').hidden"), "the cover lifts too")
            self.assertEqual(browser.wait_for("window.velmoraLocked", 10, "the lock"), "portrait")
            cap = min(RATIO, DISPLAY["maxPixelRatio"])
            browser.wait_for(f"canvas.width === Math.round(canvas.clientWidth * {cap})"
                             f" && canvas.height === Math.round(canvas.clientHeight * {cap})", 10,
                             "the drawing buffer to follow the canvas in full screen")
            time.sleep(0.5)
            self.assertFalse([line for line in browser.console if line.startswith("exception")], "quietly")
            self.start_level(browser)


if __name__ == "__main__":
    sys.exit(run_suite(PhoneScreenTest))
