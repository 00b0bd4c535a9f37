#!/usr/bin/env python3
"""Writes Game 8's art files (assets/game08/*.json).

It drew the first art, so that the 38 pages, the thumbnails and the clips share one
drawing vocabulary. It is kept for reference only and is not run again: the JSON in
assets/game08/ is the source and has been edited by hand since (tools/art/README.md).
Run it as `tools/art/game08_art.py OUTDIR` to write its files elsewhere, to compare or to borrow from.
"""
from artlib import (INK, board, cabinet, caption, centred, chrome, circ, code_lock, drawer_reveal, exit_door, hit as hit_area, ink_on, item, lid_reveal,
                    mover, parts, plate_txt, rect, room, room_screens, shp, square_back, sym, target, txt, ui, wood, writer, zoom_back)

write = writer("game08", "game08_art.py")


def hit(x, y, w, h):
    return hit_area("G8HitArea", x, y, w, h)


# ---------------------------------------------------------------- objects
# Each ball's number reads on its colour (light or dark ink, whichever stands out more).
BALL_COLOURS = ["#c62828", "#fb8c00", "#fdd835", "#2e7d32", "#1565c0", "#8e24aa", "#6d4c41", "#00acc1", "#f06292", "#455a64"]
OBJ = {}


def obj(name, shapes, label, extra=()):
    OBJ["O_" + name] = item(shapes, label, extra)


obj("nail", [{"line": [-22, 0, 20, 0], "stroke": "#607d8b", "lineWidth": 6}, rect(-27, -10, 7, 20, "#90a4ae", lw=1.5),
             {"polygon": [20, -3, 29, 0, 20, 3], "fill": "#607d8b"}], "nail")
obj("gum", [{"path": "M -18 4 Q -20 -14 0 -12 Q 20 -16 18 4 Q 16 16 0 14 Q -16 16 -18 4 Z", "fill": "#f48fb1", "stroke": "#ad1457", "lineWidth": 2}], "gum")
obj("nailgum", [{"line": [-22, 0, 14, 0], "stroke": "#607d8b", "lineWidth": 6}, rect(-27, -10, 7, 20, "#90a4ae", lw=1.5),
                circ(20, 0, 11, "#f48fb1", "#ad1457")], "gum nail")
obj("coin", [circ(0, 0, 21, "#ffca28", "#8d6e00", 3), circ(0, 0, 14, None, "#8d6e00", 1.5)], "coin")
obj("key1", [circ(-16, 0, 10, None, "#a1771b", 5), rect(-6, -3, 32, 6, "#c9a227", "#a1771b", 1), rect(16, 3, 4, 8, "#c9a227", None),
             rect(22, 3, 4, 6, "#c9a227", None)], "gold key")
obj("key2", [circ(-16, 0, 11, None, "#455a64", 6), rect(-5, -4, 33, 8, "#90a4ae", "#455a64", 1), rect(18, 4, 5, 9, "#90a4ae", None),
             rect(25, 4, 4, 7, "#90a4ae", None)], "iron key")
obj("spray", [rect(-11, -12, 22, 34, "#26a69a", lw=2, r=4), rect(-5, -20, 10, 8, "#eceff1"), rect(-1, -25, 8, 5, "#37474f", None)], "spray")
obj("ink", [rect(-13, -6, 26, 26, "#283593", lw=2, r=5), rect(-6, -16, 12, 10, "#1a237e")], "ink")
obj("screw", [rect(-18, -10, 9, 20, "#9e9e9e", r=2), rect(-9, -4, 30, 8, "#bdbdbd", lw=1.5),
              {"line": [-4, -4, -1, 4], "stroke": INK}, {"line": [4, -4, 7, 4], "stroke": INK}, {"line": [12, -4, 15, 4], "stroke": INK}], "screw")
for k, ribbon in ((1, "#c62828"), (2, "#1565c0")):
    obj("scrol%d" % k, [rect(-22, -12, 44, 24, "#f3e5ab", "#8d6e63", 2, 6), circ(-22, 0, 12, "#e8d48a", "#8d6e63"),
                        circ(22, 0, 12, "#e8d48a", "#8d6e63"), rect(-3, -12, 6, 24, ribbon, None)], "scroll %d" % k)
SHAPES = [("circle", [circ(0, 0, 19, "#e53935")]), ("square", [rect(-18, -18, 36, 36, "#1e88e5")]),
          ("triangle", [{"polygon": [0, -21, 21, 17, -21, 17], "fill": "#43a047", "stroke": INK, "lineWidth": 2}]),
          ("star", [{"polygon": [0, -21, 6, -7, 21, -7, 9, 4, 14, 20, 0, 11, -14, 20, -9, 4, -21, -7, -6, -7], "fill": "#fdd835", "stroke": INK, "lineWidth": 2}])]
