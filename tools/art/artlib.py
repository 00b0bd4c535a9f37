"""Drawing vocabulary shared by the art generators of the games (tools/art/gameNN_art.py):
text, shapes, placed symbols and the files' header, in the JSON art format.

The generators drew the first art of Games 8 to 10. The JSON in assets/ is the source
now and is edited by hand (tools/art/README.md); a generator writes only into a folder
named on its command line, never over assets/."""
import json
import os
import sys

ASSETS = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def out_dir():
    """The folder named on the command line, refused when it lies in assets/."""
    if len(sys.argv) != 2:
        sys.exit("usage: %s OUTDIR  (a folder outside assets/: the JSON there is the source)" % sys.argv[0])
    out = os.path.realpath(sys.argv[1])
    if out == ASSETS or out.startswith(ASSETS + os.sep):
        sys.exit("%s: lies in assets/, whose JSON is edited by hand; write elsewhere and compare" % sys.argv[1])
    os.makedirs(out, exist_ok=True)
    return out

INK = "#2b1d10"


def txt(text, x, y, w, h=20, size=14, color=INK, bold=False, align="center", on=None, name=None, wrap=False):
    c = {"text": {"text": text, "size": size, "color": color, "bold": bold, "align": align, "box": [w, h]}, "x": x, "y": y}
    if wrap:
        c["text"]["wrap"] = True
    if on is not None:
        c["on"] = on
    if name:
        c["name"] = name
    return c


def shp(shapes, on=None, name=None, **kw):
    c = {"shape": shapes}
    if on is not None:
        c["on"] = on
    if name:
        c["name"] = name
    c.update(kw)
    return c


def parts(items, **kw):
    """Children for a mixed list: the shapes as one child, each text as its own."""
    shapes = [i for i in items if "text" not in i]
    out = [shp(shapes, **kw)] if shapes else []
    for t in items:
        if "text" in t:
            t = dict(t)
            t["x"] = t.get("x", 0) + kw.get("x", 0)
            t["y"] = t.get("y", 0) + kw.get("y", 0)
            out.append(t)
    return out


def sym(symbol, x=0, y=0, name=None, on=None, **kw):
    c = {"symbol": symbol, "x": x, "y": y}
    if name:
        c["name"] = name
    if on is not None:
        c["on"] = on
    c.update(kw)
    return c


def rect(x, y, w, h, fill, stroke=INK, lw=2, r=None):
    s = {"roundRect": [x, y, w, h, r]} if r else {"rect": [x, y, w, h]}
    if fill is not None:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["lineWidth"] = lw
    return s


def circ(cx, cy, r, fill, stroke=INK, lw=2):
    s = {"circle": [cx, cy, r]}
    if fill is not None:
        s["fill"] = fill
    if stroke:
        s["stroke"] = stroke
        s["lineWidth"] = lw
    return s


def _lum(colour):
    c = colour.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    out = []
    for i in (0, 2, 4):
        v = int(c[i:i + 2], 16) / 255
        out.append(v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4)
    return 0.2126 * out[0] + 0.7152 * out[1] + 0.0722 * out[2]


