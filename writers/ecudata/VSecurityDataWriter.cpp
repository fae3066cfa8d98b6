/*
 * Writes the content of the security data element: all fixed-bytes elements first, then all
 * false-access elements. A fixed-bytes element holds either one encrypted text or a list of single
 * byte values, and what gives way is reported as lost. WriteFixedBytes settles once whether the
 * element is empty, and that answer steers both the attribute step and the form of the tag.
 */
#include "writers/ecudata/VSecurityDataWriter.h"

#include "writers/ecudata/VFalseAccessDataWriter.h"

namespace NRoMDX30Writer {

void VSecurityDataWriter::WriteBody(const NMDX40::VSecurityData& data) const
{
    if (data.HasFixedBytes())
        WriteMembers(data.FixedBytes(), [this](const NMDX40::VFixedBytes& fixedBytes) { WriteFixedBytes(fixedBytes); });
    if (data.HasFalseAccessData()) {
        const VFalseAccessDataWriter falseAccessWriter;
        WriteMembers(data.FalseAccessData(), [&falseAccessWriter](const NMDX40::VFalseAccessData& falseAccess) {
            falseAccessWriter.Write(falseAccess);
        });
    }
}

// Not the common pattern: no comment or processing instructions, and "/>"
// when there is neither an encrypted block nor a byte.
void VSecurityDataWriter::WriteFixedBytes(const NMDX40::VFixedBytes& fixedBytes) const
{
    // No encrypted block and a count of 0 give true; a block with a count of 0, or no block with a
    // count of 3, gives false.
    const bool isEmpty = !fixedBytes.HasEncryptedBytes() && fixedBytes.FixedBytes().Count() == 0;
    WritePlainElement(
        fixedBytes,
        [&fixedBytes, isEmpty] {
            if (fixedBytes.HasId()) WriteAttribute(L"ID", fixedBytes.GetId());
            WriteAttribute(L"SECURITY_REFS", fixedBytes.GetSecurityRefs());
            if (fixedBytes.HasEncrypted()) WriteEnumAttribute(L"ENCRYPTED", fixedBytes.GetEncrypted(), "Encrypted");
            if (fixedBytes.HasEncryptionAlg()) WriteAttribute(L"ENCRYPTION_ALG", fixedBytes.GetEncryptionAlg());
            if (fixedBytes.HasDidRef()) WriteAttribute(L"DID_REF", fixedBytes.GetDidRef());
            // "/>" holds no byte list, nor the list's comment.
            if (isEmpty) LeaveOutCollectionHead(fixedBytes.FixedBytes());
        },
        isEmpty, [this, &fixedBytes] { WriteFixedBytesContent(fixedBytes); });
}

// The encrypted block replaces the byte list, also when the model holds both.
void VSecurityDataWriter::WriteFixedBytesContent(const NMDX40::VFixedBytes& fixedBytes) const
{
    const NMDX40::VFixedByteCollection& bytes = fixedBytes.FixedBytes();
    if (fixedBytes.HasEncryptedBytes()) {
        WriteTextChild(L"ENCRYPTED_BYTES", fixedBytes.GetEncryptedBytes());
        // Only a list with bytes in it counts as a loss: with 3 bytes the message starts "3
        // FIXED_BYTE values are", with one "1 FIXED_BYTE value is".
        if (!bytes.IsEmpty())
            ReportLoss(FindingKind::FixedByteListDropped, bytes, [&bytes] {
                return std::to_string(bytes.Count()) + " FIXED_BYTE " + (bytes.Count() == 1 ? "value is" : "values are") +
                       " not written: ENCRYPTED_BYTES takes the place of the byte list";
            });
        // Outside the test above, because the collection's own comment goes unwritten even when it
        // has no bytes.
        LeaveOutCollectionHead(bytes);
        return;
    }
    WriteMembers(bytes, [](const NMDX40::VFixedByte& byte) {
        // Each byte is a model object of its own, but its whole form in the document is one child
        // with the value in hex.
        WriteObjectAsChild(byte, [&byte] { WriteHex2Child(L"FIXED_BYTE", byte.GetValue()); });
    });
}

} // namespace NRoMDX30Writer
