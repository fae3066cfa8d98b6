#include "writers/framework/VMdxElementDataWriter.h"

#include "RoLogging/VLogging.h"

#include <cwchar>

namespace NRoMDX30Writer {

namespace {

using NOrvaneSharedUtil::Logging::VLogging;

// The framework's id of the log group, registered when the library is loaded.
const std::uint32_t kLogGroupId = VLogging::GetInstance().GetOrCreateGroupId("GroupCaltor");

// Digits from the least significant end into the tail of a fixed buffer; the
// buffer is process-wide, as one document is written at a time. Windows has
// the bounded wide printf for it.
const wchar_t* FormatHex(wchar_t (&buffer)[64], std::uint32_t value, int minDigits)
{
#if defined(_WIN32) && defined(__STDC_SECURE_LIB__)
    const unsigned int digits = value;
    if (minDigits == 2)
        swprintf_s(buffer, 64, L"0x%02X", digits);
    else
        swprintf_s(buffer, 64, L"0x%04X", digits);
    return buffer;
#else
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    wchar_t* pEnd = buffer + 63;
    *pEnd = L'\0';
    wchar_t* p = pEnd;
    int digits = 0;
    do {
        *--p = kDigits[value & 0xFu];
        value >>= 4;
        ++digits;
    } while (value != 0 || digits < minDigits);
    *--p = L'x';
    *--p = L'0';
    return p;
#endif
}

wchar_t gHex2Buffer[64];
wchar_t gHex4Buffer[64];

} // namespace

void LogInvalidEnumValue(const wchar_t* pMessage)
{
    VLogging& logging = VLogging::GetInstance();
    if (!logging.IsEnabled()) return;
    if ((logging.GetGlobalLogGroupMask() & kLogGroupId) == 0) return;
    if (logging.GetGlobalLogLevel() < 0) return;
    logging.Log(0, kLogGroupId, pMessage);
}

const wchar_t* FormatHex2(std::uint32_t value) { return FormatHex(gHex2Buffer, value, 2); }
const wchar_t* FormatHex4(std::uint32_t value) { return FormatHex(gHex4Buffer, value, 4); }

void VMdxElementDataWriter::WriteProcessingInstructions(const NMDX40::VMdxElement& element) const
{
    const NMDX40::VProcessingInstructionCollection& instructions = element.ProcessingInstructionCollection();
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    for (auto it = instructions.Begin(); it != instructions.End(); ++it) {
        tokens.StartProcessingInstruction((*it).GetName(), 1);
        tokens.WriteProcessingInstructionText((*it).GetContent(), 1);
        tokens.EndProcessingInstruction(0);
    }
}

void VMdxElementDataWriter::WriteElementComment(const NMDX40::VMdxElement& element)
{
    if (!element.HasComment()) return;
    VMdxMarkupTokenWriter& tokens = TokenWriter();
    tokens.StartComment(1);
    tokens.WriteCommentText(element.GetComment(), 0);
    tokens.EndComment(0);
}

} // namespace NRoMDX30Writer