def contrast(a, b):
    la, lb = sorted((_lum(a), _lum(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def ink_on(fill, light="#ffffff", dark=INK):
    """The text colour, light or dark, that reads best on the fill."""
    return light if contrast(light, fill) >= contrast(dark, fill) else dark


PLATE = "#fff8e6"


def plate_txt(text, x, y, w, h=24, size=15, fill=PLATE, color=INK, bold=True, on=None, name=None, stroke="#8d6e63"):
    """A caption on a light plate of its own, so it reads on any wall, floor or picture."""
    plate = shp(rect(x, y, w, h, fill, stroke, 1.5, 6), on=on)
    return [plate, txt(text, x, y + (h - size * 1.3) / 2 - 1, w, size * 1.3 + 2, size, color, bold, on=on, name=name)]


ITEM = 72  # side of an object's square box; the bar scales it to 50 x 50


def item(shapes, label, extra=(), lift=9):
    """An object drawn round its registration point in a square box, its name on a light
    plate at the bottom. The box is square so the bar's 50 x 50 slot scales it evenly; the
    name is 15 px so it still stands 10 px high there."""
    h = ITEM / 2
    kids = [shp(rect(-h, -h, ITEM, ITEM, {"color": "#ffffff", "alpha": 0.01}, None, r=10)), shp(shapes, y=-lift)]
    for e in extra:
        e = dict(e)
        e["y"] = e.get("y", 0) - lift
        kids.append(e)
    kids.append(shp(rect(-h, h - 22, ITEM, 22, {"color": PLATE, "alpha": 0.95}, None, r=6)))
    kids.append(txt(label, -h, h - 22, ITEM, 22, 15))
    return {"stops": "all", "children": kids}


def hit(symbol, x, y, w, h):
    """An invisible press area (the game's hit-area symbol) scaled to w x h."""
    return sym(symbol, x, y, name="hitmc", scaleX=w / 100, scaleY=h / 100)


def wood(x0, x1):
    return {"linear": [x0, 0, x1, 0], "stops": [[0, "#8a5a2e"], [1, "#b07a44"]]}


def writer(folder, script):
    """A write(name, data, head) that puts the art files of assets/<folder>/ into the
    folder named on the command line."""
    here = out_dir()

    def write(name, data, head):
        with open(os.path.join(here, name), "w") as f:
            f.write("// " + head + "\n// First drawn by tools/art/" + script +
                    ", which is kept for reference only: this JSON is the source, edited by hand.\n")
            json.dump(data, f, indent=1)
            f.write("\n")
    return write


def reward_plate(x, y, last, reward, word="open!"):
    """The plate that fades in beside a lock or board as it opens, the reward on it."""
    return [{"on": [2, last], "x": x, "y": y, "alpha": 0, "tween": True, "keys": [{"frame": max(2, last - 1), "alpha": 1}],
             "clip": {"children": [shp(rect(0, 0, 104, 122, PLATE, INK, 2, 8)), txt(word, 0, 4, 104, 24, 17, bold=True)]}},
            sym("O_" + reward, x + 52, y + 78, name=reward, on=last)]


def code_lock(cls, wheel, n, last, reward, title, hint, cols=None, pitch=54, row=66, panel="#455a64", ew=44):
    """A lock panel: its title, its n elements b1 ... in rows, a hint; the reward beside it once open."""
    cols = cols or n
    rows = (n + cols - 1) // cols
    w = max(cols * pitch + 30, 200)
    x0 = (w - cols * pitch) / 2 + (pitch - ew) / 2
    h = 40 + rows * row + 44
    ink = ink_on(panel)
    kids = [shp(rect(0, 0, w, h, panel, INK, 3, 10)), txt(title, 0, 8, w, 26, 18, ink, True)]
    for i in range(n):
        kids.append(sym(wheel, x0 + (i % cols) * pitch, 40 + (i // cols) * row, name="b%d" % (i + 1)))
    kids.append(txt(hint, 0, h - 36, w, 24, 15, ink, True))
    kids += reward_plate(w + 14, h / 2 - 61, last, reward)
    return {"class": cls, "frames": last, "labels": {"end": last}, "children": kids}


# ---------------------------------------------------------------- room pieces shared by Games 8 and 9
def cabinet(w, h, fill="#a8703a"):
    return [rect(0, 0, w, h, {"linear": [0, 0, w, 0], "stops": [[0, "#7a4a20"], [1, fill]]}, INK, 3, 4)]


def drawer_reveal(cls, last, reward):
    """A chest whose drawer `mc` slides open over 2..last-1; the reward lies in it on the last frame."""
    front = {"linear": [0, 0, 0, 60], "stops": [[0, "#c58a4a"], [1, "#9b6530"]]}
    kids = [shp(cabinet(240, 180)), shp(rect(20, 100, 200, 60, "#2a1a0e", INK, 2)),
            shp([rect(20, 20, 200, 60, {"linear": [0, 20, 0, 80], "stops": [[0, "#c58a4a"], [1, "#9b6530"]]}, INK, 2, 3),
                 rect(100, 44, 40, 10, "#ffd54f", INK, 1, 4)])]
    kids.append({"name": "mc", "on": [1, last - 1], "x": 20, "y": 100, "tween": True,
                 "keys": [{"frame": 2, "y": 100, "scale": 1, "tween": True}, {"frame": last - 1, "y": 150, "scale": 1.12}],
                 "clip": {"children": [shp([rect(0, 0, 200, 60, front, INK, 2, 3), rect(80, 8, 40, 10, "#ffd54f", INK, 1, 4)]),
                                       *plate_txt("tap to open", 45, 26, 110, 24, 15)]}})
    kids.append(shp([rect(0, 160, 240, 70, {"linear": [0, 160, 0, 230], "stops": [[0, "#c58a4a"], [1, "#9b6530"]]}, INK, 2, 3),
                     rect(20, 160, 200, 40, "#3a2614", INK, 1)], on=last))
    kids.append(sym("O_" + reward, 120, 176, name=reward, on=last))
    return {"class": cls, "frames": last, "labels": {"end": last}, "children": kids}


def lid_reveal(cls, last, reward, body, lid, lid_box, tip, reward_dy=20):
    """A clip whose lid `mc` lifts away over 2..last-1, showing the reward under it."""
    x, y = lid_box
    kids = [shp(body)]
    kids.append({"name": "mc", "on": [1, last - 1], "x": x, "y": y, "tween": True,
                 # The lid slides off to the side where it comes to rest, clear of the banner band above.
                 "keys": [{"frame": 2, "x": x, "y": y, "rotation": 0, "tween": True}, {"frame": last - 1, "x": x + 115, "y": y + 35, "rotation": 18}],
                 "clip": {"children": [shp(lid), *plate_txt(tip, -50, -11, 100, 22, 13)]}})
    kids.append(shp(lid, on=last, x=x + 125, y=y + 40, rotation=20))
    kids.append(sym("O_" + reward, x, y + reward_dy, name=reward, on=last))
    return {"class": cls, "frames": last, "labels": {"end": last}, "children": kids}


def target(cls, last, body, hit_area, anim, reward=None, reward_at=(0, 0), extra_end=(), labels=None):
    """A clip that takes an object: its body, its animation, its reward on the last frame, its drop area."""
    kids = parts(body) + anim
    if reward:
        kids.append(sym("O_" + reward, reward_at[0], reward_at[1], name=reward, on=last))
    kids += list(extra_end)
    kids.append(hit_area)
    return {"class": cls, "frames": last, "labels": labels or {"end": last}, "children": kids}


def mover(symbol, frm, to, start, end, scale=1.4, on=None):
    return {"symbol": symbol, "on": on or [start, end], "x": frm[0], "y": frm[1], "scale": scale, "tween": True,
            "keys": [{"frame": end, "x": to[0], "y": to[1]}]}


def board(cls, markers, slots, piece, hit_area, w, h, reward=None, frames=8, word="open!", holes=None, number_dy=22):
    """A board of numbered holes (round ones unless holes draws others); marker i (named
    markers + i) shows piece i; when full it plays and its reward shows on a plate beside it."""
    kids = [shp(rect(0, 0, w, h, "#5d4037", INK, 3, 10))]
    kids.append(shp(holes or [circ(x, y, 22, "#3e2723", "#a1887f", 2) for x, y in slots]))
    for i, (x, y) in enumerate(slots, 1):
        kids.append(txt(str(i), x - 12, y + number_dy, 24, 16, 12, "#efe6e2", True))
    for i, (x, y) in enumerate(slots, 1):
        kids.append({"name": markers + str(i), "x": x, "y": y, "clip": {"stops": "all", "children": piece(i)}})
    out = {"class": cls, "frames": frames, "children": kids}
    if frames > 1:
        kids += reward_plate(w + 14, h / 2 - 61, frames, reward, word)
        out["labels"] = {"end": frames}
    kids.append(hit_area)
    return out


def centred(symbol_art):
    """Where a lock or board stands: it and the reward plate beside it centred on the wall."""
    panel = symbol_art["children"][0]["shape"]
    w, h = (panel.get("roundRect") or panel["rect"])[2:4]
    return 400 - (w + 118) / 2, 56 + (240 - h) / 2


def caption(text, on, size=16):
    """A scene's or page's name on a plate, bottom right on the floor."""
    w = min(640, round(len(text) * size * 0.62) + 24)
    return [dict(c, on=on) for c in plate_txt(text, 788 - w, 332, w, 30, size)]


def ui(prefix, walk_ref, walk_h):
    """The buttons, hit area and walkthrough scroller of a game, named prefix + ..."""
    P = prefix
    return {
        P + "HitArea": {"stops": "all", "children": [shp(rect(0, 0, 100, 100, {"color": "#ff0000", "alpha": 0.01}, None))]},
        P + "Button": {"stops": "all", "children": [shp(rect(0, 0, 120, 40, {"linear": [0, 0, 0, 40], "stops": [[0, "#fff8e6"], [1, "#e2cfa4"]]}, INK, 2, 10))]},
        P + "HintButton": {"stops": "all", "children": [sym(P + "Button"), txt("Hints", 0, 8, 120, 26, 18, bold=True)]},
        P + "CloseButton": {"stops": "all", "children": [
            shp(rect(0, 0, 110, 42, "#8f3b2f", "#4a1a12", 2, 10)), txt("close", 0, 8, 110, 26, 18, "#ffffff", True)]},
        P + "PlayButton": {"stops": "all", "children": [
            shp(rect(0, 0, 180, 56, "#357a38", "#1b3d1d", 2, 14)), shp({"polygon": [26, 14, 50, 28, 26, 42], "fill": "white"}),
            txt("Play", 50, 10, 120, 36, 26, "#ffffff", True)]},
        P + "AgainButton": {"stops": "all", "children": [
            shp(rect(0, 0, 180, 56, "#357a38", "#1b3d1d", 2, 14)), txt("Play again", 0, 12, 180, 32, 22, "#ffffff", True)]},
        P + "MoreButton": {"stops": "all", "children": [
            shp(rect(0, 0, 180, 44, "#2f5f8f", "#173049", 2, 12)), txt("More games", 0, 8, 180, 28, 18, "#ffffff", True)]},
        P + "WalkContent": {"stops": "all", "children": [
            {"text": {"ref": walk_ref, "size": 15, "color": INK, "box": [600, walk_h], "wrap": True}}]},
        P + "Scroller": {"class": "WalkthroughScroller", "children": [
            sym("WalkScrollerBack"),
            sym(P + "WalkContent", 70, 64, name="content"),
            sym("WalkWindow", 60, 64, name="window"),
            sym("WalkTrack", 717, 64, name="track"),
            sym("WalkThumb", 708, 64, name="thumb"),
            sym("WalkCloseButton", 640, 22, name="closeBtn")]},
    }


def chrome(prefix, span):
    """The room's furniture on every room frame: bar, arrows, back, hints, sound, pause, clock."""
    out = [
        sym("InventoryBar", 0, 0, name="invMc"),
        sym("PageArrowLeft", 8, 160, name="left_btn"),
        sym("PageArrowRight", 736, 160, name="right_btn"),
        sym("BackButton", 12, 324, name="back_btn"),
        sym(prefix + "HintButton", 10, 6, name="walkthrough"),
        sym("MuteButton", 572, 4, name="mute"),
        sym("PauseButton", 626, 4, name="pauseBtn"),
        sym("ClockFrame", 682, 10),
        {"name": "time_txt", "text": {"text": "00:00", "size": 20, "bold": True, "color": "#f4efe4", "align": "center", "box": [76, 28]}, "x": 714, "y": 13},
        sym(prefix + "Scroller", -850, 0, name="walk"),
        sym("PointerState", 700, 340, name="hand"),
        sym("PressRipple", 0, 0, name="effect_mc"),
        sym("PauseOverlay", 0, 0, name="pauseMc", visible=False),
    ]
    for c in out:
        c["on"] = span
    return out


def zoom_back():
    return {"children": [shp([rect(0, 0, 800, 384, {"color": "#1c2630", "alpha": 0.92}, None), rect(150, 52, 500, 282, "#f4efe4", INK, 3, 18)])]}


def exit_door(cls, last, hit_area):
    """The exit: a wooden door that swings open over 2..last-1 onto the way out."""
    return {"class": cls, "frames": last, "labels": {"end": last}, "children": [
        shp([rect(0, 0, 180, 230, "#fff59d", INK, 3)]),
        txt("FREEDOM", 0, 100, 180, 30, 22, "#bf360c", True),
        {"name": "door", "x": 0, "y": 0, "tween": True, "keys": [{"frame": 2, "scaleX": 1, "tween": True}, {"frame": last - 1, "scaleX": 0.08}],
         "clip": {"children": [shp([rect(0, 0, 180, 230, wood(0, 180), INK, 3), rect(20, 70, 140, 60, None, "#5d3a1a", 2),
                                    rect(20, 140, 140, 76, None, "#5d3a1a", 2), circ(150, 130, 9, "#ffd54f"), rect(146, 142, 8, 16, "#212121", None)]),
                               *plate_txt("EXIT", 40, 16, 100, 40, 26, "#3e2723", "#fff8e1", stroke=None)]}},
        hit_area]}


def square_back(side):
    """An all but transparent square under a close-up: the bar scales a close-up's box to
    50 x 50, and a square box keeps the drawing in it undistorted."""
    return shp(rect(-side / 2, -side / 2, side, side, {"color": "#ffffff", "alpha": 0.01}, None))


def room(P, pages, page_names, slots, slot_order, pictures, scenes, captions, zoom_notes, decor, place, art_of, last):
    """The children of a six-page room's main clip (Games 8 and 9): start screen, pages with
    their thumbnails and object pictures, scenes (scene N on frame N + 3, up to frame `last`)
    and zoom pages, the game-over screen and the room's chrome. A scene with a loose object
    sits in a page's lower row, its object's picture on the floor below it or, where the
    page's name lies there, beside it."""
    main = [sym(P + "StartBack", 0, 0, on=[1, 2]), sym(P + "PlayButton", 310, 268, name="playbtn", on=1),
            sym(P + "MoreButton", 310, 346, name="moregames", on=1), sym(P + "RoomBack", 0, 0, on=[3, last])]
    for k, ss in pages.items():
        lab = "p%d" % k
        main.append(sym(P + "Page%d" % k, 0, 0, on=lab))
        name = caption("%s (%d of 6)" % (page_names[k], k), lab)
        main += name
        pos = {}
        for s, (x, y) in zip(slot_order.get(k, ss), slots[len(ss)]):
            main.append(sym("Th%d" % s, x, y, name="pMc%d" % s, on=lab))
            pos[s] = (x, y)
        for pic, symbol, s in pictures.get(k, []):
            x, y = pos[s]
            px, py = (x + 60, 352) if x + 90 < name[0]["shape"]["roundRect"][0] else (x + 175, y + 50)
            main.append(sym(symbol, px, py, name=pic, on=lab, scale=0.8))
    for s in range(7, last - 2):
        lab = "p%d" % s
        title, kind = scenes[s]
        zoom = kind == "zoom"
        if zoom:
            main.append(sym(P + "ZoomBack", 0, 0, on=lab))
            main.append(txt(title + ": a close look", 160, 62, 370, 32, 22, bold=True, on=lab))
            main.append(txt(zoom_notes[s], 160, 300, 480, 24, 16, bold=True, on=lab))
        else:
            main += caption(captions.get(s, title), lab)
        for d in decor.get(s, []):
            main.append(dict(d, on=lab))
        for symbol, inst, *at in place.get(s, []):
            x, y = at or centred(art_of(symbol))
            main.append(sym(symbol, x, y, name=inst, on=lab))
        if zoom:
            main.append(sym(P + "CloseButton", 536, 60, name="closebtn", on=lab))
    main.append(sym(P + "GoverBack", 0, 0, on="gover"))
    main.append({"name": "score_txt", "text": {"text": "", "size": 40, "bold": True, "color": "#ffd54f", "align": "center", "box": [300, 52]},
                 "x": 250, "y": 180, "on": "gover"})
    main.append(sym(P + "AgainButton", 310, 260, name="playAgain", on="gover"))
    main.append(sym(P + "MoreButton", 310, 340, name="moregames", on="gover"))
    main += chrome(P, [3, last])
    main.append(sym("FadeOverlay", 0, 0, name="black_mc"))
    frames = {"start": 1, "init": 3, "gover": last + 1}
    for n in range(1, last - 2):
        frames["p%d" % n] = n + 3
    return {"frames": last + 1, "labels": frames, "children": main}


def room_screens(P, wall, floor, back, title, subtitle, light, start_row, wall_decor):
    """The backdrops of a six-page room: walls and floor, the zoom page, start and game over."""
    out = {
        P + "RoomBack": {"children": [shp([rect(0, 0, 800, 300, {"linear": [0, 0, 0, 300], "stops": [[0, wall[0]], [1, wall[1]]]}, None),
                                           rect(0, 296, 800, 8, "#5d4037", None),
                                           rect(0, 304, 800, 80, {"linear": [0, 304, 0, 384], "stops": [[0, floor[0]], [1, floor[1]]]}, None)])]},
        P + "ZoomBack": zoom_back(),
        P + "StartBack": {"children": [shp(rect(0, 0, 800, 480, back, None)), txt(title, 0, 70, 800, 60, 46, "#f4efe4", True),
                                       txt(subtitle, 0, 140, 800, 28, 17, light)] + [sym(o, x, 214, scale=0.8) for o, x in start_row]},
        P + "GoverBack": {"children": [shp(rect(0, 0, 800, 480, back, None)), txt("You got out!", 0, 70, 800, 56, 40, "#f4efe4", True),
                                       txt("Score", 0, 146, 800, 30, 22, light)]},
    }
    for k, d in wall_decor.items():
        out[P + "Page%d" % k] = {"children": [shp(d)] if d else []}
    return out
