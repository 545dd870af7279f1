"""Outlines of the symbols, as polygons in a unit box: centre (0, 0), about -1..1, y down."""

import math


def star(points=5, inner=0.45, rotation=-90.0):
    out = []
    for i in range(points * 2):
        r = 1.0 if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / points)
        out.append((r * math.cos(a), r * math.sin(a)))
    return out


def rounded_star(points=5, inner=0.47, rotation=-90.0, steps=6, roundness=0.18):
    """A star whose tips are softened: each tip is replaced by a small arc."""
    sharp = star(points, inner, rotation)
    out = []
    n = len(sharp)
    for i, (x, y) in enumerate(sharp):
        if i % 2 == 1:
            out.append((x, y))
            continue
        px, py = sharp[i - 1]
        nx, ny = sharp[(i + 1) % n]
        a = (x + (px - x) * roundness, y + (py - y) * roundness)
        b = (x + (nx - x) * roundness, y + (ny - y) * roundness)
        for k in range(steps + 1):
            t = k / steps
            # quadratic Bezier a -> tip -> b
            qx = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * x + t * t * b[0]
            qy = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * y + t * t * b[1]
            out.append((qx, qy))
    return out


def heart(steps=120):
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x / 17.0, -y / 17.0 + 0.12))
    return pts


def drop(steps=90):
    """A teardrop with its point up."""
    cy, r = 0.33, 0.62
    theta = math.acos(r / (1.0 + cy))  # angle at the centre between the apex and a tangent point
    pts = [(0.0, -1.0)]
    for i in range(steps + 1):
        phi = theta + (2 * math.pi - 2 * theta) * i / steps
        pts.append((r * math.sin(phi), cy - r * math.cos(phi)))
    return pts


def leaf(steps=60):
    """A lens leaf leaning right, with a short stem at the bottom left."""
    pts = []
    half = 1.0
    bulge = 0.58
    for i in range(steps + 1):
        t = i / steps
        x = -half + 2 * half * t
        y = -bulge * math.sin(math.pi * t) * (1.0 - 0.15 * t)
        pts.append((x, y))
    for i in range(steps + 1):
        t = 1 - i / steps
        x = -half + 2 * half * t
        y = bulge * math.sin(math.pi * t) * (0.85 + 0.15 * t)
        pts.append((x, y))
    return rotate(pts, -45.0)


def leaf_vein():
    return rotate([(-0.95, 0.0), (0.7, 0.0)], -45.0)


def diamond():
    """A cut gem: a crown over a pointed pavilion."""
    return [(-1.0, -0.3), (-0.55, -0.78), (0.55, -0.78), (1.0, -0.3), (0.0, 0.95)]


def diamond_facets():
    return [
        [(-1.0, -0.3), (1.0, -0.3)],
        [(-0.55, -0.78), (-0.3, -0.3), (0.0, 0.95)],
        [(0.55, -0.78), (0.3, -0.3), (0.0, 0.95)],
    ]


def sparkle(inner=0.22):
    """A four-point glint."""
    return star(points=4, inner=inner, rotation=-90.0)


def rotate(points, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(x * c - y * s, x * s + y * c) for x, y in points]


def place(points, cx, cy, scale):
    """Unit-box points to pixels around (cx, cy)."""
    return [(cx + x * scale, cy + y * scale) for x, y in points]


SYMBOLS = {
    "star": rounded_star,
    "heart": heart,
    "drop": drop,
    "leaf": leaf,
    "diamond": diamond,
}
