#!/usr/bin/env python3
"""Writes Game 9's art files (assets/game09/*.json).

It drew the first art, so that the 38 pages, the thumbnails and the clips share one
drawing vocabulary. It is kept for reference only and is not run again: the JSON in
assets/game09/ is the source and has been edited by hand since (tools/art/README.md).
Run it as `tools/art/game09_art.py OUTDIR` to write its files elsewhere, to compare or to borrow from.
"""
from artlib import (INK, board, caption, centred, chrome, circ, code_lock, drawer_reveal, exit_door, hit as hit_area, ink_on, item, lid_reveal,
                    mover, parts, plate_txt, rect, room, room_screens, shp, square_back, sym, target, txt, ui, wood, writer, zoom_back)

write = writer("game09", "game09_art.py")


def hit(x, y, w, h):
    return hit_area("G9HitArea", x, y, w, h)


# ---------------------------------------------------------------- objects
# Numbered pieces come in five colours; each number reads on its colour.
COL5 = ["#c62828", "#fb8c00", "#fdd835", "#2e7d32", "#1565c0"]
OBJ = {}


def obj(name, shapes, label, extra=()):
    OBJ["O_" + name] = item(shapes, label, extra)


obj("mirror", [{"ellipse": [-16, -22, 32, 40], "fill": {"linear": [-16, -22, 16, 18], "stops": [[0, "#e3f2fd"], [1, "#90caf9"]]}, "stroke": "#8d6e63", "lineWidth": 4},
               rect(-4, 16, 8, 8, "#8d6e63", None)], "mirror")
obj("scrol", [rect(-22, -12, 44, 24, "#f3e5ab", "#8d6e63", 2, 6), circ(-22, 0, 12, "#e8d48a", "#8d6e63"),
              circ(22, 0, 12, "#e8d48a", "#8d6e63"), rect(-3, -12, 6, 24, "#c62828", None)], "scroll")
obj("mbox", [rect(-24, -15, 48, 30, "#1565c0", INK, 2, 3), rect(-24, -15, 48, 9, "#ef5350", None), rect(-19, 4, 38, 6, "#5d4037", None)], "matches")
obj("mstick", [{"line": [-24, 10, 18, -6], "stroke": "#d7a86e", "lineWidth": 6}, circ(20, -7, 7, "#c62828", None)], "match")
for k, (colour, label) in ((1, ("#c9a227", "gold key")), (2, ("#78909c", "iron key")), (3, ("#e0b000", "door key"))):
    obj("key%d" % k, [circ(-16, 0, 10 + k, None, colour, 5), rect(-5, -3, 31, 6, colour, INK, 1), rect(16, 3, 4, 8, colour, None),
                      rect(22, 3, 4, 6, colour, None)], label)
obj("knife", [{"polygon": [-6, -5, 27, -5, 31, 0, -6, 5], "fill": "#cfd8dc", "stroke": INK, "lineWidth": 1.5}, rect(-30, -6, 24, 12, "#6d4c41", INK, 1.5, 3)], "knife")
obj("mag", [{"path": "M -18 -18 L -18 4 C -18 28 18 28 18 4 L 18 -18 L 8 -18 L 8 4 C 8 14 -8 14 -8 4 L -8 -18 Z", "fill": "#d32f2f", "stroke": INK, "lineWidth": 2},
            rect(-18, -22, 10, 8, "#eceff1", INK, 1), rect(8, -22, 10, 8, "#eceff1", INK, 1)], "magnet")
HEART = "M 0 18 C -32 -4 -18 -28 0 -11 C 18 -28 32 -4 0 18 Z"
for k, colour in ((1, "#c62828"), (2, "#ad1457")):
    obj("heart%d" % k, [{"path": HEART, "fill": colour, "stroke": "#4a0000", "lineWidth": 2}], "heart %d" % k,
        [txt(str(k), -12, -13, 24, 22, 16, "#ffffff", True)])


def number(i, fill, y=-11):
    return txt(str(i), -14, y, 28, 22, 16, ink_on(fill), True)


def ball(i, r=20):
    return [shp([circ(0, 0, r, COL5[i - 1], INK, 2)]), number(i, COL5[i - 1])]


