"""Reading, walking and changing a model through romdx."""
import os
import pathlib
import re

import pytest

import romdx
from conftest import EXAMPLES

BODY = EXAMPLES / "body-controller.mdx40.xml"

# A small document whose places are known: line 4 holds the first DID, line 9 the second.
SMALL = b"""<?xml version="1.0" encoding="UTF-8"?>
<MDX VERSION="3.0">
  <ECU_DATA><DATA_IDENTIFIERS>
    <DID ID="did_a">
      <NAME>A &amp; B</NAME><NUMBER>0xF190</NUMBER><BYTE_SIZE>2</BYTE_SIZE><DID_TYPE>STATUS</DID_TYPE>
      <SUB_FIELD><!--the first field--><NAME>low</NAME><LEAST_SIG_BIT>0</LEAST_SIG_BIT><MOST_SIG_BIT>7</MOST_SIG_BIT></SUB_FIELD>
      <SUB_FIELD ID="sf_b"><NAME>high</NAME><LEAST_SIG_BIT>8</LEAST_SIG_BIT><MOST_SIG_BIT>15</MOST_SIG_BIT></SUB_FIELD>
    </DID>
    <DID><NAME>no type</NAME><NUMBER>2</NUMBER><BYTE_SIZE>1</BYTE_SIZE></DID>
  </DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA>
</MDX>
"""


@pytest.mark.parametrize("data, strict, expected", [
    (b"<MDX VERSION='4.0'><ECU_DATA></MDX>", False, [(1, 32, "malformed XML")]),
    (b"", False, [(1, 1, "")]),
    (b"<NOT_MDX/>", False, [(1, 1, "")]),
    (SMALL, True, [(9, 5, "DID_TYPE")]),
], ids=["malformed", "empty", "wrong-root", "strict-missing-member"])
def test_read_errors_carry_their_places(data, strict, expected):
    with pytest.raises(romdx.ReadError) as caught:
        romdx.read_bytes(data, name="doc.xml", strict=strict)
    errors = caught.value.errors
    assert [(e.line, e.column) for e in errors] == [(line, column) for line, column, _ in expected]
    for error, (_, _, words) in zip(errors, expected):
        assert error.file == "doc.xml" and words in error.message
    assert str(errors[0]) in str(caught.value)


def test_a_file_that_cannot_be_read_is_a_read_error(tmp_path):
    with pytest.raises(romdx.ReadError) as caught:
        romdx.read(tmp_path / "missing.xml")
    [error] = caught.value.errors
    assert error.file == str(tmp_path / "missing.xml") and error.line is None
    with pytest.raises(romdx.ReadError) as caught:
        romdx.read(EXAMPLES / "broken.xml")
    assert str(caught.value.errors[0]) == f"{EXAMPLES / 'broken.xml'}:4:21: malformed XML: Start-end tags mismatch"


def test_lenient_reading_lists_what_it_filled_in():
    model = romdx.read_bytes(SMALL)
    [filled] = model.filled_in
    assert (filled.member, filled.value, filled.line, filled.column) == ("DID_TYPE", "IDENTIFICATION", 9, 5)
    assert filled.path == "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[2]"
    assert filled.element["NAME"] == "no type" and filled.element["DID_TYPE"] == "IDENTIFICATION"


def test_elements_tell_their_tag_id_place_comment_and_path():
    model = romdx.read_bytes(SMALL, name="small.xml")
    root = model.root
    assert (root.tag, root.id, root.parent, root.line, root.path) == ("MDX", None, None, 2, "MDX")
    [ecu_data] = root.children()
    dids = ecu_data.children("DID")
    assert [did.id for did in dids] == ["did_a", None]
    did = dids[0]
    assert (did.line, did.column, did.parent) == (4, 5, ecu_data)
    fields = list(did)
    assert [f.tag for f in fields] == ["SUB_FIELD", "SUB_FIELD"]
    assert [f.path for f in fields] == [
        "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_a] › SUB_FIELD[1]",
        "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_a] › SUB_FIELD[ID=sf_b]"]
    assert fields[0].comment == "the first field" and fields[1].comment is None
    assert did.children("NOTE") == []
    assert model.find("sf_b") == fields[1] and model.find("nothing") is None
    assert len({fields[0], fields[1], model.find("sf_b")}) == 2


