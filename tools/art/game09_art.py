#!/usr/bin/env python3
"""Writes Game 9's art files (assets/game09/*.json).

The art is generated so that the 38 pages, the thumbnails and the clips share one
drawing vocabulary; edit this script and run it again rather than the JSON.
"""
from artlib import INK, circ, hit as hit_area, parts, rect, shp, sym, txt, wood, writer

write = writer("game09", "game09_art.py")


def hit(x, y, w, h):
    return hit_area("G9HitArea", x, y, w, h)


# ---------------------------------------------------------------- objects
BALL_COLOURS = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#8e24aa", "#6d4c41", "#00acc1", "#ec407a", "#546e7a"]
OBJ = {}
COL5 = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5"]


def obj(name, shapes, label, extra=()):
    OBJ["O_" + name] = {"stops": "all", "children": [shp(shapes), *extra, txt(label, -40, 24, 80, 18, 12, bold=True)]}


obj("mirror", [{"ellipse": [-16, -22, 32, 40], "fill": {"linear": [-16, -22, 16, 18], "stops": [[0, "#e3f2fd"], [1, "#90caf9"]]}, "stroke": "#8d6e63", "lineWidth": 4},
               rect(-4, 16, 8, 10, "#8d6e63", None)], "mirror")
obj("scrol", [rect(-24, -12, 48, 24, "#f3e5ab", "#8d6e63", 2, 6), circ(-24, 0, 12, "#e8d48a", "#8d6e63"),
              circ(24, 0, 12, "#e8d48a", "#8d6e63"), rect(-3, -12, 6, 24, "#c62828", None)], "scroll")
OBJ["O_scrolMc"] = OBJ["O_scrol"]
obj("mbox", [rect(-22, -14, 44, 28, "#1565c0", INK, 2, 3), rect(-22, -14, 44, 8, "#ef5350", None), rect(-18, 4, 36, 6, "#5d4037", None)], "matchbox")
obj("mstick", [{"line": [-22, 8, 18, -6], "stroke": "#d7a86e", "lineWidth": 5}, circ(20, -7, 6, "#c62828", None)], "match")
for k, (ring, label) in ((1, ("#c9a227", "small key")), (2, ("#9e9e9e", "iron key")), (3, ("#e0b000", "door key"))):
    obj("key%d" % k, [circ(-14, 0, 10 + k, None, ring, 5), rect(-4, -3, 30, 6, ring, INK, 1), rect(16, 3, 4, 8, ring, None),
                      rect(22, 3, 4, 6, ring, None)], label, [txt(str(k), -22, -8, 16, 16, 11, INK, True)])
obj("knife", [{"polygon": [-6, -4, 26, -4, 30, 0, -6, 4], "fill": "#cfd8dc", "stroke": INK, "lineWidth": 1.5}, rect(-28, -5, 22, 10, "#6d4c41", INK, 1.5, 3)], "knife")
obj("mag", [{"path": "M -18 -18 L -18 4 C -18 28 18 28 18 4 L 18 -18 L 8 -18 L 8 4 C 8 14 -8 14 -8 4 L -8 -18 Z", "fill": "#d32f2f", "stroke": INK, "lineWidth": 2},
            rect(-18, -22, 10, 8, "#eceff1", INK, 1), rect(8, -22, 10, 8, "#eceff1", INK, 1)], "magnet")
HEART = "M 0 16 C -30 -4 -16 -26 0 -10 C 16 -26 30 -4 0 16 Z"
obj("heart1", [{"path": HEART, "fill": "#e53935", "stroke": "#7f0000", "lineWidth": 2}], "heart 1", [txt("1", -10, -10, 20, 18, 13, "#ffffff", True)])
obj("heart2", [{"path": HEART, "fill": "#ec407a", "stroke": "#7f0000", "lineWidth": 2}], "heart 2", [txt("2", -10, -10, 20, 18, 13, "#ffffff", True)])


def ball(i, r=17):
    return [shp([circ(0, 0, r, {"radial": [-6, -6, r + 3], "stops": [[0, "#ffffff"], [0.3, COL5[i - 1]], [1, COL5[i - 1]]]})]),
            txt(str(i), -r, -9, 2 * r, 18, 13, "#ffffff", True)]


def ring(i, r=17):
    return [shp([circ(0, 0, r, COL5[i - 1], INK, 2), circ(0, 0, r * 0.45, "#fffde7", INK, 1.5)]), txt(str(i), -r, -r - 1, 2 * r, 12, 9, "#ffffff", True)]


def token(i, r=17):
    return [shp([rect(-r, -r, 2 * r, 2 * r, "#a1887f", INK, 2, r * 0.35), circ(0, 0, r * 0.7, COL5[i - 1], INK, 1.5)]), txt(str(i), -r, -9, 2 * r, 18, 13, "#ffffff", True)]


for i in range(1, 6):
    OBJ["O_ball%d" % i] = {"stops": "all", "children": ball(i) + [txt("ball %d" % i, -40, 22, 80, 18, 12, bold=True)]}
    OBJ["O_round%d" % i] = {"stops": "all", "children": token(i) + [txt("round %d" % i, -40, 22, 80, 18, 12, bold=True)]}
