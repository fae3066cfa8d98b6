"""The sessions of docs/python.md print what the page shows (the venv install
test runs this file too, with the installed package)."""
import doctest
import os
import pathlib
import re
import shutil

from conftest import SOURCE_DIR

PAGE = SOURCE_DIR / "docs" / "python.md"


def sessions():
    return re.findall(r"```pycon\n(.*?)```", PAGE.read_text(encoding="utf-8"), re.S)


def test_the_page_has_its_sessions():
    assert len(sessions()) == 2


def test_the_sessions_print_what_the_page_shows(tmp_path, monkeypatch):
    # Run as a user runs them: from a copy of the checkout's root.
    shutil.copytree(SOURCE_DIR / "examples", tmp_path / "examples")
    monkeypatch.chdir(tmp_path)
    parser = doctest.DocTestParser()
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    globs = {}
    for n, text in enumerate(sessions()):
        test = parser.get_doctest(text, globs, f"docs/python.md session {n + 1}", str(PAGE), 0)
        runner.run(test, clear_globs=False)
        # A later session goes on with the names of the earlier ones.
        globs = test.globs
    results = runner.summarize(verbose=False)
    assert results.failed == 0 and results.attempted > 20
    assert (tmp_path / "out" / "body-controller.mdx30.xml").exists()
