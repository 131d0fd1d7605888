#!/usr/bin/python3
"""Writes the stand-in swatches of the process and guide colour lists, once.

The licensed codes of these lists are not ours to publish. Each data file holds one line per entry
in creation order: a six-digit code, a blank and the entry's name (the build reads only the code;
the tests check the name). The codes here are deterministic stand-ins, unique within each list,
except for the reference rows in PINNED, which are exact. Replace a file by the licensed codes in
the same order to get the real swatches.

    /usr/bin/python3 tools/generators/colors/make_stand_in_swatches.py
"""
import colorsys
import pathlib

DATA = pathlib.Path(__file__).resolve().parents[3] / "src" / "colors" / "tables" / "data"

GUIDE_NUMBERS = """
100-587 600-732 1205 1215 1225 1235 1245 1255 1265 1345 1355 1365 1375 1385 1395 1405 1485 1495
1505 1525 1535 1545 1555 1565 1575 1585 1595 1605 1615 1625 1635 1645 1655 1665 1675 1685 1765
1767 1775 1777 1785 1787 1788 1795 1797 1805 1807 1815 1817 1895 1905 1915 1925 1935 1945 1955
2001-2479 2562 2563 2567 2572 2573 2577 2582 2583 2587 2592 2593 2597 2602 2603 2607 2612 2613
2617 2622 2623 2627 2635 2645 2655 2665 2685 2695 2705-2708 2715-2718 2725-2728 2735 2736 2738
2745-2748 2755-2758 2765-2768 2905 2915 2925 2935 2945 2955 2965 2975 2985 2995 3005 3015 3025
3035 3105 3115 3125 3135 3145 3155 3165 3242 3245 3248 3252 3255 3258 3262 3265 3268 3272 3275
3278 3282 3285 3288 3292 3295 3298 3302 3305 3308 3375 3385 3395 3405 3415 3425 3435 3500 3501
3506-3508 3514-3517 3519 3520 3522-3524 3526 3527 3529 3533-3539 3541-3547 3551 3553 3555-3561
3564 3566 3568 3570 3572 3574 3575 3577 3581-3584 3588 3590 3591 3593 3595-3597 3599 3935 3945
3955 3965 3975 3985 3995 4001-4294 4485 4495 4505 4515 4525 4535 4545 4625 4635 4645 4655 4665
4675 4685 4695 4705 4715 4725 4735 4745 4755 4975 4985 4995 5005 5015 5025 5035 5115 5125 5135
5145 5155 5165 5175 5185 5195 5205 5215 5225 5235 5245 5255 5265 5275 5285 5295 5305 5315 5395
5405 5415 5425 5435 5445 5455 5463 5467 5473 5477 5483 5487 5493 5497 5503 5507 5513 5517 5523
5527 5535 5545 5555 5565 5575 5585 5595 5605 5615 5625 5635 5645 5655 5665 5743 5747 5753 5757
5763 5767 5773 5777 5783 5787 5793 5797 5803 5807 5815 5825 5835 5845 5855 5865 5875 7401-7771
"""

# Creation order of the guide lists: these named stems, the numbers, then the grey and black
# families (the list begins with "Yellow 012" and ends with "Black 7").
GUIDE_FIRST = ["Yellow 012", "Bright Red", "Pink", "Medium Purple", "Dark Blue", "Yellow",
               "Orange 021", "Warm Red", "Red 032", "Rubine Red", "Rhodamine Red", "Purple",
               "Violet", "Blue 072", "Reflex Blue", "Process Blue", "Green", "Black"]
GUIDE_LAST = ([f"Warm Gray {n}" for n in range(1, 12)] + [f"Cool Gray {n}" for n in range(1, 12)]
              + [f"Black {n}" for n in range(2, 8)])

# Rough hue, saturation and lightness of the named stems, so that the stand-ins look the part.
NAMED_LOOK = {"Yellow 012": (52, 1.0, 0.5), "Bright Red": (8, 0.9, 0.5), "Pink": (320, 0.7, 0.6),
              "Medium Purple": (265, 0.5, 0.4), "Dark Blue": (225, 0.8, 0.3),
              "Yellow": (54, 1.0, 0.5), "Orange 021": (25, 1.0, 0.5), "Warm Red": (5, 0.85, 0.55),
              "Red 032": (355, 0.85, 0.55), "Rubine Red": (335, 0.9, 0.4),
              "Rhodamine Red": (320, 0.85, 0.5), "Purple": (290, 0.7, 0.45),
              "Violet": (270, 0.6, 0.35), "Blue 072": (235, 0.9, 0.35),
              "Reflex Blue": (232, 1.0, 0.27), "Process Blue": (200, 1.0, 0.4),
              "Green": (160, 1.0, 0.35), "Black": (30, 0.1, 0.16)}