for i, (label, shapes) in enumerate(SHAPES, 1):
    obj("shape%d" % i, shapes, label)


def ball(i):
    colour = BALL_COLOURS[i - 1]
    return [circ(0, 0, 20, colour, INK, 2)], [txt(str(i), -16, -11, 32, 22, 16, ink_on(colour), True)]


for i in range(1, 11):
    shapes, number = ball(i)
    obj("ball%d" % i, shapes, "ball %d" % i, number)

# ---------------------------------------------------------------- shared pieces
UI = ui("G8", "g8Walkthrough", 510)

# ---------------------------------------------------------------- furniture art (no class)
def door_reveal(cls, last, on, reward, body, interior=(20, 20, 120, 140), panel_fill="#c58a4a", knob=True):
    """A cupboard-like clip: the panel `mc` swings open over 2..last-1, the inside holds the reward."""
    x, y, w, h = interior
    kids = [shp(body), shp(rect(x, y, w, h, "#2a1a0e", INK, 2))]
    panel = [rect(0, 0, w, h, {"linear": [0, 0, w, 0], "stops": [[0, panel_fill], [1, "#e0b27a"]]}, INK, 2, 3)]
    if knob:
        panel.append(circ(w - 14, h / 2, 6, "#ffd54f"))
    kids.append({"name": "mc", "on": [1, last - 1], "x": x, "y": y, "tween": True,
                 "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": last - 1, "scaleX": 0.12}],
                 "clip": {"children": [shp(panel), *plate_txt("tap", w / 2 - 34, h / 2 - 44, 68, 24, 15)]}})
    kids.append(shp(rect(x, y, 12, h, panel_fill, INK, 2), on=last))
    kids.append(sym("O_" + reward, x + w / 2, y + h / 2, name=reward, on=last))
    return {"class": cls, "frames": last, "labels": {"end": last}, "children": kids}


CLIPS = {}
CLIPS["Symbol4_15"] = drawer_reveal("Symbol4_15", 8, "nail")
CLIPS["Symbol19_19"] = drawer_reveal("Symbol19_19", 10, "ball4")
CLIPS["Symbol48_104"] = door_reveal("Symbol48_104", 7, 6, "scrol1", cabinet(160, 180))
CLIPS["Symbol7_113"] = door_reveal("Symbol7_113", 7, 6, "ball6", cabinet(160, 230, "#8d6e63"), (20, 20, 120, 190), "#a1887f")
CLIPS["Symbol80_128"] = door_reveal("Symbol80_128", 7, 6, "ball10", [rect(0, 0, 160, 160, "#78909c", INK, 3, 8)],
                                    (20, 20, 120, 120), "#b0bec5")


CLIPS["Symbol78_84"] = lid_reveal("Symbol78_84", 7, "ball9",
                                  [rect(30, 20, 140, 150, {"color": "#b3e5fc", "alpha": 0.7}, "#0277bd", 3, 16)],
                                  [rect(-60, -14, 120, 28, "#d32f2f", INK, 2, 6)], (100, 10), "tap the cap")
CLIPS["Symbol72_81"] = lid_reveal("Symbol72_81", 7, "ball7",
                                  [{"polygon": [30, 30, 170, 30, 150, 170, 50, 170], "fill": "#d84315", "stroke": INK, "lineWidth": 3}],
                                  [{"path": "M -40 10 Q -50 -20 -20 -10 Q -10 -45 10 -15 Q 35 -40 40 -5 Q 60 5 40 12 Z", "fill": "#66bb6a", "stroke": "#1b5e20", "lineWidth": 2},
                                   circ(0, -8, 8, "#ffee58", "#f9a825")], (100, 30), "tap plant")


# ---- targets
CLIPS["Symbol51_72"] = target("Symbol51_72", 20,
                              [rect(20, 40, 220, 170, "#607d8b", INK, 3, 10), rect(110, 70, 40, 8, "#263238", None)],
                              hit(20, 40, 220, 170), [mover("O_nailgum", (130, 20), (130, 64), 2, 12), mover("O_nailgum", (130, 64), (130, 20), 13, 19),
                                                  shp(circ(130, 74, 10, "#ffca28", "#8d6e00"), on=[1, 12])],
                              "coin", (130, 110))