def test_values_come_in_their_types():
    model = romdx.read(BODY)
    did = model.find("did_dd01")
    assert (did["NAME"], did["NUMBER"], did["DID_TYPE"], did["DESCRIPTION"]) == ("Battery voltage", 0xDD01, "MEASUREMENT", None)
    assert "DID_TYPE" in did.keys()
    numeric = [e for e in model.find("sf_ubatt").children("DATA_DEFINITION")[0].children()][0]
    assert numeric["RANGE_HIGH"] == 25.5 and isinstance(numeric["RANGE_HIGH"], float)
    readable = did.children("DID_ACCESS_PARAMETERS")[0].children()[0]
    assert readable["SESSION_REFS"] == "ses_default ses_extended"
    with pytest.raises(KeyError, match="DID has no member 'COLOUR'; its members are: ID, AUDIENCE, NAME"):
        did["COLOUR"]


def test_a_walk_reaches_every_object_in_document_order():
    model = romdx.read(BODY)
    seen = []

    def walk(element):
        seen.append(element)
        for child in element:
            walk(child)

    walk(model.root)
    assert len(seen) == romdx.summary(model)["objects"] == 511
    lines = [e.line for e in seen]
    assert lines == sorted(lines)
    assert all(child.parent == element for element in seen for child in element.children())


@pytest.mark.parametrize("member, value, allowed", [
    ("DID_TYPE", "SENSOR", "one of IDENTIFICATION, CONFIGURATION, MEASUREMENT, STATUS, IO_CONTROL"),
    ("DID_TYPE", 2, "one of IDENTIFICATION"),
    ("NUMBER", -1, "an int from 0 to 4294967295"),
    ("NUMBER", 2 ** 32, "an int from 0 to 4294967295"),
    ("NUMBER", "0xF190", "an int from 0 to 4294967295"),
    ("NUMBER", True, "an int from 0 to 4294967295"),
    ("NAME", 5, "a text (str)"),
    ("NAME", None, "a text (str)"),
], ids=["enum-text", "enum-number", "negative", "too-large", "text-for-number", "bool", "number-for-text", "none"])
def test_a_wrong_value_is_refused_and_the_model_kept(member, value, allowed):
    model = romdx.read_bytes(SMALL)
    did = model.find("did_a")
    before = did[member]
    with pytest.raises(ValueError, match=re.escape(f"DID.{member} takes {allowed}")):
        did[member] = value
    assert did[member] == before


def test_other_wrong_values_are_refused():
    model = romdx.read(BODY)
    readable = model.find("did_dd01").children("DID_ACCESS_PARAMETERS")[0].children()[0]
    with pytest.raises(ValueError, match=re.escape("READABLE.SESSION_REFS takes a text (str)")):
        readable["SESSION_REFS"] = ["ses_default"]
    numeric = model.find("sf_ubatt").children("DATA_DEFINITION")[0].children()[0]
    with pytest.raises(ValueError, match="a number"):
        numeric["RANGE_HIGH"] = "25"
    with pytest.raises(KeyError):
        numeric["NAME"] = "x"


