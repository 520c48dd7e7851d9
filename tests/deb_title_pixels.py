"""Whether a screenshot (binary PPM, 800x600) shows numcard's title screen: the sky over
most of it, the grass along the bottom, and the logo's orange letters with their dark
outline. A black, blank or half-drawn screen, a message box or another scene fails.

    python3 tests/deb_title_pixels.py SHOT.ppm
"""
import sys

# (name, test of one pixel, least share of the screen)
CLASSES = [
    ("sky", lambda r, g, b: b > 220 and g > 170 and r < 200, 0.20),
    ("grass", lambda r, g, b: g > 180 and r < 190 and b < 150, 0.05),
    ("logo orange", lambda r, g, b: r > 230 and 110 < g < 200 and b < 130, 0.01),
    ("logo outline", lambda r, g, b: r < 60 and g < 60 and b < 80, 0.01),
]


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maximum
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    if (width, height) != (800, 600):
        print(f"the screen is {width}x{height}, not 800x600")
        return 1
    counts = [0] * len(CLASSES)
    for i in range(0, len(pixels), 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        for k, (_, test, _) in enumerate(CLASSES):
            if test(r, g, b):
                counts[k] += 1
    ok = True
    for (name, _, least), count in zip(CLASSES, counts):
        share = count / (width * height)
        print(f"   {name}: {share:.1%} of the screen (at least {least:.0%})")
        ok = ok and share >= least
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
