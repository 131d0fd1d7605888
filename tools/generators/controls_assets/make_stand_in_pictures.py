#!/usr/bin/python3
"""Draws stand-ins for the firm's own pictures, once, with ImageMagick (scripts/install-deps --tools).

The firm's logo and its two loading animations are not available to us; these are plain
pictures of the same kind and size, labelled as stand-ins in assets/LICENSES:

- assets/icons/oskeldam.png: a round badge with the letters "ZD" (190 x 190);
- assets/animations/1193453537loading-gear-8.gif: a turning gear (100 x 100, 12 frames);
- assets/animations/tetris-loading-636b2b0944.gif: blocks falling into a stack (160 x 160).

    /usr/bin/python3 tools/generators/controls_assets/make_stand_in_pictures.py
"""
import math
import pathlib
import subprocess
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[3]
ASSETS = ROOT / "assets"


def convert(*args):
    subprocess.run(["convert", *map(str, args)], check=True)


def logo(path):
    convert("-size", "190x190", "xc:none",
            "-fill", "#1565C0", "-draw", "circle 95,95 95,4",
            "-fill", "white", "-font", "DejaVu-Sans-Bold", "-pointsize", "84",
            "-gravity", "center", "-annotate", "+0+4", "ZD",
            "-strip", path)


def gear_polygon(angle, cx=50, cy=50, teeth=8, outer=46, inner=36):
    points = []
    for i in range(teeth * 4):
        a = angle + i * math.pi * 2 / (teeth * 4)
        r = outer if i % 4 in (1, 2) else inner
        points.append("%.1f,%.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "polygon " + " ".join(points)


def gear(path, work):
    frames = []
    for f in range(12):
        frame = work / ("gear%02d.png" % f)
        angle = f * (2 * math.pi / 8) / 12  # one tooth per cycle: the loop is seamless
        convert("-size", "100x100", "xc:none", "-fill", "#607D8B",
                "-draw", gear_polygon(angle), "-fill", "none", "-stroke", "white", "-strokewidth", "0",
                "-fill", "white", "-draw", "circle 50,50 50,36", "-fill", "#607D8B",
                "-draw", "circle 50,50 50,44", "-fill", "white", "-draw", "circle 50,50 50,56", frame)
        frames.append(frame)
    convert("-delay", "8", "-loop", "0", "-dispose", "background", *frames, "-layers", "optimize", path)


def tetris(path, work):
    # Cells of 20 px in an 8 x 8 field; each piece falls from the top to its resting row.
    pieces = [  # colour, cells (column, row from the bottom)
        ("#E53935", [(0, 0), (1, 0), (2, 0), (3, 0)]),
        ("#43A047", [(4, 0), (5, 0), (4, 1), (5, 1)]),
        ("#1E88E5", [(6, 0), (7, 0), (7, 1), (7, 2)]),
        ("#FDD835", [(0, 1), (1, 1), (1, 2), (2, 1)]),
        ("#8E24AA", [(2, 2), (3, 2), (3, 1), (4, 2)]),
    ]
    cell, rows = 20, 8
    frames, settled = [], []

    def draw(cells_by_colour, name):
        args = ["-size", "160x160", "xc:none"]
        for colour, cells in cells_by_colour:
            args += ["-fill", colour]
            for c, r in cells:
                x, y = c * cell, (rows - 1 - r) * cell
                args += ["-draw", "rectangle %d,%d %d,%d" % (x + 1, y + 1, x + cell - 2, y + cell - 2)]
        frame = work / name
        convert(*args, frame)
        frames.append(frame)

    n = 0
    for colour, cells in pieces:
        top = max(r for _, r in cells)
        for drop in range(rows - 1 - top, -1, -2):
            draw(settled + [(colour, [(c, r + drop) for c, r in cells])], "t%03d.png" % n)
            n += 1
        settled.append((colour, cells))
    draw(settled, "t%03d.png" % n)
    convert("-delay", "10", "-loop", "0", "-dispose", "background", *frames, "-layers", "optimize", path)


def main():
    (ASSETS / "icons").mkdir(parents=True, exist_ok=True)
    (ASSETS / "animations").mkdir(parents=True, exist_ok=True)
    logo(ASSETS / "icons" / "oskeldam.png")
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        gear(ASSETS / "animations" / "1193453537loading-gear-8.gif", work)
        tetris(ASSETS / "animations" / "tetris-loading-636b2b0944.gif", work)


if __name__ == "__main__":
    main()
