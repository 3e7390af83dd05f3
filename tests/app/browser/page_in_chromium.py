#!/usr/bin/env python3
"""The game's page played in headless Chromium as a player on a phone would: it opens with the table and
the time from its own server, the start bonus is taken with a tap, a buy button is held with a finger for
three seconds, the picture is saved and must show a game (not a blank page), the tab is hidden and shown,
the graphics are lost and given back, after a reload the steps bought are there again, two fingers, the
mouse and a key reach the game, and a second tab of the game does not start. A browser without WebGL is
told why nothing is drawn, and the game runs and saves all the same.

  tests/app/browser/page_in_chromium.py --server build/server/landmarks-server --page build-web/app/browser \\
      --screenshot docs/web.png

Touches are real input events of the browser (the DevTools protocol's Input domain), at the places the
page says its buttons are. Exit status 0 when every check held, 1 otherwise."""

import argparse
import base64
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

PHONE = {"width": 405, "height": 720, "scale": 2}
BUY_STONE = "/UI/Menu/Bodies/Elements/Viewport/Content/Stone/Actions/BuySoft"
SLOT = "EiffelTower.slot"
# True once the page's cover says the text (before the page has loaded, it says nothing).
STATUS_SAYS = "!!document.getElementById('status') && document.getElementById('status').textContent.includes(%r)"
# Says the page is hidden (true) or shown (false), as a browser does when its tab goes to the back.
SET_HIDDEN = ("Object.defineProperty(document, 'hidden', {value: %s, configurable: true});"
              "document.dispatchEvent(new Event('visibilitychange')); true")


class CheckFailed(Exception):
    pass


