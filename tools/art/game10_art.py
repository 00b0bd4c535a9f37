#!/usr/bin/env python3
# Drew Game 10's first art (assets/game10/*.json). It is kept for reference only and is
# not run again: the JSON there is the source and has been edited by hand since
# (tools/art/README.md). Run it as `tools/art/game10_art.py OUTDIR` to write its files
# elsewhere, to compare or to borrow from.
import json, math, os
from artlib import out_dir
OUT = out_dir()
DARK = '#2b1d10'
PAL = ['#e53935', '#1e88e5', '#43a047', '#fdd835', '#8e24aa']
SETS = [("ring", 4, "r", 11, "Symbol10_87", "hex3"), ("hex", 3, "h", 14, "Symbol8_81", "dollar1"),
        ("pum", 3, "p", 15, "Symbol7_78", "almond4"), ("almond", 4, "a", 18, "Symbol15_107", "dollar2"),
        ("jar", 2, "j", 21, "Symbol17_110", "globe2"), ("globe", 2, "g", 36, "Symbol28_186", "dollar3"),
        ("prism", 3, "p", 23, "Symbol19_130", "dollar4"), ("stone", 4, "s", 25, "Symbol20_133", "squ3"),
        ("jug", 4, "j", 35, "Symbol27_180", "squ4"), ("squ", 4, "s", 13, "Symbol9_84", "patch2"),
        ("patch", 2, "p", 30, "Symbol24_161", "tri4"), ("tri", 4, "t", 6, "Symbol1_8", "dollar5"),
        ("dollar", 5, "d", 10, "Symbol4_28", "key")]
NICE = {"ring": "ring", "hex": "hex nut", "pum": "pumpkin", "almond": "almond", "jar": "jar", "globe": "globe",
        "prism": "prism", "stone": "stone", "jug": "jug", "squ": "square", "patch": "patch", "tri": "triangle",
        "dollar": "dollar", "punch": "punch", "key": "key"}

def T(text, size, color=DARK, box=(100, 20), x=0, y=0, bold=True, align="center", on=None, name=None, wrap=False, ref=False):
    t = {"size": size, "bold": bold, "color": color, "align": align, "box": list(box)}
    t["ref" if ref else "text"] = text
    if wrap: t["wrap"] = True
    c = {"text": t, "x": x, "y": y}
    if on is not None: c["on"] = on
    if name: c["name"] = name
    return c

def S(items, **kw):
    c = {"shape": items}
    c.update(kw)
    return c

def sym(s, x=0, y=0, **kw):
    c = {"symbol": s, "x": x, "y": y}
    c.update(kw)
    return c

def poly(n, r, cx=0, cy=-6, rot=-90):
    pts = []
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        pts += [round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)]
    return pts

# ---- objects: each drawn centred on (0, -6) in a 50 x 50 box ----
def emblem(p, col):
    o = DARK
    if p == "ring": return [{"circle": [0, -6, 15], "stroke": col, "lineWidth": 6}, {"circle": [0, -21, 4], "fill": "#b3e5fc", "stroke": o}]
    if p == "hex": return [{"polygon": poly(6, 17, rot=0), "fill": "#b0bec5", "stroke": o, "lineWidth": 2}, {"circle": [0, -6, 7], "fill": col, "stroke": o}]
    if p == "pum": return [{"ellipse": [-18, -20, 36, 28], "fill": "#fb8c00", "stroke": o, "lineWidth": 2},
                           {"ellipse": [-7, -20, 14, 28], "stroke": o}, {"rect": [-2, -26, 4, 7], "fill": "#43a047"},
                           {"circle": [0, -6, 4], "fill": col}]
    if p == "almond": return [{"path": "M 0 -24 Q 16 -8 0 12 Q -16 -8 0 -24 Z", "fill": "#a1887f", "stroke": o, "lineWidth": 2},
                              {"circle": [0, -6, 4], "fill": col}]
    if p == "jar": return [{"rect": [-13, -16, 26, 28], "fill": {"color": "#b3e5fc", "alpha": 0.9}, "stroke": o, "lineWidth": 2},
                           {"rect": [-15, -22, 30, 7], "fill": col, "stroke": o}]
    if p == "globe": return [{"circle": [0, -9, 14], "fill": "#4fc3f7", "stroke": o, "lineWidth": 2},
                             {"ellipse": [-7, -18, 10, 8], "fill": "#66bb6a"}, {"ellipse": [1, -8, 9, 10], "fill": "#66bb6a"},
                             {"rect": [-8, 7, 16, 5], "fill": col, "stroke": o}]
    if p == "prism": return [{"line": [6, -8, 22, -14], "stroke": "#e53935", "lineWidth": 2.5}, {"line": [6, -6, 23, -6], "stroke": "#fdd835", "lineWidth": 2.5},
                             {"line": [6, -4, 22, 2], "stroke": "#1e88e5", "lineWidth": 2.5},
                             {"polygon": [-4, -25, 13, 10, -21, 10], "fill": {"linear": [-21, 0, 13, 0], "stops": [[0, "#e1f5fe"], [1, col]]}, "stroke": o, "lineWidth": 2},
                             {"line": [-4, -25, -4, 10], "stroke": o, "lineWidth": 1}]
    if p == "stone": return [{"path": "M -17 6 Q -20 -14 -4 -21 Q 14 -24 18 -6 Q 20 10 0 11 Z", "fill": "#9e9e9e", "stroke": o, "lineWidth": 2},
                             {"circle": [0, -6, 4], "fill": col}]
    if p == "jug": return [{"path": "M -8 -24 L 8 -24 L 8 -18 Q 18 -10 14 8 L -14 8 Q -18 -10 -8 -18 Z", "fill": "#bcaaa4", "stroke": o, "lineWidth": 2},
                           {"path": "M 12 -14 Q 24 -10 14 2", "stroke": o, "lineWidth": 3}, {"rect": [-10, -6, 20, 5], "fill": col}]
    if p == "squ": return [{"rect": [-16, -22, 32, 32], "fill": col, "stroke": o, "lineWidth": 2}, {"rect": [-8, -14, 16, 16], "fill": "#ffffff", "stroke": o}]
    if p == "patch": return [{"roundRect": [-17, -20, 34, 28, 4], "fill": "#fff3e0", "stroke": col, "lineWidth": 3},
                             {"line": [-17, -6, 17, -6], "stroke": col, "lineWidth": 2}, {"line": [0, -20, 0, 8], "stroke": col, "lineWidth": 2}]
    if p == "tri": return [{"polygon": [0, -24, 18, 9, -18, 9], "fill": col, "stroke": o, "lineWidth": 2}]
    if p == "dollar": return [{"rect": [-20, -18, 40, 24], "fill": "#a5d6a7", "stroke": "#1b5e20", "lineWidth": 2},
                              {"circle": [0, -6, 8], "fill": "#e8f5e9", "stroke": "#1b5e20"}]
    if p == "punch": return [{"rect": [-18, -2, 36, 10], "fill": "#607d8b", "stroke": o, "lineWidth": 2},
                             {"rect": [-4, -22, 8, 20], "fill": "#90a4ae", "stroke": o}, {"rect": [-12, -26, 24, 6], "fill": "#d32f2f", "stroke": o}]
    if p == "key": return [{"circle": [-9, -7, 8], "fill": "#fbc02d", "stroke": o, "lineWidth": 2}, {"circle": [-9, -7, 3], "fill": "#fff8e1"},
                           {"rect": [-2, -9, 20, 5], "fill": "#fbc02d", "stroke": o}, {"rect": [12, -4, 4, 7], "fill": "#fbc02d", "stroke": o}]
    raise KeyError(p)

