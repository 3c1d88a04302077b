#!/usr/bin/env python3
"""The browser build in headless Chromium (Debian's), driven through its debugging protocol.

The page loads and draws its first frame; the title screen shows (its background gradient and
the play button, by their pixels); a tap on play starts a level; a mouse drag and a touch drag
steer the ball the same way (the camera follows the ball, so a ball steered right shows the
background beyond the track's right edge); a run ends on the end-game screen; and a reload
keeps the stored level the game saved to the browser's storage; sharing from the end-game
screen hands on the run's screenshot and the rate button opens the store page in a new tab; a
name chosen on the leaderboard screen joins a board on another origin through the page's fetch;
a hidden tab pauses the game; the level's music is heard through SDL's audio device; a
damaged stored settings file is set aside while the game starts afresh; and on a touch page
a name typed through the input method's path (composition, committed and replaced text, a
paste past the field's length) reaches the name field by the page's text box and joins the
board; a lost WebGL context pauses the game, and once given back the frame looks as before;
F11 and Alt+Enter go through the Fullscreen API, and the drawing buffer follows the canvas.

Usage: browser_test.py SITE_FOLDER (build/web/game/site); prints the figures it measured.
"""
import http.server
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from png import Picture, difference, mix  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WIDTH, HEIGHT = 540, 960
# The play button's place on the title screen, and a point of the track below the screens'
# buttons where a drag starts.
PLAY = (270, 500)
# A point of the play button's orange disc beside its white arrow.
PLAY_DISC = (215, 540)
# The end-game screen's share and rate buttons; the title screen's leaderboard button.
SHARE = (270, 815)
RATE = (385, 815)
LEADERBOARD = (482, 788)
# The title screen's share button, the one below the leaderboard's.
SHARE_ICON = (482, 882)
# The leaderboard screen's name field and its confirm button.
NAME_FIELD = (270, 475)
CONFIRM = (270, 590)
WRITE_CODE = "Wr1teC0deWr1teC0deWr1teC0deWr1teC0deWr1teC0d"
READ_CODE = "0123456789abcdef01234567"
DRAG_START = (270, 700)
SEED = 7


def load_json(name):
    with open(os.path.join(REPO, "content", name)) as file:
        return json.load(file)


def level_background(level):
    chosen = next(r for r in load_json("levels.json")["levels"] if r["minLevel"] <= level <= r["maxLevel"])
    return tuple(chosen["backgroundBottomColor"][:3]), tuple(chosen["backgroundTopColor"][:3])


def home_background():
    home = load_json("home.json")
    return tuple(home["backgroundBottomColor"][:3]), tuple(home["backgroundTopColor"][:3])


def background_at(picture, row, bottom, top):
    return mix(bottom, top, (picture.height - 1 - row) / (picture.height - 1))


def game_events(browser):
    events = []
    for line in browser.console:
        if line.startswith("{"):
            try:
                events.append(json.loads(line))
            except json.JSONDecodeError:
                pass
    return events