for i in range(1, 5):
    OBJ["O_circle%d" % i] = {"stops": "all", "children": ring(i) + [txt("circle %d" % i, -40, 22, 80, 18, 12, bold=True)]}

# Every object takes the pointer over its whole box, name included.
for _o in OBJ.values():
    _o["children"].insert(0, shp(rect(-36, -28, 72, 72, {"color": "#ffffff", "alpha": 0.01}, None)))

# ---------------------------------------------------------------- shared pieces
UI = {
    "G9HitArea": {"stops": "all", "children": [shp(rect(0, 0, 100, 100, {"color": "#ff0000", "alpha": 0.01}, None))]},
    "G9Button": {"stops": "all", "children": [shp(rect(0, 0, 120, 40, {"linear": [0, 0, 0, 40], "stops": [[0, "#fff8e6"], [1, "#e2cfa4"]]}, INK, 2, 10))]},
    "G9HintButton": {"stops": "all", "children": [sym("G9Button"), txt("Hints", 0, 10, 120, 22, 17, bold=True)]},
    "G9CloseButton": {"stops": "all", "children": [
        shp(rect(0, 0, 110, 42, "#8f3b2f", "#4a1a12", 2, 10)), txt("close", 0, 10, 110, 24, 18, "#ffffff", True)]},
    "G9PlayButton": {"stops": "all", "children": [
        shp(rect(0, 0, 180, 56, "#4c9a4c", "#24502a", 2, 14)), shp({"polygon": [26, 14, 50, 28, 26, 42], "fill": "white"}),
        txt("Play", 50, 12, 120, 32, 24, "#ffffff", True)]},
    "G9AgainButton": {"stops": "all", "children": [
        shp(rect(0, 0, 180, 56, "#4c9a4c", "#24502a", 2, 14)), txt("Play again", 0, 14, 180, 30, 22, "#ffffff", True)]},
    "G9MoreButton": {"stops": "all", "children": [
        shp(rect(0, 0, 180, 44, "#2f5f8f", "#173049", 2, 12)), txt("More games", 0, 10, 180, 26, 18, "#ffffff", True)]},
    "G9WalkContent": {"stops": "all", "children": [
        {"text": {"ref": "g9Walkthrough", "size": 15, "color": INK, "box": [600, 450], "wrap": True}}]},
    "G9Scroller": {"class": "WalkthroughScroller", "children": [
        sym("WalkScrollerBack"),
        sym("G9WalkContent", 70, 64, name="content"),
        sym("WalkWindow", 60, 64, name="window"),
        sym("WalkTrack", 717, 64, name="track"),
        sym("WalkThumb", 708, 64, name="thumb"),
        sym("WalkCloseButton", 640, 22, name="closeBtn")]},
    "G9Arrow": {"stops": "all", "children": [shp([circ(0, 0, 34, "#fffde7", INK, 2),
                                                  {"polygon": [0, -28, 16, -6, 6, -6, 6, 24, -6, 24, -6, -6, -16, -6], "fill": "#c62828", "stroke": INK, "lineWidth": 1.5}])]},
}


def cabinet(w, h, fill="#a8703a"):
    return [rect(0, 0, w, h, {"linear": [0, 0, w, 0], "stops": [[0, "#7a4a20"], [1, fill]]}, INK, 3, 4)]


def drawer_reveal(cls, last, reward, title):
    kids = [shp(cabinet(240, 180)), shp(rect(20, 100, 200, 60, "#2a1a0e", INK, 2)),
            shp([rect(20, 20, 200, 60, {"linear": [0, 20, 0, 80], "stops": [[0, "#c58a4a"], [1, "#9b6530"]]}, INK, 2, 3),
                 rect(100, 44, 40, 10, "#ffd54f", INK, 1, 4)])]
    kids.append({"name": "mc", "on": [1, last - 1], "x": 20, "y": 100, "tween": True,
                 "keys": [{"frame": 2, "y": 100, "scale": 1, "tween": True}, {"frame": last - 1, "y": 150, "scale": 1.12}],
                 "clip": {"children": [shp([rect(0, 0, 200, 60, {"linear": [0, 0, 0, 60], "stops": [[0, "#c58a4a"], [1, "#9b6530"]]}, INK, 2, 3),
                                            rect(80, 24, 40, 10, "#ffd54f", INK, 1, 4)]),
                                       txt("tap to open", 40, 38, 120, 18, 12, bold=True)]}})
    kids.append(shp([rect(0, 160, 240, 70, {"linear": [0, 160, 0, 230], "stops": [[0, "#c58a4a"], [1, "#9b6530"]]}, INK, 2, 3),
                     rect(20, 160, 200, 40, "#3a2614", INK, 1)], on=last))
    kids.append(sym("O_" + reward, 120, 186, name=reward, on=last))
    kids.append(txt(title, 0, 236, 240, 22, 15, bold=True))
    return {"class": cls, "frames": last, "labels": {"end": last}, "children": kids}