CLIPS["Symbol2_8"] = target("Symbol2_8", 20,
                            [rect(20, 80, 220, 140, "#8d6e63", INK, 3, 8), circ(130, 150, 10, "#212121"), rect(126, 150, 8, 20, "#212121", None)],
                            hit(20, 50, 220, 170), [mover("O_key1", (220, 150), (140, 150), 2, 10),
                                                  shp(rect(20, 50, 220, 34, "#a1887f", INK, 3, 6), on=[1, 12]),
                                                  {"on": [13, 20], "x": 20, "y": 50, "tween": True, "keys": [{"frame": 19, "y": 0}],
                                                   "clip": {"children": [shp(rect(0, 0, 220, 34, "#a1887f", INK, 3, 6))]}}],
                            "spray", (130, 120))
CLIPS["Symbol11_63"] = target("Symbol11_63", 55,
                              [rect(0, 0, 260, 220, "#eee3c8", "#b8a67c", 2)], hit(0, 0, 260, 220),
                              [mover("O_spray", (20, 60), (240, 160), 2, 50, 1.6),
                               {"on": [10, 55], "x": 30, "y": 60, "alpha": 0, "tween": True, "keys": [{"frame": 54, "alpha": 1}],
                                "clip": {"children": [txt("B  C  D", 0, 0, 200, 70, 54, "#c62828", True)]}}])
CLIPS["Symbol40_100"] = target("Symbol40_100", 33,
                               [rect(30, 10, 200, 210, "#fffde7", "#bdb38a", 2)], hit(30, 10, 200, 210),
                               [mover("O_ink", (200, 30), (130, 60), 2, 16, 1.4),
                                {"on": [10, 33], "x": 40, "y": 70, "alpha": 0, "tween": True, "keys": [{"frame": 32, "alpha": 1}],
                                 "clip": {"children": [shp([circ(30, 40, 24, "#1e88e5"), circ(90, 40, 24, "#43a047"), circ(150, 40, 24, "#8e24aa")]),
                                                       txt("blue", 0, 70, 60, 18, 13, bold=True), txt("green", 60, 70, 60, 18, 13, bold=True),
                                                       txt("purple", 120, 70, 60, 18, 13, bold=True)]}}])
CLIPS["Symbol68_107"] = target("Symbol68_107", 69,
                               [circ(130, 100, 90, "#fff8e1", INK, 4), {"line": [130, 100, 130, 40], "stroke": INK, "lineWidth": 4},
                                {"line": [130, 100, 170, 100], "stroke": INK, "lineWidth": 4}, rect(90, 200, 80, 30, "#6d4c41", INK, 2)],
                               hit(40, 10, 180, 220),
                               [mover("O_screw", (240, 40), (170, 100), 2, 30, 1.3),
                                {"on": [1, 50], "x": 90, "y": 200, "clip": {"children": [shp(rect(0, 0, 80, 30, "#8d6e63", INK, 2, 4))]}},
                                {"on": [51, 68], "x": 90, "y": 200, "tween": True, "keys": [{"frame": 68, "scaleX": 0.1}],
                                 "clip": {"children": [shp(rect(0, 0, 80, 30, "#8d6e63", INK, 2, 4))]}}],
                               "ball5", (130, 215))




def gold(i):
    return [shp([circ(0, 0, 19, {"radial": [-5, -5, 20], "stops": [[0, "#fff59d"], [1, "#f9a825"]]}, "#8d6e00", 2)])]