def start_server(binary, page):
    server = subprocess.Popen([binary, "--port", "0", "--page", page], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    found = re.search(r"listening on (http://\S+)", line)
    if not found:
        server.kill()
        raise CheckFailed("the server did not start: " + line)
    return server, found.group(1)


class Player:
    """The page in the browser, and the touches a player gives it."""

    def __init__(self, browser):
        self.browser = browser
        self.lines = []
        browser.log = self.hear

    def hear(self, line):
        self.lines.append(line)
        print(line, flush=True)

    def rect(self, path_or_name):
        text = self.browser.evaluate(
            "Module.calledRun ? Module.ccall('landmarks_object_rect', 'string', ['string'], [%s]) : ''" % json.dumps(path_or_name))
        if not text:
            return None
        left, top, width, height = (float(v) for v in text.split())
        return left + width / 2, top + height / 2

    def wait_for_object(self, path_or_name, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            where = self.rect(path_or_name)
            if where:
                return where
            self.browser.pump(0.25)
        raise CheckFailed("no " + path_or_name + " on the page after %d s" % timeout)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 8, "radiusY": 8, "force": 1}]
        self.browser.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def touches(self, kind, points):
        """Several fingers at once: touchStart and touchMove name where each finger is now."""
        self.browser.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y, "id": i + 1, "radiusX": 8, "radiusY": 8, "force": 1} for i, (x, y) in enumerate(points)]})

    def key(self, name, code):
        for kind in ("keyDown", "keyUp"):
            self.browser.call("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": name,
                                                         "windowsVirtualKeyCode": code})

    def input_state(self):
        """After the next frames: the pointers the game has down and whether its frame counters show."""
        self.browser.pump(0.3)
        pointers, overlay = self.browser.evaluate("Module.ccall('landmarks_input', 'string', [], [])").split()
        return int(pointers), overlay == "1"

    def tap(self, where):
        self.touch("touchStart", *where)
        self.browser.pump(0.08)
        self.touch("touchEnd", *where)

    def answer_later_if_asked(self, seconds=3):
        """The game may ask to be rated once a window closed; a player says "Later"."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            later = self.rect("Later")
            if later:
                self.tap(later)
                self.browser.pump(1)
                return
            self.browser.pump(0.25)

    def hold(self, where, seconds):
        """Holds a finger there; returns what the frames cost meanwhile (milliseconds, a few samples)."""
        self.touch("touchStart", *where)
        costs = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.browser.pump(0.2)
            costs.append(self.frames()[2])
        self.touch("touchEnd", *where)
        return costs

    def frames(self):
        """The game's frames so far, the seconds they took and the milliseconds of the last one."""
        frames, seconds, last = self.browser.evaluate("Module.ccall('landmarks_frames', 'string', [], [])").split()
        return int(frames), float(seconds), float(last)

    def wait_for_line(self, pattern, timeout, since=0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self.lines[since:]:
                found = re.search(pattern, line)
                if found:
                    return found
            self.browser.pump(0.25)
        raise CheckFailed("the page never said /" + pattern + "/")

    def wait_until_shown(self, timeout=90):
        start = time.monotonic()
        self.browser.wait_for("document.getElementById('cover') && document.getElementById('cover').classList.contains('gone')",
                              timeout, "the game's first frame")
        return time.monotonic() - start

    def stored_steps(self):
        """Steps of the first landmark in its slot file as the browser keeps it; None without the file."""
        self.browser.wait_for("Module.landmarksStorage.isIdle()", 30, "the saves to be stored")
        text = self.browser.evaluate("Module.landmarksStorage.read(%s)" % json.dumps(SLOT))
        if text is None:
            return None
        return sum(entry["d"]["step"] for entry in json.loads(text).get("_elements", []))


def png_colours(data):
    """How many different colours a PNG (8-bit RGB or RGBA, as Chromium writes them) has."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise CheckFailed("the screenshot is not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise CheckFailed("unexpected PNG format %d/%d" % (depth, kind))
        elif name == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    offset = 0
    for _ in range(height):
        kind_of_filter = raw[offset]
        row = bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                row[i] = (row[i] + left) & 255
            elif kind_of_filter == 2:
                row[i] = (row[i] + up) & 255
            elif kind_of_filter == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        for i in range(0, stride, channels * 7):  # every seventh pixel is plenty to tell a blank page
            colours.add(bytes(row[i:i + 3]))
        previous = row
    return len(colours)


def check(text):
    print("check: " + text, flush=True)


def screenshot_colours(browser):
    shot = base64.b64decode(browser.call("Page.captureScreenshot", {"format": "png"})["data"])
    return shot, png_colours(shot)


def opens_with_its_servers_data(player):
    start = player.wait_until_shown()
    check("the page showed its first frame %.1f s after it was opened" % start)
    player.wait_for_line(r"Gameplay is initialized", 60)
    player.wait_for_line(r"Balance fetched: True", 5)
    player.wait_for_line(r"Time \d+ at sync", 20)
    check("the balance table and the time came from the page's own server")


def tap_away(player, path, what):
    """Taps the object at path and waits for it to go, as a player's tap on a window's button does."""
    player.tap(player.wait_for_object(path))
    deadline = time.monotonic() + 10
    while player.rect(path) and time.monotonic() < deadline:
        player.browser.pump(0.25)
    if player.rect(path):
        raise CheckFailed("the tap on %s did not close %s" % (path, what))


def a_tap_takes_the_start_bonus(player):
    # A new game opens on the tutorial's page about the goal of the game, the start bonus behind it.
    tap_away(player, "/GameGoal/Page/Panel/Continue", "the tutorial's first page")
    check("a tap closed the tutorial's first page")
    tap_away(player, "Collect", "the start bonus")
    check("a tap took the start bonus")
    player.answer_later_if_asked()


def a_hold_buys_steps_that_are_stored(player):
    """The first element's buy button, three seconds under a finger; returns the steps stored."""
    before = len(player.lines)
    frames_before = player.frames()
    costs = sorted(player.hold(player.wait_for_object(BUY_STONE), 3))
    frames_after = player.frames()
    rate = (frames_after[0] - frames_before[0]) / max(frames_after[1] - frames_before[1], 1e-3)
    print("measure: %.0f frames a second while bricks were bought and flew in, a frame %.1f ms of the page's "
          "main thread (median)" % (rate, costs[len(costs) // 2]), flush=True)
    placed = int(player.wait_for_line(r"hold ended: (\d+) steps placed", 10, before).group(1))
    if placed < 2:
        raise CheckFailed("holding the buy button placed %d steps" % placed)
    player.browser.pump(1.5)  # the next save
    steps = player.stored_steps()
    if not steps:
        raise CheckFailed("no steps in the stored " + SLOT + " after the hold")
    check("holding the buy button placed %d steps, %d stored" % (placed, steps))
    return steps


def the_picture_is_not_blank(browser, screenshot):
    shot, colours = screenshot_colours(browser)
    if colours < 64:
        raise CheckFailed("the screenshot is nearly blank: %d colours" % colours)
    if screenshot:
        with open(screenshot, "wb") as out:
            out.write(shot)
    check("the screenshot shows %d colours%s" % (colours, " (" + screenshot + ")" if screenshot else ""))


def a_hidden_tab_pauses_and_stores(player):
    """A headless browser never hides its tabs, so the page is told it is hidden as the browser would
    tell it: no frame may run then, and the game's save on the pause must be stored."""
    browser = player.browser
    stored = browser.evaluate("Module.landmarksStorage.stored")
    browser.evaluate(SET_HIDDEN % "true")
    hidden_at = player.frames()[0]
    browser.pump(1)
    if player.frames()[0] != hidden_at:
        raise CheckFailed("frames ran while the tab was hidden")
    browser.wait_for("Module.landmarksStorage.isIdle() && Module.landmarksStorage.stored > %d" % stored, 10,
                     "the pause's save to be stored")
    browser.evaluate(SET_HIDDEN % "false")
    browser.pump(1)
    if player.frames()[0] <= hidden_at:
        raise CheckFailed("no frames ran after the tab was shown again")
    check("a hidden tab runs no frames and stores the game, a shown one plays on")


def lost_graphics_come_back(player):
    """Taken away and given back, as a phone may do to a page in the background."""
    browser = player.browser
    since = len(player.lines)
    browser.evaluate("window.landmarksLoseContext = document.getElementById('canvas').getContext('webgl2')"
                     ".getExtension('WEBGL_lose_context'); window.landmarksLoseContext.loseContext(); true")
    browser.pump(0.5)
    browser.evaluate("window.landmarksLoseContext.restoreContext(); true")
    player.wait_for_line(r"graphics are back", 10, since)
    browser.pump(1.5)
    colours = screenshot_colours(browser)[1]
    if colours < 64:
        raise CheckFailed("after the graphics came back the page is nearly blank: %d colours" % colours)
    check("the graphics lost and given back, the game draws again (%d colours)" % colours)


def a_reload_shows_the_stored_steps(player, steps):
    """As a player who closed the tab and came back."""
    browser = player.browser
    since = len(player.lines)
    browser.evaluate("window.landmarksBeforeReload = true")
    browser.call("Page.reload", {"ignoreCache": True})
    browser.wait_for("!window.landmarksBeforeReload", 30, "the page to load again")
    start = player.wait_until_shown()
    shown = int(player.wait_for_line(r"Building EiffelTower shows (\d+) of", 60, since).group(1))
    if shown != steps:
        raise CheckFailed("after the reload the landmark shows %d steps, %d were stored" % (shown, steps))
    check("after a reload (first frame in %.1f s) the landmark shows its %d steps" % (start, shown))


def fingers_mouse_and_keys_arrive(player):
    """Two pointers down, then none; the mouse's button as one; F3 shows the frame counters and hides
    them again."""
    mouse_event = {"x": 200, "y": 300, "button": "left", "clickCount": 1}
    player.touches("touchStart", [(120, 250), (280, 330)])
    player.touches("touchMove", [(100, 230), (300, 350)])
    two = player.input_state()
    player.touches("touchEnd", [])
    none = player.input_state()
    player.browser.call("Input.dispatchMouseEvent", dict(mouse_event, type="mousePressed"))
    mouse = player.input_state()
    player.browser.call("Input.dispatchMouseEvent", dict(mouse_event, type="mouseReleased"))
    player.key("F3", 114)
    overlay = player.input_state()
    player.key("F3", 114)
    if (two, none, mouse, overlay[1], player.input_state()[1]) != ((2, False), (0, False), (1, False), True, False):
        raise CheckFailed("input: two fingers %s, lifted %s, the mouse %s, F3 %s" % (two, none, mouse, overlay))
    check("two fingers, the mouse and F3 reach the game")


def a_second_tab_does_not_start(browser, server_url):
    """It says the game is open already and leaves the saves alone."""
    first = browser.session
    browser.open(server_url + "/", PHONE["width"], PHONE["height"], PHONE["scale"])
    browser.wait_for(STATUS_SAYS % "already open", 30, "the second tab to say the game is open already")
    if browser.evaluate("Module.calledRun === true"):
        raise CheckFailed("the second tab started the game as well")
    browser.session = first
    check("a second tab does not start the game beside the first")


def play(server_url, screenshot):
    profile = tempfile.mkdtemp(prefix="landmarks-chromium-")
    browser = devtools.Browser(profile)
    player = Player(browser)
    try:
        browser.open(server_url + "/", PHONE["width"], PHONE["height"], PHONE["scale"])
        opens_with_its_servers_data(player)
        a_tap_takes_the_start_bonus(player)
        steps = a_hold_buys_steps_that_are_stored(player)
        the_picture_is_not_blank(browser, screenshot)
        a_hidden_tab_pauses_and_stores(player)
        lost_graphics_come_back(player)
        a_reload_shows_the_stored_steps(player, steps)
        fingers_mouse_and_keys_arrive(player)
        a_second_tab_does_not_start(browser, server_url)
    finally:
        browser.close()
        subprocess.run(["rm", "-rf", profile], check=False)


def play_without_graphics(server_url):
    """A browser that gives the page no WebGL: the page says why it shows nothing, and the game runs and
    keeps its saves all the same."""
    profile = tempfile.mkdtemp(prefix="landmarks-chromium-")
    browser = devtools.Browser(profile, extra_args=["--disable-3d-apis"])
    player = Player(browser)
    try:
        browser.open(server_url + "/", PHONE["width"], PHONE["height"], PHONE["scale"])
        browser.wait_for(STATUS_SAYS % "Cannot draw the game", 60,
                         "the page to say it cannot draw")
        player.wait_for_line(r"Gameplay is initialized", 60)
        browser.wait_for("Module.landmarksStorage.isIdle() && Module.landmarksStorage.read('global.slot') !== null", 30,
                         "the game's first save to be stored")
        check("without WebGL the page says so, and the game runs and stores its saves")
    finally:
        browser.close()
        subprocess.run(["rm", "-rf", profile], check=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--server", required=True, help="the landmarks-server program")
    parser.add_argument("--page", required=True, help="the folder of the built page")
    parser.add_argument("--screenshot", help="where to save the picture of the played page")
    args = parser.parse_args()
    server, url = start_server(args.server, args.page)
    try:
        play(url, args.screenshot)
        play_without_graphics(url)
    except (CheckFailed, devtools.BrowserError) as failure:
        print("browser test failed: %s" % failure, flush=True)
        return 1
    finally:
        server.terminate()
        server.wait(timeout=10)
    print("browser test: every check held", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
