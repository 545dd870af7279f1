"""Particle textures and descriptions (particles/*.plist, the schema of docs/resource-formats.md)."""

import numpy as np

from . import shapes
from .raster import blank, blur, paint, polygon_mask, radial_field

TEXTURE_PX = 32


def spark_texture():
    """A round white glow with a bright core; tinted by the particle colours."""
    s = TEXTURE_PX
    out = blank(s, s)
    d = radial_field(s, s, s / 2, s / 2, s / 2)
    glow = np.clip(1.0 - d, 0.0, 1.0) ** 2.2
    core = np.clip(1.0 - d * 2.6, 0.0, 1.0) ** 0.8
    out[..., :3] = 1.0
    out[..., 3] = np.clip(glow * 0.75 + core, 0.0, 1.0)
    return out


def twinkle_texture():
    """A four-point white glint over a faint halo."""
    s = TEXTURE_PX
    out = blank(s, s)
    d = radial_field(s, s, s / 2, s / 2, s / 2)
    out[..., :3] = 1.0
    out[..., 3] = np.clip(1.0 - d, 0.0, 1.0) ** 3 * 0.5
    glint = polygon_mask(s, s, shapes.place(shapes.sparkle(0.16), s / 2, s / 2, s / 2 - 1))
    paint(out, blur(glint, 0.6), (1, 1, 1))
    return out


def colour(r, g, b, a):
    return {"r": float(r), "g": float(g), "b": float(b), "a": float(a)}


# A short burst where a tile is blown away; the game sets start and end colours from the tile.
BOMB = {
    "texture": "spark.png",
    "maxParticles": 40,
    "duration": 0.3,
    "emissionRate": 40 / 0.3,
    "life": 0.55,
    "lifeVariance": 0.2,
    "angle": 90.0,
    "angleVariance": 180.0,
    "speed": 150.0,
    "speedVariance": 70.0,
    "gravityX": 0.0,
    "gravityY": -220.0,
    "positionVarianceX": 6.0,
    "positionVarianceY": 6.0,
    "startSize": 18.0,
    "startSizeVariance": 6.0,
    "endSize": 4.0,
    "endSizeVariance": 2.0,
    "startColor": colour(1, 1, 1, 1),
    "startColorVariance": colour(0, 0, 0, 0),
    "endColor": colour(1, 1, 1, 0),
    "endColorVariance": colour(0, 0, 0, 0),
    "blend": "additive",
    "autoRemove": True,
}

# The menu's night sky: a few glints anywhere on a 320 x 600 unit screen that grow from nothing
# while they fade, so their light rises and falls again over a few seconds; they never stop.
BG_STARS = {
    "texture": "twinkle.png",
    "maxParticles": 14,
    "duration": -1.0,
    "emissionRate": 3.0,
    "life": 4.5,
    "lifeVariance": 1.5,
    "angle": 90.0,
    "angleVariance": 30.0,
    "speed": 6.0,
    "speedVariance": 4.0,
    "positionVarianceX": 160.0,
    "positionVarianceY": 300.0,
    "startSize": 2.0,
    "startSizeVariance": 1.0,
    "endSize": 18.0,
    "endSizeVariance": 6.0,
    "startSpin": 0.0,
    "endSpin": 90.0,
    "endSpinVariance": 45.0,
    "startColor": colour(1, 0.97, 0.85, 0.9),
    "startColorVariance": colour(0, 0, 0, 0.1),
    "endColor": colour(1, 0.97, 0.85, 0),
    "endColorVariance": colour(0, 0, 0, 0),
    "blend": "additive",
    "autoRemove": False,
}

SYSTEMS = {"bomb": (BOMB, spark_texture), "bg-stars": (BG_STARS, twinkle_texture)}