def star(cx, cy, r1, r2, n=5):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(-90 + i * 180 / n)
        pts += [round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)]
    return pts

def prefix_of(name):
    return name.rstrip("0123456789")

def num_of(name):
    d = name[len(prefix_of(name)):]
    return int(d) if d else 0

def objsym(name): return "G10Obj_" + name

# An object's box is 64 px square: the bar scales it to 50 x 50 evenly, and its 13 px name
# and number stay 10 px high there. The number stands on a badge, so the name stays short.
BOX = 64
# The bare pictures the trays show as placed pieces and the thumbnails as their subject:
# each set has its own colour, so that no two trays look alike.
PIC_COL = {"ring": "#ffca28", "hex": "#ffffff", "pum": "#fff59d", "almond": "#ffffff", "jar": "#ff8a65", "globe": "#ffee58",
           "prism": "#4dd0e1", "stone": "#ffffff", "jug": "#ffffff", "squ": "#ab47bc", "patch": "#ef5350", "tri": "#ff7043",
           "dollar": "#ffffff", "punch": "#ffffff"}
SYM = {}
def add_object(name):
    p, k = prefix_of(name), num_of(name)
    col = PAL[(k - 1) % 5] if k else None
    h = BOX / 2
    ch = [S({"rect": [-h, -h, BOX, BOX], "fill": {"color": "#fffaf0", "alpha": 0.01}}),
          S({"roundRect": [-h + 1, -h + 1, BOX - 2, BOX - 2, 6], "fill": {"color": "#fffaf0", "alpha": 0.6}, "stroke": {"color": DARK, "alpha": 0.4}}),
          {"shape": emblem(p, col), "y": -6}]
    if p == "dollar":
        ch.append(T("$", 13, "#1b5e20", (18, 18), -9, -21))
    if k:
        ch.append(S({"circle": [h - 11, -h + 11, 10], "fill": "#3e2723", "stroke": "#fff8e1"}))
        ch.append(T(str(k), 13, "#ffffff", (20, 18), h - 21, -h + 2))
    ch.append(S({"roundRect": [-h + 2, h - 19, BOX - 4, 17, 4], "fill": "#fff8e1"}))
    ch.append(T(NICE[p], 13, box=(BOX, 19), x=-h, y=h - 20, bold=False))
    SYM[objsym(name)] = {"children": ch}
    SYM["G10Pic_" + p] = {"children": [S(emblem(p, PIC_COL.get(p, "#ffffff")))]}

OBJECTS = [p + str(k) for p, n, *_ in SETS for k in range(1, n + 1)] + ["punch1", "key"]
for o in OBJECTS: add_object(o)

def dump(fname, header, symbols=None, texts=None):
    lines = []
    parts = []
    if symbols is not None:
        items = list(symbols.items())
        body = ['  "symbols": {'] + ["    " + json.dumps(k) + ": " + json.dumps(v) + ("," if i < len(items) - 1 else "") for i, (k, v) in enumerate(items)] + ["  }"]
        parts.append("\n".join(body))
    if texts is not None:
        parts.append('  "texts": ' + json.dumps(texts, indent=2))
    with open(os.path.join(OUT, fname), "w") as f:
        f.write("".join("// " + h + "\n" for h in header) + "// First drawn by tools/art/game10_art.py, which is kept for reference only: this JSON is the source, edited by hand.\n{\n" + ",\n".join(parts) + "\n}\n")

dump("10_objects.json", ["Eight Locks Room: the 46 objects, each centred on its registration point in a 50 x 50",
     "box with its name below (G10Obj_NAME), and the bare picture of each set (G10Pic_SET)",
     "that trays show as a placed piece. Piece k of a set has colour k."], SYM)

# ---- the trays, the punch target and the key slot ----
SYM = {}
SYM["G10HitArea"] = {"children": [S({"rect": [0, 0, 100, 100], "fill": {"color": "#ffffff", "alpha": 0.0}})]}
W, H = 400, 250
def plaque(title, color="#5d4037"):
    # Dark from the top down, so the light words on it read everywhere.
    return [S([{"roundRect": [0, 0, W, H, 18], "fill": {"linear": [0, 0, 0, H], "stops": [[0, "#5d4037"], [1, color]]}, "stroke": DARK, "lineWidth": 3},
               {"roundRect": [10, 10, W - 20, H - 20, 12], "stroke": "#d7ccc8", "lineWidth": 2}]),
            T(title, 20, "#fff8e1", (W, 28), 0, 14)]
def hit(w=W, h=H):
    return sym("G10HitArea", 0, 0, name="hitmc", scaleX=w / 100, scaleY=h / 100)
def hatch(last, rewards):
    ch = [S([{"roundRect": [W / 2 - 110, 164, 220, 76, 10], "fill": "#3e2723", "stroke": "#d7ccc8", "lineWidth": 2}])]
    ch.append({"clip": {"children": [S([{"rect": [0, 0, 220, 76], "fill": "#6d4c41", "stroke": DARK, "lineWidth": 2}]),
                                     T("opens when full", 13, "#fff8e1", (220, 20), 0, 27, bold=False)]},
               "x": W / 2 - 110, "y": 164, "on": [1, last - 1], "tween": True,
               "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": last - 1, "scaleX": 0.05}]})
    xs = [W / 2] if len(rewards) == 1 else [W / 2 - 40, W / 2 + 40]
    for r, x in zip(rewards, xs):
        ch.append({"name": r, "symbol": objsym(r), "x": x, "y": 202, "on": last})
    return ch
