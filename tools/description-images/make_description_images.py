#!/usr/bin/env python3
"""Draws the pictures of the property dialogs' context help as SVG files.

Each picture shows on a panel what one value of a dialog means: the panel seen from above with
its reference corner (X to the right, Y up from the left-bottom corner) or in section, the work,
and the value in red. Run it after changing a picture; it rewrites cnc/dialogs/description_images/
and cnc/dialogs/description_images.qrc:

    python3 tools/description-images/make_description_images.py
"""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cnc", "dialogs")
OUT = os.path.join(ROOT, "description_images")

WOOD = "#ecd6ad"
WOOD_EDGE = "#8a6d3b"
WOOD_SIDE = "#d9bd8a"
INK = "#333333"
DIM = "#1f5fbf"
HOT = "#d62728"
GHOST = "#b9b9b9"
FONT = "font-family='DejaVu Sans, sans-serif'"


class Svg:
    def __init__(self, size=250):
        self.size = size
        self.parts = []

    def add(self, text):
        self.parts.append(text)

    def text(self):
        return (
            f"<svg xmlns='http://www.w3.org/2000/svg' width='{self.size}' height='{self.size}' "
            f"viewBox='0 0 {self.size} {self.size}'>" + "".join(self.parts) + "</svg>\n"
        )

    # ---- primitives ------------------------------------------------------------------------
    def arrowhead(self, x, y, dx, dy, color, size=8):
        """A filled head at (x, y) pointing along (dx, dy)."""
        n = math.hypot(dx, dy) or 1
        ux, uy = dx / n, dy / n
        bx, by = x - ux * size, y - uy * size
        px, py = -uy * size * 0.4, ux * size * 0.4
        self.add(f"<polygon points='{x:.1f},{y:.1f} {bx + px:.1f},{by + py:.1f} {bx - px:.1f},{by - py:.1f}' "
                 f"fill='{color}' stroke='none'/>")

    def line(self, x1, y1, x2, y2, color=INK, width=1.5, dash=None, arrow=False, both=False):
        d = f" stroke-dasharray='{dash}'" if dash else ""
        self.add(f"<line x1='{x1:.1f}' y1='{y1:.1f}' x2='{x2:.1f}' y2='{y2:.1f}' stroke='{color}' "
                 f"stroke-width='{width}'{d} fill='none'/>")
        head = 6 + 1.5 * width
        if arrow or both:
            self.arrowhead(x2, y2, x2 - x1, y2 - y1, color, head)
        if both:
            self.arrowhead(x1, y1, x1 - x2, y1 - y2, color, head)

    def poly(self, points, color=INK, fill="none", width=1.5, close=False, dash=None, arrow=False, opacity=1):
        tag = "polygon" if close else "polyline"
        pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
        d = f" stroke-dasharray='{dash}'" if dash else ""
        self.add(f"<{tag} points='{pts}' stroke='{color}' fill='{fill}' stroke-width='{width}'{d} "
                 f"fill-opacity='{opacity}' stroke-linejoin='round'/>")
        if arrow:
            (xa, ya), (xb, yb) = points[-2], points[-1]
            self.arrowhead(xb, yb, xb - xa, yb - ya, color, 6 + 1.5 * width)

    def rect(self, x, y, w, h, color=INK, fill="none", width=1.5, dash=None, rx=0, opacity=1):
        d = f" stroke-dasharray='{dash}'" if dash else ""
        self.add(f"<rect x='{x:.1f}' y='{y:.1f}' width='{w:.1f}' height='{h:.1f}' rx='{rx}' stroke='{color}' "
                 f"fill='{fill}' stroke-width='{width}' fill-opacity='{opacity}'{d}/>")

    def circle(self, x, y, r, color=INK, fill="none", width=1.5, dash=None, opacity=1):
        d = f" stroke-dasharray='{dash}'" if dash else ""
        self.add(f"<circle cx='{x:.1f}' cy='{y:.1f}' r='{r:.1f}' stroke='{color}' fill='{fill}' "
                 f"stroke-width='{width}' fill-opacity='{opacity}'{d}/>")

    def path(self, d, color=INK, fill="none", width=1.5, dash=None, head=None):
        """head: (x, y, dx, dy) of an arrowhead at the path's end."""
        da = f" stroke-dasharray='{dash}'" if dash else ""
        self.add(f"<path d='{d}' stroke='{color}' fill='{fill}' stroke-width='{width}'{da} stroke-linejoin='round'/>")
        if head:
            self.arrowhead(*head, color, 6 + 1.5 * width)

    def label(self, x, y, text, color=INK, size=14, anchor="middle", bold=False):
        w = " font-weight='bold'" if bold else ""
        text = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        self.add(f"<text x='{x:.1f}' y='{y:.1f}' fill='{color}' font-size='{size}' {FONT} "
                 f"text-anchor='{anchor}'{w}>{text}</text>")

    # ---- dimensions -----------------------------------------------------------------------
    def dim_h(self, x1, x2, y, text, color=DIM, from_y=None, to_y=None, above=True):
        """A horizontal dimension at height y between x1 and x2, with extension lines from the
        measured points (from_y at x1, to_y at x2)."""
        if from_y is not None:
            self.line(x1, from_y, x1, y + (4 if from_y > y else -4), color, 1, dash="3,2")
        if to_y is not None:
            self.line(x2, to_y, x2, y + (4 if to_y > y else -4), color, 1, dash="3,2")
        self.line(x1, y, x2, y, color, 1.5, both=True)
        self.label((x1 + x2) / 2, y - 5 if above else y + 15, text, color, 14, bold=True)

    def dim_v(self, y1, y2, x, text, color=DIM, from_x=None, to_x=None, left=True):
        if from_x is not None:
            self.line(from_x, y1, x + (4 if from_x > x else -4), y1, color, 1, dash="3,2")
        if to_x is not None:
            self.line(to_x, y2, x + (4 if to_x > x else -4), y2, color, 1, dash="3,2")
        self.line(x, y1, x, y2, color, 1.5, both=True)
        self.label(x - 6 if left else x + 6, (y1 + y2) / 2 + 5, text, color, 14, "end" if left else "start", bold=True)