def test_a_change_then_a_write(tmp_path):
    model = romdx.read(BODY)
    did = model.find("did_dd01")
    did["NAME"] = "Battery voltage <filtered> & smoothed"
    did["NUMBER"] = 0xDD0F
    did["DID_TYPE"] = "STATUS"
    did["DESCRIPTION"] = "was absent"
    did["ID"] = "did_dd0f"
    assert model.find("did_dd01") is None and model.find("did_dd0f") == did
    assert did.path == "MDX › ECU_DATA › DATA_IDENTIFIERS › DID[ID=did_dd0f]"
    readable = did.children("DID_ACCESS_PARAMETERS")[0].children()[0]
    readable["SESSION_REFS"] = "ses_extended"
    numeric = model.find("sf_ubatt").children("DATA_DEFINITION")[0].children()[0]
    numeric["RANGE_HIGH"] = 30
    document = romdx.to_mdx30(model).decode("utf-8")
    assert ("<DID ID='did_dd0f'>\r\n        <NAME>Battery voltage &lt;filtered&gt; &amp; smoothed</NAME>\r\n"
            "        <NUMBER>0xDD0F</NUMBER>") in document
    assert "<DID_TYPE>STATUS</DID_TYPE>" in document and "<DESCRIPTION>was absent</DESCRIPTION>" in document
    assert "<READABLE SERVICE_REFS='svc_22' SESSION_REFS='ses_extended'/>" in document
    # The changed model in its 4.0 form reads back to the same document.
    romdx.write_mdx40(model, tmp_path / "changed.mdx40.xml")
    again = romdx.read(tmp_path / "changed.mdx40.xml")
    assert again.find("did_dd0f")["NAME"] == "Battery voltage <filtered> & smoothed"
    assert romdx.to_mdx30(again) == romdx.to_mdx30(model)


def test_write_mdx30_failures_raise_with_the_result_and_reason(tmp_path):
    model = romdx.read_bytes(SMALL)
    (tmp_path / "dir").mkdir()
    with pytest.raises(romdx.WriteError) as caught:
        romdx.write_mdx30(model, tmp_path / "dir")
    assert caught.value.result == 10 and caught.value.reason == "Is a directory"
    assert caught.value.path == str(tmp_path / "dir")
    with pytest.raises(ValueError, match="layout must be one of indented, lines, compact"):
        romdx.to_mdx30(model, "pretty")
    with pytest.raises(TypeError):
        romdx.to_mdx30("not a model")


def test_a_model_outlives_what_holds_it():
    did = romdx.read_bytes(SMALL).find("did_a")
    children = did.children()
    del did
    import gc
    gc.collect()
    assert children[0]["NAME"] == "low" and children[0].parent.id == "did_a"


def test_lists_of_texts_are_lists():
    model = romdx.read(EXAMPLES / "body-controller-2.4.mdx40.xml")
    [layer] = [e for e in _walk(model.root) if "UUDT_RESPONSE_ADDRESSES" in e.keys() and e["UUDT_RESPONSE_ADDRESSES"]]
    assert layer["UUDT_RESPONSE_ADDRESSES"] == ["0x5E6", "0x5E7"]
    layer["UUDT_RESPONSE_ADDRESSES"] = ["0x5E8"]
    document = romdx.to_mdx30(model)
    assert b"0x5E8" in document and b"0x5E6" not in document
    with pytest.raises(ValueError, match="a list of texts"):
        layer["UUDT_RESPONSE_ADDRESSES"] = ["0x5E8", 7]
    assert layer["UUDT_RESPONSE_ADDRESSES"] == ["0x5E8"]


def _walk(element):
    yield element
    for child in element:
        yield from _walk(child)


def test_a_name_of_any_bytes_reaches_the_file_system_as_it_is(tmp_path):
    model = romdx.read_bytes(SMALL)
    # Latin-1 "é": no UTF-8; given as bytes and as the str os.fsdecode makes of them.
    as_bytes = os.fsencode(tmp_path) + b"/caf\xe9.mdx30.xml"
    romdx.write_mdx30(model, as_bytes)
    assert os.listdir(os.fsencode(tmp_path)) == [b"caf\xe9.mdx30.xml"]
    romdx.write_mdx40(model, os.fsdecode(os.fsencode(tmp_path) + b"/caf\xe9.mdx40.xml"))
    again = romdx.read(pathlib.Path(os.fsdecode(os.fsencode(tmp_path) + b"/caf\xe9.mdx40.xml")))
    assert again.name == os.fsdecode(os.fsencode(tmp_path) + b"/caf\xe9.mdx40.xml")
    assert romdx.to_mdx30(again) == open(as_bytes, "rb").read()
    with pytest.raises(romdx.ReadError) as caught:
        romdx.read(os.fsencode(tmp_path) + b"/\xff.xml")
    assert caught.value.errors[0].file == os.fsdecode(os.fsencode(tmp_path) + b"/\xff.xml")