def ring(i, r=20):
    """A circle piece: a coloured ring, its number in the hole."""
    return [shp([circ(0, 0, r, COL5[i - 1], INK, 2), circ(0, 0, 12, "#fffde7", INK, 1.5)]), number(i, "#fffde7")]


def token(i, r=20):
    return [shp([rect(-r, -r, 2 * r, 2 * r, "#a1887f", INK, 2, r * 0.35), circ(0, 0, r * 0.75, COL5[i - 1], INK, 1.5)]), number(i, COL5[i - 1])]


def piece(name, draw, label):
    kids = draw
    OBJ["O_" + name] = item([k["shape"] for k in kids if "shape" in k][0], label, [k for k in kids if "text" in k])


for i in range(1, 6):
    piece("ball%d" % i, ball(i), "ball %d" % i)
    piece("round%d" % i, token(i), "round %d" % i)
for i in range(1, 5):
    piece("circle%d" % i, ring(i), "circle %d" % i)

# ---------------------------------------------------------------- shared pieces
UI = ui("G9", "g9Walkthrough", 450)
UI["G9Arrow"] = {"stops": "all", "children": [shp([circ(0, 0, 34, "#fffde7", INK, 2),
                                                   {"polygon": [0, -28, 16, -6, 6, -6, 6, 24, -6, 24, -6, -6, -16, -6], "fill": "#c62828", "stroke": INK, "lineWidth": 1.5}])]}


CLIPS = {}
CLIPS["Symbol11_34"] = drawer_reveal("Symbol11_34", 8, "scrol")
CLIPS["Symbol13_37"] = drawer_reveal("Symbol13_37", 10, "mbox")
CLIPS["Symbol34_139"] = drawer_reveal("Symbol34_139", 10, "knife")
CLIPS["Symbol23_105"] = lid_reveal("Symbol23_105", 7, "circle2",
                                   [rect(40, 30, 120, 140, "#ffb74d", INK, 3), circ(100, 80, 18, "#3e2723"), rect(96, 170, 8, 30, "#6d4c41", None)],
                                   [{"polygon": [-80, 16, 0, -40, 80, 16], "fill": "#c62828", "stroke": INK, "lineWidth": 3}], (100, 20), "tap the roof", 44)
CLIPS["Symbol21_1"] = lid_reveal("Symbol21_1", 7, "circle3",
                                 [rect(30, 40, 140, 130, "#7e57c2", INK, 3, 6), rect(30, 40, 140, 20, "#5e35b1", INK, 2)],
                                 [rect(-76, -14, 152, 28, "#9575cd", INK, 3, 6)], (100, 30), "tap the lid", 62)


def fade_in(start, last, kids, x=0, y=0):
    return {"on": [start, last], "x": x, "y": y, "alpha": 0, "tween": True, "keys": [{"frame": max(start, last - 1), "alpha": 1}], "clip": {"children": kids}}


# The frame's writing, 3 6 9 drawn back to front (a mirror image), reads right only in the mirror.
MIRRORED = dict(txt("3 6 9", 210, 80, 200, 60, 48, "#6d4c41", True), scaleX=-1)
CLIPS["Symbol16_100"] = target("Symbol16_100", 15,
                               [rect(10, 20, 200, 180, "#fff8e1", "#8d6e63", 8), MIRRORED],
                               hit(20, 20, 180, 180), [mover("O_mirror", (330, 10), (290, 110), 2, 13, 1.6)],
                               # The mirror, set up beside the frame, shows the writing the right way round.
                               extra_end=[shp(rect(226, 30, 130, 170, "#bbdefb", "#8d6e63", 5, 40), on=15),
                                          txt("3 6 9", 226, 74, 130, 44, 34, "#1a237e", True, on=15),
                                          txt("in the mirror", 226, 128, 130, 22, 14, INK, True, on=15)])