CLIPS = {}
CLIPS["Symbol11_34"] = drawer_reveal("Symbol11_34", 8, "scrol", "desk drawer")
CLIPS["Symbol13_37"] = drawer_reveal("Symbol13_37", 10, "mbox", "dresser drawer")
CLIPS["Symbol34_139"] = drawer_reveal("Symbol34_139", 10, "knife", "kitchen drawer")


def lid_reveal(cls, last, reward, title, body, lid, lid_box, tip):
    x, y = lid_box
    kids = [shp(body)]
    kids.append({"name": "mc", "on": [1, last - 1], "x": x, "y": y, "tween": True,
                 "keys": [{"frame": 2, "y": y, "rotation": 0, "tween": True}, {"frame": last - 1, "y": y - 90, "rotation": -30}],
                 "clip": {"children": [shp(lid), txt(tip, -50, -8, 100, 16, 11, bold=True)]}})
    kids.append(shp(lid, on=last, x=x + 130, y=y + 40, rotation=20))
    kids.append(sym("O_" + reward, x, y + 40, name=reward, on=last))
    kids.append(txt(title, x - 100, y + 170, 200, 22, 15, bold=True))
    return {"class": cls, "frames": last, "labels": {"end": last}, "children": kids}


CLIPS["Symbol23_105"] = lid_reveal("Symbol23_105", 7, "circle2", "birdhouse",
                                   [rect(40, 30, 120, 140, "#ffb74d", INK, 3), circ(100, 80, 18, "#3e2723"), rect(96, 170, 8, 30, "#6d4c41", None)],
                                   [{"polygon": [-80, 16, 0, -40, 80, 16], "fill": "#c62828", "stroke": INK, "lineWidth": 3}], (100, 20), "tap the roof")
CLIPS["Symbol21_1"] = lid_reveal("Symbol21_1", 7, "circle3", "cube box",
                                 [rect(30, 40, 140, 130, "#7e57c2", INK, 3, 6), rect(30, 40, 140, 20, "#5e35b1", INK, 2)],
                                 [rect(-76, -14, 152, 28, "#9575cd", INK, 3, 6)], (100, 30), "tap the lid")


def target(cls, last, title, body, hitbox, anim, reward=None, reward_at=(0, 0), extra_end=(), labels=None, title_y=240):
    kids = parts(body) + anim
    if reward:
        kids.append(sym("O_" + reward, reward_at[0], reward_at[1], name=reward, on=last))
    kids += list(extra_end)
    kids.append(txt(title, -90, title_y, 440, 22, 15, bold=True))
    kids.append(hit(*hitbox))
    return {"class": cls, "frames": last, "labels": labels or {"end": last}, "children": kids}


def mover(symbol, frm, to, start, end, scale=1.4, on=None):
    return {"symbol": symbol, "on": on or [start, end], "x": frm[0], "y": frm[1], "scale": scale, "tween": True,
            "keys": [{"frame": end, "x": to[0], "y": to[1]}]}


def fade_in(start, last, kids, x=0, y=0):
    return {"on": [start, last], "x": x, "y": y, "alpha": 0, "tween": True, "keys": [{"frame": max(start, last - 1), "alpha": 1}], "clip": {"children": kids}}


CLIPS["Symbol16_100"] = target("Symbol16_100", 15, "picture frame: its writing is back to front",
                               [rect(30, 20, 200, 180, "#fff8e1", "#8d6e63", 8), txt("6 9 3", 30, 70, 200, 60, 48, "#9e9e9e", True),
                                txt("(written mirrored)", 30, 140, 200, 18, 12, "#9e9e9e")],
                               (40, 20, 180, 180), [mover("O_mirror", (260, 40), (190, 110), 2, 13, 1.6)],
                               extra_end=[shp(rect(150, 40, 100, 150, {"color": "#bbdefb", "alpha": 0.9}, "#8d6e63", 4, 30), on=15),
                                          txt("3 6 9", 150, 80, 100, 40, 30, "#1a237e", True, on=15),
                                          txt("the mirror reads: 3 6 9", 150, 130, 100, 40, 12, INK, True, wrap=True, on=15)])
CLIPS["Symbol44_6"] = target("Symbol44_6", 45, "wax candle: something is sealed inside",
                             [rect(60, 200, 140, 20, "#8d6e63", INK, 2)],
                             (80, 20, 100, 180), [shp([rect(100, 60, 60, 140, "#fff9c4", INK, 3, 6), {"line": [130, 60, 130, 44], "stroke": INK, "lineWidth": 3}], on=[1, 29]),
                                                  shp({"ellipse": [70, 180, 120, 26], "fill": "#fff9c4", "stroke": INK, "lineWidth": 2}, on=45),
                                                  mover("O_mstick", (240, 30), (150, 40), 2, 14, 1.4),
                                                  fade_in(15, 30, [shp({"path": "M 0 -26 Q 12 -8 0 4 Q -12 -8 0 -26 Z", "fill": "#ffa000", "stroke": "#e65100", "lineWidth": 2})], 130, 40),
                                                  {"on": [30, 44], "x": 100, "y": 60, "tween": True, "keys": [{"frame": 44, "scaleY": 0.2, "y": 172}],
                                                   "clip": {"children": [shp(rect(0, 0, 60, 140, "#fff9c4", INK, 3, 6))]}}],
                             "key1", (130, 170))