PINNED = {
    "cmyk_coated": {
        "P 1-1 C": "F8F7F2", "P 1-16 C": "DFCB00", "P 2-1 C": "F1EBC9", "P 97-16 C": "422057",
        "P 98-1 C": "A198B4", "P 98-2 C": "9488A9", "P 98-3 C": "88789D", "P 98-4 C": "7D6C93",
        "P 98-5 C": "725983", "P 98-6 C": "624673", "P 98-7 C": "512E5F", "P 98-8 C": "3F1F4D",
        "P 98-9 C": "968EAB", "P 98-10 C": "8A809F", "P 98-11 C": "807193",
        "P 98-12 C": "73668A", "P 98-13 C": "67527A", "P 98-14 C": "583E67",
        "P 98-15 C": "462B55", "P 98-16 C": "381E42", "P 99-1 C": "EFEDF2",
        "P 100-9 C": "D4D4E2", "P 100-10 C": "B7B7CF", "P 179-16 C": "2D2A29"},
    "cmyk_uncoated": {
        "P 1-1 U": "FCFAF1", "P 1-16 U": "D1BC36", "P 2-1 U": "F1EABE", "P 98-1 U": "9E91A8",
        "P 98-9 U": "9689A0", "P 98-10 U": "8A7A93", "P 100-9 U": "D0CEDC",
        "P 100-10 U": "B1ACC3", "P 179-16 U": "544F4B"},
    "guide_coated": {
        "Yellow 012 C": "FFD700", "Black 7 C": "3D3935", "100 C": "F6EB61", "732 C": "623412",
        "1205 C": "F8E08E", "7771 C": "4E4934", "Yellow C": "FEDD00", "Reflex Blue C": "001489",
        "Black C": "2D2926", "Cool Gray 1 C": "D9D9D6", "Cool Gray 11 C": "53565A"},
    "guide_uncoated": {
        "Yellow 012 U": "FFE000", "Black 7 U": "6C6864", "100 U": "FEF380", "732 U": "88674D",
        "1205 U": "FFE495", "7771 U": "67655A", "Yellow U": "FFE800", "Reflex Blue U": "3A499C",
        "Black U": "615D59", "Cool Gray 1 U": "DAD9D6", "Cool Gray 11 U": "7A7D82"},
}


def guide_stems():
    numbers = []
    for token in GUIDE_NUMBERS.split():
        lo, _, hi = token.partition("-")
        numbers.extend(range(int(lo), int(hi or lo) + 1))
    assert len(numbers) == 2094 and numbers == sorted(set(numbers))
    return GUIDE_FIRST + [str(n) for n in numbers] + GUIDE_LAST


def code(h, s, l):
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360, min(max(l, 0), 1), min(max(s, 0), 1))
    return "%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def process_look(page, row, uncoated):
    # Pages step round the hue circle; rows go from a light tint to a deep shade.
    hue = page * 137.508
    sat = 0.35 + 0.06 * (page * 7 % 10)
    light = 0.93 - (row - 1) * 0.05
    if uncoated:  # uncoated paper gives paler, flatter colours
        sat, light = sat * 0.75, 0.1 + light * 0.88
    return code(hue, sat, light)


def guide_look(stem, uncoated):
    if stem in NAMED_LOOK:
        h, s, l = NAMED_LOOK[stem]
    elif stem.startswith(("Warm Gray", "Cool Gray")):
        n = int(stem.split()[-1])
        h, s, l = (35, 0.08, 0.86 - n * 0.05) if stem.startswith("Warm") else (210, 0.04, 0.86 - n * 0.05)
    elif stem.startswith("Black "):
        n = int(stem.split()[-1])
        h, s, l = (n * 50, 0.2, 0.12 + n * 0.01)
    else:
        n = int(stem)
        h, s, l = (n * 137.508, 0.45 + 0.05 * (n % 10), 0.25 + 0.06 * (n % 11))
    if uncoated:
        s, l = s * 0.8, 0.12 + l * 0.85
    return code(h, s, l)


def unique(names, look, pinned):
    used = set(pinned.values())
    assert len(used) == len(pinned)
    codes = []
    for name in names:
        if name in pinned:
            codes.append(pinned[name])
            continue
        value = int(look(name), 16)
        while "%06X" % value in used:  # nudge until no other entry of the list has the code
            value = (value + 0x010101) % 0x1000000
        used.add("%06X" % value)
        codes.append("%06X" % value)
    assert len(set(codes)) == len(codes)
    return codes


HEADER = """# {title}: one line per entry in creation order, the six-digit code, a blank and the name.
# STAND-IN VALUES: apart from the reference rows, these codes are deterministic placeholders
# (tools/generators/colors/make_stand_in_swatches.py), not the licensed colours. To use licensed
# colours, replace the codes line by line and keep the order; the build reads only the codes.
"""


def write(stem, title, names, look):
    codes = unique(names, look, PINNED[stem])
    text = HEADER.format(title=title) + "".join(f"{c} {n}\n" for c, n in zip(codes, names))
    (DATA / f"{stem}.txt").write_text(text, encoding="ascii")
    print(f"wrote {len(names)} entries to {stem}.txt")


def main():
    DATA.mkdir(parents=True, exist_ok=True)
    pages = [(p, r) for p in range(1, 180) for r in range(1, 17)]
    for suffix, stem, title in (("C", "cmyk_coated", "Process colours, coated"),
                                ("U", "cmyk_uncoated", "Process colours, uncoated")):
        names = [f"P {p}-{r} {suffix}" for p, r in pages]
        look = {f"P {p}-{r} {suffix}": process_look(p, r, suffix == "U") for p, r in pages}
        write(stem, title, names, look.__getitem__)
    stems = guide_stems()
    for suffix, stem, title in (("C", "guide_coated", "Guide colours, coated"),
                                ("U", "guide_uncoated", "Guide colours, uncoated")):
        names = [f"{s} {suffix}" for s in stems]
        write(stem, title, names, lambda n, u=(suffix == "U"): guide_look(n[:-2], u))


if __name__ == "__main__":
    main()