CLIPS["Symbol44_6"] = target("Symbol44_6", 45,
                             [rect(60, 200, 140, 20, "#8d6e63", INK, 2)],
                             hit(80, 20, 100, 180), [shp([rect(100, 60, 60, 140, "#fff9c4", INK, 3, 6), {"line": [130, 60, 130, 44], "stroke": INK, "lineWidth": 3}], on=[1, 29]),
                                                  shp({"ellipse": [70, 180, 120, 26], "fill": "#fff9c4", "stroke": INK, "lineWidth": 2}, on=45),
                                                  mover("O_mstick", (240, 30), (150, 40), 2, 14, 1.4),
                                                  fade_in(15, 30, [shp({"path": "M 0 -26 Q 12 -8 0 4 Q -12 -8 0 -26 Z", "fill": "#ffa000", "stroke": "#e65100", "lineWidth": 2})], 130, 40),
                                                  {"on": [30, 44], "x": 100, "y": 60, "tween": True, "keys": [{"frame": 44, "scaleY": 0.2, "y": 172}],
                                                   "clip": {"children": [shp(rect(0, 0, 60, 140, "#fff9c4", INK, 3, 6))]}}],
                             "key1", (130, 170))
CLIPS["Symbol68xssss_87"] = target("Symbol68xssss_87", 15,
                                   [rect(40, 100, 180, 110, "#8d6e63", INK, 3, 8), circ(130, 150, 9, "#212121"), rect(126, 150, 8, 18, "#212121", None)],
                                   hit(70, 60, 120, 150), [mover("O_key1", (230, 150), (145, 150), 2, 9),
                                                        shp(rect(40, 70, 180, 34, "#a1887f", INK, 3, 6), on=[1, 9]),
                                                        {"on": [10, 15], "x": 40, "y": 70, "tween": True, "keys": [{"frame": 14, "y": 20}],
                                                         "clip": {"children": [shp(rect(0, 0, 180, 34, "#a1887f", INK, 3, 6))]}}],
                                   "round2", (130, 125))
CLIPS["Symbol66_91"] = target("Symbol66_91", 21,
                              [rect(50, 10, 160, 210, "#546e7a", INK, 3, 6), rect(70, 30, 120, 170, "#263238", None)],
                              hit(60, 20, 140, 190), [mover("O_key2", (240, 120), (170, 115), 2, 10),
                                                   {"on": [1, 20], "x": 70, "y": 30, "tween": True, "keys": [{"frame": 11, "scaleX": 1, "tween": True}, {"frame": 19, "scaleX": 0.1}],
                                                    "clip": {"children": [shp([rect(0, 0, 120, 170, "#78909c", INK, 2, 4), circ(100, 85, 8, "#212121")])]}}],
                              "round3", (130, 115))
CLIPS["Symbol41_126"] = target("Symbol41_126", 101,
                               [rect(30, 40, 200, 160, "#d7b27a", INK, 3, 4), rect(30, 110, 200, 20, "#6d4c41", None)],
                               hit(40, 40, 180, 160),
                               [shp(rect(120, 40, 20, 160, "#ffe082", INK, 2), on=[1, 60]),
                                txt("tape", 80, 20, 100, 18, 13, bold=True, on=[1, 60]),
                                mover("O_knife", (250, 30), (130, 190), 2, 60, 1.4),
                                fade_in(61, 92, [shp([rect(0, 0, 200, 160, "#3e2723", INK, 3, 4), rect(80, 110, 40, 40, "#1b1b1b", None)]),
                                                 txt("open: the key lies too deep to reach", 0, 8, 200, 40, 12, "#fff8e1", True, wrap=True)], 30, 40),
                                shp([rect(30, 40, 200, 160, "#bcaaa4", INK, 3, 4), rect(110, 150, 40, 40, "#5d4037", None)], on=[93, 101]),
                                mover("O_mag", (250, 30), (130, 110), 93, 99, 1.4),
                                mover("O_key2", (130, 170), (130, 140), 93, 100, 1.2)],
                               "key2", (130, 140), labels={"end": 92, "e1": 93, "end1": 101})


def placed(kind):
    def piece(i):
        if kind == "ball":
            return [shp([circ(0, 0, 19, {"radial": [-6, -6, 22], "stops": [[0, "#ffffff"], [0.3, "#ffb300"], [1, "#e65100"]]}, "#8d6e00", 2)])]
        return [shp([rect(-19, -19, 38, 38, "#a1887f", INK, 2, 7), circ(0, 0, 13, "#ffb300", INK, 1.5)])]
    return piece


def row(n, pitch=60):
    return [(50 + pitch * i, 45) for i in range(n)]


