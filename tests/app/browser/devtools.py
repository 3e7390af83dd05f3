"""A headless Chromium driven over its DevTools protocol through a pipe (--remote-debugging-pipe), with
nothing but Python's standard library: commands go in on the browser's descriptor 3, answers and events
come out on 4, each a JSON text ended by a NUL byte."""

import json
import os
import select
import shutil
import subprocess
import time


class BrowserError(RuntimeError):
    pass


def find_chromium():
    """The browser named by $LANDMARKS_CHROMIUM, else chromium (or chromium-browser) on PATH."""
    named = os.environ.get("LANDMARKS_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


class Browser:
    def __init__(self, profile_dir, log=print, extra_args=()):
        binary = find_chromium()
        if not binary:
            raise BrowserError("no chromium on PATH (scripts/deps.sh --web installs Debian's)")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        args = [
            binary, "--headless=new", "--remote-debugging-pipe",
            # WebGL2 on the CPU: there is no graphics card here.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            # Nothing but the page's own server: this machine reaches no other host.
            "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-default-apps", "--disable-extensions", "--mute-audio",
            "--user-data-dir=" + profile_dir,
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
        args.extend(extra_args)

        def give_pipes():
            # Through numbers above both, so that neither end is overwritten by the other's move.
            os.dup2(to_browser_read, 100)
            os.dup2(from_browser_write, 101)
            os.dup2(100, 3)
            os.dup2(101, 4)

        # What the browser says goes to a file beside its profile, for a failure to show (browser_log()).
        self.log_path = os.path.join(profile_dir, "browser.log")
        self._browser_log = open(self.log_path, "wb")
        # Descriptors are closed after give_pipes runs unless kept, so none are closed: 3 and 4 must stay.
        self._process = subprocess.Popen(args, preexec_fn=give_pipes, close_fds=False, stdin=subprocess.DEVNULL,
                                         stdout=self._browser_log, stderr=self._browser_log)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 1
        self._events = []
        self.log = log
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except BrowserError:
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        self._browser_log.close()

    def browser_log(self, lines=20):
        """The last lines the browser printed, without its complaints about the missing desktop bus."""
        with open(self.log_path, "rb") as log:
            text = log.read().decode(errors="replace").splitlines()
        return "\n".join(line for line in text if "dbus" not in line.lower())[-4000:]

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError("the browser did not answer in time")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise BrowserError("the browser closed its pipe (it ended)")
            self._buffer += chunk
        text, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(text)

    def call(self, method, params=None, session=True, timeout=60):
        message = {"id": self._next_id, "method": method, "params": params or {}}
        self._next_id += 1
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == message["id"]:
                if "error" in answer:
                    raise BrowserError(method + ": " + answer["error"].get("message", str(answer["error"])))
                return answer.get("result", {})
            self._event(answer)

    def _event(self, event):
        self._events.append(event)
        method = event.get("method")
        params = event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params.get("args", []))
            self.log("page: " + text)
        elif method == "Log.entryAdded":  # the browser's own words about the page (WebGL errors among them)
            entry = params.get("entry", {})
            self.log("browser %s: %s" % (entry.get("level", ""), entry.get("text", "")))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.log("page error: " + details.get("exception", {}).get("description", details.get("text", "")))

    def pump(self, seconds):
        """Lets the page run for a while, printing what it says."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                self._event(self._read_message(deadline))
            except BrowserError as error:
                if "in time" in str(error):
                    return
                raise

    def open(self, url, width, height, scale):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True}, session=False)["sessionId"]
        self.call("Runtime.enable")
        self.call("Log.enable")
        self.call("Page.enable")
        # A phone: its size in CSS pixels, its pixel ratio, touches.
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.call("Page.navigate", {"url": url})

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True},
                           timeout=timeout)
        if "exceptionDetails" in result:
            raise BrowserError("page script failed: " + json.dumps(result["exceptionDetails"])[:500])
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout, what):
        """Until the expression is true. While a page loads its script may not run yet: such failures
        count as not yet, and the last one is told if the time runs out."""
        deadline = time.monotonic() + timeout
        last_error = ""
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except BrowserError as error:
                last_error = " (last: %s)" % str(error)[:200]
            self.pump(0.2)
        raise BrowserError("timed out waiting for " + what + last_error)