# ---- the panel seen from above ----------------------------------------------------------
# Panel coordinates (x right, y up, millimetre-like units) on the screen: the reference corner,
# left-bottom, at (35, 195); the panel is 180 x 130.
PX, PY, PL, PW = 35, 195, 180, 130


def P(x, y):
    return PX + x, PY - y


def panel_top(s, axes=True):
    s.rect(PX, PY - PW, PL, PW, WOOD_EDGE, WOOD, 2)
    if axes:
        s.line(PX, PY, PX + 34, PY, "#b03030", 2, arrow=True)
        s.line(PX, PY, PX, PY - 34, "#2f8f2f", 2, arrow=True)
        s.label(PX + 40, PY + 4, "X", "#b03030", 12, "start", True)
        s.label(PX - 4, PY - 38, "Y", "#2f8f2f", 12, "middle", True)
        s.circle(PX, PY, 3.5, INK, INK)


def coordinate(s, x, y, coord):
    """The X (from the left edge) or Y (from the bottom edge) of a screen point, in red."""
    if coord == "X":
        s.dim_h(PX, x, PY + 25, "X", HOT, from_y=PY, to_y=y)
    else:
        s.dim_v(PY, y, PX + PL + 18, "Y", HOT, from_x=PX + PL, to_x=x, left=False)


def glued_to_end(s, x, y, coord):
    """The X or Y of a screen point measured from the panel's far edge (LPX or LPY)."""
    if coord == "X":
        s.dim_h(x, PX + PL, PY + 25, "X", HOT, from_y=y, to_y=PY)
        s.label(PX + PL, PY - PW - 8, "LPX", HOT, 12)
    else:
        s.dim_v(PY - PW, y, PX + PL + 18, "Y", HOT, from_x=PX + PL, to_x=x, left=False)
        s.label(PX + PL + 10, PY - PW - 8, "LPY", HOT, 12)


def hole(s, x, y, r=7, color=INK, fill="#ffffff", dash=None):
    cx, cy = P(x, y)
    s.circle(cx, cy, r, color, fill, 1.8, dash)
    s.line(cx - r - 3, cy, cx + r + 3, cy, color, 0.8)
    s.line(cx, cy - r - 3, cx, cy + r + 3, color, 0.8)