CLIPS["Symbol2_137"] = board("Symbol2_137", "b", row(5), placed("ball"), hit(0, 0, 340, 90), 340, 90, "circle1", word="full!")
CLIPS["Symbol8_28"] = board("Symbol8_28", "c", row(4, 80), ring, hit(0, 0, 340, 90), 340, 90, "round1", word="full!")
CLIPS["Symbol64_96"] = board("Symbol64_96", "r", row(5), placed("round"), hit(0, 0, 340, 90), 340, 90, "key3", word="full!")


def heart_marker(code):
    def piece(i):
        return [shp([{"path": "M 0 30 C -56 -8 -30 -50 0 -20 C 30 -50 56 -8 0 30 Z", "fill": "#c62828" if i == 1 else "#ad1457", "stroke": "#4a0000", "lineWidth": 2}]),
                txt(code[i - 1], -30, -17, 60, 28, 22, "#ffffff", True)]
    return piece


HEART_HOLES = [{"path": "M %d 100 C %d 62 %d 20 %d 50 C %d 20 %d 62 %d 100 Z" % (x, x - 56, x - 30, x, x + 30, x + 56, x),
                "fill": "#3e2723", "stroke": "#a1887f", "lineWidth": 2} for x in (90, 250)]
CLIPS["Symbol32_43"] = board("Symbol32_43", "h", [(90, 70), (250, 70)], heart_marker(["3 4", "4 3"]), hit(0, 0, 340, 140), 340, 140, frames=1,
                             holes=HEART_HOLES, number_dy=36)
CLIPS["Symbol6_131"] = exit_door("Symbol6_131", 26, hit(110, 100, 80, 80))

# ---- close-ups on the zoom pages
ARROW_ANGLES = [180, 90, -90, 0]
SCROLL = [rect(0, 0, 360, 120, "#f3e5ab", "#8d6e63", 3, 8), rect(-10, -16, 380, 18, "#e8d48a", "#8d6e63", 2, 8),
          rect(-10, 118, 380, 18, "#e8d48a", "#8d6e63", 2, 8), rect(176, -22, 8, 10, "#c62828", None)]
CLIPS["ScrollCloseUp"] = {"class": "ScrollCloseUp", "frames": 6, "labels": {"end": 6}, "children": [
    square_back(360),
    {"x": -180, "y": -60, "scaleX": 0.1, "tween": True, "keys": [{"frame": 5, "scaleX": 1}],
     "clip": {"children": [shp(SCROLL)] + [sym("G9Arrow", 60 + 80 * i, 60, rotation=a, scale=0.9) for i, a in enumerate(ARROW_ANGLES)]}}]}
CLIPS["Symbol52_149"] = {"class": "Symbol52_149", "frames": 28, "labels": {"end": 28}, "children": [
    square_back(240),
    shp([rect(-120, -50, 240, 100, "#1565c0", INK, 3, 6), rect(-120, -50, 240, 24, "#ef5350", None)]),
    {"x": -110, "y": -20, "tween": True, "keys": [{"frame": 2, "x": -110, "tween": True}, {"frame": 26, "x": 40}],
     "clip": {"children": [shp([rect(0, 0, 220, 60, "#d7ccc8", INK, 2, 4)]), shp([{"line": [20, 30, 190, 30], "stroke": "#d7a86e", "lineWidth": 6}, circ(196, 30, 8, "#c62828", None)])]}, "on": [1, 26]},
    sym("O_mstick", 0, 0, name="mstick", on=[27, 28], scale=1.6)]}

# ---------------------------------------------------------------- locks
LOCKS = {
    "G9WheelNine": {"faceShape": rect(0, 0, 44, 56, "#e3f2fd", INK, 2, 6), "faceText": {"size": 30, "bold": True, "color": INK, "box": [44, 56]},
                    "faces": [str(d) for d in range(1, 10)]},
    "G9WheelSix": {"faceShape": rect(0, 0, 44, 56, "#fff3e0", INK, 2, 6), "faceText": {"size": 30, "bold": True, "color": INK, "box": [44, 56]},
                   "faces": [str(d) for d in range(1, 7)]},
    "G9WheelFour": {"faceShape": rect(0, 0, 44, 56, "#fce4ec", INK, 2, 6), "faceText": {"size": 30, "bold": True, "color": "#c2185b", "box": [44, 56]},
                    "faces": [str(d) for d in range(1, 5)]},
    "G9Punch": {"faceShape": rect(0, 0, 44, 56, "#fffde7", INK, 2, 4), "faceText": {"size": 30, "bold": True, "color": "#fffde7", "box": [44, 56]},
                "faces": [{"text": "", "fill": "#fffde7"}, {"text": "o", "fill": "#37474f"}]},
}