def shine(last):
    return {"shape": {"roundRect": [0, 0, W, H, 18], "fill": {"color": "#fff59d", "alpha": 0.6}}, "on": [2, last - 1], "alpha": 0.1, "tween": True,
            "keys": [{"frame": (last + 1) // 2, "alpha": 0.7, "tween": True}, {"frame": last - 1, "alpha": 0.1}]}
def slot_x(k, n):
    pitch = 66
    return W / 2 - pitch * (n - 1) / 2 + pitch * (k - 1)
TRAY_TITLE = {}
for p, n, m, scene, cls, reward in SETS:
    title = ("Money box" if p == "dollar" else NICE[p].capitalize() + " tray")
    TRAY_TITLE[scene] = title
    ch = plaque(title, "#1b5e20" if p == "dollar" else "#4e342e")
    plural = NICE[p] + ("es" if NICE[p].endswith("ch") else "s")
    ch.append(T("Put the %d %s here" % (n, plural) if p != "dollar" else "Five dollars buy the key", 14, "#fff8e1", (W, 22), 0, 44, bold=False))
    for k in range(1, n + 1):
        x = slot_x(k, n)
        ch.append(S([{"roundRect": [x - 29, 74, 58, 68, 8], "fill": {"color": "#000000", "alpha": 0.25}, "stroke": "#d7ccc8"}]))
        ch.append(T(str(k), 13, "#fff8e1", (58, 18), x - 29, 143))
    for k in range(1, n + 1):
        ch.append({"name": m + str(k), "symbol": "G10Pic_" + p, "x": slot_x(k, n), "y": 114, "scale": 1.2})
    ch.append(shine(14))
    ch += hatch(14, [reward])
    ch.append(hit())
    SYM[cls] = {"frames": 14, "labels": {"end": 14}, "children": ch}
# the punch target: 15 frames
ch = plaque("Punch press", "#37474f") + [T("Set the punch in its stand", 14, "#fff8e1", (W, 22), 0, 44, bold=False),
     S([{"roundRect": [W / 2 - 40, 74, 80, 80, 10], "fill": {"color": "#000000", "alpha": 0.3}, "stroke": "#d7ccc8", "lineWidth": 2}]),
     {"symbol": "G10Pic_punch", "x": W / 2, "y": 120, "scale": 1.4, "alpha": 0.3},
     {"symbol": objsym("punch1"), "x": W / 2, "y": 120, "scale": 1.3, "on": [2, 15]}, shine(15)] + hatch(15, ["pum2"]) + [hit()]
SYM["Symbol23_158"] = {"frames": 15, "labels": {"end": 15}, "children": ch}
# the key slot: the exit door opens over frames 2 to 24 and stands open on 25
ch = plaque("Exit door", "#263238") + [T("The key opens the door out", 14, "#fff8e1", (W, 22), 0, 44, bold=False),
     S([{"rect": [W / 2 - 70, 70, 140, 170], "fill": "#fff9c4", "stroke": DARK, "lineWidth": 2}]),
     T("EXIT", 26, "#1b5e20", (140, 34), W / 2 - 70, 140),
     {"clip": {"children": [S([{"rect": [0, 0, 140, 170], "fill": "#795548", "stroke": DARK, "lineWidth": 2},
                               {"circle": [118, 85, 7], "fill": "#ffd54f", "stroke": DARK},
                               {"rect": [112, 96, 12, 18], "fill": "#263238"}])]},
      "x": W / 2 - 70, "y": 70, "tween": True, "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": 24, "scaleX": 0.06}]},
     {"symbol": objsym("key"), "x": W / 2 + 50, "y": 160, "on": [2, 12]}, hit()]
SYM["Symbol14_105"] = {"frames": 25, "labels": {"end": 25}, "children": ch}
dump("30_trays.json", ["Eight Locks Room: the thirteen trays (anim2 ... anim14), the punch press (anim1) and",
     "the exit door (anim15). A tray shows a numbered slot for every piece and a marker in",
     "it (r1 ... for the rings) once a piece lies there; frame 1 rests, frames 2 to 13 open",
     "its hatch, frame 14 (\"end\") holds the reward. Each has the drop area hitmc."], SYM)

# ---- holders, the pillow and the clock ----
SYM = {}
HOLDERS = [("Symbol56_39", "stone1", "flower pot"), ("Symbol60_98", "almond2", "bowl"), ("Symbol61_100", "punch1", "stool"),
           ("Symbol62_102", "tri1", "shelf"), ("Symbol64_124", "tri2", "stool"), ("Symbol67_128", "ring1", "bowl"),
           ("Symbol72_155", "squ2", "shelf"), ("Symbol75_191", "prism1", "stool"), ("Symbol76_193", "ring3", "shelf"),
           ("Symbol77_195", "stone2", "flower pot")]
FURN = {
    "stool": [{"rect": [15, 70, 100, 14], "fill": "#8d6e63", "stroke": DARK, "lineWidth": 2},
              {"rect": [25, 84, 10, 56], "fill": "#6d4c41", "stroke": DARK}, {"rect": [95, 84, 10, 56], "fill": "#6d4c41", "stroke": DARK}],
    "shelf": [{"rect": [0, 72, 130, 12], "fill": "#a1887f", "stroke": DARK, "lineWidth": 2},
              {"polygon": [14, 84, 30, 84, 14, 110], "fill": "#795548", "stroke": DARK}, {"polygon": [116, 84, 100, 84, 116, 110], "fill": "#795548", "stroke": DARK}],
    "bowl": [{"path": "M 10 72 L 120 72 Q 115 120 65 122 Q 15 120 10 72 Z", "fill": "#4db6ac", "stroke": DARK, "lineWidth": 2}],
    "flower pot": [{"path": "M 30 72 L 100 72 L 90 132 L 40 132 Z", "fill": "#d84315", "stroke": DARK, "lineWidth": 2},
                   {"line": [65, 72, 65, 20], "stroke": "#2e7d32", "lineWidth": 4}, {"circle": [65, 16, 12], "fill": "#f06292", "stroke": DARK}],
}
for cls, obj, furn in HOLDERS:
    SYM[cls] = {"frames": 1, "children": [S(FURN[furn]), {"name": obj, "symbol": objsym(obj), "x": 65 if furn != "flower pot" else 30, "y": 44 if furn != "flower pot" else 100, "scale": 1.3}]}
# pillow: the pillow slides away over 2-11, almond3 lies under it on 12
ch = [S([{"rect": [0, 110, 260, 40], "fill": "#5d4037", "stroke": DARK, "lineWidth": 2}, {"rect": [0, 150, 260, 16], "fill": "#3e2723"}]),
      T("Sofa", 14, "#fff8e1", (260, 18), 0, 130),
      {"name": "almond3", "symbol": objsym("almond3"), "x": 130, "y": 84, "on": 12},
      {"name": "mc", "clip": {"children": [S([{"roundRect": [0, 0, 140, 70, 24], "fill": "#ce93d8", "stroke": DARK, "lineWidth": 2},
                                              {"circle": [70, 35, 6], "fill": "#8e24aa"}]), T("pillow: tap it", 14, DARK, (140, 20), 0, 46)]},
       "x": 60, "y": 44, "on": [1, 11], "tween": True, "keys": [{"frame": 2, "x": 60, "tween": True}, {"frame": 11, "x": 200, "y": 20}]}]
SYM["Symbol22_144"] = {"frames": 12, "labels": {"end": 12}, "children": ch}
# clock: its door swings open over 2-11, tri3 inside on 12
ch = [S([{"rect": [40, 0, 120, 260], "fill": "#6d4c41", "stroke": DARK, "lineWidth": 3}, {"circle": [100, 60, 44], "fill": "#fff8e1", "stroke": DARK, "lineWidth": 2},
         {"line": [100, 60, 100, 28], "stroke": DARK, "lineWidth": 3}, {"line": [100, 60, 124, 60], "stroke": DARK, "lineWidth": 3},
         {"rect": [60, 120, 80, 120], "fill": "#3e2723"}]),
      {"name": "tri3", "symbol": objsym("tri3"), "x": 100, "y": 184, "on": 12},
      {"name": "mc", "clip": {"children": [S([{"rect": [0, 0, 80, 120], "fill": "#a1887f", "stroke": DARK, "lineWidth": 2}, {"circle": [68, 60, 5], "fill": "#ffd54f"}]),
                                           S({"roundRect": [2, 14, 76, 22, 4], "fill": "#fff8e1"}), T("tap the door", 12, DARK, (80, 20), 0, 15, bold=False)]},
       "x": 60, "y": 120, "on": [1, 11], "tween": True, "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": 11, "scaleX": 0.08}]},
      T("Clock", 14, "#fff8e1", (120, 18), 40, 240)]