def cut_band(s, p1, p2, width=8, color=INK, fill="#ffffff", opacity=1, dash=None):
    (x1, y1), (x2, y2) = P(*p1), P(*p2)
    dx, dy = x2 - x1, y2 - y1
    n = math.hypot(dx, dy)
    nx, ny = -dy / n * width / 2, dx / n * width / 2
    s.poly([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)], color, fill, 1.5,
           True, dash, opacity=opacity)
    s.line(x1, y1, x2, y2, color, 0.8, dash="4,3")


def group_box(s, x, y, w=54, h=34, color=INK, dash="5,3", holes=True, fill="none"):
    sx, sy = P(x, y)
    s.rect(sx, sy - h, w, h, color, fill, 1.5, dash)
    if holes:
        for i in range(3):
            s.circle(sx + 12 + i * 15, sy - h / 2, 4.5, color, "#ffffff", 1.5)


# ---- the panel in section (thickness up) ------------------------------------------------
SX, ST, SL, SH = 30, 105, 190, 44  # left, top face, length, thickness


def section(s):
    s.rect(SX, ST, SL, SH, WOOD_EDGE, WOOD, 2)


def section_hole(s, x, depth, r=9, color=HOT):
    s.rect(x - r, ST - 1, 2 * r, depth + 1, color, "#ffffff", 1.8)


# ---- the panel in oblique view ------------------------------------------------------------
def box_point(x, y, z):
    return 35 + x + 0.55 * y, 180 - z - 0.45 * y


def panel_box(s, highlight=None):
    L, W, T = 120, 110, 24
    faces = {
        0: [(0, 0, T), (L, 0, T), (L, W, T), (0, W, T)],  # top face
        2: [(0, 0, 0), (L, 0, 0), (L, 0, T), (0, 0, T)],  # front edge (y = 0)
        3: [(L, 0, 0), (L, W, 0), (L, W, T), (L, 0, T)],  # right edge (x = L)
        1: [(0, 0, 0), (0, W, 0), (0, W, T), (0, 0, T)],  # left edge, hidden
        4: [(0, W, 0), (L, W, 0), (L, W, T), (0, W, T)],  # back edge, hidden
        5: [(0, 0, 0), (L, 0, 0), (L, W, 0), (0, W, 0)],  # bottom face, hidden
    }
    hidden = {1, 4, 5}
    for side, fill in ((0, WOOD), (2, WOOD_SIDE), (3, WOOD_SIDE)):
        s.poly([box_point(*p) for p in faces[side]], WOOD_EDGE, fill, 2, True)
    if highlight is not None and highlight not in hidden:
        s.poly([box_point(*p) for p in faces[highlight]], HOT, HOT, 2.5, True, opacity=0.55)
    if highlight in hidden:  # seen through the panel
        s.poly([box_point(*p) for p in faces[highlight]], HOT, HOT, 2.5, True, "6,3", opacity=0.3)
    ox, oy = box_point(0, 0, T)
    s.line(ox, oy, ox + 30, oy, "#b03030", 2, arrow=True)
    s.line(ox, oy, ox + 17, oy - 14, "#2f8f2f", 2, arrow=True)


# ---- drawings of tools ---------------------------------------------------------------------
def drill_bit(s, x, y, color=INK):
    s.rect(x - 8, y, 16, 36, color, "#c9c9c9", 1.5)
    s.path(f"M{x - 6},{y + 36} L{x - 6},{y + 100} L{x},{y + 112} L{x + 6},{y + 100} L{x + 6},{y + 36}", color, "#e4e4e4")
    for i in range(5):
        yy = y + 44 + i * 12
        s.line(x - 6, yy, x + 6, yy + 8, color, 1)


def saw_blade(s, cx, cy, r, color=INK):
    pts = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        rr = r if i % 2 == 0 else r - 6
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.poly(pts, color, "#dcdcdc", 1.5, True)
    s.circle(cx, cy, r * 0.25, color, "#ffffff")


def cutter(s, x, y, color=INK):
    s.rect(x - 7, y, 14, 40, color, "#c9c9c9", 1.5)
    s.rect(x - 9, y + 40, 18, 60, color, "#e4e4e4", 1.5)
    for i in range(4):
        s.line(x - 9, y + 48 + i * 14, x + 9, y + 56 + i * 14, color, 1)


def check(s, x, y, ok=True):
    if ok:
        s.path(f"M{x - 8},{y} L{x - 2},{y + 7} L{x + 9},{y - 8}", "#2f8f2f", width=3.5)
    else:
        s.line(x - 7, y - 7, x + 7, y + 7, HOT, 3.5)
        s.line(x - 7, y + 7, x + 7, y - 7, HOT, 3.5)


