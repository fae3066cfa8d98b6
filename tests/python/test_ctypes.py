"""The ctypes example of docs/c-interface.md prints what the page shows."""
import os
import re
import shutil
import subprocess
import sys

import pytest

from conftest import SOURCE_DIR

PAGE = SOURCE_DIR / "docs" / "c-interface.md"


def test_the_ctypes_example_prints_what_the_page_shows(tmp_path):
    library = os.environ.get("ROMDX_LIBROMDX")
    if not library:
        pytest.skip("ROMDX_LIBROMDX is not set (run through ctest)")
    text = PAGE.read_text(encoding="utf-8")
    example, shown = re.search(r"## From Python's ctypes.*?```python\n(.*?)```.*?```text\n(.*?)```", text, re.S).groups()
    assert len(example.strip().splitlines()) == 10
    assert "build/capi/libromdx.so" in example
    shutil.copytree(SOURCE_DIR / "examples", tmp_path / "examples")
    done = subprocess.run([sys.executable, "-c", example.replace("build/capi/libromdx.so", library)],
                          cwd=tmp_path, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    assert done.returncode == 0, done.stderr
    assert done.stdout == shown