SYM["Symbol30_147"] = {"frames": 12, "labels": {"end": 12}, "children": ch}
dump("20_holders.json", ["Eight Locks Room: the ten holders (one frame; the object child is offered for",
     "pickup), the pillow and the clock (a tap on `mc` moves it away over frames 2 to 11;",
     "frame 12 (\"end\") shows the object it hid)."], SYM)

# ---- wheel locks, the box, the order puzzle and the clues ----
SYM = {}
FACE = {"roundRect": [0, 0, 44, 56, 6], "fill": {"linear": [0, 0, 0, 56], "stops": [[0, "#cfd8dc"], [0.5, "#ffffff"], [1, "#cfd8dc"]]}, "stroke": "#263238", "lineWidth": 2}
FTXT = {"size": 28, "bold": True, "color": "#1a1a1a", "align": "center", "box": [44, 56]}
SYM["G10Wheel09"] = {"faceShape": FACE, "faceText": FTXT, "faces": [str(d) for d in range(10)]}
SYM["G10Wheel110"] = {"faceShape": FACE, "faceText": FTXT, "faces": [str(d) for d in range(1, 11)]}
COLOURS = [("red", "#e53935"), ("orange", "#fb8c00"), ("yellow", "#fdd835"), ("green", "#43a047"), ("blue", "#1e88e5"),
           ("purple", "#8e24aa"), ("pink", "#f48fb1"), ("brown", "#6d4c41"), ("grey", "#9e9e9e"), ("white", "#ffffff")]
# A colour face names its colour on a light band at its top, so the word reads on every colour.
BAND = {"roundRect": [3, 3, 38, 17, 3], "fill": "#fffde7"}
SYM["G10WheelColour"] = {"faceShape": [{"roundRect": [0, 0, 44, 56, 6], "fill": "#ffffff", "stroke": "#263238", "lineWidth": 2}, BAND],
                         "faceText": {"size": 10, "bold": True, "color": "#1a1a1a", "align": "center", "box": [44, 22]},
                         "faces": [{"text": n, "fill": c} for n, c in COLOURS]}
def face_view(kind, a):
    if kind == "Colour":
        n, c = COLOURS[a - 1]
        return [S([dict(FACE, fill=c), BAND]), T(n, 10, "#1a1a1a", (44, 22), 0, 0)]
    return [S(FACE), T(str(a - 1 if kind == "09" else a), 28, "#1a1a1a", (44, 56), 0, 12)]
LOCKS = [("Symbol2_12", 7, "Number lock", "#455a64", "09", [5, 9, 7, 4], "patch1", "the note with 4 digits"),
         ("Symbol6_32", 8, "Petal lock", "#ad1457", "110", [6, 8, 5], "stone3", "count the petals"),
         ("Symbol3_15", 9, "Eight-wheel lock", "#4e342e", "110", [2, 9, 10, 6, 6, 4, 4, 4], "jar2", "code: 2 9 10 6 6 4 4 4"),
         ("Symbol12_91", 12, "Candle lock", "#bf360c", "110", [5, 7, 6], "prism2", "count the candles"),
         ("Symbol18_114", 16, "Blue number lock", "#1565c0", "09", [10, 5, 7, 3], "jug3", "the blue note's digits"),
         ("Symbol26_173", 27, "Colour lock", "#6a1b9a", "Colour", [7, 3, 5, 9], "stone4", "the colour note")]
LOCK_OF = {}
for cls, scene, title, col, kind, ans, reward, hint in LOCKS:
    LOCK_OF[scene] = (cls, title)
    n = len(ans)
    LW = max(320, n * 54 + 40)
    ch = [S([{"roundRect": [0, 0, LW, 250, 16], "fill": col, "stroke": DARK, "lineWidth": 3},
             {"roundRect": [20, 60, LW - 40, 90, 10], "fill": "#263238", "stroke": "#111111", "lineWidth": 2},
             {"roundRect": [LW / 2 - 70, 164, 140, 72, 10], "fill": "#3e2723", "stroke": DARK, "lineWidth": 2}]),
          T(title, 20, "#ffffff", (LW, 28), 0, 12),
          T("Tap a wheel to turn it: " + hint, 13, "#ffffff", (LW, 20), 0, 37, bold=False, on=1)]
    x0 = LW / 2 - (n * 54 - 10) / 2
    for i in range(n):
        ch.append({"name": "b%d" % (i + 1), "symbol": "G10Wheel" + kind, "x": x0 + 54 * i, "y": 77, "on": 1})
        ch.append({"clip": {"children": face_view(kind, ans[i])}, "x": x0 + 54 * i, "y": 77, "on": [2, 15]})
    ch.append({"clip": {"children": [S([{"rect": [0, 0, 140, 72], "fill": "#8d6e63", "stroke": DARK, "lineWidth": 2},
                                        {"circle": [70, 36, 8], "fill": "#263238"}])]},
               "x": LW / 2 - 70, "y": 164, "on": [1, 14], "tween": True,
               "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": 14, "scaleX": 0.05}]})
    ch.append({"name": reward, "symbol": objsym(reward), "x": LW / 2, "y": 200, "on": 15})
    ch.append(T("Open", 14, "#fff59d", (LW, 18), 0, 38, on=15))
    SYM[cls] = {"frames": 15, "labels": {"end": 15}, "children": ch}
# the close-up lock of "p33": 1 closed, 2 solved (returns to the box), 3 "end" open
ch = [S([{"roundRect": [0, 0, 320, 250, 16], "fill": "#00695c", "stroke": DARK, "lineWidth": 3},
         {"roundRect": [20, 60, 280, 90, 10], "fill": "#263238", "stroke": "#111111", "lineWidth": 2}]),
      T("The box's lock", 20, "#ffffff", (320, 28), 0, 12),
      T("Tap a wheel to turn it: the picture frames", 13, "#ffffff", (320, 20), 0, 37, bold=False, on=1)]
for i, a in enumerate([5, 3, 4, 6]):
    x = 160 - (4 * 54 - 10) / 2 + 54 * i
    ch.append({"name": "b%d" % (i + 1), "symbol": "G10Wheel110", "x": x, "y": 77, "on": 1})
    ch.append({"clip": {"children": face_view("110", a)}, "x": x, "y": 77, "on": [2, 3]})