def callout(s, x, y, tx, ty, text, color=HOT):
    w = 8.2 * len(text) + 16
    s.line(x, y, tx, ty + 10, color, 1.5)
    s.rect(tx - w / 2, ty - 8, w, 26, color, "#ffffff", 1.8, rx=5)
    s.label(tx, ty + 10, text, color, 14)


# =============================== the lists ===========================================

def sides():
    names = ["Front", "Left", "Down", "Right", "Up", "Back"]
    out = []
    for side in range(6):
        s = Svg()
        panel_box(s, side)
        s.label(125, 232, f"Side {side} - {names[side]}", HOT, 16, bold=True)
        out.append(s)
    return out


def work():
    out = []
    s = Svg()
    panel_top(s)
    hole(s, 60, 70)
    callout(s, *P(60, 70), 150, 40, "Dowel")
    out.append(s)

    s = Svg()
    panel_top(s)
    hole(s, 60, 70)
    callout(s, *P(60, 70), 125, 30, "front row of pins")
    out.append(s)

    s = Svg()
    panel_top(s)
    hole(s, 50, 70)
    hole(s, 90, 70)
    s.rect(170, 20, 60, 70, INK, "#ffffff", 1.5, rx=3)
    for i in range(4):
        s.line(178, 38 + i * 11, 222, 38 + i * 11, GHOST, 2)
    s.label(200, 33, "CNC", INK, 12, bold=True)
    s.path(f"M{P(90, 70)[0] + 12},{P(90, 70)[1] - 10} Q150,50 166,55", HOT, width=2, head=(166, 55, 1, 0.3))
    check(s, 200, 110)
    out.append(s)

    s = Svg()
    s.rect(15, 70, 100, 90, WOOD_EDGE, WOOD, 2)
    s.circle(65, 115, 10, INK, "#ffffff", 2)
    s.rect(135, 70, 100, 90, WOOD_EDGE, WOOD, 2)
    s.circle(185, 115, 10, GHOST, "none", 2, "4,3")
    s.label(65, 190, "1 (≠ 0)", "#2f8f2f", 15, bold=True)
    s.label(185, 190, "0", HOT, 15, bold=True)
    check(s, 65, 50)
    check(s, 185, 50, False)
    out.append(s)
    return out


def group():
    out = []
    bx, by = 70, 60
    for coord in "XYZ":
        s = Svg()
        if coord == "Z":
            section(s)
            s.rect(80, ST - 30, 90, 30, INK, "none", 1.5, "5,3")
            for i in range(3):
                s.rect(95 + i * 25, ST, 10, 16, INK, "#ffffff", 1.5)
            s.circle(80, ST, 4, HOT, HOT)
            s.dim_v(ST + SH, ST, 60, "Z", HOT, from_x=SX, to_x=80)
            s.label(125, 225, "base point on the face", GHOST, 12)
        else:
            panel_top(s)
            group_box(s, bx, by)
            gx, gy = P(bx, by)
            s.circle(gx, gy, 4.5, HOT, HOT)
            coordinate(s, gx, gy, coord)
        out.append(s)
    return out


