#include "writers/dtc/VDiagnosticTroubleCodesWriter.h"

#include "writers/dtc/VDtcExtendedDataRecordWriter.h"
#include "writers/dtc/VDtcFailureTypeWriter.h"
#include "writers/dtc/VDtcOperationCycleWriter.h"
#include "writers/dtc/VDtcSnapshotRecordWriter.h"
#include "writers/dtc/VDtcStatusBitWriter.h"
#include "writers/dtc/VDtcWarningIndicatorWriter.h"
#include "writers/dtc/VDtcWriter.h"

namespace NRoMDX30Writer {

void VDiagnosticTroubleCodesWriter::Write(const NMDX40::VDiagnosticTroubleCodes& element) const
{
    WriteCommonElement(element, NoAttributes, [&] { WriteBody(element); });
}

void VDiagnosticTroubleCodesWriter::WriteBody(const NMDX40::VDiagnosticTroubleCodes& element) const
{
    {
        const VDtcStatusBitWriter writer;
        WriteWrapper(L"DTC_STATUS_BITS_SUPPORTED", element.DtcStatusBitCollection(),
                     [&](const NMDX40::VDtcStatusBit& bit) { writer.Write(bit); });
    }
    {
        const VDtcFailureTypeWriter writer;
        WriteWrapper(L"DTC_FAILURE_TYPES_SUPPORTED", element.DtcFailureTypeCollection(),
                     [&](const NMDX40::VDtcFailureType& type) { writer.Write(type); });
    }
    if (element.HasDtcSnapshotRecordCollection()) {
        const VDtcSnapshotRecordWriter writer;
        WriteWrapper(L"DTC_SNAPSHOT_SUPPORTED", element.DtcSnapshotRecordCollection(),
                     [&](const NMDX40::VDtcSnapshotRecord& record) { writer.Write(record); });
    }
    if (element.HasDtcNumberFreezeFramesSupported())
        WriteTextChild(L"DTC_NUMBER_FREEZE_FRAMES_SUPPORTED", element.GetDtcNumberFreezeFramesSupported());
    if (element.HasDtcExtendedDataRecordCollection()) {
        const VDtcExtendedDataRecordWriter writer;
        WriteWrapper(L"DTC_EXTENDED_DATA_RECORDS_SUPPORTED", element.DtcExtendedDataRecordCollection(),
                     [&](const NMDX40::VDtcExtendedDataRecord& record) { writer.Write(record); });
    }
    if (element.HasDtcWarningIndicatorCollection()) {
        const VDtcWarningIndicatorWriter writer;
        WriteWrapper(L"DTC_WARNING_INDICATORS_SUPPORTED", element.DtcWarningIndicatorCollection(),
                     [&](const NMDX40::VDtcWarningIndicator& indicator) { writer.Write(indicator); });
    }
    if (element.HasDtcOperationCycleCollection()) {
        const VDtcOperationCycleWriter writer;
        WriteWrapper(L"DTC_OPERATION_CYCLES_SUPPORTED", element.DtcOperationCycleCollection(),
                     [&](const NMDX40::VDtcOperationCycle& cycle) { writer.Write(cycle); });
    }
    // The DTCs stand directly in the container: with no list element around
    // them, their collection's comment and instructions are not written.
    if (element.HasDtc()) {
        const VDtcWriter writer;
        const NMDX40::VDtcCollection& dtcs = element.Dtc();
        for (auto it = dtcs.Begin(); it != dtcs.End(); ++it)
            writer.Write(*it);
    }
}

} // namespace NRoMDX30Writer