CLIPS["Symbol68xssss_87"] = target("Symbol68xssss_87", 15, "small chest (small key)",
                                   [rect(40, 100, 180, 110, "#8d6e63", INK, 3, 8), circ(130, 150, 9, "#212121"), rect(126, 150, 8, 18, "#212121", None)],
                                   (70, 60, 120, 150), [mover("O_key1", (230, 150), (145, 150), 2, 9),
                                                        shp(rect(40, 70, 180, 34, "#a1887f", INK, 3, 6), on=[1, 9]),
                                                        {"on": [10, 15], "x": 40, "y": 70, "tween": True, "keys": [{"frame": 14, "y": 20}],
                                                         "clip": {"children": [shp(rect(0, 0, 180, 34, "#a1887f", INK, 3, 6))]}}],
                                   "round2", (130, 125))
CLIPS["Symbol66_91"] = target("Symbol66_91", 21, "iron cabinet (iron key)",
                              [rect(50, 10, 160, 210, "#546e7a", INK, 3, 6), rect(70, 30, 120, 170, "#263238", None)],
                              (60, 20, 140, 190), [mover("O_key2", (240, 120), (170, 115), 2, 10),
                                                   {"on": [1, 20], "x": 70, "y": 30, "tween": True, "keys": [{"frame": 11, "scaleX": 1, "tween": True}, {"frame": 19, "scaleX": 0.1}],
                                                    "clip": {"children": [shp([rect(0, 0, 120, 170, "#78909c", INK, 2, 4), circ(100, 85, 8, "#212121")])]}}],
                              "round3", (130, 115))
CLIPS["Symbol41_126"] = target("Symbol41_126", 101, "parcel: taped shut, a key deep inside",
                               [rect(30, 40, 200, 160, "#d7b27a", INK, 3, 4), rect(30, 110, 200, 20, "#6d4c41", None)],
                               (40, 40, 180, 160),
                               [shp(rect(120, 40, 20, 160, "#ffe082", INK, 2), on=[1, 60]),
                                txt("tape", 80, 20, 100, 18, 13, bold=True, on=[1, 60]),
                                mover("O_knife", (250, 30), (130, 190), 2, 60, 1.4),
                                fade_in(61, 92, [shp([rect(0, 0, 200, 160, "#3e2723", INK, 3, 4), rect(80, 110, 40, 40, "#1b1b1b", None)]),
                                                 txt("open: the key lies too deep to reach", 0, 8, 200, 40, 12, "#fff8e1", True, wrap=True)], 30, 40),
                                shp([rect(30, 40, 200, 160, "#bcaaa4", INK, 3, 4), rect(110, 150, 40, 40, "#5d4037", None)], on=[93, 101]),
                                mover("O_mag", (250, 30), (130, 110), 93, 99, 1.4),
                                mover("O_key2", (130, 170), (130, 140), 93, 100, 1.2)],
                               "key2", (130, 140), labels={"end": 92, "e1": 93, "end1": 101})


def board(cls, n, markers, title, slots, reward, piece, w=340, h=90, frames=8, reward_frame=8):
    kids = [shp(rect(0, 0, w, h, "#5d4037", INK, 3, 10))]
    for i, (x, y) in enumerate(slots, 1):
        kids.append(shp(circ(x, y, 22, "#3e2723", "#a1887f", 2)))
        kids.append(txt(str(i), x - 10, y + 22, 20, 14, 10, "#d7ccc8"))
    for i, (x, y) in enumerate(slots, 1):
        kids.append({"name": markers + str(i), "x": x, "y": y, "clip": {"stops": "all", "children": piece(i)}})
    if frames > 1:
        kids.append({"on": [2, frames], "x": w / 2 - 70, "y": -100, "alpha": 0, "tween": True, "keys": [{"frame": frames - 1, "alpha": 1}],
                     "clip": {"children": [shp(rect(0, 0, 140, 92, "#fff8e1", INK, 2, 8)), txt("full!", 0, 4, 140, 22, 16, bold=True)]}})
        kids.append(sym("O_" + reward, w / 2, -50, name=reward, on=reward_frame))
    kids.append(txt(title, 0, h + 10, w, 22, 15, bold=True))
    kids.append(hit(0, 0, w, h))
    out = {"class": cls, "frames": frames, "children": kids}
    if frames > 1:
        out["labels"] = {"end": frames}
    return out


def placed(kind):
    def piece(i):
        if kind == "ball":
            return [shp([circ(0, 0, 19, {"radial": [-6, -6, 22], "stops": [[0, "#ffffff"], [0.3, "#ffb300"], [1, "#e65100"]]}, "#8d6e00", 2)])]
        return [shp([rect(-19, -19, 38, 38, "#a1887f", INK, 2, 7), circ(0, 0, 13, "#ffb300", INK, 1.5)])]
    return piece


