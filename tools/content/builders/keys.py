"""Settings and templates: content/data/*.keys holds "[file.xml]" headings over "dotted.path = value" lines."""
from tables import CONTENT, ContentError, lines


def build(out):
    for source in sorted((CONTENT / "data").glob("*.keys")):
        document = None
        for place, line in lines(source):
            if line.startswith("[") and line.endswith("]"):
                document = line[1:-1]
            elif document and "=" in line:
                path, _, value = line.partition("=")
                out.xml(document, path.strip(), value.strip(), place)
            else:
                raise ContentError('expected "[file.xml]" or, below one, "root.path = value"', place)