LOCKS["Symbol20_113"] = code_lock("Symbol20_113", "G9WheelNine", 3, 8, "ball1", "Number lock", "tap a wheel to turn it")
LOCKS["Symbol38_83"] = code_lock("Symbol38_83", "G9Punch", 9, 8, "ball3", "Card lock", "tap a square to punch it")
LOCKS["Symbol39_109"] = code_lock("Symbol39_109", "G9WheelSix", 6, 8, "ball4", "Dice lock", "tap a wheel to turn it")
LOCKS["Symbol33_119"] = code_lock("Symbol33_119", "G9WheelFour", 4, 8, "circle4", "Heart lock", "two hearts tell the code")
# The arrow lock: four arrows b1 ... b4 that turn on their centres.
ROT = code_lock("Symbol26_80", "G9Arrow", 4, 8, "ball2", "Arrow lock", "tap an arrow to turn it", pitch=84, row=80, ew=0)
for c in ROT["children"]:
    if c.get("name", "") in ("b1", "b2", "b3", "b4"):
        c["y"] += 40
LOCKS["Symbol26_80"] = ROT

# ---------------------------------------------------------------- pages and scenes
SCENES = {
    7: ("Wall hook", "hook"), 8: ("Picture frame", "frame"), 9: ("Desk", "drawer"), 10: ("Number lock", "lock"),
    11: ("Scroll", "zoom"), 12: ("Dresser", "drawer"), 13: ("Punched card", "card"), 14: ("Arrow lock", "arrows"),
    15: ("Birdhouse", "birdhouse"), 16: ("Shelf", "shelf"), 17: ("Ball board", "board"), 18: ("Card lock", "lock"),
    19: ("Cube box", "cube"), 20: ("Cushion", "mat"), 21: ("Vase", "pot"), 22: ("Heart board", "hearts"),
    23: ("Dice lock", "lock"), 24: ("Circle board", "board"), 25: ("Kitchen drawer", "drawer"), 26: ("Matchbox", "zoom"),
    27: ("Candle", "candle"), 28: ("Small chest", "chest"), 29: ("Heart lock", "lock"), 30: ("Toolbox", "toolbox"),
    31: ("Parcel", "parcel"), 32: ("Iron cabinet", "cabinet"), 33: ("Rug", "rug"), 34: ("Side table", "table"),
    35: ("Rounds board", "board"), 36: ("Exit door", "exit"),
}
PLACE = {  # scene -> [(symbol, instance, x, y)]
    7: [("O_mirror", "mirror", 400, 200)], 8: [("Symbol16_100", "anim1", 270, 60)], 9: [("Symbol11_34", "Symbol11_34", 280, 70)],
    10: [("Symbol20_113", "Symbol20_113")], 11: [("ScrollCloseUp", "scrolMc", 400, 200)], 12: [("Symbol13_37", "Symbol13_37", 280, 70)],
    14: [("Symbol26_80", "Symbol26_80")], 15: [("Symbol23_105", "Symbol23_105", 300, 90)], 16: [("O_ball5", "ball5", 400, 200)],
    17: [("Symbol2_137", "anim2")], 18: [("Symbol38_83", "Symbol38_83")], 19: [("Symbol21_1", "Symbol21_1", 300, 100)],
    20: [("O_heart1", "heart1", 400, 230)], 21: [("O_heart2", "heart2", 400, 150)], 22: [("Symbol32_43", "anim3")],
    23: [("Symbol39_109", "Symbol39_109", 164, 126)], 24: [("Symbol8_28", "anim4")], 25: [("Symbol34_139", "Symbol34_139", 280, 70)],
    26: [("Symbol52_149", "mboxMc", 400, 190)], 27: [("Symbol44_6", "anim5", 270, 60)], 28: [("Symbol68xssss_87", "anim6", 270, 60)],
    29: [("Symbol33_119", "Symbol33_119")], 30: [("O_mag", "mag", 400, 200)], 31: [("Symbol41_126", "anim7", 270, 60)],
    32: [("Symbol66_91", "anim8", 270, 60)], 33: [("O_round4", "round4", 400, 250)], 34: [("O_round5", "round5", 400, 200)],
    35: [("Symbol64_96", "anim9")], 36: [("Symbol6_131", "anim10", 310, 60)],
}
DECOR = {
    7: [shp([rect(340, 140, 120, 10, "#6d4c41", INK, 2), circ(400, 158, 6, "#ffd54f")])],
    13: [shp(rect(180, 90, 440, 190, "#fffde7", "#bdb38a", 3, 6))] + [shp(rect(210 + 45 * i, 150, 34, 44, "#37474f" if i % 2 else "#fffde7", INK, 2, 4)) for i in range(9)]
    + [txt("punched card", 180, 100, 440, 28, 20, bold=True)] + [txt(str(i + 1), 210 + 45 * i, 200, 34, 22, 15, bold=True) for i in range(9)]
    + [txt("dark = a punched hole", 180, 238, 440, 24, 16)],
    16: [shp([rect(250, 236, 300, 16, "#8d6e63", INK, 2), rect(270, 252, 10, 30, "#6d4c41", None), rect(520, 252, 10, 30, "#6d4c41", None)])],
    20: [shp({"roundRect": [300, 236, 200, 70, 30], "fill": "#7986cb", "stroke": INK, "lineWidth": 2})],
    21: [shp({"polygon": [370, 190, 430, 190, 450, 300, 350, 300], "fill": "#4db6ac", "stroke": INK, "lineWidth": 3})],
    23: [shp([rect(220 + 62 * i, 64, 50, 50, "#ffffff", INK, 2, 8) for i in range(6)]),
         *[txt(str(d), 220 + 62 * i, 71, 50, 36, 28, "#b71c1c", True) for i, d in enumerate([3, 4, 5, 4, 5, 6])]],
    30: [shp([rect(270, 230, 260, 66, "#d32f2f", INK, 3, 6), rect(360, 204, 80, 30, None, INK, 6, 8)])],
    33: [shp({"ellipse": [220, 214, 360, 84], "fill": {"radial": [400, 256, 180], "stops": [[0, "#ffcc80"], [1, "#8e24aa"]]}, "stroke": INK, "lineWidth": 2})],
    34: [shp([rect(280, 230, 240, 20, "#a1887f", INK, 2), rect(300, 250, 16, 70, "#6d4c41", None), rect(484, 250, 16, 70, "#6d4c41", None)])],
}
TITLE = {k: v[0] for k, v in SCENES.items()}
CAPTION = {
    7: "Wall hook: a mirror hangs here", 8: "Picture frame: its writing is back to front", 9: "Desk: open its drawer",
    12: "Dresser: open its drawer", 23: "Dice lock: six dice stand above it", 13: "Punched card: dark = punched hole", 15: "Birdhouse: tap its roof", 16: "Shelf",
    17: "Ball board: any five balls", 19: "Cube box: tap its lid", 22: "Heart board: two hearts", 24: "Circle board: circles 1 to 4 in their holes",
    25: "Kitchen drawer: open it", 27: "Candle: something is sealed in the wax", 28: "Small chest: it needs the gold key",
    31: "Parcel: taped shut, a key deep inside", 32: "Iron cabinet: it needs the iron key", 35: "Rounds board: any five rounds",
    36: "Exit door: the door key opens it",
}
ZOOM_NOTE = {11: "the arrow lock's arrows, left to right", 26: "a matchbox: one match left"}