ch.append(T("Open! Back to the box", 16, "#fff59d", (320, 24), 0, 180, on=[2, 3]))
SYM["Symbol25copy_198"] = {"frames": 3, "labels": {"end": 3}, "children": ch}
# the box and its second view: lid opens over 2-14, ring4 and prism3 inside on 15
def box(press):
    ch = [S([{"rect": [0, 60, 340, 170], "fill": "#8d6e63", "stroke": DARK, "lineWidth": 3}, {"rect": [20, 80, 300, 130], "fill": "#3e2723"}]),
          {"name": "ring4", "symbol": objsym("ring4"), "x": 120, "y": 150, "on": 15},
          {"name": "prism3", "symbol": objsym("prism3"), "x": 220, "y": 150, "on": 15},
          {"clip": {"children": [S([{"rect": [0, 0, 340, 170], "fill": "#6d4c41", "stroke": DARK, "lineWidth": 3},
                                    {"roundRect": [140, 60, 60, 50, 6], "fill": "#00695c", "stroke": DARK}, {"circle": [170, 85, 8], "fill": "#263238"}]),
                                 T("locked box", 16, "#fff8e1", (340, 22), 0, 20)]},
           "x": 0, "y": 60, "on": [1, 13], "tween": True, "keys": [{"frame": 2, "scaleY": 1, "tween": True}, {"frame": 13, "scaleY": 0.05}]}]
    if press:
        ch.append({"name": "mc", "clip": {"children": [S({"rect": [0, 0, 340, 170], "fill": {"color": "#ffffff", "alpha": 0.01}}),
                                                       T("tap to look at its lock", 14, "#fff8e1", (340, 22), 0, 128, bold=False)]},
                   "x": 0, "y": 60, "on": 1})
    return {"frames": 15, "labels": {"end": 15}, "children": ch}
SYM["Symbol25_197"] = box(True)
SYM["Symbol25copy2_164"] = box(False)
# the press button: 1 up, 2-5 going down, 6 pressed
SYM["Symbol38_137"] = {"frames": 6, "children": [
    {"shape": {"circle": [0, 0, 26], "fill": "#ef5350", "stroke": DARK, "lineWidth": 3}, "on": 1},
    {"shape": {"circle": [0, 0, 24], "fill": "#c62828", "stroke": DARK, "lineWidth": 3}, "on": [2, 5]},
    {"shape": {"circle": [0, 0, 22], "fill": "#7f0000", "stroke": "#fff59d", "lineWidth": 3}, "on": 6}]}
SYM["G10ResetButton"] = {"children": [S({"roundRect": [0, 0, 90, 36, 10], "fill": "#546e7a", "stroke": DARK, "lineWidth": 2}), T("Reset", 16, "#ffffff", (90, 22), 0, 7)]}
BPOS = {3: 60, 1: 130, 5: 200, 2: 270, 4: 340}
ch = [S([{"roundRect": [0, 0, 400, 250, 16], "fill": "#37474f", "stroke": DARK, "lineWidth": 3},
         {"roundRect": [130, 164, 140, 72, 10], "fill": "#263238"}]),
      T("Button panel", 20, "#ffffff", (400, 28), 0, 12),
      T("Press the buttons from 1 to 5; Reset to start again", 13, "#ffffff", (400, 20), 0, 37, bold=False)]
for k, x in BPOS.items():
    ch.append({"name": "b%d" % k, "symbol": "Symbol38_137", "x": x, "y": 100, "on": [1, 14]})
    ch.append(T(str(k), 16, "#ffffff", (40, 20), x - 20, 130, on=[1, 14]))
ch.append({"name": "resetBtn", "symbol": "G10ResetButton", "x": 20, "y": 200, "on": [1, 14]})
ch.append({"clip": {"children": [S([{"rect": [0, 0, 140, 72], "fill": "#78909c", "stroke": DARK, "lineWidth": 2}])]},
           "x": 130, "y": 164, "on": [1, 14], "tween": True, "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": 14, "scaleX": 0.05}]})
ch.append({"name": "pum3", "symbol": objsym("pum3"), "x": 200, "y": 200, "on": 15})
SYM["Symbol21_136"] = {"frames": 16, "labels": {"end": 15, "reset": 16}, "children": ch}
# the clues
def note(title, col, body):
    return {"children": [S([{"rect": [0, 0, 360, 230], "fill": "#fffde7", "stroke": "#bdb38a", "lineWidth": 2}, {"rect": [0, 0, 360, 40], "fill": col}]),
                         T(title, 20, "#ffffff", (360, 30), 0, 8)] + body}
SYM["G10Clue22"] = note("A note", "#455a64", [T("4 8 6 3", 48, "#1a1a60", (360, 64), 0, 80), T("for the number lock", 15, "#5d4037", (360, 22), 0, 180, bold=False)])
SYM["G10Clue31"] = note("A blue note", "#1565c0", [T("9 4 6 2", 48, "#0d47a1", (360, 64), 0, 80), T("for the blue number lock", 15, "#5d4037", (360, 22), 0, 180, bold=False)])
SYM["G10Clue19"] = note("Colours", "#6a1b9a", sum([[S({"roundRect": [40 + 75 * i, 70, 60, 70, 8], "fill": COLOURS[a - 1][1], "stroke": DARK, "lineWidth": 2}),
                                                    T(COLOURS[a - 1][0], 13, DARK, (70, 18), 35 + 75 * i, 146)] for i, a in enumerate([7, 3, 5, 9])], [])
                      + [T("for the colour lock, left to right", 15, "#5d4037", (360, 22), 0, 190, bold=False)])
