"""A small client of Chromium's debugging protocol over a pipe (--remote-debugging-pipe).

Chromium reads commands from file descriptor 3 and writes answers and events to 4, each a
JSON object ended by a NUL byte. No sockets, no third-party library: the browser test drives
headless Chromium from Debian with this alone.
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time


class ProtocolError(RuntimeError):
    pass


class Browser:
    """Headless Chromium with one page; commands go to the page's session."""

    def __init__(self, width=540, height=960, extra_flags=()):
        binary = shutil.which("chromium") or shutil.which("chromium-browser")
        if binary is None:
            raise ProtocolError("chromium is not installed (scripts/web-packages.txt)")
        self.profile = tempfile.mkdtemp(prefix="velmora-chromium-")
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()
        flags = [
            binary, "--headless=new", "--no-sandbox", "--remote-debugging-pipe",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            "--autoplay-policy=no-user-gesture-required", "--no-first-run", "--no-default-browser-check",
            "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
            "--disable-backgrounding-occluded-windows",
            f"--user-data-dir={self.profile}", f"--window-size={width},{height}", *extra_flags,
            "about:blank",
        ]

        def wire_pipes():
            # Copies first, in case a pipe already sits on 3 or 4; dup2 leaves the copies
            # open across exec.
            reading, writing = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(flags, pass_fds=(), preexec_fn=wire_pipes, close_fds=False,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.commands = os.fdopen(to_browser_write, "wb", buffering=0)
        self.answers = os.fdopen(from_browser_read, "rb", buffering=0)
        self.pending = b""
        self.next_id = 0
        self.events = []
        self.console = []
        self.session = None
        targets = self.call("Target.getTargets")["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", targetId=page["targetId"], flatten=True)["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")
        self.page("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def close(self):
        try:
            self.call("Browser.close")
        except (ProtocolError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # The wire.
    def _read_message(self):
        while b"\0" not in self.pending:
            chunk = self.answers.read(65536)
            if not chunk:
                raise ProtocolError("chromium closed its pipe")
            self.pending += chunk
        message, self.pending = self.pending.split(b"\0", 1)
        return json.loads(message)

    def _note(self, message):
        self.events.append(message)
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details["text"]))

    def call(self, method, session=None, **params):
        self.next_id += 1
        request = {"id": self.next_id, "method": method, "params": params}
        if session:
            request["sessionId"] = session
        self.commands.write(json.dumps(request).encode() + b"\0")
        while True:
            message = self._read_message()
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise ProtocolError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._note(message)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    # What a test does with the page.
    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def reload(self):
        self.page("Page.reload", ignoreCache=True)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise ProtocolError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls a JavaScript expression until it is truthy; its value."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        raise ProtocolError(f"timed out after {timeout} s waiting for {what}\nconsole:\n" + "\n".join(self.console[-40:]))

    def wait_for_console(self, predicate, timeout, what):
        """Waits for a console line that predicate accepts; that line."""
        deadline = time.monotonic() + timeout
        seen = 0
        while time.monotonic() < deadline:
            for line in self.console[seen:]:
                if predicate(line):
                    return line
            seen = len(self.console)
            self.evaluate("0")  # lets the pipe's queued events in
            time.sleep(0.05)
        raise ProtocolError(f"timed out after {timeout} s waiting for {what}\nconsole:\n" + "\n".join(self.console[-40:]))

    def screenshot(self):
        """The page as drawn, PNG bytes."""
        return base64.b64decode(self.page("Page.captureScreenshot", format="png")["data"])

    def mouse(self, kind, x, y):
        self.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                  buttons=1 if kind != "mouseReleased" else 0, clickCount=1)

    def type_text(self, text):
        """Types text key by key, as a keyboard does (the game reads key presses, not input events)."""
        for character in text:
            self.page("Input.dispatchKeyEvent", type="keyDown", text=character, key=character,
                      unmodifiedText=character)
            self.page("Input.dispatchKeyEvent", type="keyUp", key=character)

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.page("Input.dispatchTouchEvent", type=kind, touchPoints=points)
