"""Builds everything the game ships from the sources in content/. See docs/content.md."""
import argparse
import importlib.util
import sys
from pathlib import Path

import fonts
import packages
from art import Art
from output import Output
from tables import CONTENT, ContentError


def build(out_dir, header_dir):
    out = Output(out_dir)
    sys.path.append(str(CONTENT / "art"))  # Art files may share parts through modules named _like_this.
    names = {}
    for source in sorted((CONTENT / "art").glob("[a-z]*.py")):
        art = Art(out, source, names)
        load(source).draw(art)
        art.write_header(header_dir / "art" / f"{source.stem}.hpp")
    for source in sorted((Path(__file__).parent / "builders").glob("[a-z]*.py")):
        load(source).build(out)
    fonts.build(out)
    packages.name_mandatory(out)
    out.render()
    packages.build(out)
    out.commit()


def load(source):
    description = importlib.util.spec_from_file_location(f"{source.parent.name}_{source.stem}", source)
    module = importlib.util.module_from_spec(description)
    description.loader.exec_module(module)
    return module


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True, help="the content folder to fill")
    parser.add_argument("--headers", type=Path, required=True, help="where the art/*.hpp headers go")
    arguments = parser.parse_args()
    try:
        build(arguments.out, arguments.headers)
    except ContentError as error:
        sys.exit(f"{error}")


main()
