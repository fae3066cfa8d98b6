#!/usr/bin/env bash
# Checks the export table of a Windows DLL: for RoMDX30Writer.dll exactly the
# factory functions, IRoMDX30Writer, VStreamWriter and the downgrade report's
# functions, under their decorated C++ names; for romdx.dll exactly the
# functions of the C interface (RoMDX30Writer/romdx.h), undecorated.
#   check-exports.sh RoMDX30Writer.dll|romdx.dll [OBJDUMP]
set -euo pipefail
dll=$1
objdump=${2:-x86_64-w64-mingw32-objdump}

actual=$("$objdump" -p "$dll" | awk '
  /^\[Ordinal\/Name Pointer\] Table/ { inTable = 1; next }
  inTable && NF == 0 { inTable = 0 }
  inTable { print $NF }' | LC_ALL=C sort)

if [ "$(basename "$dll")" = romdx.dll ]; then
  expected=$(LC_ALL=C sort <<'NAMES'
romdx_errors_at
romdx_errors_count
romdx_errors_free
romdx_errors_text
romdx_findings_json
romdx_free
romdx_model_free
romdx_read_buffer
romdx_read_file
romdx_version
romdx_write_buffer
romdx_write_file
NAMES
)
else
# Constructors, destructors, the accessors and assignment, with the type
# information and virtual tables that come with an exported class. Write is
# pure virtual and has no symbol.
expected=$(LC_ALL=C sort <<'NAMES'
_Z19CreateRoMDX30Writerv
_Z20DestroyRoMDX30WriterPN14NRoMDX30Writer14IRoMDX30WriterE
_ZN14NRoMDX30Writer13VStreamWriter10SerializerEv
_ZN14NRoMDX30Writer13VStreamWriter8InstanceEv
_ZN14NRoMDX30Writer13VStreamWriter8MEWriterEv
_ZN14NRoMDX30Writer13VStreamWriter8MTWriterEv
_ZN14NRoMDX30Writer13VStreamWriterC1Ev
_ZN14NRoMDX30Writer13VStreamWriterC2Ev
_ZN14NRoMDX30Writer13VStreamWriterD0Ev
_ZN14NRoMDX30Writer13VStreamWriterD1Ev
_ZN14NRoMDX30Writer13VStreamWriterD2Ev
_ZN14NRoMDX30Writer14IRoMDX30WriterC1ERKS0_
_ZN14NRoMDX30Writer14IRoMDX30WriterC1Ev
_ZN14NRoMDX30Writer14IRoMDX30WriterC2ERKS0_
_ZN14NRoMDX30Writer14IRoMDX30WriterC2Ev
_ZN14NRoMDX30Writer14IRoMDX30WriteraSERKS0_
_ZTIN14NRoMDX30Writer13VStreamWriterE
_ZTIN14NRoMDX30Writer14IRoMDX30WriterE
_ZTVN14NRoMDX30Writer13VStreamWriterE
_ZTVN14NRoMDX30Writer14IRoMDX30WriterE
_ZN14NRoMDX30Writer10JsonStringERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE
_ZN14NRoMDX30Writer13FindingToJsonERKNS_8VFindingERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE
_ZN14NRoMDX30Writer13WriteDocumentERN6NMDX404VMdxERNS_9IByteSinkEi
_ZN14NRoMDX30Writer13WriteDocumentERN6NMDX404VMdxERNS_9IByteSinkEiRNS_15VDowngradeCheckEy
_ZN14NRoMDX30Writer14CheckDowngradeERKN6NMDX404VMdxE
_ZN14NRoMDX30Writer14CheckDowngradeERKN6NMDX404VMdxEy
_ZN14NRoMDX30Writer14FindingsToJsonB5cxx11ERKSt6vectorINS_8VFindingESaIS1_EE
_ZN14NRoMDX30Writer15FindingKindNameENS_11FindingKindE
_ZN14NRoMDX30Writer16LastWriteOutcomeEv
_ZN14NRoMDX30Writer17FormatFindingLineERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKNS_8VFindingE
_ZN14NRoMDX30Writer19WatchTemporaryFilesEPDoFvPKcbE
NAMES
)
fi

if [ -z "$actual" ]; then
  echo "check-exports: $dll exports nothing" >&2
  exit 1
fi
if [ "$actual" != "$expected" ]; then
  echo "check-exports: the export table of $dll differs (- expected, + actual):" >&2
  diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | sed 's/^</-/; s/^>/+/' >&2 || true
  exit 1
fi
echo "check-exports: $dll exports exactly the $(echo "$actual" | wc -l) names of the interface"
