"""check, summary and compare say what the converter and mdx40 say of the same files."""
import json

import pytest

import romdx
from conftest import CONVERTIBLE, EXAMPLES, generated_document, run

FINDING_DOCUMENTS = CONVERTIBLE + ["missing-members"]
MISSING_MEMBERS = b"""<?xml version="1.0" encoding="UTF-8"?>
<MDX VERSION="3.0"><ECU_DATA><DATA_IDENTIFIERS>
  <DID ID="did_a"><NAME>a</NAME><NUMBER>1</NUMBER><BYTE_SIZE>1</BYTE_SIZE></DID>
  <DID ID="did_a"><!--kept--><NUMBER>2</NUMBER><BYTE_SIZE>1</BYTE_SIZE><DID_TYPE>STATUS</DID_TYPE></DID>
</DATA_IDENTIFIERS><ROUTINE_IDENTIFIERS/></ECU_DATA></MDX>
"""


def source_of(name, tmp_path):
    if name in CONVERTIBLE:
        return EXAMPLES / name
    path = tmp_path / f"{name}.mdx40.xml"
    path.write_bytes(MISSING_MEMBERS)
    return path


def as_entry(finding):
    entry = {"file": finding.file}
    if finding.line is not None:
        entry["line"] = finding.line
        entry["column"] = finding.column
    # check() lists what the converter warns about: its report calls each a warning.
    entry.update(kind=finding.kind, severity="warning", path=finding.path, message=finding.message)
    return entry


@pytest.mark.parametrize("name", FINDING_DOCUMENTS)
def test_check_lists_the_converters_findings(mdx40to30, name, tmp_path):
    source = source_of(name, tmp_path)
    code, report, err = run(mdx40to30, str(source), "--check", "--report", "-", "--quiet")
    assert code == 0, err.decode()
    expected = json.loads(report)
    findings = romdx.check(romdx.read(str(source)))
    assert [as_entry(f) for f in findings] == expected
    # The C interface's form is the converter's report itself.
    assert romdx.read(str(source))._findings_json().encode() == report
    if name == "lossy.mdx40.xml":
        assert len(findings) == 12
        # In the order of the input, as the converter prints them.
        assert str(findings[0]) == (f"{source}:3:1: warning: MDX: VERSION \"4.0\" is written unchanged, but an "
                                    "MDX 3.0 document's version starts with \"3.\" [version-mismatch]")
        assert str(findings[7]) == (f"{source}:60:7: warning: MDX \u203a ECU_DATA \u203a DATA_IDENTIFIERS \u203a "
                                    "DID[ID=did_speed]: the mandatory DID_TYPE is missing; 'IDENTIFICATION' is "
                                    "written in its place [mandatory-member-missing]")
        # A finding about a collection (a wrapper the document leaves out) has no Element.
        assert [f.element.tag if f.element else None for f in findings][:5] == [
            "MDX", "SERVICE", "SUBFUNCTION_PARAMETER", None, "DID_ACCESS_PARAMETERS"]


def test_a_finding_names_its_element():
    model = romdx.read_bytes(MISSING_MEMBERS, name="m.xml")
    findings = romdx.check(model)
    assert [f.kind for f in findings] == ["mandatory-member-missing", "mandatory-member-missing", "duplicate-id"]
    dids = model.root.children()[0].children("DID")
    assert [f.element for f in findings] == [dids[0], dids[1], dids[1]]
    assert [(f.line, f.column) for f in findings] == [(3, 3), (4, 3), (4, 3)]


@pytest.mark.parametrize("ids", [False, True], ids=["counts", "ids"])
@pytest.mark.parametrize("name", CONVERTIBLE + ["generated"])
def test_summary_is_mdx40_list(mdx40, name, ids, tmp_path):
    if name == "generated":
        source = tmp_path / "generated.mdx40.xml"
        source.write_bytes(generated_document(50, seed=11))
    else:
        source = EXAMPLES / name
    code, out, err = run(mdx40, "list", "--json", *(["--ids"] if ids else []), str(source))
    assert code == 0, err.decode()
    [expected] = json.loads(out)["files"]
    assert romdx.summary(romdx.read(str(source)), ids=ids) == expected


PAIRS = [
    ("body-controller.mdx40.xml", "body-controller-2.4.mdx40.xml"),
    ("body-controller-2.4.mdx40.xml", "body-controller.mdx40.xml"),
    ("body-controller.mdx40.xml", "body-controller.mdx40.xml"),
    ("lossy.mdx40.xml", "body-controller.mdx40.xml"),
]


@pytest.mark.parametrize("comments", [False, True], ids=["values", "comments"])
@pytest.mark.parametrize("old, new", PAIRS, ids=["forward", "backward", "same", "unrelated"])
def test_compare_is_mdx40_compare(mdx40, old, new, comments):
    args = ["compare", "--json"] + (["--comments"] if comments else []) + [str(EXAMPLES / old), str(EXAMPLES / new)]
    code, out, err = run(mdx40, *args)
    assert code in (0, 1), err.decode()
    result = romdx.compare(romdx.read(str(EXAMPLES / old)), romdx.read(str(EXAMPLES / new)), comments=comments)
    assert result == json.loads(out)
    assert result["equal"] == (code == 0)


def test_compare_sees_a_change_made_in_python():
    old = romdx.read(EXAMPLES / "body-controller.mdx40.xml")
    new = romdx.read(EXAMPLES / "body-controller.mdx40.xml")
    new.find("did_dd01")["BYTE_SIZE"] = 2
    result = romdx.compare(old, new)
    assert (result["changed"], result["equal"]) == (1, False)
    [difference] = result["differences"]
    assert difference["path"] == new.find("did_dd01").path
    assert difference["members"] == [{"member": "BYTE_SIZE", "old": 1, "new": 2}]
    assert romdx.compare(new, new)["equal"]
