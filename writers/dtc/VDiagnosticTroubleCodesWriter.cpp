/*
 * Writes the container of the trouble codes. WriteBody first puts out what is supported, such as
 * status bits, failure types and snapshots, and then the DTCs themselves. Each supported list gets
 * an element of its own, and its entries go to the writer for their type. The order of the blocks
 * is the order of the elements in the output.
 */
#include "writers/dtc/VDiagnosticTroubleCodesWriter.h"

#include "writers/dtc/VDtcExtendedDataRecordWriter.h"
#include "writers/dtc/VDtcFailureTypeWriter.h"
#include "writers/dtc/VDtcOperationCycleWriter.h"
#include "writers/dtc/VDtcSnapshotRecordWriter.h"
#include "writers/dtc/VDtcStatusBitWriter.h"
#include "writers/dtc/VDtcWarningIndicatorWriter.h"
#include "writers/dtc/VDtcWriter.h"

namespace NRoMDX30Writer {

void VDiagnosticTroubleCodesWriter::Write(const NMDX40::VDiagnosticTroubleCodes& codes) const
{
    WriteCommonElement(codes, NoAttributes, [this, &codes] { WriteBody(codes); });
}

void VDiagnosticTroubleCodesWriter::WriteBody(const NMDX40::VDiagnosticTroubleCodes& codes) const
{
    {
        // The braces end this writer's scope, so that the next list can use the same name for
        // another type.
        const VDtcStatusBitWriter writer;
        // The lambda holds the writer by reference, so the writer has to be declared before this
        // call and outlive it.
        WriteWrapper(L"DTC_STATUS_BITS_SUPPORTED", codes.DtcStatusBitCollection(),
                     [&writer](const NMDX40::VDtcStatusBit& bit) { writer.Write(bit); });
    }
    {
        const VDtcFailureTypeWriter writer;
        WriteWrapper(L"DTC_FAILURE_TYPES_SUPPORTED", codes.DtcFailureTypeCollection(),
                     [&writer](const NMDX40::VDtcFailureType& type) { writer.Write(type); });
    }
    // Unlike the two lists above, the remaining ones are optional: without the collection, not
    // even the list element is written.
    if (codes.HasDtcSnapshotRecordCollection()) {
        const VDtcSnapshotRecordWriter writer;
        WriteWrapper(L"DTC_SNAPSHOT_SUPPORTED", codes.DtcSnapshotRecordCollection(),
                     [&writer](const NMDX40::VDtcSnapshotRecord& record) { writer.Write(record); });
    }
    // A single value between two lists; it does not depend on the snapshot list being there.
    if (codes.HasDtcNumberFreezeFramesSupported())
        WriteTextChild(L"DTC_NUMBER_FREEZE_FRAMES_SUPPORTED", codes.GetDtcNumberFreezeFramesSupported());
    if (codes.HasDtcExtendedDataRecordCollection()) {
        const VDtcExtendedDataRecordWriter writer;
        WriteWrapper(L"DTC_EXTENDED_DATA_RECORDS_SUPPORTED", codes.DtcExtendedDataRecordCollection(),
                     [&writer](const NMDX40::VDtcExtendedDataRecord& record) { writer.Write(record); });
    }
    if (codes.HasDtcWarningIndicatorCollection()) {
        const VDtcWarningIndicatorWriter writer;
        WriteWrapper(L"DTC_WARNING_INDICATORS_SUPPORTED", codes.DtcWarningIndicatorCollection(),
                     [&writer](const NMDX40::VDtcWarningIndicator& indicator) { writer.Write(indicator); });
    }
    if (codes.HasDtcOperationCycleCollection()) {
        const VDtcOperationCycleWriter writer;
        WriteWrapper(L"DTC_OPERATION_CYCLES_SUPPORTED", codes.DtcOperationCycleCollection(),
                     [&writer](const NMDX40::VDtcOperationCycle& cycle) { writer.Write(cycle); });
    }
    // The DTCs stand directly in the container: with no list element around
    // them, their collection's comment and instructions are not written.
    if (codes.HasDtc()) {
        // VDtcWriter also writes the failure information below each DTC, so this loop puts out the
        // whole tree of codes.
        const VDtcWriter writer;
        const NMDX40::VDtcCollection& dtcs = codes.Dtc();
        WriteEach(dtcs, writer);
    }
}

} // namespace NRoMDX30Writer