def drill():
    out = []
    hx, hy = 110, 80
    for coord in "XY":
        s = Svg()
        panel_top(s)
        hole(s, hx, hy, color=HOT)
        cx, cy = P(hx, hy)
        if coord == "X":
            s.dim_h(PX, cx, PY + 25, "X", HOT, from_y=PY, to_y=cy)
        else:
            s.dim_h(PX, cx, PY + 25, "", GHOST, from_y=PY, to_y=cy)
            s.dim_v(PY, cy, PX + PL + 18, "Y", HOT, from_x=PX + PL, to_x=cx, left=False)
        out.append(s)

    s = Svg()  # Z: a drilling in the edge, at a height above the back face
    section(s)
    s.rect(SX - 1, ST + SH / 2 - 6, 60, 12, HOT, "#ffffff", 1.8)
    s.line(SX - 12, ST + SH / 2, SX + 70, ST + SH / 2, HOT, 0.8, "4,3")
    s.dim_v(ST + SH, ST + SH / 2, SX + 120, "Z", HOT, from_x=SX + SL, to_x=SX + 60, left=False)
    s.label(125, 225, "drilling in the edge", GHOST, 12)
    out.append(s)

    s = Svg()  # diameter
    panel_top(s, False)
    cx, cy = P(90, 65)
    s.circle(cx, cy, 30, HOT, "#ffffff", 2.5)
    s.line(cx - 30, cy, cx + 30, cy, HOT, 1.5, both=True)
    s.label(cx, cy - 8, "DIA", HOT, 15, bold=True)
    out.append(s)

    s = Svg()  # depth
    section(s)
    section_hole(s, 125, 26)
    s.dim_v(ST, ST + 26, 165, "DP", HOT, from_x=134, to_x=134, left=False)
    out.append(s)

    s = Svg()  # through
    section(s)
    section_hole(s, 125, SH + 1)
    s.line(125, ST - 25, 125, ST + SH + 25, HOT, 2, arrow=True)
    out.append(s)

    s = Svg()  # speed of immersion
    section(s)
    section_hole(s, 80, SH + 1)
    s.line(80, ST - 20, 80, ST + SH + 20, INK, 1, "4,3")
    marks = [(ST - 2, ST + 6, "S"), (ST + 6, ST + SH - 8, "F"), (ST + SH - 8, ST + SH + 2, "S")]
    for (y1, y2, t), color in zip(marks, (HOT, DIM, HOT)):
        s.line(130, y1, 130, y2, color, 4)
        s.label(140, (y1 + y2) / 2 + 5, t, color, 13, "start", True)
    s.label(125, 75, "SFS: slow / fast / slow", INK, 13)
    out.append(s)

    for text in ("IDT 2", "Drill"):  # tool number, tool type
        s = Svg()
        drill_bit(s, 90, 40)
        callout(s, 100, 70, 175, 60, text)
        out.append(s)

    for coord, (x, y) in (("X", (160, 70)), ("Y", (90, 110))):  # glued to the far end
        s = Svg()
        panel_top(s)
        hole(s, x, y, color=HOT)
        glued_to_end(s, *P(x, y), coord)
        out.append(s)
    return out


def cut():
    out = []
    a, b = (40, 40), (150, 95)
    for which, coord in (("start", "X"), ("start", "Y"), ("end", "X"), ("end", "Y")):
        s = Svg()
        panel_top(s)
        cut_band(s, a, b)
        pt = P(*(a if which == "start" else b))
        s.circle(*pt, 4.5, HOT, HOT)
        s.label(pt[0] + (-12 if which == "start" else 12), pt[1] - 8, "S" if which == "start" else "E", INK, 13,
                bold=True)
        coordinate(s, *pt, coord)
        out.append(s)

    s = Svg()  # thickness
    panel_top(s, False)
    cut_band(s, (10, 65), (170, 65), 34)
    x = P(120, 65)[0]
    s.dim_v(P(0, 82)[1], P(0, 48)[1], x, "TH", HOT, left=False)
    out.append(s)

    s = Svg()  # depth
    section(s)
    section_hole(s, 125, 20, 6)
    s.dim_v(ST, ST + 20, 160, "DP", HOT, from_x=131, to_x=131, left=False)
    out.append(s)

    s = Svg()  # through
    section(s)
    section_hole(s, 125, SH + 1, 6)
    s.line(125, ST - 25, 125, ST + SH + 25, HOT, 2, arrow=True)
    out.append(s)

    s = Svg()  # correction
    panel_top(s, False)
    for i, (name, off) in enumerate((("Left", 1), ("Central", 0), ("Right", -1))):
        y = 160 - i * 40
        s.line(PX + 15, PY - y + 60, PX + 165, PY - y + 60, INK, 1.2, "5,3", arrow=True)
        yy = PY - y + 60 - off * 8
        s.rect(PX + 15, yy - 8, 150, 16, HOT, HOT, 1.5, opacity=0.3)
        s.label(PX + 90, yy - 12 if off >= 0 else yy + 24, name, HOT, 12)
    out.append(s)

    s = Svg()  # insert mode: the saw goes in at the start and out at the end of the cut
    section(s)
    s.rect(70, ST - 1, 110, 20, HOT, "#ffffff", 1.8)
    saw_blade(s, 70, ST - 12, 32, GHOST)
    saw_blade(s, 180, ST - 12, 32)
    s.line(70, ST - 62, 70, ST - 48, HOT, 2.5, arrow=True)
    s.line(100, ST + SH + 14, 150, ST + SH + 14, HOT, 2.5, arrow=True)
    s.label(125, ST + SH + 45, "Depth / Length / LengthAndSave", INK, 12)
    out.append(s)

    for text, picture in (("IDT 6", "saw"), ("", "both")):  # tool number, tool type
        s = Svg()
        if picture == "saw":
            saw_blade(s, 100, 110, 60)
            callout(s, 140, 80, 185, 40, text)
        else:
            saw_blade(s, 75, 120, 50)
            cutter(s, 185, 60)
            s.label(75, 200, "Saw", HOT, 15, bold=True)
            s.label(185, 200, "Cutter", HOT, 15, bold=True)
        out.append(s)

    s = Svg()  # feed speed
    panel_top(s, False)
    cut_band(s, (20, 60), (160, 60))
    s.line(P(40, 75)[0], P(40, 75)[1], P(140, 75)[0], P(140, 75)[1], HOT, 3, arrow=True)
    s.label(125, P(0, 85)[1], "m/min", HOT, 14, bold=True)
    out.append(s)

    for coord, a, b in (("X", (120, 30), (160, 100)), ("Y", (30, 70), (120, 110))):  # glued to the far end
        s = Svg()
        panel_top(s)
        cut_band(s, a, b, 6, HOT)
        glued_to_end(s, *P(*b), coord)
        out.append(s)

    s = Svg()  # penetration speed
    section(s)
    section_hole(s, 125, 22, 6)
    s.line(150, ST - 40, 150, ST + 18, HOT, 3, arrow=True)
    s.label(158, ST - 20, "m/min", HOT, 13, "start", True)
    out.append(s)

    s = Svg()  # depth end
    section(s)
    s.poly([(50, ST - 1), (200, ST - 1), (200, ST + 30), (50, ST + 12)], HOT, "#ffffff", 1.8, True)
    s.dim_v(ST, ST + 12, 62, "DP", DIM, left=False)
    s.dim_v(ST, ST + 30, 186, "end", HOT)
    out.append(s)
    return out