CLIPS["Symbol2_137"] = board("Symbol2_137", 5, "b", "ball board: any five balls", [(50 + 60 * i, 45) for i in range(5)], "circle1", placed("ball"))
CLIPS["Symbol8_28"] = board("Symbol8_28", 4, "c", "circle board: circles 1 to 4 in their holes", [(50 + 80 * i, 45) for i in range(4)], "round1", ring)
CLIPS["Symbol64_96"] = board("Symbol64_96", 5, "r", "rounds board: any five rounds", [(50 + 60 * i, 45) for i in range(5)], "key3", placed("round"))


def heart_marker(code):
    def piece(i):
        return [shp([{"path": "M 0 30 C -56 -8 -30 -50 0 -20 C 30 -50 56 -8 0 30 Z", "fill": "#e53935" if i == 1 else "#ec407a", "stroke": "#7f0000", "lineWidth": 2}]),
                txt(code[i - 1], -30, -16, 60, 26, 20, "#ffffff", True)]
    return piece


HB = board("Symbol32_43", 2, "h", "heart board: two hearts", [(90, 70), (250, 70)], None, heart_marker(["3 4", "4 3"]), w=340, h=140, frames=1)
HB["children"].insert(1, shp([{"path": "M %d 100 C %d 62 %d 20 %d 50 C %d 20 %d 62 %d 100 Z" % (x, x - 56, x - 30, x, x + 30, x + 56, x),
                               "fill": "#3e2723", "stroke": "#a1887f", "lineWidth": 2} for x in (90, 250)]))
CLIPS["Symbol32_43"] = HB

CLIPS["Symbol6_131"] = {"class": "Symbol6_131", "frames": 26, "labels": {"end": 26}, "children": [
    shp([rect(0, 0, 180, 290, "#fff59d", INK, 3)]),
    txt("FREEDOM", 0, 130, 180, 30, 22, "#f57f17", True),
    {"name": "door", "x": 0, "y": 0, "tween": True, "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": 25, "scaleX": 0.08}],
     "clip": {"children": [shp([rect(0, 0, 180, 290, wood(0, 180), INK, 3), rect(20, 20, 140, 110, None, "#5d3a1a", 2), rect(20, 150, 140, 120, None, "#5d3a1a", 2),
                                circ(150, 150, 9, "#ffd54f"), rect(146, 162, 8, 16, "#212121", None)]),
                           txt("EXIT", 20, 60, 140, 30, 24, "#fff8e1", True), txt("needs the door key", 20, 190, 140, 20, 12, "#fff8e1", True)]}},
    hit(110, 120, 80, 80)]}

# ---- close-ups on the zoom pages
ARROW_ANGLES = [180, 90, -90, 0]
CLIPS["ScrollCloseUp"] = {"class": "ScrollCloseUp", "frames": 6, "labels": {"end": 6}, "children": [
    {"x": -200, "y": -90, "scaleX": 0.1, "tween": True, "keys": [{"frame": 5, "scaleX": 1}],
     "clip": {"children": [shp(rect(0, 0, 400, 180, "#f3e5ab", "#8d6e63", 3, 8)),
                           txt("the arrows must point so:", 0, 10, 400, 22, 16, bold=True)]
              + [sym("G9Arrow", 65 + 90 * i, 92, rotation=a, scale=0.9) for i, a in enumerate(ARROW_ANGLES)]
              + [txt(str(i + 1), 45 + 90 * i, 134, 40, 20, 14, bold=True) for i in range(4)]}}]}
CLIPS["Symbol52_149"] = {"class": "Symbol52_149", "frames": 28, "labels": {"end": 28}, "children": [
    shp([rect(-120, -50, 240, 100, "#1565c0", INK, 3, 6), rect(-120, -50, 240, 24, "#ef5350", None)]),
    {"x": -110, "y": -20, "tween": True, "keys": [{"frame": 2, "x": -110, "tween": True}, {"frame": 26, "x": 40}],
     "clip": {"children": [shp([rect(0, 0, 220, 60, "#d7ccc8", INK, 2, 4)]), shp([{"line": [20, 30, 190, 30], "stroke": "#d7a86e", "lineWidth": 6}, circ(196, 30, 8, "#c62828", None)])]}, "on": [1, 26]},
    sym("O_mstick", 0, 0, name="mstick", on=[27, 28], scale=1.6),
    txt("a matchbox: one match left", -120, 60, 240, 20, 14, INK, True)]}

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


