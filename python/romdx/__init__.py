"""Read MDX 4.0 ECU descriptions, change them, and write their MDX 3.0 documents.

    >>> import romdx
    >>> model = romdx.read("examples/body-controller.mdx40.xml")
    >>> did = model.find("did_dd01")
    >>> did["NAME"] = "Battery voltage (filtered)"
    >>> romdx.check(model)            # what the 3.0 document cannot carry
    []
    >>> romdx.write_mdx30(model, "out/body-controller.mdx30.xml")
    WriteResult(elements=1250, bytes=73235, warnings=[])

Every element of a model is an Element, whatever its class: its tag, ID,
comment, place in the input, parent, path and children, and its value
members by their XML names (el["NAME"]). The MDX 3.0 bytes, the findings,
the summary and the comparison are those of the converter mdx40to30 and of
mdx40 for the same input. Reading, writing and checking release the GIL, so
threads convert models in parallel. docs/python.md has a longer session.
"""

import json as _json
import os as _os

from . import _romdx
from ._romdx import Element, Error, FilledIn, Finding, Model

__all__ = [
    "Element", "Error", "FilledIn", "Finding", "Model", "ReadError", "WriteError", "WriteResult",
    "read", "read_bytes", "to_mdx30", "write_mdx30", "write_mdx40", "check", "summary", "compare",
]

LAYOUTS = ("indented", "lines", "compact")


class ReadError(Exception):
    """A document that could not be read; .errors lists why (Error records with
    file, line, column and message), in the order found."""

    def __init__(self, errors):
        self.errors = list(errors)
        super().__init__("\n".join(str(error) for error in self.errors))


class WriteError(OSError):
    """A document that could not be written: .result is the library's code (10:
    the file could not be opened, 11: writing it failed, the previous file is
    kept), .reason the system's reason ("Permission denied"), .path the file."""

    def __init__(self, result, reason, path):
        self.result = result
        self.reason = reason
        self.path = path
        what = "cannot open the output file for writing" if result == 10 else "writing the output file failed"
        super().__init__(f"{path}: {what}" + (f": {reason}" if reason else ""))


class WriteResult:
    """What write_mdx30 wrote: .elements and .bytes of the document, and
    .warnings, what the new file could not keep of the one it replaced."""

    __slots__ = ("elements", "bytes", "warnings")

    def __init__(self, elements, bytes_written, warnings):
        self.elements = elements
        self.bytes = bytes_written
        self.warnings = list(warnings)

    def __repr__(self):
        return f"WriteResult(elements={self.elements}, bytes={self.bytes}, warnings={self.warnings!r})"


def _path_bytes(path):
    # The library takes UTF-8; os.fsencode keeps any byte of a POSIX name.
    return _os.fsencode(path)


def _layout(layout):
    number = _romdx._layout(layout) if isinstance(layout, str) else -1
    if number < 0:
        raise ValueError(f"layout must be one of {', '.join(LAYOUTS)}, not {layout!r}")
    return number


def _model(model, name="model"):
    if not isinstance(model, Model):
        raise TypeError(f"{name} must be a romdx.Model, not {type(model).__name__}")
    return model


def read(path, strict=False):
    """Reads the MDX 4.0 document at path (str, bytes or os.PathLike) and returns its Model.

    strict=True makes a missing mandatory member an error; otherwise it is
    filled in (Model.filled_in) and becomes a finding of check(). Raises
    ReadError, whose .errors give file, line, column and message, when the
    document cannot be read. The GIL is released while the file is read.
    """
    model, errors = _romdx._read_file(_path_bytes(path), bool(strict))
    if model is None:
        raise ReadError(errors)
    return model


def read_bytes(data, name="<bytes>", strict=False):
    """Reads an MDX 4.0 document from data (bytes, bytearray or memoryview of UTF-8).

    name names the document in errors and findings. Otherwise as read().
    """
    model, errors = _romdx._read_bytes(data, str(name), bool(strict))
    if model is None:
        raise ReadError(errors)
    return model


def to_mdx30(model, layout="indented"):
    """The MDX 3.0 document of model as bytes: exactly the file mdx40to30 writes
    with --layout layout ("indented", "lines" or "compact")."""
    return _model(model)._to_mdx30(_layout(layout))


def write_mdx30(model, path, layout="indented"):
    """Writes the MDX 3.0 document of model to path by the converter's output-file
    rules: missing directories are made, a previous file is replaced whole or kept
    as it was. Returns a WriteResult; raises WriteError (.result, .reason) when the
    file cannot be written."""
    layout_number = _layout(layout)
    result, elements, written, reason, warnings = _model(model)._write_mdx30(_path_bytes(path), layout_number)
    if result != 9:
        raise WriteError(result, reason, _os.fspath(path))
    return WriteResult(elements, written, warnings)


def write_mdx40(model, path):
    """Writes model in its MDX 4.0 form (the form read() reads) to path. Raises
    ValueError when the model holds what XML cannot carry, OSError when the file
    cannot be written."""
    if not _model(model)._write_mdx40(_path_bytes(path)):
        raise OSError(f"{_os.fspath(path)}: cannot write the file")


def check(model):
    """The findings of model, as mdx40to30 prints them and in its order: each
    mandatory member lenient reading filled in, then what the MDX 3.0 document
    leaves out or cannot hold, references that name no ID and IDs written twice.
    A list of Finding records (kind, path, message, line, column)."""
    return _model(model)._findings()


def summary(model, ids=False):
    """What `mdx40 list --json` says of model, as a dict: "file", "ecu",
    "shortName", "version", "specification", "kinds" (counts of sessions,
    services, DIDs, ... with their breakdowns), "objects", "objectsWithId" and,
    with ids=True, "ids" (every ID with its kind and path)."""
    return _json.loads(_model(model)._summary_json(bool(ids)))


def compare(old, new, comments=False):
    """What changed from old to new, as `mdx40 compare --json` gives it: a dict
    with "old", "new", "equal", the counts "added", "removed", "changed", "moved"
    and "differences" in document order (each with "change", "kind", "id",
    "path", and "oldPath" and "members", or "objectsWithin"). comments=True
    compares comments and processing instructions too."""
    return _json.loads(_model(old, "old")._compare_json(_model(new, "new"), bool(comments)))