def icon(kind):
    """A small drawing of a thumbnail's subject in a 110 x 70 box."""
    d = {
        "hook": [rect(30, 20, 50, 6, "#6d4c41", INK, 1), {"ellipse": [43, 30, 24, 30], "fill": "#bbdefb", "stroke": "#8d6e63", "lineWidth": 2}],
        "frame": [rect(25, 8, 60, 54, "#fff8e1", "#8d6e63", 4)],
        "drawer": [rect(25, 8, 60, 56, "#a8703a", INK, 2), rect(32, 16, 46, 16, "#c58a4a", INK, 1), rect(32, 40, 46, 16, "#c58a4a", INK, 1)],
        "lock": [rect(28, 14, 54, 44, "#455a64", INK, 2, 6), rect(34, 24, 12, 18, "#fffde7", INK, 1), rect(49, 24, 12, 18, "#fffde7", INK, 1),
                 rect(64, 24, 12, 18, "#fffde7", INK, 1)],
        # The card's holes are its code: its thumbnail shows a card, not which squares are punched.
        "card": [rect(15, 14, 80, 44, "#fffde7", "#bdb38a", 2), {"line": [24, 28, 86, 28], "stroke": "#bdb38a", "lineWidth": 2},
                 {"line": [24, 38, 86, 38], "stroke": "#bdb38a", "lineWidth": 2}, {"line": [24, 48, 70, 48], "stroke": "#bdb38a", "lineWidth": 2}],
        "arrows": [rect(15, 14, 80, 44, "#546e7a", INK, 2, 6)] + [{"polygon": [27 + 19 * i, 24, 33 + 19 * i, 34, 21 + 19 * i, 34], "fill": "#c62828"} for i in range(4)],
        "birdhouse": [{"polygon": [30, 26, 55, 6, 80, 26], "fill": "#c62828", "stroke": INK, "lineWidth": 2}, rect(36, 26, 38, 38, "#ffb74d", INK, 2)],
        "shelf": [rect(20, 40, 70, 6, "#8d6e63", INK, 1)],
        "board": [rect(15, 22, 80, 30, "#5d4037", INK, 2, 6)] + [circ(27 + 14 * i, 37, 5, "#3e2723", "#a1887f", 1) for i in range(5)],
        "cube": [rect(35, 14, 40, 46, "#7e57c2", INK, 2, 4)],
        "mat": [{"roundRect": [25, 30, 60, 30, 10], "fill": "#7986cb", "stroke": INK, "lineWidth": 2}],
        "pot": [{"polygon": [45, 14, 65, 14, 72, 64, 38, 64], "fill": "#4db6ac", "stroke": INK, "lineWidth": 2}],
        "hearts": [rect(15, 18, 80, 40, "#5d4037", INK, 2, 6), circ(40, 38, 9, "#e53935", None), circ(70, 38, 9, "#ec407a", None)],
        "candle": [rect(45, 16, 20, 48, "#fff9c4", INK, 2), {"line": [55, 16, 55, 8], "stroke": INK, "lineWidth": 2}],
        "chest": [rect(25, 28, 60, 34, "#8d6e63", INK, 2, 4), rect(25, 18, 60, 12, "#a1887f", INK, 2, 3)],
        "toolbox": [rect(25, 28, 60, 34, "#d32f2f", INK, 2, 4), rect(45, 18, 20, 12, None, INK, 3, 4)],
        "parcel": [rect(25, 14, 60, 48, "#d7b27a", INK, 2), rect(51, 14, 8, 48, "#ffe082", None)],
        "cabinet": [rect(35, 6, 40, 58, "#546e7a", INK, 2, 3), circ(68, 36, 3, "#212121", None)],
        "rug": [{"ellipse": [15, 30, 80, 30], "fill": "#ce93d8", "stroke": INK, "lineWidth": 2}],
        "table": [rect(25, 30, 60, 8, "#a1887f", INK, 2), rect(30, 38, 6, 26, "#6d4c41", None), rect(74, 38, 6, 26, "#6d4c41", None)],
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

PAGES = {1: [24, 22, 10, 25], 2: [7, 12, 33, 35, 14, 32, 28], 3: [18, 20, 16, 15, 8], 4: [13, 21, 30, 19, 27, 34], 5: [23, 36, 9, 31], 6: [17, 29]}
PAGE_NAMES = {1: "North wall", 2: "East wall", 3: "South wall", 4: "West wall", 5: "Door wall", 6: "Corner"}
LAYOUT = {
    7: [(80, 70), (240, 70), (400, 70), (560, 70), (160, 220), (320, 220), (480, 220)],
    6: [(110, 70), (340, 70), (570, 70), (110, 220), (340, 220), (570, 220)],
    5: [(90, 70), (340, 70), (590, 70), (210, 220), (470, 220)],
    4: [(120, 70), (340, 70), (560, 70), (340, 220)],
    2: [(200, 120), (480, 120)],
}
PICTURES = {2: [("mir", "O_mirror", 7), ("rou4", "O_round4", 33)], 3: [("bal5", "O_ball5", 16), ("hea1", "O_heart1", 20)],
            4: [("hea2", "O_heart2", 21), ("magg", "O_mag", 30), ("rou5", "O_round5", 34)]}
# The page's scenes in the order of LAYOUT (the list order above is the order the page arms them).
# A scene with a loose object sits in the lower row, its object's picture on the floor below it
# or, where the page's name lies there, beside it.
SLOT_ORDER = {2: [12, 35, 14, 32, 7, 33, 28], 3: [18, 15, 8, 16, 20], 4: [13, 19, 27, 21, 30, 34]}

# A little of each wall, clear of the thumbnails, the arrows and the shell's buttons.
WALL_DECOR = {
    1: [], 2: [], 3: [], 4: [],
    5: [rect(690, 236, 60, 58, "#8d6e63", INK, 2)], 6: [{"line": [400, 60, 400, 296], "stroke": "#a1887f", "lineWidth": 4}],
}
# The start screen's row: the five balls, then the four circles they lead to.
START_ROW = [("O_ball%d" % i, 126 + 66 * (i - 1)) for i in range(1, 6)] + [("O_circle%d" % i, 146 + 66 * (i + 4)) for i in range(1, 5)]
SCREENS = room_screens("G9", ("#e8dcc8", "#cdbb9c"), ("#8d6e63", "#5d4037"), "#3b2a45", "Chained Boards Room",
                       "Fill the ball board, the circle board and the rounds board: the last one gives the door key.", "#e6dcec",
                       START_ROW, WALL_DECOR)
SCREENS["G9Main"] = room("G9", PAGES, PAGE_NAMES, LAYOUT, SLOT_ORDER, PICTURES, SCENES, CAPTION, ZOOM_NOTE, DECOR, PLACE,
                         lambda symbol: LOCKS.get(symbol) or CLIPS[symbol], 39)

TEXTS = {"g9Walkthrough": [
    "East wall: take the mirror from the wall hook. South wall: drop it on the picture frame; it reads 3 6 9. North wall: set the number lock to 3 6 9 for ball 1.",
    "Door wall: open the desk drawer for the scroll. Tap the scroll in the bar: it shows where four arrows must point. Close it. East wall: tap the arrows of the arrow lock until they point as on the scroll (down, right, left, up): ball 2.",
    "West wall: look at the punched card (squares 2, 4, 6 and 8 are punched). South wall: on the card lock punch squares 2, 4, 6 and 8: ball 3.",
    "Door wall: the six dice read 3 4 5 4 5 6; set the dice lock to that: ball 4. South wall: ball 5 lies on the shelf.",
    "Corner: drop the five balls on the ball board: circle 1. South wall: tap the birdhouse roof: circle 2. West wall: open the cube box: circle 3.",
    "South wall: heart 1 is on the cushion; west wall: heart 2 is in the vase. North wall: put both on the heart board; they read 3 4 and 4 3. Corner: set the heart lock to 3 4 4 3: circle 4.",
    "North wall: drop the four circles on the circle board: round 1.",
    "East wall: open the dresser drawer for the matches; tap the matchbox in the bar to take out the match. West wall: light the candle with the match: the gold key. East wall: open the small chest with it: round 2.",
    "North wall: open the kitchen drawer for the knife. Door wall: cut the tape of the parcel with the knife, then take the magnet from the toolbox (west wall) and pull the iron key out of the parcel. East wall: open the iron cabinet with it: round 3.",
    "East wall: round 4 lies on the rug; west wall: round 5 on the side table. East wall: drop the five rounds on the rounds board for the door key, and use it on the exit door (door wall).",
]}




write("05_texts.json", {"texts": TEXTS}, "Chained Boards Room: the walkthrough text.")
write("10_objects.json", {"symbols": OBJ}, "Chained Boards Room: the 25 objects, each drawn round its registration point.")
write("20_ui.json", {"symbols": UI}, "Chained Boards Room: buttons, hit areas, the arrow piece and the walkthrough scroller.")
write("30_clips.json", {"symbols": CLIPS}, "Chained Boards Room: reveals, targets, boards, the exit and the close-ups.")
write("50_locks.json", {"symbols": LOCKS}, "Chained Boards Room: the wheels and the five locks.")
write("60_thumbs.json", {"symbols": THUMBS}, "Chained Boards Room: the scene thumbnails of the overview pages.")
write("80_main.json", {"symbols": SCREENS}, "Chained Boards Room: screens and the main clip G9Main (scene N on frame N + 3).")