def lock(cls, wheel, n, last, reward, title, hint, cols=None, pitch=54):
    cols = cols or n
    rows = (n + cols - 1) // cols
    w = cols * pitch + 30
    h = rows * 66 + 30
    kids = [shp(rect(0, 0, w, h + 40, "#546e7a", INK, 3, 10))]
    for i in range(n):
        x = 15 + (i % cols) * pitch
        y = 15 + (i // cols) * 66
        kids.append(sym(wheel, x, y, name="b%d" % (i + 1)))
    kids.append(txt(hint, 0, h + 10, w, 20, 13, "#ffffff", True))
    kids.append({"on": [2, last], "x": w / 2 - 60, "y": -80, "alpha": 0, "tween": True, "keys": [{"frame": last - 1, "alpha": 1}],
                 "clip": {"children": [shp(rect(0, 0, 120, 76, "#fff8e1", INK, 2, 8)), txt("open!", 0, 3, 120, 20, 14, bold=True)]}})
    kids.append(sym("O_" + reward, w / 2, -36, name=reward, on=last))
    kids.append(txt(title, 0, h + 44, w, 22, 15, bold=True))
    return {"class": cls, "frames": last, "labels": {"end": last}, "children": kids}


LOCKS["Symbol20_113"] = lock("Symbol20_113", "G9WheelNine", 3, 8, "ball1", "number lock", "tap a wheel to turn it")
LOCKS["Symbol38_83"] = lock("Symbol38_83", "G9Punch", 9, 8, "ball3", "card lock: punch the holes", "tap a square to punch it")
LOCKS["Symbol39_109"] = lock("Symbol39_109", "G9WheelSix", 6, 8, "ball4", "dice lock", "tap a wheel to turn it")
LOCKS["Symbol33_119"] = lock("Symbol33_119", "G9WheelFour", 4, 8, "circle4", "heart lock", "two hearts tell the code")
ROT = [shp(rect(0, 0, 400, 170, "#546e7a", INK, 3, 10))]
for i in range(4):
    ROT.append(sym("G9Arrow", 65 + 90 * i, 70, name="b%d" % (i + 1)))
    ROT.append(txt(str(i + 1), 45 + 90 * i, 108, 40, 18, 13, "#ffffff", True))
ROT += [txt("tap an arrow to turn it", 0, 130, 400, 20, 13, "#ffffff", True),
        {"on": [2, 8], "x": 140, "y": -80, "alpha": 0, "tween": True, "keys": [{"frame": 7, "alpha": 1}],
         "clip": {"children": [shp(rect(0, 0, 120, 76, "#fff8e1", INK, 2, 8)), txt("open!", 0, 3, 120, 20, 14, bold=True)]}},
        sym("O_ball2", 200, -36, name="ball2", on=8), txt("arrow lock", 0, 174, 400, 22, 15, bold=True)]
LOCKS["Symbol26_80"] = {"class": "Symbol26_80", "frames": 8, "labels": {"end": 8}, "children": ROT}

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
    10: [("Symbol20_113", "Symbol20_113", 310, 130)], 11: [("ScrollCloseUp", "scrolMc", 400, 200)], 12: [("Symbol13_37", "Symbol13_37", 280, 70)],
    14: [("Symbol26_80", "Symbol26_80", 200, 120)], 15: [("Symbol23_105", "Symbol23_105", 300, 90)], 16: [("O_ball5", "ball5", 400, 200)],
    17: [("Symbol2_137", "anim2", 230, 150)], 18: [("Symbol38_83", "Symbol38_83", 142, 130)], 19: [("Symbol21_1", "Symbol21_1", 300, 100)],
    20: [("O_heart1", "heart1", 400, 230)], 21: [("O_heart2", "heart2", 400, 150)], 22: [("Symbol32_43", "anim3", 230, 110)],
    23: [("Symbol39_109", "Symbol39_109", 235, 170)], 24: [("Symbol8_28", "anim4", 230, 150)], 25: [("Symbol34_139", "Symbol34_139", 280, 70)],
    26: [("Symbol52_149", "mboxMc", 400, 190)], 27: [("Symbol44_6", "anim5", 270, 60)], 28: [("Symbol68xssss_87", "anim6", 270, 60)],
    29: [("Symbol33_119", "Symbol33_119", 270, 130)], 30: [("O_mag", "mag", 400, 200)], 31: [("Symbol41_126", "anim7", 270, 60)],
    32: [("Symbol66_91", "anim8", 270, 60)], 33: [("O_round4", "round4", 400, 250)], 34: [("O_round5", "round5", 400, 200)],
    35: [("Symbol64_96", "anim9", 230, 150)], 36: [("Symbol6_131", "anim10", 310, 60)],
}
DECOR = {
    7: [shp([rect(340, 140, 120, 10, "#6d4c41", INK, 2), circ(400, 158, 6, "#ffd54f")]), txt("a hook on the wall", 300, 260, 200, 20, 14, bold=True)],
    13: [shp(rect(180, 90, 440, 190, "#fffde7", "#bdb38a", 3, 6))] + [shp(rect(210 + 45 * i, 150, 34, 44, "#37474f" if i % 2 else "#fffde7", INK, 2, 4)) for i in range(9)]
    + [txt("punched card", 180, 100, 440, 26, 20, bold=True)] + [txt(str(i + 1), 210 + 45 * i, 200, 34, 18, 13) for i in range(9)]
    + [txt("dark = punched hole", 180, 240, 440, 20, 14)],
    16: [shp([rect(250, 220, 300, 16, "#8d6e63", INK, 2), rect(270, 236, 10, 30, "#6d4c41", None), rect(520, 236, 10, 30, "#6d4c41", None)]),
         txt("shelf", 250, 270, 300, 20, 14, bold=True)],
    20: [shp({"roundRect": [300, 230, 200, 90, 30], "fill": "#7986cb", "stroke": INK, "lineWidth": 2}), txt("cushion", 300, 322, 200, 20, 14, bold=True)],
    21: [shp({"polygon": [370, 180, 430, 180, 450, 320, 350, 320], "fill": "#4db6ac", "stroke": INK, "lineWidth": 3}), txt("vase", 350, 322, 100, 20, 14, bold=True)],
    23: [shp([rect(220 + 62 * i, 70, 50, 50, "#ffffff", INK, 2, 8) for i in range(6)]),
         *[txt(str(d), 220 + 62 * i, 80, 50, 34, 28, "#c62828", True) for i, d in enumerate([3, 4, 5, 4, 5, 6])],
         txt("six dice on the shelf", 220, 124, 370, 20, 14, bold=True)],
    30: [shp([rect(270, 230, 260, 100, "#d32f2f", INK, 3, 6), rect(360, 200, 80, 34, None, INK, 6, 8)]), txt("toolbox", 270, 332, 260, 20, 14, bold=True)],
    33: [shp({"ellipse": [220, 200, 360, 140], "fill": {"radial": [400, 270, 180], "stops": [[0, "#ffcc80"], [1, "#8e24aa"]]}, "stroke": INK, "lineWidth": 2}),
         txt("rug", 220, 342, 360, 20, 14, bold=True)],
    34: [shp([rect(280, 230, 240, 20, "#a1887f", INK, 2), rect(300, 250, 16, 110, "#6d4c41", None), rect(484, 250, 16, 110, "#6d4c41", None)]),
         txt("side table", 280, 362, 240, 18, 13, bold=True)],
}
TITLE = {k: v[0] for k, v in SCENES.items()}


