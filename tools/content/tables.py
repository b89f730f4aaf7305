"""Reads the tab-separated tables of content/, keeping each row's place for error messages."""
import traceback
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"


class ContentError(Exception):
    """A broken source. Without a place it blames the innermost art file or builder that is running."""

    def __init__(self, message, place=None):
        super().__init__(f"{place or calling_place()}: error: {message}")


def calling_place():
    for frame in reversed(traceback.extract_stack()):
        if Path(frame.filename).parent.name in ("art", "builders"):
            return f"{frame.filename}:{frame.lineno}"
    return "content"


class Row(dict):
    """One line of a table: its cells by column name."""

    def __init__(self, cells, place):
        super().__init__(cells)
        self.place = place

    def fail(self, message):
        raise ContentError(message, self.place)

    def number(self, column):
        try:
            value = float(self[column])
        except ValueError:
            self.fail(f'{column} must be a number, not "{self[column]}"')
        return int(value) if value.is_integer() else value

    def list(self, column, separator=","):
        return [item.strip() for item in self[column].split(separator) if item.strip()]


def lines(path):
    """Yields (place, line) for each line that is neither blank nor a comment starting with "# "."""
    path = CONTENT / path
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.strip() and line != "#" and not line.startswith("# "):
            yield f"{path}:{number}", line


def table(path, columns=None):
    """The rows of a table whose first line names the columns, unless they are given. Last cells may be left out."""
    rows = []
    for place, line in lines(path):
        cells = [cell.strip() for cell in line.split("\t")]
        if columns is None:
            columns = cells
        elif len(cells) > len(columns):
            raise ContentError(f"{len(cells)} cells, but there are only {len(columns)} columns", place)
        else:
            rows.append(Row(zip(columns, cells + [""] * (len(columns) - len(cells))), place))
    return rows