CLIPS["Symbol68_26"] = board("Symbol68_26", "s", [(50 + 60 * i, 36) for i in range(4)], gold, hit(0, 0, 280, 80), 280, 80, "ball1")
CLIPS["Symbol66_148"] = board("Symbol66_148", "b", [(50 + 60 * (i % 5), 40 + 66 * (i // 5)) for i in range(10)], gold, hit(0, 0, 340, 150), 340, 150, "key2")

# ---- the exit door
CLIPS["Symbol74_123"] = exit_door("Symbol74_123", 25, hit(0, 0, 180, 230))

# ---- close-ups on the zoom pages. Closing the page puts the close-up back into the bar, where
# it is scaled to 50 x 50: each is drawn square, its words large enough to stay readable there.
NAIL_SCALE = 2.5  # the object's 72 px box grows to 180 px
CLIPS["fggggg_162"] = {"class": "fggggg_162", "frames": 23, "labels": {"end": 7, "e1": 8, "end1": 23}, "children": [
    {"on": [1, 7], "x": 0, "y": 0, "scale": NAIL_SCALE, "rotation": -40, "tween": True, "keys": [{"frame": 6, "rotation": 0}], "symbol": "O_nail"},
    {"on": [8, 22], "x": 0, "y": 0, "scale": NAIL_SCALE, "symbol": "O_nail"},
    {"on": [8, 22], "x": 110, "y": -80, "scale": 1.4, "tween": True, "keys": [{"frame": 20, "x": 62, "y": -22}], "symbol": "O_gum"},
    # Once the gum nail has flown out, the close-up is an empty tray.
    shp(rect(-90, -90, 180, 180, "#eceff1", "#90a4ae", 3, 16), on=23),
    sym("O_nailgum", 0, 0, name="nailgum", on=23, scale=NAIL_SCALE),
    hit(-90, -90, 180, 180)]}
CLIPS["Symbol55_166"] = {"class": "Symbol55_166", "frames": 8, "labels": {"end": 8}, "children": [
    {"on": [1, 4], "x": 0, "y": 0, "tween": True, "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": 4, "scaleX": 0.1}],
     "clip": {"children": [shp([circ(0, 0, 90, "#ffca28", "#8d6e00", 5), circ(0, 0, 64, None, "#8d6e00", 2)]), txt("COIN", -70, -26, 140, 52, 44, "#5d4300", True)]}},
    {"on": [5, 8], "x": 0, "y": 0, "scaleX": 0.1, "tween": True, "keys": [{"frame": 7, "scaleX": 1}],
     "clip": {"children": [shp([circ(0, 0, 90, "#ffd54f", "#8d6e00", 5)]), txt("1985", -80, -30, 160, 60, 50, "#5d4300", True)]}}]}


def tile_grid(cols, rows, dark_from, dark_to, size=26):
    s = []
    for i in range(cols * rows):
        k = i + 1
        x, y = (i % cols) * (size + 4), (i // cols) * (size + 4)
        s.append(rect(x, y, size, size, "#37474f" if dark_from <= k <= dark_to else "#eceff1", INK, 1.5, 3))
    return s


def scroll_close(cls, cols, rows, dark_from, dark_to, ribbon):
    """The scroll unrolls to show its tile pattern (dark = turned)."""
    w = cols * 30 + 40
    h = rows * 30 + 60
    paper = [rect(0, 0, w, h, "#f3e5ab", "#8d6e63", 3, 8), rect(-10, -16, w + 20, 18, "#e8d48a", "#8d6e63", 2, 8),
             rect(-10, h - 2, w + 20, 18, "#e8d48a", "#8d6e63", 2, 8), rect(w / 2 - 4, -22, 8, 10, ribbon, None)]
    return {"class": cls, "frames": 6, "labels": {"end": 6}, "children": [
        square_back(w + 20),
        {"x": -w / 2, "y": -h / 2, "scaleY": 0.1, "tween": True, "keys": [{"frame": 5, "scaleY": 1}],
         "clip": {"children": [shp(paper), shp(tile_grid(cols, rows, dark_from, dark_to), x=20, y=30)]}}]}


CLIPS["feferrr_168"] = scroll_close("feferrr_168", 9, 3, 18, 27, "#c62828")
CLIPS["asassssss_173"] = scroll_close("asassssss_173", 6, 3, 1, 12, "#1565c0")

# ---------------------------------------------------------------- locks
COLOUR_FACES = (("red", "#e53935"), ("green", "#43a047"), ("blue", "#1e88e5"), ("yellow", "#fdd835"), ("purple", "#8e24aa"), ("orange", "#fb8c00"))
LOCKS = {
    "G8WheelDigit": {"faceShape": rect(0, 0, 44, 56, "#fffde7", INK, 2, 6), "faceText": {"size": 30, "bold": True, "color": INK, "box": [44, 56]},
                     "faces": [str(d) for d in range(10)]},
    "G8WheelNine": {"faceShape": rect(0, 0, 44, 56, "#e3f2fd", INK, 2, 6), "faceText": {"size": 30, "bold": True, "color": INK, "box": [44, 56]},
                    "faces": [str(d) for d in range(1, 10)]},
    "G8WheelLetter": {"faceShape": rect(0, 0, 44, 56, "#ffebee", INK, 2, 6), "faceText": {"size": 30, "bold": True, "color": "#b71c1c", "box": [44, 56]},
                      "faces": list("ABCDEF")},
    # A colour face carries its name on a light band, so the word reads on every colour.
    "G8WheelColour": {"faceShape": [rect(0, 0, 52, 56, "#ffffff", INK, 2, 6), rect(3, 3, 46, 19, "#fffde7", None, r=3)],
                      "faceText": {"size": 11, "bold": True, "color": INK, "box": [52, 22]},
                      "faces": [{"text": n, "fill": c} for n, c in COLOUR_FACES]},
    "G8Tile": {"faceShape": rect(0, 0, 36, 36, "#eceff1", INK, 2, 4), "faces": [{"text": "", "fill": "#eceff1"}, {"text": "", "fill": "#37474f"}]},
}


def lock(cls, wheel, n, last, reward, title, hint, cols=None, pitch=54):
    tile = wheel == "G8Tile"
    ew = {"G8Tile": 36, "G8WheelColour": 52}.get(wheel, 44)
    # Tile panels are light, so that their dark (turned) tiles stand out.
    return code_lock(cls, wheel, n, last, reward, title, hint, cols, max(pitch, ew + 8), pitch if tile else 66,
                     "#b0bec5" if tile else "#455a64", ew)


LOCKS["Symbol6_87"] = lock("Symbol6_87", "G8WheelDigit", 3, 8, "gum", "Number lock", "tap a wheel to turn it")
LOCKS["Symbol56_156"] = lock("Symbol56_156", "G8WheelDigit", 4, 9, "shape1", "Coin lock", "a year")
LOCKS["Symbol17_150"] = lock("Symbol17_150", "G8WheelLetter", 3, 8, "shape2", "Letter lock", "three letters")
LOCKS["Symbol46_115"] = lock("Symbol46_115", "G8WheelColour", 3, 8, "shape4", "Colour lock", "three colours")
LOCKS["Symbol18_94"] = lock("Symbol18_94", "G8WheelNine", 3, 8, "ball2", "Note lock", "tap a wheel to turn it")
LOCKS["Symbol38_131"] = lock("Symbol38_131", "G8Tile", 27, 8, "shape3", "Tile panel (27)", "tap tiles to turn them", 9, 42)
LOCKS["Symbol59_120"] = lock("Symbol59_120", "G8Tile", 18, 8, "ball3", "Tile panel (18)", "tap tiles to turn them", 6, 42)

# ---------------------------------------------------------------- pages and scenes
# scene -> (title, thumbnail icon); the caption on the scene's floor says a little more
SCENES = {
    7: ("Desk", "drawer"), 8: ("Wall writing", "writing"), 9: ("Wall cupboard", "door"), 10: ("Nail", "zoom"),
    11: ("Coin slot", "box"), 12: ("Coin", "zoom"), 13: ("Small safe", "safe"), 14: ("Doormat", "mat"),
    15: ("Locked box", "box"), 16: ("Bare wall", "wall"), 17: ("Jar", "jar"), 18: ("Tile panel 27", "tiles27"),
    19: ("Scroll 1", "zoom"), 20: ("Flower pot", "pot"), 21: ("Side table", "table"), 22: ("Blank sheet", "sheet"),
    23: ("Note lock", "lock"), 24: ("Shape board", "board"), 25: ("Coin lock", "lock"), 26: ("Bookshelf", "shelf"),
    27: ("Scroll 2", "zoom"), 28: ("Tile panel 18", "tiles18"), 29: ("Number lock", "lock"), 30: ("Toolbox", "toolbox"),
    31: ("Clock", "clock"), 32: ("Drawers", "drawer"), 33: ("Letter lock", "lock"), 34: ("Rug", "mat"),
    35: ("Colour lock", "lock"), 36: ("Wardrobe", "door"), 37: ("Ball board", "board"), 38: ("Exit door", "exit"),
}
CAPTION = {
    7: "Desk: open its drawer", 32: "Chest of drawers", 11: "Coin slot: a coin is stuck; something sticky could pull it out",
    13: "Small safe, and a note beside it", 15: "Locked box: it needs a small key", 16: "Bare wall: something is hidden here",
    17: "Jar: tap its cap", 20: "Flower pot: tap the plant", 22: "Blank sheet: ink would show it",
    24: "Shape board: four shapes", 31: "Clock: its door lacks a screw", 36: "Wardrobe: open its door",
    37: "Ball board: ten balls", 38: "Exit door: the iron key opens it",
}
ZOOM_NOTE = {10: "a long nail: put something sticky on its tip", 12: "the back of the coin",
             19: "dark squares: the tiles to turn on tile panel 27", 27: "dark squares: the tiles to turn on tile panel 18"}
PLACE = {  # scene -> [(symbol, instance, x, y)]; locks and boards are centred by centred() below
    7: [("Symbol4_15", "Symbol4_15", 280, 60)], 9: [("Symbol48_104", "Symbol48_104", 320, 70)],
    10: [("fggggg_162", "nailMc", 400, 190)], 11: [("Symbol51_72", "anim1", 270, 60)], 12: [("Symbol55_166", "coinMc", 400, 185)],
    13: [("Symbol80_128", "Symbol80_128", 420, 90)], 14: [("O_key1", "key1", 400, 250)], 15: [("Symbol2_8", "anim2", 270, 50)],
    16: [("Symbol11_63", "anim3", 270, 60)], 17: [("Symbol78_84", "Symbol78_84", 300, 110)], 18: [("Symbol38_131", "Symbol38_131")],
    19: [("feferrr_168", "scrol1Mc", 400, 185)], 20: [("Symbol72_81", "Symbol72_81", 300, 110)], 21: [("O_ink", "ink", 400, 192)],
    22: [("Symbol40_100", "anim4", 270, 60)], 23: [("Symbol18_94", "Symbol18_94")], 24: [("Symbol68_26", "anim5")],
    25: [("Symbol56_156", "Symbol56_156")], 26: [("O_scrol2", "scrol2", 400, 138)], 27: [("asassssss_173", "scrol2Mc", 400, 185)],
    28: [("Symbol59_120", "Symbol59_120")], 29: [("Symbol6_87", "Symbol6_87")], 30: [("O_screw", "screw", 400, 190)],
    31: [("Symbol68_107", "anim6", 270, 58)], 32: [("Symbol19_19", "Symbol19_19", 280, 60)], 33: [("Symbol17_150", "Symbol17_150")],
    34: [("O_ball8", "ball8", 400, 250)], 35: [("Symbol46_115", "Symbol46_115")], 36: [("Symbol7_113", "Symbol7_113", 320, 60)],
    37: [("Symbol66_148", "anim7")], 38: [("Symbol74_123", "anim8", 310, 62)],
}


DECOR = {  # extra drawings in scenes (clues, furniture under loose objects)
    8: [shp(rect(220, 70, 360, 210, "#f5ecd7", "#b8a67c", 2)), txt("7   1   4", 220, 110, 360, 90, 72, "#6a1b9a", True),
        txt("scratched into the plaster", 220, 220, 360, 24, 16)],
    13: [shp(rect(150, 120, 150, 110, "#fff59d", "#c0a000", 2)), txt("note:", 150, 130, 150, 22, 15, bold=True), txt("5 1 7", 150, 155, 150, 44, 34, "#1a237e", True)],
    14: [shp({"ellipse": [250, 220, 300, 70], "fill": "#8d6e63", "stroke": INK, "lineWidth": 2})],
    21: [shp([rect(280, 230, 240, 20, "#a1887f", INK, 2), rect(300, 250, 16, 70, "#6d4c41", None), rect(484, 250, 16, 70, "#6d4c41", None)])],
    26: [shp([rect(240, 60, 320, 236, "#6d4c41", INK, 3), rect(255, 180, 290, 10, "#3e2723", None), rect(255, 270, 290, 10, "#3e2723", None)]),
         shp([rect(260 + 22 * i, 196, 18, 74, ["#c62828", "#1565c0", "#2e7d32", "#f9a825"][i % 4], INK, 1) for i in range(6)])],
    30: [shp([rect(270, 230, 260, 66, "#d32f2f", INK, 3, 6), rect(360, 204, 80, 30, None, INK, 6, 8)])],
    34: [shp({"ellipse": [220, 214, 360, 84], "fill": {"radial": [400, 256, 180], "stops": [[0, "#ffcc80"], [1, "#8e24aa"]]}, "stroke": INK, "lineWidth": 2})],
}
TITLE = {k: v[0] for k, v in SCENES.items()}


def light_grid(cols, rows):
    """A tile panel's unturned tiles, as its thumbnail shows them."""
    size = min(80 // cols, 14)
    x0 = 55 - cols * size / 2
    return [rect(x0 - 5, 30 - rows * size / 2, cols * size + 10, rows * size + 14, "#455a64", INK, 2, 5)] + [
        rect(x0 + size * (i % cols) + 1, 37 - rows * size / 2 + size * (i // cols), size - 2, size - 2, "#eceff1", INK, 1) for i in range(cols * rows)]


def icon(kind):
    """A small drawing of a thumbnail's subject in a 110 x 70 box. It never shows a code:
    the wall writing is a scrawl until its scene is visited."""
    d = {
        "drawer": [rect(25, 8, 60, 56, "#a8703a", INK, 2), rect(32, 16, 46, 16, "#c58a4a", INK, 1), rect(32, 40, 46, 16, "#c58a4a", INK, 1)],
        "door": [rect(32, 4, 46, 62, "#a8703a", INK, 2), circ(70, 36, 3, "#ffd54f", None)],
        "safe": [rect(30, 10, 50, 50, "#78909c", INK, 2, 4), circ(55, 35, 10, "#b0bec5")],
        "box": [rect(22, 22, 66, 40, "#8d6e63", INK, 2, 4), rect(22, 12, 66, 12, "#a1887f", INK, 2, 3)],
        "mat": [{"ellipse": [15, 30, 80, 30], "fill": "#8d6e63", "stroke": INK, "lineWidth": 2}],
        "wall": [rect(20, 8, 70, 56, "#eee3c8", "#b8a67c", 2), txt("?", 20, 14, 70, 44, 32, "#6d5c3a", True)],
        "writing": [rect(15, 10, 80, 50, "#f5ecd7", "#b8a67c", 2),
                    {"path": "M 26 40 Q 32 22 38 40 Q 44 24 50 38 M 58 40 Q 64 22 70 40 Q 76 26 84 36", "stroke": "#6a1b9a", "lineWidth": 3}],
        "jar": [rect(35, 18, 40, 46, "#b3e5fc", "#0277bd", 2, 8), rect(32, 10, 46, 10, "#d32f2f", INK, 1, 3)],
        "tiles27": light_grid(9, 3),
        "tiles18": light_grid(6, 3),
        "pot": [{"polygon": [35, 30, 75, 30, 70, 64, 40, 64], "fill": "#d84315", "stroke": INK, "lineWidth": 2}, circ(55, 22, 10, "#66bb6a", "#1b5e20")],
        "table": [rect(25, 30, 60, 8, "#a1887f", INK, 2), rect(30, 38, 6, 26, "#6d4c41", None), rect(74, 38, 6, 26, "#6d4c41", None)],
        "sheet": [rect(35, 6, 40, 58, "#fffde7", "#bdb38a", 2)],
        "lock": [rect(28, 14, 54, 44, "#455a64", INK, 2, 6), rect(34, 24, 12, 18, "#fffde7", INK, 1), rect(49, 24, 12, 18, "#fffde7", INK, 1),
                 rect(64, 24, 12, 18, "#fffde7", INK, 1)],
        "board": [rect(15, 22, 80, 30, "#5d4037", INK, 2, 6)] + [circ(27 + 14 * i, 37, 5, "#3e2723", "#a1887f", 1) for i in range(5)],
        "shelf": [rect(30, 6, 50, 60, "#6d4c41", INK, 2)] + [rect(34 + 8 * i, 12, 6, 22, "#c62828" if i % 2 else "#1565c0", None) for i in range(5)],
        "toolbox": [rect(25, 28, 60, 34, "#d32f2f", INK, 2, 4), rect(45, 18, 20, 12, None, INK, 3, 4)],
        "clock": [circ(55, 35, 28, "#fff8e1"), {"line": [55, 35, 55, 16], "stroke": INK, "lineWidth": 2}, {"line": [55, 35, 70, 35], "stroke": INK, "lineWidth": 2}],
        "exit": [rect(35, 4, 40, 62, wood(35, 75), INK, 2), rect(30, -4, 50, 10, "#2e7d32", None)],
    }
    return d[kind]


THUMBS = {}
for s, (title, kind) in SCENES.items():
    if kind == "zoom":
        continue
    THUMBS["Th%d" % s] = {"stops": "all", "children": [
        shp(rect(0, 0, 120, 100, {"linear": [0, 0, 0, 100], "stops": [[0, "#fff8e6"], [1, "#e2cfa4"]]}, INK, 2, 10)),
        *parts(icon(kind), x=5, y=4), txt(title, 0, 74, 120, 22, 13, bold=True)]}

PAGES = {1: [7, 29, 24, 8, 15], 2: [11, 30, 33, 26, 21, 35, 16], 3: [9, 18, 25, 31, 22], 4: [38, 23, 36, 32, 28], 5: [14, 34, 37, 20], 6: [17, 13]}
PAGE_NAMES = {1: "North wall", 2: "East wall", 3: "South wall", 4: "West wall", 5: "Floor", 6: "Corner"}
ROW1, ROW2 = 70, 220
SLOTS = {7: [(80, ROW1), (240, ROW1), (400, ROW1), (560, ROW1), (160, ROW2), (320, ROW2), (480, ROW2)],
         5: [(90, ROW1), (340, ROW1), (590, ROW1), (210, ROW2), (470, ROW2)],
         4: [(200, ROW1), (480, ROW1), (200, ROW2), (480, ROW2)],
         2: [(200, 120), (480, 120)]}
# The page's scenes in the order of SLOTS (the list order above is the order the page arms them).
# A scene with a loose object sits in the lower row, its object's picture on the floor below it.
SLOT_ORDER = {2: [11, 33, 35, 16, 30, 26, 21], 5: [37, 20, 14, 34]}
PICTURES = {2: [("inkk", "O_ink", 21), ("scr2", "O_scrol2", 26), ("scre", "O_screw", 30)], 5: [("ke1", "O_key1", 14), ("bal8", "O_ball8", 34)]}

# A little of each wall, clear of the thumbnails, the arrows and the shell's buttons.
WALL_DECOR = {
    1: [], 2: [], 3: [], 4: [],
    5: [{"ellipse": [120, 300, 560, 70], "fill": {"color": "#4e342e", "alpha": 0.3}}], 6: [{"line": [400, 60, 400, 296], "stroke": "#90a4ae", "lineWidth": 4}],
}
SCREENS = room_screens("G8", ("#d7e3ec", "#b9ccd9"), ("#a1887f", "#6d4c41"), "#263845", "Ten Balls Room",
                       "Find ten balls, fill the board and take the iron key to the door.", "#c9d3dc",
                       [("O_ball%d" % i, 400 + 64 * (i - 5.5)) for i in range(1, 11)], WALL_DECOR)
SCREENS["G8Main"] = room("G8", PAGES, PAGE_NAMES, SLOTS, SLOT_ORDER, PICTURES, SCENES, CAPTION, ZOOM_NOTE, DECOR, PLACE,
                         lambda symbol: LOCKS.get(symbol) or CLIPS[symbol], 41)

TEXTS = {"g8Walkthrough": [
    "North wall: open the desk drawer for the nail. Tap the nail in the bar to look closely; close the view.",
    "The wall writing says 7 1 4: turn the number lock (north wall) to 7 1 4 for the gum.",
    "Tap the nail in the bar, drop the gum on it: you get the gum nail. Use it on the coin slot (east wall) for the coin.",
    "Tap the coin in the bar: its back shows 1 9 8 5. Set the coin lock (south wall) to 1 9 8 5 for the circle.",
    "Take the gold key from the doormat (floor), use it on the locked box (north wall) for the spray. Spray the bare wall (east wall): B C D. Set the letter lock (east wall) to B C D for the square.",
    "Open the wall cupboard (south wall) for scroll 1; tap it in the bar to read it. On tile panel 27 (south wall) turn the last ten tiles dark for the triangle.",
    "Take the ink from the side table (east wall), pour it on the blank sheet (south wall): blue, green, purple. Set the colour lock (east wall) to blue, green, purple for the star.",
    "Drop the four shapes on the shape board (north wall): ball 1.",
    "The note in the small safe's corner reads 5 1 7: set the note lock on the west wall for ball 2.",
    "Take scroll 2 from the bookshelf (east wall) and read it; on tile panel 18 (west wall) turn the first twelve tiles dark: ball 3.",
    "Open the drawers (west wall): ball 4. Take the screw from the toolbox (east wall) and put it in the clock (south wall): ball 5. Open the wardrobe (west wall): ball 6. Tap the plant in the flower pot (floor): ball 7. Ball 8 lies on the rug (floor). Tap the jar's cap (corner): ball 9. Open the small safe (corner): ball 10.",
    "Drop the ten balls on the ball board (floor) for the iron key and use it on the exit door (west wall).",
]}




write("05_texts.json", {"texts": TEXTS}, "Ten Balls Room: the walkthrough text.")
write("10_objects.json", {"symbols": OBJ}, "Ten Balls Room: the 25 objects, each drawn round its registration point.")
write("20_ui.json", {"symbols": UI}, "Ten Balls Room: buttons, hit areas and the walkthrough scroller.")
write("30_clips.json", {"symbols": CLIPS}, "Ten Balls Room: reveals, targets, boards, the exit and the close-ups.")
write("50_locks.json", {"symbols": LOCKS}, "Ten Balls Room: the wheels, tiles and the seven locks.")
write("60_thumbs.json", {"symbols": THUMBS}, "Ten Balls Room: the scene thumbnails of the overview pages.")
write("80_main.json", {"symbols": SCREENS}, "Ten Balls Room: screens and the main clip G8Main (scene N on frame N + 3).")