def series(element):
    """The seven pictures of a series of groups, drillings or cuts."""
    def draw(s, x, y, color=INK, ghost=False):
        c = GHOST if ghost else color
        d = "4,3" if ghost else None
        if element == "group":
            group_box(s, x - 12, y - 12, 24, 24, c, "4,3", False, "none" if ghost else "#ffffff")
            s.circle(*P(x, y), 3.5, c, c)
        elif element == "drill":
            hole(s, x, y, 6, c, "none" if ghost else "#ffffff", d)
        else:
            cut_band(s, (x - 6, y - 18), (x + 6, y + 18), 5, c, "none" if ghost else "#ffffff", dash=d)

    xs = [30, 65, 100, 135]
    y = 65
    out = []

    s = Svg()  # on / off
    panel_top(s)
    draw(s, xs[0], y)
    for x in xs[1:]:
        draw(s, x, y, ghost=True)
    s.rect(170, 20, 56, 26, INK, "#2f8f2f", 1.5, rx=13)
    s.circle(213, 33, 10, INK, "#ffffff")
    s.label(150, 38, "On", "#2f8f2f", 14, "end", True)
    out.append(s)

    s = Svg()  # quantity
    panel_top(s)
    for i, x in enumerate(xs):
        draw(s, x, y)
        s.label(P(x, 0)[0], P(0, y + 30)[1], str(i + 1), HOT, 15, bold=True)
    s.label(125, 40, "Quantity = 4", HOT, 15, bold=True)
    out.append(s)

    def radio(x, y):
        s.circle(x, y, 7, INK, "#ffffff", 1.5)
        s.circle(x, y, 3.5, INK, INK)

    for priority in ("quantity", "length"):  # which of the two is given, which follows
        s = Svg()
        panel_top(s)
        for x in xs:
            draw(s, x, y)
        given_quantity = priority == "quantity"
        s.label(125, 40, "Quantity = 4" if given_quantity else "Quantity", HOT if given_quantity else GHOST, 15,
                bold=True)
        x1, x2 = P(xs[0], 0)[0], P(xs[-1] + 35, 0)[0]
        s.dim_h(x1, x2, P(0, y - 30)[1], "Length", GHOST if given_quantity else HOT, above=False)
        radio(52, 35) if given_quantity else radio((x1 + x2) / 2 - 42, P(0, y - 30)[1] + 10)
        out.append(s)
        if given_quantity:
            s = Svg()  # length
            panel_top(s)
            for x in xs:
                draw(s, x, y)
            s.dim_h(P(xs[0], 0)[0], P(xs[-1] + 35, 0)[0], P(0, y - 30)[1], "Length", HOT, above=False)
            out.append(s)

    s = Svg()  # distance
    panel_top(s)
    for x in xs:
        draw(s, x, y)
    s.dim_h(P(xs[1], 0)[0], P(xs[2], 0)[0], P(0, y + 35)[1], "Distance", HOT, from_y=P(0, y)[1], to_y=P(0, y)[1])
    out.append(s)

    s = Svg()  # angle
    panel_top(s)
    a = math.radians(30)
    for i in range(4):
        draw(s, 25 + i * 38 * math.cos(a), 25 + i * 38 * math.sin(a))
    ox, oy = P(25, 25)
    s.line(ox, oy, ox + 150, oy, GHOST, 1, "4,3")
    ex, ey = ox + 60 * math.cos(a), oy - 60 * math.sin(a)
    s.path(f"M{ox + 60},{oy} A60,60 0 0 0 {ex:.1f},{ey:.1f}", HOT, width=2, head=(ex, ey, -math.sin(a), -math.cos(a)))
    s.label(ox + 72, oy - 10, "Angle", HOT, 13, "start", True)
    out.append(s)
    return out


