/*
 * Writes a sequence in the common element form: an optional ID, then the optional bounds, then the
 * sub-fields, whose list is passed on without a Has check.
 */
#include "writers/ecudata/VSequenceOfWriter.h"

#include "writers/ecudata/VSubFieldWriter.h"

namespace NRoMDX30Writer {

void VSequenceOfWriter::Write(const NMDX40::VSequenceOf& sequence) const
{
    WriteCommonElement(
        sequence,
        [&sequence] {
            if (sequence.HasId()) WriteAttribute(L"ID", sequence.GetId());
        },
        [this, &sequence] { WriteBody(sequence); });
}

void VSequenceOfWriter::WriteBody(const NMDX40::VSequenceOf& sequence) const
{
    // The two bounds are independent, so either may stand alone; both go out as text, not as
    // numbers.
    if (sequence.HasSequenceMin()) WriteTextChild(L"SEQUENCE_MIN", sequence.GetSequenceMin());
    if (sequence.HasSequenceMax()) WriteTextChild(L"SEQUENCE_MAX", sequence.GetSequenceMax());
    const VSubFieldWriter subFieldWriter;
    WriteEach(sequence.SubField(), subFieldWriter);
}

} // namespace NRoMDX30Writer
