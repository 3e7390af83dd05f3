#!/usr/bin/env python3
"""Writes the scripts that play a new game through the whole tutorial of the first landmark with real
input: docs/tutorial.script (a 540x960 screen, headless or in a window), and the same play with the
pictures docs/tutorial-*.png taken on the way, which needs a window: docs/tutorial-shots.script
(540x960) and docs/tutorial-landscape.script (1280x720). Only the points on the screen and the
screenshot lines differ between them; run this again after changing the timeline."""

from pathlib import Path

DOCS = Path(__file__).resolve().parent.parent / "docs"


class Script:
    def __init__(self):
        self.lines = []

    def at(self, t, action):
        self.lines.append(f"at {round(t, 2):g} {action}")

    def note(self, text=""):
        self.lines.append(("# " + text).rstrip())


def write(name, size, buy, view, shot_suffix=None):
    """buy: the minimised panel's one row's buy button; view: a point on the building; shot_suffix:
    None for no pictures, else what the pictures' names end with."""
    s = Script()
    w, h = size
    s.note(f"A new game played through the whole tutorial of the first landmark with real input ({w}x{h}):")
    s.note("taps on the building, holds of buy buttons, the tabs, and the buttons of the pages and windows.")
    if shot_suffix is None:
        s.note(f"  landmarks --headless --data-dir EMPTY_DIR --script docs/{name}")
        s.note("docs/tutorial-shots.script is the same play taking the pictures docs/tutorial-*.png.")
    else:
        s.note(f"It takes the pictures docs/tutorial-*{shot_suffix}.png, so it needs a window:")
        s.note(f'  xvfb-run -a -s "-screen 0 1920x1080x24" landmarks --data-dir EMPTY_DIR --window {w}x{h} \\')
        s.note(f"    --script docs/{name}")
    s.note("Written by scripts/tutorial-scripts.py; times are seconds since start.")

    def shot(t, what):
        if shot_suffix is not None:
            s.at(t, f"screenshot docs/tutorial-{what}{shot_suffix}.png")

    s.note()
    s.note("The goal of the game on the first page; then the start bonus.")
    shot(3.5, "goal")
    s.at(4, "tap /GameGoal/Page/Panel/Continue")
    s.at(5, "tap /BonusNewBuildingModal/Panel/Collect")

    s.note("Hold the button to build: the bubble fills while the button is held (about 5 s).")
    s.at(8, f"hold {buy} for 6")
    shot(10, "build")

    s.note("The start money is spent: the hand asks for taps on the building. Then 40 pieces to build,")
    s.note("with taps for coins and short holds whenever there is enough.")
    shot(14.6, "earn")
    t = 15.0
    while t < 170:
        for _ in range(8):
            s.at(t, f"tap {view}")
            t += 0.3
        s.at(t, f"hold {buy} for 3")
        t += 3.6
    s.note("Coins for the first upgrades, by tapping.")
    while t < 200:
        s.at(t, f"tap {view}")
        t += 0.3

    s.note("How the game goes round, on the second page.")
    shot(200, "loop")
    s.at(201, "tap /GameLoop/Page/Panel/Continue")
    s.note("The first upgrades: the upgrade tab, the tap reward, a Stone level, and back to building.")
    shot(203, "upgrade-tab")
    s.at(204, "tap /UI/Menu/Tabs/Upgrades")
    shot(205.5, "upgrade-buy")
    s.at(206, "tap /UI/Menu/Bodies/Upgrades/Viewport/Content/MoneySoftIncrement/Actions/BuySoft")
    s.at(207, "tap /UI/Menu/Bodies/Upgrades/Viewport/Content/Stone/Actions/BuySoft")
    shot(208.5, "upgrade-back")
    s.at(209, "tap /UI/Menu/Tabs/Elements")

    s.note("The boosts come back one by one as the tower grows: long holds of the Steel row, taps between.")
    steel = "/UI/Menu/Bodies/Elements/Viewport/Content/Steel/Actions/BuySoft"
    t = 211.0
    shot(226, "boosts-first")
    while t < 420:
        s.at(t, f"hold {steel} for 8")
        t += 8.5
        for _ in range(15):
            s.at(t, f"tap {view}")
            t += 0.3
        t += 0.2
    shot(421, "boosts")
    s.at(422, "quit")
    (DOCS / name).write_text("\n".join(s.lines) + "\n")


write("tutorial.script", (540, 960), buy="436 164", view="270 560")
write("tutorial-shots.script", (540, 960), buy="436 164", view="270 560", shot_suffix="")
write("tutorial-landscape.script", (1280, 720), buy="1141 218", view="640 470", shot_suffix="-landscape")