def icon(kind):
    """A small drawing of a thumbnail's subject in a 110 x 70 box."""
    d = {
        "hook": [rect(30, 20, 50, 6, "#6d4c41", INK, 1), {"ellipse": [43, 30, 24, 30], "fill": "#bbdefb", "stroke": "#8d6e63", "lineWidth": 2}],
        "frame": [rect(25, 8, 60, 54, "#fff8e1", "#8d6e63", 4)],
        "drawer": [rect(25, 8, 60, 56, "#a8703a", INK, 2), rect(32, 16, 46, 16, "#c58a4a", INK, 1), rect(32, 40, 46, 16, "#c58a4a", INK, 1)],
        "lock": [rect(28, 14, 54, 44, "#546e7a", INK, 2, 6), rect(34, 24, 12, 18, "#fffde7", INK, 1), rect(49, 24, 12, 18, "#fffde7", INK, 1),
                 rect(64, 24, 12, 18, "#fffde7", INK, 1)],
        "card": [rect(15, 14, 80, 44, "#fffde7", "#bdb38a", 2)] + [rect(20 + 8 * i, 28, 6, 10, "#37474f" if i % 2 else "#fffde7", INK, 1) for i in range(9)],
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
        *parts(icon(kind), x=5, y=4), txt(title, 0, 76, 120, 20, 12, bold=True)]}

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

FRAME = {"start": 1, "init": 3, "gover": 40}
for n in range(1, 37):
    FRAME["p%d" % n] = n + 3

main = []
main.append(sym("G9StartBack", 0, 0, on=[1, 2]))
main.append(sym("G9PlayButton", 310, 250, name="playbtn", on=1))
main.append(sym("G9MoreButton", 310, 330, name="moregames", on=1))
main.append(sym("G9RoomBack", 0, 0, on=[3, 39]))
for k, scenes in PAGES.items():
    lab = "p%d" % k
    main.append(sym("G9Page%d" % k, 0, 0, on=lab))
    main.append(txt("%s (%d of 6)" % (PAGE_NAMES[k], k), 580, 352, 200, 22, 15, bold=True, align="right", on=lab))
    pos = {}
    for s, (x, y) in zip(scenes, LAYOUT[len(scenes)]):
        main.append(sym("Th%d" % s, x, y, name="pMc%d" % s, on=lab))
        pos[s] = (x, y)
    for pic, symbol, s in PICTURES.get(k, []):
        x, y = pos[s]
        # Under a first-row thumbnail; beside a second-row one, clear of the page's name.
        px, py = (x + 100, y + 118) if y < 200 else (x + 150, y + 50)
        main.append(sym(symbol, px, py, name=pic, on=lab, scale=0.8))
for s in range(7, 37):
    lab = "p%d" % s
    zoom = SCENES[s][1] == "zoom"
    if zoom:
        main.append(sym("G9ZoomBack", 0, 0, on=lab))
        main.append(txt(TITLE[s] + ": a close look", 160, 64, 370, 30, 22, bold=True, on=lab))
    else:
        main.append(txt(TITLE[s], 580, 352, 200, 22, 16, bold=True, align="right", on=lab))
    for d in DECOR.get(s, []):
        d = dict(d)
        d["on"] = lab
        main.append(d)
    for symbol, inst, x, y in PLACE.get(s, []):
        main.append(sym(symbol, x, y, name=inst, on=lab))
    if zoom:
        main.append(sym("G9CloseButton", 540, 62, name="closebtn", on=lab))
main.append(sym("G9GoverBack", 0, 0, on="gover"))
main.append({"name": "score_txt", "text": {"text": "", "size": 40, "bold": True, "color": "#ffd54f", "align": "center", "box": [300, 52]},
             "x": 250, "y": 180, "on": "gover"})