def frames_clue():
    body = []
    for i, a in enumerate([5, 3, 4, 6]):
        x = 22 + 82 * i
        body.append(S({"rect": [x, 60, 70, 100], "fill": "#fff8e1", "stroke": "#8d6e63", "lineWidth": 6}))
        for j in range(a):
            body.append(S({"polygon": star(x + 20 + 28 * (j % 2), 78 + 16 * (j // 2), 8, 3.5), "fill": "#f9a825", "stroke": DARK}))
    body.append(T("count the stars in each frame, left to right", 14, "#5d4037", (360, 22), 0, 180, bold=False))
    return note("Picture frames", "#00695c", body)
SYM["G10Clue20"] = frames_clue()
def flowers_clue():
    body = []
    for i, a in enumerate([6, 8, 5]):
        cx = 70 + 110 * i
        for j in range(a):
            ang = math.radians(j * 360 / a)
            body.append(S({"circle": [round(cx + 24 * math.cos(ang), 1), round(115 + 24 * math.sin(ang), 1), 11], "fill": "#f48fb1", "stroke": DARK}))
        body.append(S({"circle": [cx, 115, 10], "fill": "#fdd835", "stroke": DARK}))
    body.append(T("count the petals, left to right", 15, "#5d4037", (360, 22), 0, 180, bold=False))
    return note("Flowers", "#ad1457", body)
SYM["G10Clue24"] = flowers_clue()
def candles_clue():
    body = []
    for i, a in enumerate([5, 7, 6]):
        x0 = 20 + 112 * i
        body.append(S({"rect": [x0, 150, 100, 8], "fill": "#8d6e63"}))
        for j in range(a):
            x = x0 + 6 + j * 13
            body.append(S([{"rect": [x, 100, 9, 50], "fill": "#fff8e1", "stroke": DARK}, {"ellipse": [x + 1, 86, 7, 12], "fill": "#ff9800"}]))
    body.append(T("count the candles, left to right", 15, "#5d4037", (360, 22), 0, 180, bold=False))
    return note("Candles", "#ef6c00", body)
SYM["G10Clue26"] = candles_clue()
dump("50_locks.json", ["Eight Locks Room: the six wheel locks, the box of \"p32\" (and its second view), its",
     "close-up lock, the button panel and the clue notes. Wheels are live on frame 1; frames",
     "2 to 15 show the solved code while the hatch opens, the reward lies in it on 15. The",
     "number locks' faces 1-10 show 0-9; the colour lock's show colours; the others' show 1-10."], SYM)

# ---- the main clip ----
SYM = {}
PAGES = {1: [6, 7, 8, 9, 10], 2: [11, 12, 13, 14, 15], 3: [16, 17, 18, 19, 20, 21, 22], 4: [23, 24, 25, 26, 27, 28], 5: [29, 30, 31, 32, 34, 35, 36]}
PAGE_OBJ = {1: ["squ1", "almond1", "globe1", "jar1"], 2: ["jug4"], 3: ["pum1", "jug1"], 4: ["jug2", "ring2", "hex1"], 5: ["hex2"]}
PAGE_NAME = {1: "North wall", 2: "East wall", 3: "South wall", 4: "West wall", 5: "Corner"}
CLUES = {19: "Colour note", 20: "Picture frames", 22: "A note", 24: "Flowers", 26: "Candles", 31: "Blue note"}
HOLDER_AT = {11: "Symbol64_124", 14: "Symbol67_128", 15: "Symbol72_155", 18: "Symbol75_191", 19: "Symbol56_39", 21: "Symbol76_193",
             22: "Symbol60_98", 26: "Symbol61_100", 31: "Symbol62_102", 36: "Symbol77_195"}
TRAY_AT = {scene: cls for p, n, m, scene, cls, reward in SETS}
ANIM_AT = {scene: "anim%d" % (i + 2) for i, (p, n, m, scene, cls, reward) in enumerate(SETS)}
def scene_title(s):
    if s in TRAY_TITLE: return TRAY_TITLE[s]
    if s == 29: return "Punch press"
    if s == 17: return "Exit door"
    if s in LOCK_OF: return LOCK_OF[s][1]
    if s in CLUES: return CLUES[s]
    if s == 28: return "Button panel"
    if s == 32: return "Locked box"
    if s == 33: return "The box's lock"
    if s == 34: return "Box, other side"
    return "p%d" % s
def scene_extra(s):
    if s == 20: return "Pillow"
    if s == 24: return "Clock"
    return None
def lock_icon(cls):
    """Each lock's thumbnail: its own colour and what its wheels count, never its code."""
    col = {c: colour for c, _, _, colour, *_ in LOCKS}[cls]
    wheels = {"Symbol3_15": 8}.get(cls, len({c: a for c, *_, a, _r, _h in LOCKS}[cls]))
    w = min(12, 76 // wheels)
    x0 = 60 - wheels * w / 2
    out = [{"roundRect": [18, 12, 84, 58, 8], "fill": col, "stroke": DARK, "lineWidth": 2}]
    out += [{"roundRect": [x0 + w * i + 1, 22, w - 2, 20, 2], "fill": "#eceff1", "stroke": DARK} for i in range(wheels)]
    if cls == "Symbol6_32":    # a flower: petals to count
        out += [{"circle": [60 + 9 * math.cos(math.radians(a)), 57 + 6 * math.sin(math.radians(a)), 4], "fill": "#f48fb1"} for a in range(0, 360, 60)]
        out.append({"circle": [60, 57, 3], "fill": "#fdd835"})
    elif cls == "Symbol12_91":  # a candle
        out += [{"rect": [56, 50, 8, 16], "fill": "#fff8e1", "stroke": DARK}, {"ellipse": [57, 43, 6, 8], "fill": "#ff9800"}]
    elif cls == "Symbol26_173":  # colour swatches
        out += [{"rect": [34 + 14 * i, 50, 10, 12], "fill": c, "stroke": DARK} for i, c in enumerate(["#e53935", "#fb8c00", "#43a047", "#8e24aa"])]
    else:                        # a note with lines
        out += [{"rect": [44, 48, 32, 18], "fill": "#fffde7", "stroke": DARK}, {"line": [48, 54, 72, 54], "stroke": "#5d4037"},
                {"line": [48, 60, 66, 60], "stroke": "#5d4037"}]
    return [S(out)]
SYM["G10ThumbHit"] = {"children": [S({"rect": [0, 0, 120, 100], "fill": {"color": "#ffffff", "alpha": 0.01}})]}
def thumb(s):
    icon = []
    cx, cy = 60, 40
    if s in TRAY_AT:
        p = [x for x in SETS if x[3] == s][0][0]
        icon += [S({"roundRect": [20, 10, 80, 60, 8], "fill": "#4e342e" if p != "dollar" else "#1b5e20", "stroke": DARK, "lineWidth": 2}),
                 sym("G10Pic_" + p, cx, cy + 6, scale=1.1)]
    elif s == 29:
        icon += [S({"roundRect": [20, 10, 80, 60, 8], "fill": "#37474f", "stroke": DARK}), sym("G10Pic_punch", cx, cy + 6)]
    elif s == 17:
        icon += [S([{"rect": [40, 10, 40, 62], "fill": "#795548", "stroke": DARK, "lineWidth": 2}, {"circle": [74, 42, 3], "fill": "#ffd54f"}]), T("EXIT", 10, "#ffffff", (40, 14), 40, 14)]
    elif s in LOCK_OF:
        icon += lock_icon(LOCK_OF[s][0])
    elif s == 33:
        icon += [S([{"path": "M 46 40 L 46 28 Q 46 14 60 14 Q 74 14 74 28 L 74 40", "stroke": "#546e7a", "lineWidth": 5},
                    {"roundRect": [38, 36, 44, 34, 6], "fill": "#fbc02d", "stroke": DARK, "lineWidth": 2}, {"circle": [60, 52, 5], "fill": DARK}])]
    elif s in CLUES:
        icon += [S([{"rect": [30, 10, 60, 60], "fill": "#fffde7", "stroke": "#bdb38a", "lineWidth": 2},
                    {"line": [38, 30, 82, 30], "stroke": "#5d4037"}, {"line": [38, 42, 82, 42], "stroke": "#5d4037"}, {"line": [38, 54, 70, 54], "stroke": "#5d4037"}])]
    elif s == 28:
        icon += [S([{"roundRect": [20, 14, 80, 52, 8], "fill": "#37474f"}] + [{"circle": [32 + 14 * i, 40, 6], "fill": "#ef5350"} for i in range(5)])]
    elif s in (32, 34):
        icon += [S([{"rect": [26, 24, 68, 44], "fill": "#a1887f", "stroke": DARK, "lineWidth": 2}, {"roundRect": [52, 34, 16, 14, 3], "fill": "#00695c"}])]
    title = {20: "Frames + pillow", 24: "Flowers + clock"}.get(s, scene_title(s))
    return {"children": [S([{"roundRect": [0, 0, 120, 100, 10], "fill": "#fff8e1", "stroke": DARK, "lineWidth": 3},
                            {"roundRect": [6, 6, 108, 70, 6], "fill": "#d7ccc8"}])] + icon +
            [T(title, 11, DARK, (116, 18), 2, 78), {"symbol": "G10ThumbHit"}]}
for s in list(range(6, 33)) + [34, 35, 36]:
    SYM["G10Th%d" % s] = thumb(s)
SYM["G10RoomBack"] = {"children": [S([
    {"rect": [0, 0, 800, 300], "fill": {"linear": [0, 0, 0, 300], "stops": [[0, "#efebe9"], [1, "#d7ccc8"]]}},
    {"rect": [0, 296, 800, 8], "fill": "#5d4037"},
    {"rect": [0, 304, 800, 80], "fill": {"linear": [0, 304, 0, 384], "stops": [[0, "#a1887f"], [1, "#6d4c41"]]}},
    {"line": [0, 330, 800, 330], "stroke": "#5d4037"}, {"line": [0, 356, 800, 356], "stroke": "#5d4037"}])]}
SYM["G10Button"] = {"children": [S({"roundRect": [0, 0, 160, 56, 14], "fill": {"linear": [0, 0, 0, 56], "stops": [[0, "#bcaaa4"], [1, "#5d4037"]]}, "stroke": "#3e2723", "lineWidth": 3})]}
SYM["G10PlayButton"] = {"children": [sym("G10Button"), T("Play", 26, "#ffffff", (160, 34), 0, 11)]}
SYM["G10PlayAgainButton"] = {"children": [sym("G10Button"), T("Play again", 22, "#ffffff", (160, 30), 0, 13)]}
SYM["G10MoreGamesButton"] = {"children": [S({"roundRect": [0, 0, 160, 44, 12], "fill": {"linear": [0, 0, 0, 44], "stops": [[0, "#00796b"], [1, "#004d40"]]}, "stroke": "#00251a", "lineWidth": 2}),
                                          T("More games", 18, "#ffffff", (160, 26), 0, 10)]}
SYM["G10HintButton"] = {"children": [S({"roundRect": [0, 0, 88, 40, 10], "fill": {"linear": [0, 0, 0, 40], "stops": [[0, "#bcaaa4"], [1, "#5d4037"]]}, "stroke": "#3e2723", "lineWidth": 2}),
                                     T("Hints", 18, "#ffffff", (88, 24), 0, 8)]}
SYM["G10StartBack"] = {"children": [
    S([{"rect": [0, 0, 800, 480], "fill": {"linear": [0, 0, 0, 480], "stops": [[0, "#6d4c41"], [1, "#3e2723"]]}},
       {"roundRect": [150, 60, 500, 210, 20], "fill": {"color": "#fff8e1", "alpha": 0.95}, "stroke": "#bcaaa4", "lineWidth": 4}]),
    T("Eight Locks Room", 40, "#3e2723", (500, 52), 150, 78),
    T("Fill the trays, open the locks; five dollars buy the key out.", 16, "#4e342e", (500, 24), 150, 138, bold=False)] +
    [sym(objsym(o), 225 + 70 * i, 214) for i, o in enumerate(["ring1", "hex2", "globe1", "prism3", "dollar1", "key"])]}
SYM["G10Instructions"] = {"children": [S({"roundRect": [100, 40, 600, 240, 16], "fill": "#fff8e1", "stroke": "#bcaaa4", "lineWidth": 4}),
    T("Tap a picture to look closer, tap objects to collect them and drag them from the bar onto the trays.", 18, DARK, (540, 200), 130, 70, bold=False, wrap=True)]}
SYM["G10GoverBack"] = {"children": [
    S([{"rect": [0, 0, 800, 480], "fill": {"linear": [0, 0, 0, 480], "stops": [[0, "#64b5f6"], [0.6, "#e3f2fd"], [0.6, "#66bb6a"], [1, "#2e7d32"]]}},
       {"roundRect": [180, 60, 440, 220, 20], "fill": {"color": "#3e2723", "alpha": 0.9}, "stroke": "#bcaaa4", "lineWidth": 4}]),
    T("You are out!", 40, "#ffffff", (440, 52), 180, 80), T("Your score", 22, "#d7ccc8", (440, 30), 180, 160, bold=False)]}
# The press ripple effect_mc: the common ring, resting on frame 17 in this game.
SYM["G10Ripple"] = {"class": "PressRipple", "frames": 17, "stops": [1, 17], "children": [
    {"on": [2, 17], "scale": 0.25, "alpha": 0.95, "tween": True, "keys": [{"frame": 17, "scale": 1.6, "alpha": 0}],
     "shape": [{"circle": [0, 0, 22], "stroke": "#ffffff", "lineWidth": 4},
               {"circle": [0, 0, 22], "fill": {"color": "#ffffff", "alpha": 0.25}}]},
    {"on": [2, 17], "scale": 0.1, "alpha": 0.8, "tween": True, "keys": [{"frame": 17, "scale": 1.0, "alpha": 0}],
     "shape": {"circle": [0, 0, 22], "stroke": "#3b2a1a", "lineWidth": 2}}]}
HINT = [
    "Tap a picture on a wall to go there; Back returns to the wall; the arrows change walls. Tap an object to put it in the bar, then drag it from the bar onto its tray. A full tray opens its hatch: tap what lies inside.",
    "",
    "Objects on the walls: North: square 1, almond 1, globe 1, jar 1. East: jug 4. South: pumpkin 1, jug 1. West: jug 2, ring 2, hex nut 1. Corner: hex nut 2.",
    "Objects on shelves, stools, bowls and pots: triangle 2 (Ring tray), ring 1 (Hex nut tray), square 2 (Pumpkin tray), prism 1 (Almond tray), stone 1 (Colour note), ring 3 (Jar tray), almond 2 (A note), punch (Candles), triangle 1 (Blue note), stone 2 (Globe tray). Tap the pillow (Picture frames) for almond 3 and the clock's door (Flowers) for triangle 3.",
    "",
    "Locks open only after you have seen their clue. Number lock 4 8 6 3: patch 1. Blue number lock 9 4 6 2: jug 3. Petal lock 6 8 5: stone 3. Candle lock 5 7 6: prism 2. Colour lock pink, yellow, blue, grey: stone 4. Eight-wheel lock 2 9 10 6 6 4 4 4: jar 2. Button panel: press 1, 2, 3, 4, 5: pumpkin 3.",
    "Locked box (Corner): tap it, then set its lock to the stars of the picture frames, 5 3 4 6: the box opens with ring 4 and prism 3.",
    "",
    "Trays and what they give: Punch press (the punch): pumpkin 2. Pumpkin tray: almond 4. Almond tray: dollar 2. Jar tray: globe 2. Globe tray: dollar 3. Prism tray: dollar 4. Ring tray: hex nut 3. Hex nut tray: dollar 1. Stone tray: square 3. Jug tray: square 4. Square tray: patch 2. Patch tray: triangle 4. Triangle tray: dollar 5.",
    "Put the five dollars in the Money box (North wall) for the key, and the key in the Exit door (South wall)."]
SYM["G10WalkContent"] = {"children": [{"text": {"ref": "g10Walkthrough", "size": 14, "color": DARK, "box": [600, 410], "wrap": True}}]}
SYM["G10Scroller"] = {"class": "WalkthroughScroller", "children": [
    sym("WalkScrollerBack"), sym("G10WalkContent", 70, 64, name="content"), sym("WalkWindow", 60, 64, name="window"),
    sym("WalkTrack", 717, 64, name="track"), sym("WalkThumb", 708, 64, name="thumb"), sym("WalkCloseButton", 640, 22, name="closeBtn")]}
ch = [sym("G10StartBack", on=[1, 2]),
      sym("G10PlayButton", 320, 290, name="playbtn", on=1),
      sym("G10MoreGamesButton", 320, 360, name="moregames", on=1),
      sym("G10Instructions", on=2),
      sym("G10RoomBack", on=[3, 39])]
COLS = [60 + 138 * j for j in range(5)]
ROWS = [64, 176]
for k in range(1, 6):
    lab = "p%d" % k
    ch.append(S({"roundRect": [12, 326, 250, 30, 6], "fill": "#fff8e1", "stroke": "#8d6e63", "lineWidth": 1.5}, on=lab))
    ch.append(T(PAGE_NAME[k] + " - wall %d of 5" % k, 16, "#3e2723", (250, 24), 12, 329, on=lab))
    for j, s in enumerate(PAGES[k]):
        ch.append({"name": "pMc%d" % s, "symbol": "G10Th%d" % s, "on": lab, "x": COLS[j % 5], "y": ROWS[j // 5]})
    for i, o in enumerate(PAGE_OBJ[k]):
        ch.append({"name": o, "symbol": objsym(o), "on": lab, "x": 420 + 72 * i, "y": 342})
for s in range(6, 37):
    lab = "p%d" % s
    ch.append(T(scene_title(s), 18, "#3e2723", (300, 24), 60, 56, align="left", on=lab))
    if s in TRAY_AT:
        ch.append({"name": ANIM_AT[s], "symbol": TRAY_AT[s], "on": lab, "x": 150, "y": 86})
    elif s == 29:
        ch.append({"name": "anim1", "symbol": "Symbol23_158", "on": lab, "x": 150, "y": 86})
    elif s == 17:
        ch.append({"name": "anim15", "symbol": "Symbol14_105", "on": lab, "x": 150, "y": 86})
    elif s in LOCK_OF:
        cls = LOCK_OF[s][0]
        ch.append({"name": cls, "symbol": cls, "on": lab, "x": 150 if cls != "Symbol3_15" else 120, "y": 86})
    elif s in CLUES and s not in (20, 24):
        ch.append({"symbol": "G10Clue%d" % s, "on": lab, "x": 150, "y": 90})
    elif s == 20:
        ch.append({"symbol": "G10Clue20", "on": lab, "x": 120, "y": 90})
        ch.append({"name": "Symbol22_144", "symbol": "Symbol22_144", "on": lab, "x": 500, "y": 150})
    elif s == 24:
        ch.append({"symbol": "G10Clue24", "on": lab, "x": 120, "y": 90})
        ch.append({"name": "Symbol30_147", "symbol": "Symbol30_147", "on": lab, "x": 540, "y": 66, "scale": 0.85})
    elif s == 28:
        ch.append({"name": "Symbol21_136", "symbol": "Symbol21_136", "on": lab, "x": 150, "y": 86})
    elif s == 32:
        ch.append({"name": "Symbol25_197", "symbol": "Symbol25_197", "on": lab, "x": 200, "y": 60})
    elif s == 33:
        ch.append({"name": "Symbol25copy_198", "symbol": "Symbol25copy_198", "on": lab, "x": 240, "y": 86})
    elif s == 34:
        ch.append({"name": "Symbol25copy2_164", "symbol": "Symbol25copy2_164", "on": lab, "x": 200, "y": 60})
    if s in HOLDER_AT:
        h = HOLDER_AT[s]
        ch.append({"name": h, "symbol": h, "on": lab, "x": 610, "y": 150})
ch += [sym("G10GoverBack", on="gover"),
       {"name": "score_txt", "text": {"text": "0", "size": 44, "bold": True, "color": "#fff59d", "align": "center", "box": [400, 56]}, "on": "gover", "x": 200, "y": 200},
       sym("G10PlayAgainButton", 320, 300, name="playAgain", on="gover"),
       sym("G10MoreGamesButton", 320, 370, name="moregames", on="gover"),
       sym("InventoryBar", name="invMc", on=[3, 39]),
       sym("BackButton", 12, 330, name="back_btn", on=[3, 39]),
       sym("PageArrowLeft", 6, 150, name="left_btn", on=[3, 39]),
       sym("PageArrowRight", 744, 150, name="right_btn", on=[3, 39]),
       sym("G10HintButton", 8, 6, name="walkthrough", on=[3, 39]),
       sym("MuteButton", 572, 4, name="mute", on=[3, 39]),
       sym("PauseButton", 626, 4, name="pauseBtn", on=[3, 39]),
       sym("ClockFrame", 682, 10, on=[3, 39]),
       {"name": "time_txt", "text": {"text": "00:00", "size": 20, "bold": True, "color": "#f4efe4", "align": "center", "box": [76, 28]}, "x": 714, "y": 13, "on": [3, 39]},
       sym("G10Scroller", -850, 0, name="walk", on=[3, 39]),
       sym("PointerState", 700, 340, name="hand", on=[3, 39]),
       sym("G10Ripple", name="effect_mc", on=[3, 39]),
       {"name": "pauseMc", "symbol": "PauseOverlay", "visible": False, "on": [3, 39]},
       sym("FadeOverlay", name="black_mc")]
labels = {"start": 1, "init": 3, "gover": 40}
for n in range(1, 37): labels["p%d" % n] = n + 3
SYM["G10Main"] = {"frames": 40, "labels": labels, "children": ch}
dump("80_main.json", ["Eight Locks Room: the main clip (the room runtime's screens) and the art of its start",
     "screen, walls, thumbnails and game-over screen. Frames: \"start\" 1, instructions 2,",
     "\"init\" 3, walls \"p1\"-\"p5\" 4-8, scenes \"p6\"-\"p36\" 9-39 (scene N on frame N + 3),",
     "\"gover\" 40. Thumbnail pMcN leads to scene N; the screen furniture is the common art's."], SYM)
dump("05_texts.json", ["Eight Locks Room: the walkthrough text."], None, {"g10Walkthrough": HINT})
print("art written")
