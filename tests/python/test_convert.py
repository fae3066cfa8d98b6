"""The MDX 3.0 bytes romdx gives are the converter's files, byte for byte."""
import threading

import pytest

import romdx
from conftest import CONVERTIBLE, EXAMPLES, generated_document, run

LAYOUTS = ["indented", "lines", "compact"]


def converted(mdx40to30, source, layout, tmp_path):
    out = tmp_path / f"converted-{layout}.mdx30.xml"
    code, _, err = run(mdx40to30, str(source), "-o", str(out), "--layout", layout, "--quiet")
    assert code == 0, err.decode()
    return out.read_bytes()


@pytest.mark.parametrize("layout", LAYOUTS)
@pytest.mark.parametrize("example", CONVERTIBLE)
def test_every_example_gives_the_converters_file(mdx40to30, example, layout, tmp_path):
    model = romdx.read(EXAMPLES / example)
    assert romdx.to_mdx30(model, layout) == converted(mdx40to30, EXAMPLES / example, layout, tmp_path)


@pytest.mark.parametrize("layout", LAYOUTS)
def test_a_generated_document_gives_the_converters_file(mdx40to30, layout, tmp_path):
    source = tmp_path / "generated.mdx40.xml"
    source.write_bytes(generated_document(200, seed=7))
    model = romdx.read_bytes(source.read_bytes(), name="generated.mdx40.xml")
    expected = converted(mdx40to30, source, layout, tmp_path)
    assert romdx.to_mdx30(model, layout) == expected
    # Written to a file, the same bytes.
    target = tmp_path / "written" / "generated.mdx30.xml"
    result = romdx.write_mdx30(model, target, layout)
    assert target.read_bytes() == expected
    assert (result.bytes, result.warnings) == (len(expected), [])
    assert result.elements > 200


def test_the_bundled_example_is_its_checked_in_output():
    model = romdx.read(EXAMPLES / "body-controller.mdx40.xml")
    for layout, name in [("indented", ""), ("lines", ".lines"), ("compact", ".compact")]:
        assert romdx.to_mdx30(model, layout) == (EXAMPLES / f"body-controller{name}.mdx30.xml").read_bytes(), layout


def test_writing_leaves_the_root_comment_in_the_model():
    model = romdx.read(EXAMPLES / "body-controller.mdx40.xml")
    comment = model.root.comment
    assert comment and "BCM-7" in comment
    first = romdx.to_mdx30(model)
    assert model.root.comment == comment
    assert romdx.to_mdx30(model) == first


def test_two_threads_convert_at_once(mdx40to30, tmp_path):
    # Documents large enough that the writes overlap; each thread its own model,
    # and two threads sharing a third one.
    sources = [generated_document(3000, seed=s) for s in (1, 2)]
    expected = []
    for n, data in enumerate(sources):
        path = tmp_path / f"in{n}.mdx40.xml"
        path.write_bytes(data)
        expected.append(converted(mdx40to30, path, "indented", tmp_path))
    models = [romdx.read_bytes(data) for data in sources]
    shared = romdx.read_bytes(sources[0])
    results = {}
    started = threading.Barrier(4)

    def convert(key, model):
        started.wait()
        results[key] = [romdx.to_mdx30(model) for _ in range(3)]

    threads = [threading.Thread(target=convert, args=(n, model)) for n, model in enumerate(models)]
    threads += [threading.Thread(target=convert, args=(k, shared)) for k in ("shared-a", "shared-b")]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results[0] == [expected[0]] * 3
    assert results[1] == [expected[1]] * 3
    assert results["shared-a"] == results["shared-b"] == [expected[0]] * 3


def test_threads_read_at_once():
    data = generated_document(2000, seed=3)
    models = [None] * 4

    def read(n):
        models[n] = romdx.read_bytes(data, name=f"t{n}")

    threads = [threading.Thread(target=read, args=(n,)) for n in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    documents = {romdx.to_mdx30(model) for model in models}
    assert len(documents) == 1
    assert [model.name for model in models] == ["t0", "t1", "t2", "t3"]
