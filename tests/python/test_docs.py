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


def test_the_readme_shows_the_same_install_and_a_session_that_runs(tmp_path, monkeypatch, capsys):
    readme = (SOURCE_DIR / "README.md").read_text(encoding="utf-8")
    section = readme.split("## From Python and from any language", 1)[1].split("\n## ", 1)[0]
    install = re.search(r"```sh\n(.*?)\n```", section, re.S).group(1)
    assert install in PAGE.read_text(encoding="utf-8")
    code = re.search(r"```python\n(.*?)```", section, re.S).group(1)
    shutil.copytree(SOURCE_DIR / "examples", tmp_path / "examples")
    monkeypatch.chdir(tmp_path)
    exec(compile(code, "README.md", "exec"), {})
    assert capsys.readouterr().out == ""  # the example has no findings
    assert b"<NAME>Battery voltage (filtered)</NAME>" in (tmp_path / "out" / "body-controller.mdx30.xml").read_bytes()
