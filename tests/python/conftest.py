"""Fixtures of the romdx tests: the programs to compare with and the examples.

ctest passes the places through the environment (tests/python/tests.cmake):
ROMDX_SOURCE_DIR, ROMDX_MDX40TO30, ROMDX_MDX40 and PYTHONPATH for romdx.
"""
import os
import pathlib
import random
import subprocess

import pytest

SOURCE_DIR = pathlib.Path(os.environ.get("ROMDX_SOURCE_DIR", pathlib.Path(__file__).resolve().parents[2]))
EXAMPLES = SOURCE_DIR / "examples"
# Every example the converter writes (broken.xml is the one it cannot read).
CONVERTIBLE = sorted(path.name for path in EXAMPLES.glob("*.mdx40.xml"))


def tool(name):
    path = os.environ.get(name)
    if not path:
        pytest.skip(f"{name} is not set (run through ctest)")
    return path


@pytest.fixture(scope="session")
def mdx40to30():
    return tool("ROMDX_MDX40TO30")


@pytest.fixture(scope="session")
def mdx40():
    return tool("ROMDX_MDX40")


def run(*args, cwd=None):
    """A program's exit code and standard output (bytes); standard error is kept for the failure message."""
    done = subprocess.run(list(args), cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return done.returncode, done.stdout, done.stderr


def generated_document(count, seed):
    """The bundled example with `count` more DIDs of varied names, numbers and sub-fields."""
    rng = random.Random(seed)
    names = ["Pressure & flow", "Temp <cabin>", "Tür \u00e4ußen", "Quote \"q\" 'a'", "Ünïcödé \u20ac", "Plain"]
    dids = []
    for n in range(count):
        fields = []
        for f in range(rng.randint(1, 3)):
            low = f * 8
            fields.append(f"""
        <SUB_FIELD{f' ID="sf_gen_{n}_{f}"' if rng.random() < 0.5 else ''}>
          <NAME>{rng.choice(names).replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')} {f}</NAME>
          <LEAST_SIG_BIT>{low}</LEAST_SIG_BIT>
          <MOST_SIG_BIT>{low + 7}</MOST_SIG_BIT>
          <DATA_DEFINITION>
            <DATA_TYPE>UNSIGNED_INTEGER</DATA_TYPE>
            <NUMERIC_PARAMETERS>
              <RESOLUTION numerator="{rng.randint(1, 9)}" denominator="{rng.randint(1, 100)}"/>
              <OFFSET>{rng.randint(-50, 50)}</OFFSET>
              <UNITS>V</UNITS>
              <RANGE_LOW>0</RANGE_LOW>
              <RANGE_HIGH>{rng.uniform(1, 1000):.3f}</RANGE_HIGH>
            </NUMERIC_PARAMETERS>
          </DATA_DEFINITION>
        </SUB_FIELD>""")
        dids.append(f"""
      <DID ID="did_gen_{n}">
        <NAME>Generated {n}</NAME>
        <NUMBER>0x{0xA000 + n:04X}</NUMBER>
        <BYTE_SIZE>{len(fields)}</BYTE_SIZE>
        <DID_TYPE>{rng.choice(['MEASUREMENT', 'STATUS', 'CONFIGURATION'])}</DID_TYPE>
        <DID_ACCESS_PARAMETERS>
          <READABLE SERVICE_REFS="svc_22" SESSION_REFS="ses_default"/>
        </DID_ACCESS_PARAMETERS>{''.join(fields)}
      </DID>""")
    base = (EXAMPLES / "body-controller.mdx40.xml").read_text(encoding="utf-8")
    marker = "<DATA_IDENTIFIERS>"
    assert marker in base
    return base.replace(marker, marker + "".join(dids), 1).encode("utf-8")
