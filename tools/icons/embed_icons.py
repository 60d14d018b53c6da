#!/usr/bin/env python3
"""Writes the button icons and the About window's picture into a window description as
hexadecimal PNG data.

    embed_icons.py [--check] DESCRIPTION ICONDIR

Every "Bitmap.PNG = {...}" inside the block of a picture named in IMAGES (the button icons
ImageN, the help button KitSpeedButton1, the About window's ImageControl1) gets the bytes of
that picture's PNG. With --check nothing is written; the exit status is 1 when the description
does not hold the PNGs as they are.
"""
import pathlib
import re
import sys

IMAGES = {"Image1": "run.png", "Image2": "step.png", "Image3": "pause.png",
          "Image4": "reset.png", "Image5": "exit.png", "KitSpeedButton1": "help.png",
          "ImageControl1": "stars.png"}
BYTES_PER_LINE = 32

OBJECT = re.compile(r"^\s*object\s+(\w+)\s*:")
BINARY = re.compile(r"^(\s*)Bitmap\.PNG = \{")


def hex_block(data, indent):
    digits = data.hex().upper()
    step = 2 * BYTES_PER_LINE
    lines = [indent + "  " + digits[i:i + step] for i in range(0, len(digits), step)]
    return "\n".join(lines) + "}"


def embed(text, icon_dir):
    out, names, lines = [], [], text.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if m := OBJECT.match(line):
            names.append(m.group(1))
        elif line.strip() == "end" and names:
            names.pop()
        m = BINARY.match(line)
        if m and names and names[-1] in IMAGES:
            while "}" not in lines[i]:
                i += 1
            data = (icon_dir / IMAGES[names[-1]]).read_bytes()
            out.append(f"{m.group(1)}Bitmap.PNG = {{")
            out.append(hex_block(data, m.group(1)))
        else:
            out.append(line)
        i += 1
    return "\n".join(out)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    description, icon_dir = pathlib.Path(args[0]), pathlib.Path(args[1])
    text = description.read_text(encoding="ascii")
    embedded = embed(text, icon_dir)
    if check:
        if embedded != text:
            print(f"{description}: the icons differ from {icon_dir}; run embed_icons.py", file=sys.stderr)
            return 1
        return 0
    if embedded != text:
        description.write_text(embedded, encoding="ascii")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
