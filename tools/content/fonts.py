"""Copies the installed fonts that the game draws with into the content."""
from pathlib import Path

from tables import ContentError

INSTALLED = Path("/usr/share/fonts/truetype")
FONTS = ["quicksand/Quicksand-Bold.ttf", "andika/Andika-Bold.ttf", "noto/NotoSansSymbols2-Regular.ttf",
         "ancient-scripts/Symbola_hint.ttf", "noto/NotoColorEmoji.ttf", "droid/DroidSansFallbackFull.ttf"] + [
    f"noto/NotoSans{script}-Bold.ttf" for script in ("", "Devanagari", "Bengali", "Telugu", "Myanmar", "Hebrew", "Arabic")]


def build(out):
    for name in FONTS:
        source = INSTALLED / name
        if not source.is_file():
            raise ContentError("this font is not installed; ./run installs it", source)
        out.file(f"fonts/{source.name}", source.read_bytes())