def arc():
    cx, cy, r = 80, 45, 60  # centre in panel units; the arc runs from the start 90° clockwise
    start = (cx, cy + r)
    end = (cx + r, cy)
    out = []

    def base(s):
        panel_top(s)
        sx, sy = P(*start)
        ex, ey = P(*end)
        s.path(f"M{sx},{sy} A{r},{r} 0 0 1 {ex},{ey}", INK, width=4)
        s.circle(*P(cx, cy), 3, INK, INK)
        s.label(sx - 10, sy - 6, "S", INK, 13, bold=True)
        s.label(ex + 12, ey + 4, "E", INK, 13, bold=True)
        s.label(P(cx, cy)[0] - 10, P(cx, cy)[1] + 16, "C", INK, 13, bold=True)

    for point in (start, end, (cx, cy)):
        for coord in "XY":
            s = Svg()
            base(s)
            px, py = P(*point)
            s.circle(px, py, 4.5, HOT, HOT)
            coordinate(s, px, py, coord)
            out.append(s)

    s = Svg()  # radius
    base(s)
    c = P(cx, cy)
    m = P(cx + r * math.cos(math.radians(45)), cy + r * math.sin(math.radians(45)))
    s.line(c[0], c[1], m[0], m[1], HOT, 2, arrow=True)
    s.label((c[0] + m[0]) / 2 - 8, (c[1] + m[1]) / 2 - 4, "R", HOT, 15, "end", True)
    out.append(s)

    s = Svg()  # angle
    base(s)
    c = P(cx, cy)
    s.path(f"M{c[0]},{c[1] - 30} A30,30 0 0 1 {c[0] + 30},{c[1]}", HOT, width=2, head=(c[0] + 30, c[1], 0, 1))
    s.line(c[0], c[1], c[0], c[1] - 40, HOT, 1, "4,3")
    s.line(c[0], c[1], c[0] + 40, c[1], HOT, 1, "4,3")
    s.label(c[0] + 26, c[1] - 26, "90°", HOT, 14, "start", True)
    out.append(s)
    return out


def bezier():
    pts = {"S": (20, 30), "E": (165, 40), "P2": (45, 120), "P3": (140, 115)}
    out = []
    for name in ("S", "E", "P2", "P3"):
        for coord in "XY":
            s = Svg()
            panel_top(s)
            (sx, sy), (ex, ey), (ax, ay), (bx, by) = (P(*pts[k]) for k in ("S", "E", "P2", "P3"))
            s.poly([(sx, sy), (ax, ay), (bx, by), (ex, ey)], GHOST, width=1, dash="4,3")
            s.path(f"M{sx},{sy} C{ax},{ay} {bx},{by} {ex},{ey}", INK, width=4)
            for k, (x, y) in pts.items():
                q = P(x, y)
                s.circle(*q, 4 if k != name else 5, HOT if k == name else INK, HOT if k == name else "#ffffff")
                s.label(q[0] + 8, q[1] - 8, k, HOT if k == name else INK, 12, "start", True)
            px, py = P(*pts[name])
            coordinate(s, px, py, coord)
            out.append(s)
    return out


