"""Zips each folder under extracted/ into a content package, and names the packages in versions.xml."""
import hashlib
import io
import zipfile

PREFIX = "extracted/"


def archive(files):
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w") as package:
        for name, content in sorted(files.items()):
            method = zipfile.ZIP_STORED if name.endswith((".png", ".ogg")) else zipfile.ZIP_DEFLATED
            package.writestr(zipfile.ZipInfo(name), content, method)  # No date, so equal content gives equal digests.
    return data.getvalue()


def name_mandatory(out):
    """Lists every package in the configuration. It must run before the documents are rendered."""
    names = {name.split("/")[1] for name in [*out.files, *out.jobs, *out.documents] if name.startswith(PREFIX)}
    out.xml("DB_Game_Config.xml", "root.R1.manifest_packages", ",".join(sorted(names)))


def build(out):
    contents = {}
    for name in [name for name in out.files if name.startswith(PREFIX)]:
        package, _, inner = name.removeprefix(PREFIX).partition("/")
        contents.setdefault(package, {})[inner] = out.files.pop(name)
    for package, files in sorted(contents.items()):
        files["manifest.txt"] = "".join(f"{hashlib.md5(files[name]).hexdigest()} {name}\n" for name in sorted(files))
        data = archive(files)
        out.file(f"packages/{package}.zip", data)
        out.xml("versions.xml", f"root.R1.packages.{package}",
                {"ver_id": 1, "checksum": hashlib.md5(data).hexdigest(), "verified": 0})
