"""The pages that ship with the game, such as its privacy notice and terms, which it opens in the browser from the
content folder, so that they need no address outside the device."""
from tables import CONTENT


def build(out):
    for page in sorted((CONTENT / "pages").glob("*.html")):
        out.file(f"pages/{page.name}", page.read_bytes())