def one_outline():
    out = []
    corners = [(15, 15), (165, 15), (165, 115), (15, 115)]
    for one in (False, True):
        s = Svg()
        panel_top(s, False)
        colors = [HOT] * 4 if one else [HOT, DIM, "#2f8f2f", "#9b59b6"]
        for i in range(4):
            a, b = P(*corners[i]), P(*corners[(i + 1) % 4])
            s.line(a[0], a[1], b[0], b[1], colors[i], 4)
            if not one or i == 0:
                mx, my = (a[0] * 0.7 + b[0] * 0.3), (a[1] * 0.7 + b[1] * 0.3)
                s.line(a[0], a[1], mx, my, colors[i], 2, arrow=True)
                s.circle(*a, 4, colors[i], colors[i])
        s.label(125, 30, "one outline, one tool" if one else "separate paths", HOT if one else INK, 14, bold=True)
        out.append(s)
    return out


def form_kinds():
    icons = []
    def icon():
        return Svg(48)

    s = icon()  # group
    s.rect(5, 9, 38, 30, INK, "none", 2, "4,3")
    for x in (14, 24, 34):
        s.circle(x, 24, 3.5, INK, "#ffffff", 2)
    icons.append(s)

    s = icon()  # drill
    s.circle(24, 24, 15, INK, "#ffffff", 2.5)
    s.line(4, 24, 44, 24, HOT, 1.5)
    s.line(24, 4, 24, 44, HOT, 1.5)
    icons.append(s)

    s = icon()  # cut
    s.rect(5, 19, 38, 10, INK, WOOD, 2)
    s.line(3, 24, 45, 24, HOT, 2, "4,3")
    icons.append(s)

    s = icon()  # arc
    s.path("M8,40 A30,30 0 0 1 40,10", INK, width=3)
    s.circle(8, 40, 3, HOT, HOT)
    s.circle(40, 10, 3, HOT, HOT)
    icons.append(s)

    s = icon()  # Bézier
    s.poly([(6, 40), (12, 8), (36, 40), (42, 8)], GHOST, width=1, dash="3,2")
    s.path("M6,40 C12,8 36,40 42,8", INK, width=3)
    for x, y in ((6, 40), (12, 8), (36, 40), (42, 8)):
        s.circle(x, y, 2.5, HOT, HOT)
    icons.append(s)

    s = icon()  # path setup
    s.poly([(6, 40), (6, 14), (30, 14), (42, 28)], INK, width=3, arrow=True)
    s.circle(6, 40, 3, HOT, HOT)
    icons.append(s)

    s = icon()  # outline group
    s.rect(6, 8, 36, 32, HOT, WOOD, 3, rx=2)
    s.circle(6, 8, 3, INK, INK)
    icons.append(s)
    return icons


LISTS = [
    ("images_form_typ", form_kinds),
    ("list_sides", sides),
    ("list_work", work),
    ("list_group", group),
    ("list_drill", drill),
    ("list_cut", cut),
    ("list_seria_group", lambda: series("group")),
    ("list_seria_drill", lambda: series("drill")),
    ("list_seria_cut", lambda: series("cut")),
    ("list_arc", arc),
    ("list_bez", bezier),
    ("list_one_outline", one_outline),
]


def main():
    files = []
    for name, make in LISTS:
        folder = os.path.join(OUT, name)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        for i, picture in enumerate(make()):
            with open(os.path.join(folder, f"{i}.svg"), "w", encoding="utf-8") as f:
                f.write(picture.text())
            files.append(f"description_images/{name}/{i}.svg")
    with open(os.path.join(ROOT, "description_images.qrc"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE RCC>\n<!-- Written by tools/description-images/make_description_images.py -->\n")
        f.write("<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
        for path in files:
            f.write(f"  <file>{path}</file>\n")
        f.write("</qresource>\n</RCC>\n")
    print(f"{len(files)} pictures")


if __name__ == "__main__":
    main()
