"""emoji/<code>.png: the faces, hearts and hands that the chat editor shows as pictures."""
import json
from pathlib import Path

from svg import emoji, emoji_set

SIZE = 48
CODES = [*range(0x1F600, 0x1F645), *range(0x1F44B, 0x1F450), *range(0x1F493, 0x1F49D), 0x2764, 0x2B50, 0x1F389, 0x1F923]


def build(out):
    names = json.loads((Path(__file__).parents[1] / "node_modules/@iconify-json/fluent-emoji-flat/chars.json").read_text())
    for code in (f"{code:x}" for code in CODES):
        if names.get(code) in emoji_set():
            out.picture(f"emoji/{code}.png", SIZE, SIZE, emoji(names[code], SIZE / 2, SIZE / 2, SIZE))