main.append(sym("G9AgainButton", 310, 260, name="playAgain", on="gover"))
main.append(sym("G9MoreButton", 310, 340, name="moregames", on="gover"))
chrome = [
    sym("InventoryBar", 0, 0, name="invMc"),
    sym("PageArrowLeft", 8, 160, name="left_btn"),
    sym("PageArrowRight", 736, 160, name="right_btn"),
    sym("BackButton", 12, 324, name="back_btn"),
    sym("G9HintButton", 10, 6, name="walkthrough"),
    sym("MuteButton", 572, 4, name="mute"),
    sym("PauseButton", 626, 4, name="pauseBtn"),
    sym("ClockFrame", 682, 10),
    {"name": "time_txt", "text": {"text": "00:00", "size": 20, "bold": True, "color": "#f4efe4", "align": "center", "box": [76, 28]}, "x": 714, "y": 13},
    sym("G9Scroller", -850, 0, name="walk"),
    sym("PointerState", 700, 340, name="hand"),
    sym("PressRipple", 0, 0, name="effect_mc"),
    sym("PauseOverlay", 0, 0, name="pauseMc", visible=False),
]
for c in chrome:
    c["on"] = [3, 39]
    main.append(c)
main.append(sym("FadeOverlay", 0, 0, name="black_mc"))

SCREENS = {
    "G9RoomBack": {"children": [shp([rect(0, 0, 800, 300, {"linear": [0, 0, 0, 300], "stops": [[0, "#e8dcc8"], [1, "#cdbb9c"]]}, None),
                                     rect(0, 296, 800, 8, "#5d4037", None),
                                     rect(0, 304, 800, 80, {"linear": [0, 304, 0, 384], "stops": [[0, "#8d6e63"], [1, "#5d4037"]]}, None)])]},
    "G9ZoomBack": {"children": [shp([rect(0, 0, 800, 384, {"color": "#1c2630", "alpha": 0.92}, None), rect(150, 50, 500, 300, "#f4efe4", INK, 3, 18)])]},
    "G9StartBack": {"children": [shp(rect(0, 0, 800, 480, "#3b2a45", None)), txt("Chained Boards Room", 0, 70, 800, 60, 46, "#f4efe4", True),
                                 txt("Fill the ball board, the circle board and the rounds board: the last one gives the door key.", 0, 140, 800, 28, 17, "#d9cbe3")]
                    + [sym("O_ball%d" % i, 100 + 62 * i, 206, scale=0.85) for i in range(1, 6)]
                    + [sym("O_circle%d" % i, 420 + 62 * i, 206, scale=0.85) for i in range(1, 5)]},
    "G9GoverBack": {"children": [shp(rect(0, 0, 800, 480, "#3b2a45", None)), txt("You got out!", 0, 70, 800, 56, 40, "#f4efe4", True),
                                 txt("Score", 0, 146, 800, 30, 22, "#d9cbe3")]},
}
WALL_DECOR = {
    1: [rect(300, 180, 120, 30, "#d7ccc8", "#a1887f", 2)], 2: [rect(660, 190, 100, 90, "#d7ccc8", "#a1887f", 2)],
    3: [rect(680, 40, 80, 120, "#90caf9", INK, 3)], 4: [rect(40, 200, 20, 100, "#8d6e63", None)],
    5: [rect(700, 60, 60, 230, "#8d6e63", INK, 2)], 6: [{"line": [400, 0, 400, 300], "stroke": "#a1887f", "lineWidth": 4}],
}
for k in PAGES:
    SCREENS["G9Page%d" % k] = {"children": [shp(WALL_DECOR[k])]}

SCREENS["G9Main"] = {"frames": 40, "labels": FRAME, "children": main}

TEXTS = {"g9Walkthrough": [
    "East wall: take the mirror from the wall hook. South wall: drop it on the picture frame; it reads 3 6 9. North wall: set the number lock to 3 6 9 for ball 1.",
    "Door wall: open the desk drawer for the scroll. Tap the scroll in the bar: it shows where four arrows must point. Close it. East wall: tap the arrows of the arrow lock until they point as on the scroll (down, right, left, up): ball 2.",
    "West wall: look at the punched card (squares 2, 4, 6 and 8 are punched). South wall: on the card lock punch squares 2, 4, 6 and 8: ball 3.",
    "Door wall: the six dice read 3 4 5 4 5 6; set the dice lock to that: ball 4. South wall: ball 5 lies on the shelf.",
    "Corner: drop the five balls on the ball board: circle 1. South wall: tap the birdhouse roof: circle 2. West wall: open the cube box: circle 3.",
    "South wall: heart 1 is on the cushion; west wall: heart 2 is in the vase. North wall: put both on the heart board; they read 3 4 and 4 3. Corner: set the heart lock to 3 4 4 3: circle 4.",
    "North wall: drop the four circles on the circle board: round 1.",
    "East wall: open the dresser drawer for the matchbox; tap it in the bar to take out the match. West wall: light the candle with the match: the small key. East wall: open the small chest with it: round 2.",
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
