"""Collects what the builders make, renders what is not cached yet, and brings the content folder up to date."""
import hashlib
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from tables import ContentError, calling_place

CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "wordborough" / "content"


def write_if_changed(path, data):
    if not path.is_file() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def cached(recipe, make):
    """The bytes that make() gives, remembered under the digest of the recipe text."""
    path = CACHE / hashlib.sha256(recipe.encode()).hexdigest()
    if not path.is_file():
        data = make()
        CACHE.mkdir(parents=True, exist_ok=True)
        with tempfile.NamedTemporaryFile(dir=CACHE, delete=False) as draft:
            draft.write(data)
        os.replace(draft.name, path)
    return path.read_bytes()


def run_tool(command, data, place):
    result = subprocess.run(command, input=data, capture_output=True, check=False)
    if result.returncode != 0:
        raise ContentError(f"{command[0]}: {result.stderr.decode().strip()}", place)
    return result.stdout


def xml_text(tree):
    """The game's XML dialect: any element name, no attributes, and values that are stored as they stand."""

    def element(name, value):
        inner = "\n" + "".join(element(*child) for child in value.items()) if isinstance(value, dict) else value
        return f"<{name}>{inner}</{name}>\n"

    return '<?xml version="1.0" encoding="UTF-8"?>\n' + element("root", tree)


class Output:
    """The shipped files by name. Whatever lies under extracted/NAME/ ends up in the package NAME."""

    def __init__(self, folder):
        self.folder = folder
        self.files = {}
        self.documents = {}
        self.jobs = {}

    def file(self, name, data):
        self.claim(name)
        self.files[name] = data.encode() if isinstance(data, str) else data

    def later(self, name, recipe, make):
        """A file that is slow to make: made side by side with others, and only when its recipe is new."""
        self.claim(name)
        self.jobs[name] = (recipe, make)

    def picture(self, name, width, height, body):
        """A PNG of the SVG body."""
        svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{body}</svg>'
        place = calling_place()
        self.later(name, svg, lambda: run_tool(["rsvg-convert"], svg.encode(), place))

    def xml(self, name, path, value, place=None):
        """Sets a value, or a dict of them, at a dotted path from "root". Several builders may fill one document."""
        if isinstance(value, dict) and value:
            for key, child in value.items():
                self.xml(name, f"{path}.{key}", child, place)
            return
        root, *parents, leaf = path.split(".")
        node = self.documents.setdefault(name, {})
        for parent in parents:
            node = node.setdefault(parent, {})
            if not isinstance(node, dict):
                raise ContentError(f"{path} of {name} passes through a value", place)
        text = "" if value == {} else str(value)
        if root != "root" or "<" in text:
            raise ContentError(f'{path} of {name} must start at root and hold no "<"', place)
        if node.setdefault(leaf, text) != text:
            raise ContentError(f"{path} of {name} is already set to something else", place)

    def claim(self, name):
        if name in self.files or name in self.jobs:
            raise ContentError(f"{name} is made twice")

    def render(self):
        """Turns every pending job and document into a file."""
        with ThreadPoolExecutor(os.cpu_count()) as pool:
            self.files.update(zip(self.jobs, pool.map(lambda job: cached(*job), self.jobs.values())))
        self.files.update((name, xml_text(tree).encode()) for name, tree in self.documents.items())
        self.jobs, self.documents = {}, {}

    def commit(self):
        self.render()
        for name, data in self.files.items():
            write_if_changed(self.folder / name, data)
        for path in self.folder.rglob("*"):
            if path.is_file() and path.relative_to(self.folder).as_posix() not in self.files:
                path.unlink()
