#include "writers/ecudata/VSecurityDataWriter.h"

#include "writers/ecudata/VFalseAccessDataWriter.h"

namespace NRoMDX30Writer {

void VSecurityDataWriter::WriteBody(const NMDX40::VSecurityData& data) const
{
    if (data.HasFixedBytes())
        for (auto it = data.FixedBytes().Begin(); it != data.FixedBytes().End(); ++it) WriteFixedBytes(*it);
    if (data.HasFalseAccessData()) {
        const VFalseAccessDataWriter falseAccessWriter;
        for (auto it = data.FalseAccessData().Begin(); it != data.FalseAccessData().End(); ++it)
            falseAccessWriter.Write(*it);
    }
}

// Not the common pattern: no comment or processing instructions, and "/>"
// when there is neither an encrypted block nor a byte.
void VSecurityDataWriter::WriteFixedBytes(const NMDX40::VFixedBytes& fixedBytes) const
{
    const wchar_t* pTag = TagOf(fixedBytes);
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartElement(pTag);
    if (fixedBytes.HasId()) WriteAttribute(L"ID", fixedBytes.GetId());
    WriteAttribute(L"SECURITY_REFS", fixedBytes.GetSecurityRefs());
    if (fixedBytes.HasEncrypted()) {
        if (fixedBytes.GetEncrypted() < 3)
            WriteAttribute(L"ENCRYPTED", NMDX40::VEnumMapper::Instance().GetConstraintYesNoStr(fixedBytes.GetEncrypted()));
        else
            LogInvalidEnumValue(L"Invalid Enum Value : 'Encrypted' of type 'ConstraintYesNo'");
    }
    if (fixedBytes.HasEncryptionAlg()) WriteAttribute(L"ENCRYPTION_ALG", fixedBytes.GetEncryptionAlg());
    if (fixedBytes.HasDidRef()) WriteAttribute(L"DID_REF", fixedBytes.GetDidRef());
    if (!fixedBytes.HasEncryptedBytes() && fixedBytes.FixedBytes().Count() == 0) {
        tokens.EndEmptyElement(0);
        return;
    }
    tokens.CloseStartTag(0);
    WriteFixedBytesContent(fixedBytes);
    tokens.EndElement(pTag, 0);
}

// The encrypted block replaces the byte list, also when the model holds both.
void VSecurityDataWriter::WriteFixedBytesContent(const NMDX40::VFixedBytes& fixedBytes) const
{
    if (fixedBytes.HasEncryptedBytes()) {
        WriteTextChild(L"ENCRYPTED_BYTES", fixedBytes.GetEncryptedBytes());
        return;
    }
    for (auto it = fixedBytes.FixedBytes().Begin(); it != fixedBytes.FixedBytes().End(); ++it)
        WriteHex2Child(L"FIXED_BYTE", (*it).GetValue());
}

} // namespace NRoMDX30Writer