class Server:
    """web/serve.py on a folder of the build's files and the deployment settings a test gives."""

    def __init__(self, build_folder, settings, port=0):
        self.folder = tempfile.mkdtemp(prefix="velmora-page-")
        for name in os.listdir(build_folder):
            if name == "settings.json":
                continue  # the test's own is written below, never through to the build's
            os.symlink(os.path.join(build_folder, name), os.path.join(self.folder, name))
        with open(os.path.join(self.folder, "settings.json"), "w") as file:
            json.dump(settings, file)
        self.process = subprocess.Popen([sys.executable, os.path.join(REPO, "web", "serve.py"), self.folder, str(port)],
                                        stdout=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


class LeaderboardDouble:
    """A Dreamlo board on another port (so another origin): it answers the board's read with its
    entries and keeps what is added, and allows every origin (CORS), as a board must for the page
    to read it. It also stands in for the store page."""

    def __init__(self):
        self.entries = {"Ada": 7, "Grace": 4}
        self.requests = []
        double = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                double.requests.append(self.path)
                parts = self.path.split("/")
                body = "OK"
                if parts[1:] == ["lb", READ_CODE, "pipe"]:
                    board = sorted(double.entries.items(), key=lambda entry: -entry[1])
                    body = "".join(f"{name}|{level}|0||1/1/2026 0:00:00 AM|{i}\n"
                                   for i, (name, level) in enumerate(board))
                elif len(parts) == 6 and parts[1:4] == ["lb", WRITE_CODE, "add-pipe"]:
                    double.entries[parts[4]] = max(double.entries.get(parts[4], 0), int(parts[5]))
                data = body.encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Access-Control-Allow-Origin", "*")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, format, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class BoardServer:
    """velmora-leaderboard (the binary $VELMORA_LEADERBOARD_BINARY names) on loopback, over an SQLite
    board in a scratch folder, allowing only the page's origin."""

    def __init__(self, binary, page_origin):
        self.folder = tempfile.mkdtemp(prefix="velmora-board-")
        self.log = open(os.path.join(self.folder, "server.log"), "w+")
        board = f"velmora:{WRITE_CODE}:{READ_CODE}"
        self.process = subprocess.Popen([binary, "--listen", "127.0.0.1:0", "--database",
                                         os.path.join(self.folder, "boards.db"), "--board", board,
                                         "--cors-origin", page_origin], stdout=self.log)
        port = None
        for _ in range(200):
            with open(self.log.name) as log:
                first = log.readline()
            if first.endswith("\n"):
                port = json.loads(first)["port"]
                break
            time.sleep(0.05)
        if port is None:
            self.stop()
            raise RuntimeError("velmora-leaderboard did not start")
        self.url = f"http://127.0.0.1:{port}/"

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


class BrowserBuildTest(unittest.TestCase):
    folder = None
    figures = {}

    @classmethod
    def setUpClass(cls):
        cls.board = LeaderboardDouble()
        cls.store_url = cls.board.url + "store/velmora"
        cls.server = Server(cls.folder, {
            "share": {"storeUrl": cls.store_url},
            "leaderboard": {"base_url": cls.board.url + "lb/", "write_code": WRITE_CODE, "read_code": READ_CODE},
        })

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.board.stop()

    def open_game(self, browser, query=f"events&seed={SEED}", server=None):
        started = time.monotonic()
        browser.navigate(f"{(server or self.server).url}index.html?{query}")
        browser.wait_for("window.velmoraFirstFrameMs", 60, "the first frame")
        self.wait_event(browser, lambda e: e["event"] == "view_shown" and e["view"] == "HOME_VIEW", 30,
                        "the title screen")
        # The cover asks for a tap so that sound may start; it is a page element over the canvas.
        browser.wait_for("!document.getElementById('cover').hidden", 10, "the tap-to-start cover")
        self.tap(browser, *PLAY)
        browser.wait_for("document.getElementById('cover').hidden", 10, "the cover to lift")
        return time.monotonic() - started

    def wait_event(self, browser, predicate, timeout, what):
        line = browser.wait_for_console(lambda l: l.startswith("{") and predicate(json.loads(l)), timeout, what)
        return json.loads(line)

    def tap(self, browser, x, y):
        browser.touch("touchStart", x, y)
        browser.touch("touchEnd")

    def start_level(self, browser):
        time.sleep(0.5)  # the title screen's buttons take presses once it has shown
        self.tap(browser, *PLAY)
        built = self.wait_event(browser, lambda e: e["event"] == "level_built", 60, "a level to be built")
        self.wait_event(browser, lambda e: e["event"] == "player_state" and e["state"] == "Player_Living", 30,
                        "the ball to start rolling")
        return built

    def drag(self, browser, kind, step):
        x, y = DRAG_START
        if kind == "mouse":
            browser.mouse("mouseMoved", x, y)
            browser.mouse("mousePressed", x, y)
        else:
            browser.touch("touchStart", x, y)
        for _ in range(8):
            x += step
            if kind == "mouse":
                browser.mouse("mouseMoved", x, y)
            else:
                browser.touch("touchMove", x, y)
            time.sleep(0.03)
        if kind == "mouse":
            browser.mouse("mouseReleased", x, y)
        else:
            browser.touch("touchEnd")
        time.sleep(0.3)

    def steered_side(self, browser, level):
        """Which side of the screen shows the background beyond the track, at 3/4 of the height."""
        picture = Picture(browser.screenshot())
        row = picture.height * 3 // 4
        bottom, top = level_background(level)
        background = background_at(picture, row, bottom, top)
        sides = {"left": 0, "right": picture.width - 1}
        shown = {name: difference(picture.at(x, row), background) <= 0.08 for name, x in sides.items()}
        seen = {name: picture.at(x, row) for name, x in sides.items()}
        return shown, seen

    def test_title_screen_then_a_mouse_drag_steers_and_the_run_ends_on_the_end_game_screen(self):
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            self.figures["page load to first frame (ms)"] = round(browser.evaluate("window.velmoraFirstFrameMs"))

            # The title screen: the backdrop's gradient at the top, the play button in the middle.
            time.sleep(0.5)
            picture = Picture(browser.screenshot())
            bottom, top = home_background()
            for row in (2, 40):
                expected = background_at(picture, row, bottom, top)
                seen = picture.at(WIDTH // 2, row)
                self.assertLessEqual(difference(seen, expected), 0.08, f"title background at row {row}: {seen}")
            play = picture.at(*PLAY_DISC)
            self.assertGreater(play[0], play[2] + 0.3, f"the play button (orange) at {PLAY_DISC}: {play}")

            # A tap on play starts level 1; a mouse drag to the right steers the ball right.
            built = self.start_level(browser)
            self.assertEqual(built["level"], 1)
            started = browser.evaluate("performance.now()")
            first = game_events(browser)[-1]["frame"]
            self.drag(browser, "mouse", 15)
            shown, seen = self.steered_side(browser, 1)
            self.assertTrue(shown["right"] and not shown["left"], f"after a mouse drag right: {seen}")

            # Steered on into the hazards the run ends, and the end-game screen shows.
            self.drag(browser, "mouse", 25)
            ended = self.wait_event(browser, lambda e: e["event"] == "view_shown" and e["view"] == "ENDGAME_VIEW",
                                    120, "the end-game screen")
            elapsed = (browser.evaluate("performance.now()") - started) / 1000.0
            self.figures["frames per second in a level (SwiftShader)"] = round((ended["frame"] - first) / elapsed, 1)

    def test_the_leaderboard_is_read_and_joined_through_the_browsers_fetch(self):
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            # The board is on another origin, which allows the page.
            entries = self.join_board(browser, "Lin")
            self.assertEqual(entries, [{"name": "Ada", "level": 7}, {"name": "Grace", "level": 4},
                                       {"name": "Lin", "level": 1}])
            self.assertIn(f"/lb/{WRITE_CODE}/add-pipe/Lin/1", self.board.requests)

    def tap_name_field(self, browser):
        """From the title screen to the leaderboard screen, and a tap on its name field."""
        time.sleep(0.5)
        self.tap(browser, *LEADERBOARD)
        self.wait_event(browser, lambda e: e["event"] == "view_shown" and e["view"] == "LEADERBOARD_VIEW", 10,
                        "the leaderboard screen")
        time.sleep(0.8)
        self.tap(browser, *NAME_FIELD)

    def join_board(self, browser, name):
        """On the leaderboard screen a first-time player's name joins the board with the stored
        level; the board the screen then shows, every answer having been a success."""
        self.tap_name_field(browser)
        time.sleep(0.3)
        browser.type_text(name)
        time.sleep(0.3)
        self.tap(browser, *CONFIRM)
        board = self.wait_event(browser, lambda e: e["event"] == "leaderboard_board" and e["entries"], 30, "the board")
        done = [e for e in game_events(browser) if e["event"] == "http" and e["op"] == "done"]
        self.assertTrue(done and all(e["status"] == 200 for e in done), f"answers: {done}")
        return board["entries"]

    def test_a_name_joins_velmora_leaderboard_through_the_browsers_fetch(self):
        binary = os.environ.get("VELMORA_LEADERBOARD_BINARY", "")
        if not os.access(binary, os.X_OK):
            self.skipTest("no velmora-leaderboard: VELMORA_LEADERBOARD_BINARY names none (scripts/web-test.sh builds it)")
        page_port = free_port()
        board = BoardServer(binary, f"http://127.0.0.1:{page_port}")
        page = None
        try:
            page = Server(self.folder, {"leaderboard": {"base_url": board.url + "lb/", "write_code": WRITE_CODE,
                                                        "read_code": READ_CODE}}, page_port)
            with Browser(WIDTH, HEIGHT) as browser:
                # The board allows this page's origin only: fetch reads its answers.
                self.open_game(browser, server=page)
                self.assertEqual(self.join_board(browser, "Lin"), [{"name": "Lin", "level": 1}])
        finally:
            if page:
                page.stop()
            board.stop()

    def away_for(self, browser, seconds, leave, come_back):
        """Game time and wall time from a piece laid before the page goes away to one after."""
        placed = lambda e: e["event"] == "piece_placed"
        browser.console.clear()
        before = self.wait_event(browser, placed, 30, "a piece laid")
        left_at = time.monotonic()
        leave()
        time.sleep(seconds)
        come_back()
        browser.console.clear()
        after = self.wait_event(browser, placed, 30, "a piece laid after the return")
        return after["time"] - before["time"], time.monotonic() - left_at

    # Pieces are laid as the ball rolls on until the level's last is down, so each of these checks
    # comes early in a level of its own.
    def test_a_hidden_tab_pauses_the_game(self):
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            self.start_level(browser)
            # Another tab in front hides the game's.
            other = {}

            def hide():
                other["id"] = browser.call("Target.createTarget", url="about:blank")["targetId"]
                browser.wait_for("document.hidden", 10, "the game's tab to be hidden")

            def show():
                browser.call("Target.closeTarget", targetId=other["id"])
                browser.page("Page.bringToFront")
                browser.wait_for("!document.hidden", 10, "the game's tab to show again")

            game, wall = self.away_for(browser, 2.0, hide, show)
            self.assertGreater(game, 0.0)
            self.assertLess(game, wall - 1.5, f"hidden: game time {game:.2f} s over {wall:.2f} s")

    def test_a_page_without_the_focus_pauses_the_game(self):
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            self.start_level(browser)
            # The page loses the focus but stays in view: the browser still calls every frame,
            # and the game steps none of them.
            game, wall = self.away_for(browser, 2.0, lambda: browser.evaluate("window.dispatchEvent(new Event('blur'))"),
                                       lambda: browser.evaluate("window.dispatchEvent(new Event('focus'))"))
            self.assertGreater(game, 0.0)
            self.assertLess(game, wall - 1.5, f"without the focus: game time {game:.2f} s over {wall:.2f} s")

    def test_touch_drag_steers_as_a_mouse_drag_does(self):
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            self.start_level(browser)
            self.drag(browser, "touch", 15)
            shown, seen = self.steered_side(browser, 1)
            self.assertTrue(shown["right"] and not shown["left"], f"after a touch drag right: {seen}")

    def test_the_game_is_heard_through_sdls_audio_device(self):
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            self.start_level(browser)
            # SDL fills each buffer of its script processor in its own handler; a listener
            # added after it reads what was filled.
            heard = browser.evaluate("""new Promise(done => {
                const audio = Module.SDL2 && Module.SDL2.audio;
                if (!audio || !audio.scriptProcessorNode) { done(null); return; }
                let peak = 0, buffers = 0;
                const listen = event => {
                    for (const sample of event.outputBuffer.getChannelData(0)) {
                        peak = Math.max(peak, Math.abs(sample));
                    }
                    buffers += 1;
                };
                audio.scriptProcessorNode.addEventListener('audioprocess', listen);
                setTimeout(() => {
                    audio.scriptProcessorNode.removeEventListener('audioprocess', listen);
                    done({state: Module.SDL2.audioContext.state, rate: Module.SDL2.audioContext.sampleRate,
                          peak: peak, buffers: buffers});
                }, 1500);
            })""")
            self.assertIsNotNone(heard, "SDL opened its audio device on the page")
            self.assertEqual(heard["state"], "running", f"the page's audio runs after the tap: {heard}")
            self.assertGreater(heard["buffers"], 5, f"the device kept asking for sound: {heard}")
            self.assertGreater(heard["peak"], 0.01, f"the level's music is heard: {heard}")
            self.assertLessEqual(heard["peak"], 1.0, f"and it does not clip: {heard}")

    def test_a_completed_level_is_stored_and_a_reload_keeps_it(self):
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            events = game_events(browser)
            self.assertTrue(any(e["event"] == "pref_set" and e["key"] == "VELMORA_SAVED_LEVEL" and e["saved"]
                                for e in events), "a first start stores level 1")
            # Headless Chromium has no motor: a stand-in keeps the buzzes the game asks for.
            browser.evaluate("""(() => {
                window.velmoraBuzzes = [];
                Object.defineProperty(navigator, 'vibrate', {configurable: true,
                    value: length => { window.velmoraBuzzes.push(length); return true; }});
            })()""")
            self.start_level(browser)
            # Level 1 rolled straight through, with this seed, reaches the finish.
            self.wait_event(browser, lambda e: e["event"] == "pref_set" and e["key"] == "VELMORA_SAVED_LEVEL"
                            and e["value"] == 2 and e["saved"], 120, "level 2 to be stored")
            self.wait_event(browser, lambda e: e["event"] == "view_shown" and e["view"] == "ENDGAME_VIEW", 30,
                            "the end-game screen")
            shot = next(e for e in game_events(browser) if e["event"] == "screenshot")
            self.assertTrue(shot["saved"], f"the run's end was saved for sharing: {shot}")
            smashed = sum(1 for e in game_events(browser) if e["event"] == "sound" and e["clip"] == "player_smashed_wall")
            self.assertGreater(smashed, 0, "the ball smashed the walls at the end")
            self.assertEqual(browser.evaluate("window.velmoraBuzzes"), [30] * smashed, "a short buzz at each wall")

            # Share: headless Chromium cannot share files, so the picture is downloaded and the
            # text goes to the clipboard.
            time.sleep(1.0)  # the end-game screen's buttons take presses once it has shown
            self.tap(browser, *SHARE)
            shared = browser.wait_for("Module.velmoraLastShare", 10, "the share sheet")
            self.assertEqual(shared["way"], "download")
            self.assertEqual(shared["name"], "Screenshot.png")
            self.assertGreater(shared["size"], 1000, "the screenshot goes with the share")
            self.assertIn("Can you beat my score!!!", shared["text"])
            self.assertIn(self.store_url, shared["text"])

            # Where the browser can share files (phones), the picture goes to its share sheet
            # as a PNG file; headless Chromium cannot, so the sheet is a stand-in that keeps
            # what it was handed.
            browser.evaluate("""(() => {
                const sheet = {};
                window.velmoraShareSheet = sheet;
                Object.defineProperty(navigator, 'canShare', {configurable: true,
                    value: data => !!(data.files && data.files.length > 0)});
                Object.defineProperty(navigator, 'share', {configurable: true, value: data => {
                    const file = data.files[0];
                    sheet.name = file.name;
                    sheet.type = file.type;
                    sheet.text = data.text;
                    sheet.title = data.title;
                    return file.arrayBuffer().then(bytes => {
                        sheet.signature = Array.from(new Uint8Array(bytes, 0, 8));
                        sheet.size = bytes.byteLength;
                    });
                }});
            })()""")
            self.tap(browser, *SHARE)
            sheet = browser.wait_for("window.velmoraShareSheet.size && window.velmoraShareSheet", 10,
                                     "the share sheet to be handed the picture")
            self.assertEqual(browser.evaluate("Module.velmoraLastShare.way"), "share")
            self.assertEqual((sheet["name"], sheet["type"]), ("Screenshot.png", "image/png"))
            self.assertEqual(sheet["signature"], [137, 80, 78, 71, 13, 10, 26, 10], "the file is a PNG")
            self.assertEqual(sheet["size"], shared["size"])
            self.assertEqual(sheet["text"], shared["text"])

            # Rate: the store page opens in a new tab.
            self.tap(browser, *RATE)
            deadline = time.monotonic() + 10
            while True:
                store = [t for t in browser.call("Target.getTargets")["targetInfos"]
                         if t["type"] == "page" and t["url"] == self.store_url]
                if store:
                    break
                self.assertLess(time.monotonic(), deadline, "a tab with the store page")
                time.sleep(0.1)
            # Back to the game's tab: a tab in the background gets no animation frames.
            browser.call("Target.closeTarget", targetId=store[0]["targetId"])
            browser.page("Page.bringToFront")

            # Every save is written on to the browser's storage; the reload waits for that.
            browser.wait_for("Module.velmoraStorage && !Module.velmoraStorage.running", 10,
                             "the storage to be written")

            browser.console.clear()
            browser.reload()
            self.open_game(browser)
            events = game_events(browser)
            self.assertFalse(any(e["event"] == "pref_set" and e["key"] == "VELMORA_SAVED_LEVEL" for e in events),
                             "the reload found a stored level")
            built = self.start_level(browser)
            self.assertEqual(built["level"], 2, "the reload plays the stored level")

    def test_a_damaged_stored_file_is_set_aside_and_the_game_starts_afresh(self):
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            browser.wait_for("Module.velmoraStorage && !Module.velmoraStorage.running", 10,
                             "the storage to be written")
            # The stored file is overwritten in the browser's storage, as a broken write would.
            browser.evaluate("""new Promise(done => {
                Module.FS.writeFile('/data/settings.json', '{"VELMORA_SAVED_LEVEL": ');
                Module.FS.syncfs(false, error => done(!error));
            })""")

            browser.console.clear()
            browser.reload()
            self.open_game(browser)
            browser.wait_for_console(lambda line: 'settings.json" is damaged' in line, 10,
                                     "the damaged file to be named")
            self.assertTrue(browser.evaluate("Module.FS.analyzePath('/data/settings.json.damaged').exists"),
                            "the damaged file is kept beside the new one")
            events = game_events(browser)
            self.assertTrue(any(e["event"] == "pref_set" and e["key"] == "VELMORA_SAVED_LEVEL" and e["saved"]
                                for e in events), "the fresh start stores level 1 again")
            self.assertEqual(self.start_level(browser)["level"], 1)


    def test_a_phone_types_a_name_through_the_pages_text_box_and_the_board_shows_it(self):
        box = "document.getElementById('velmora-typing')"
        # The board is the class's: the other tests' boards hold no such name.
        self.addCleanup(self.board.entries.pop, "Noa", None)
        with Browser(WIDTH, HEIGHT) as browser:
            browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            self.open_game(browser)
            self.assertFalse(browser.evaluate(f"document.activeElement === {box}"), "no entry before a tap")
            # The tap on the field focuses the page's text box, so a phone opens its keyboard,
            # and the page neither scrolls nor zooms.
            self.tap_name_field(browser)
            browser.wait_for(f"document.activeElement === {box}", 5, "the text box to take the focus")
            self.assertEqual(browser.evaluate("[window.scrollX, window.scrollY, window.visualViewport.scale]"),
                             [0, 0, 1])

            def field_holds(text, what):
                # The box is given the field's text back each frame, so both agree once it is in.
                browser.wait_for(f"{box}.value === {json.dumps(text)}", 5, what)
                time.sleep(0.2)
                self.assertEqual(browser.evaluate(f"{box}.value"), text, what)

            # An input method's composition, then its committed text; keys of code 229 type nothing.
            browser.page("Input.imeSetComposition", text="No", selectionStart=2, selectionEnd=2)
            browser.page("Input.dispatchKeyEvent", type="rawKeyDown", windowsVirtualKeyCode=229, key="Unidentified")
            browser.page("Input.insertText", text="Nao")
            field_holds("Nao", "the committed composition")
            # Auto-correct replaces the word; a paste past the field's 16 characters is cut there.
            browser.evaluate(f"{box}.setSelectionRange(0, 3)")
            browser.page("Input.insertText", text="Noa")
            field_holds("Noa", "the corrected word")
            browser.page("Input.insertText", text="abcdefghijklmnopqrstuvwxyz")
            field_holds("Noaabcdefghijklm", "the paste cut at the field's length")
            browser.evaluate(f"{box}.select()")
            browser.page("Input.insertText", text="Noa")
            field_holds("Noa", "the name")

            # A tap on confirm, off the field, ends the entry and joins the board with the name.
            self.tap(browser, *CONFIRM)
            board = self.wait_event(browser, lambda e: e["event"] == "leaderboard_board" and e["entries"], 30,
                                    "the board")
            self.assertIn({"name": "Noa", "level": 1}, board["entries"])
            self.assertIn(f"/lb/{WRITE_CODE}/add-pipe/Noa/1", self.board.requests)
            browser.wait_for(f"document.activeElement !== {box}", 5, "the text box to let go of the focus")

    def test_a_lost_webgl_context_pauses_the_game_and_its_restored_frame_looks_as_before(self):
        context = "document.getElementById('canvas').getContext('webgl2')"
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)
            time.sleep(1.0)
            before = Picture(browser.screenshot())
            browser.evaluate(f"window.loseContext = {context}.getExtension('WEBGL_lose_context')")

            def lose():
                browser.evaluate("window.loseContext.loseContext()")
                browser.wait_for(f"{context}.isContextLost()", 10, "the context to be lost")

            def restore():
                browser.evaluate("window.loseContext.restoreContext()")
                browser.wait_for(f"!{context}.isContextLost()", 10, "the context to be given back")

            lose()
            time.sleep(0.5)
            restore()
            time.sleep(1.0)
            after = Picture(browser.screenshot())
            # The title scene rolls on, so what is compared is what stands still: the sky's gradient
            # (the renderer's background) above the track and the screens' buttons with their icons
            # (the glyph atlas).
            still = [(x, row) for row in range(0, 150, 3) for x in range(0, WIDTH, 3)]
            for centre in (PLAY_DISC, LEADERBOARD, SHARE_ICON):
                still += [(centre[0] + dx, centre[1] + dy) for dx in range(-20, 21, 2) for dy in range(-20, 21, 2)]
            changed = [(x, row) for x, row in still if difference(before.at(x, row), after.at(x, row)) > 0.04]
            self.assertLess(len(changed), len(still) * 0.01,
                            f"{len(changed)} of {len(still)} pixels differ after the restore, as {changed[:5]}")

            # While the context is lost the level stands still; given back, it plays on.
            self.start_level(browser)
            game, wall = self.away_for(browser, 2.0, lose, restore)
            self.assertGreater(game, 0.0)
            self.assertLess(game, wall - 1.5, f"context lost: game time {game:.2f} s over {wall:.2f} s")

    def test_f11_and_alt_enter_go_through_the_fullscreen_api_and_the_game_follows_its_canvas(self):
        follows = ("(() => { const c = document.getElementById('canvas'), r = window.devicePixelRatio;"
                   " return c.width === Math.round(c.clientWidth * r)"
                   " && c.height === Math.round(c.clientHeight * r); })()")
        with Browser(WIDTH, HEIGHT) as browser:
            self.open_game(browser)

            def press(*keys):
                """Presses the keys in turn, each held until the last is let go."""
                codes = {"F11": ("F11", 122), "Enter": ("Enter", 13), "Alt": ("AltLeft", 18)}
                modifiers = 1 if "Alt" in keys else 0
                for kind, order in (("rawKeyDown", keys), ("keyUp", reversed(keys))):
                    for key in order:
                        code, number = codes[key]
                        browser.page("Input.dispatchKeyEvent", type=kind, key=key, code=code, modifiers=modifiers,
                                     windowsVirtualKeyCode=number)

            press("F11")
            browser.wait_for("document.fullscreenElement === document.getElementById('canvas').parentElement", 10,
                             "the canvas' container in full screen")
            browser.wait_for(follows, 10, "the drawing buffer to follow the canvas in full screen")
            press("Alt", "Enter")
            browser.wait_for("document.fullscreenElement === null", 10, "the full screen to be left")
            browser.wait_for(follows, 10, "the drawing buffer to follow the canvas again")

            # A canvas laid out anew with no resize of the window is followed too.
            browser.evaluate("document.getElementById('canvas').style.setProperty('width', '300px', 'important')")
            browser.wait_for(f"document.getElementById('canvas').width === 300 && {follows}", 10,
                             "the drawing buffer to follow a narrower canvas")


class ServedPage(unittest.TestCase):
    """Tests each on a server of its own for the build's folder, with no deployment settings, and
    with the browser test's steps at hand."""
    folder = None
    figures = {}

    def setUp(self):
        self.server = Server(self.folder, {})
        self.game = BrowserBuildTest()

    def tearDown(self):
        self.server.stop()

def run_suite(case):
    """Runs the test case's tests on the build folder named by the command line, then prints
    their figures."""
    if len(sys.argv) != 2:
        print(sys.modules[case.__module__].__doc__, file=sys.stderr)
        return 2
    case.folder = os.path.abspath(sys.argv[1])
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(case)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    for name, value in case.figures.items():
        print(f"figure: {name}: {value}")
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(run_suite(BrowserBuildTest))
