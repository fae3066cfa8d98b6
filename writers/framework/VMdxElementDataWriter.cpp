/*
 * Carries the shared machinery under the element writers: switching a thread between writing text
 * and telling an observer, wrapper elements, message and hexadecimal texts, the invalid-value log,
 * and comments and processing instructions. Two thread-local values steer it, the current observer
 * and the text flag. Scoped objects change them and put the earlier values back, so these objects
 * must end in reverse order of their construction. Text goes through the token writer or
 * serializer of the stream engine, while an observer gets the wrapper's start and end directly.
 */
#include "writers/framework/VMdxElementDataWriter.h"

#include "RoLogging/VLogging.h"
#include "textout/TextConv.h"
#include "textout/VMdxSmartSerializer.h"

#include <cwchar>
#include <exception>

#include <new>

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
    // Any minimum other than 2 is formatted with four digits here.
    if (minDigits == 2)
        swprintf_s(buffer, 64, L"0x%02X", digits);
    else
        swprintf_s(buffer, 64, L"0x%04X", digits);
    return buffer;
#else
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    // Filling starts at the last slot and runs backwards, so the returned pointer lies inside the
    // buffer, not at its start. A 32-bit value needs at most 8 digits, "0x" and the terminator,
    // well within 64.
    wchar_t* pEnd = buffer + 63;
    *pEnd = L'\0';
    wchar_t* p = pEnd;
    int digits = 0;
    // The body runs before the test, so zero still gets digits: 0xA with a minimum of 2 gives A,
    // then the padding 0, hence "0x0A".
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

// Per thread: writes on several threads format at the same time.
thread_local wchar_t tHex2Buffer[64];
// Separate from the two-digit buffer, so one result of each format can be held at once; a second
// call of the same format overwrites the first.
thread_local wchar_t tHex4Buffer[64];

} // namespace

// Keeps a pointer to the observer, which must outlive this object. Both earlier values are saved,
// so observed writes can nest.
VObservedWrite::VObservedWrite(IWriteObserver& observer, bool alsoWrite)
    : mpPrevious(NDetail::tpWriteObserver), mPreviousWritesText(NDetail::tWritesText)
{
    NDetail::tpWriteObserver = &observer;
    NDetail::tWritesText = alsoWrite;
}

VObservedWrite::~VObservedWrite()
{
    NDetail::tpWriteObserver = mpPrevious;
    NDetail::tWritesText = mPreviousWritesText;
}

// Clears only the text flag; an installed observer stays and is still told of attributes.
VTextOff::VTextOff() noexcept : mPrevious(NDetail::tWritesText) { NDetail::tWritesText = false; }

VTextOff::~VTextOff() { NDetail::tWritesText = mPrevious; }

std::wstring InvalidEnumMessage(const char* pMember, const char* pTypeName)
{
    // Both names are ASCII identifiers.
    std::wstring message = L"Invalid Enum Value : '";
    for (const char* p = pMember; *p != '\0'; ++p) message += static_cast<wchar_t>(*p);
    message += L"' of type '";
    for (const char* p = pTypeName; *p != '\0'; ++p) message += static_cast<wchar_t>(*p);
    message += L"'";
    return message;
}

void LogInvalidEnumValue(const char* pMember, const char* pTypeName)
{
    // The temporary string lives until the call returns, so its pointer is valid for the logging.
    LogInvalidEnumValue(InvalidEnumMessage(pMember, pTypeName).c_str());
}

std::string Utf8Text(const wchar_t* pText)
{
    // Needs a non-null, terminated text, as its length is measured here.
    return NOrvaneUtil::NTextConv::ToUtf8(pText, pText + std::wcslen(pText));
}

std::string QuotedText(std::wstring_view text)
{
    constexpr std::size_t kQuotedLength = 40;
    std::wstring shown;
    shown.reserve(kQuotedLength + 1);
    for (const wchar_t c : text) {
        // Tested before appending, so exactly 40 characters pass unchanged and a 41st is replaced
        // by the ellipsis.
        if (shown.size() == kQuotedLength) {
            shown += L'\x2026';  // "…"
            break;
        }
        // A finding is one line: line breaks and other controls become spaces.
        shown += (static_cast<unsigned int>(c) < 0x20u) ? L' ' : c;
    }
    return "\"" + Utf8Text(shown.c_str()) + "\"";
}

VWrapperElement::VWrapperElement(const wchar_t* pName, const NMDX40::VMdxElement* pCollection, ELeftOut leftOut)
    : mpObserver(WriteObserver()), mnUncaught(std::uncaught_exceptions()), mWritten(WritesText())
{
    if (mpObserver) mpObserver->StartElement(pName, pCollection, leftOut);
    if (!mWritten) return;
    VLazyElement* pElement = new (mElement) VLazyElement(&TokenWriter(), pName, 0, 0);
    try {
        pElement->EnsureOpen();
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the element built in raw
        // storage must be destroyed here.
        pElement->~VLazyElement();
        throw;
    }
}

VWrapperElement::~VWrapperElement() noexcept(false)
{
    // Not while an exception unwinds: the report is abandoned then.
    const bool unwinding = std::uncaught_exceptions() != mnUncaught;
    // Ends the element; its destructor decides whether a failure may pass.
    if (mWritten) reinterpret_cast<VLazyElement*>(mElement)->~VLazyElement();
    // Told only after the end tag; if writing that tag throws, this line is not reached.
    if (mpObserver && !unwinding) mpObserver->EndElement();
}

void WriteBlankLine()
{
    if (WritesText()) {
        VStreamWriter& engine = VStreamWriter::Instance();
        engine.Serializer().WriteString(engine.MTWriter().Layout().lineBreak.c_str());
    }
}

void LogInvalidEnumValue(const wchar_t* pMessage)
{
    VLogging& logging = VLogging::GetInstance();
    if (!logging.IsEnabled()) return;
    if ((logging.GetGlobalLogGroupMask() & kLogGroupId) == 0) return;
    // Severity 0 passes at level 0 and above; only a negative level silences it.
    if (logging.GetGlobalLogLevel() < 0) return;
    logging.Log(0, kLogGroupId, pMessage);
}

const wchar_t* FormatHex2(std::uint32_t value) { return FormatHex(tHex2Buffer, value, 2); }
const wchar_t* FormatHex4(std::uint32_t value) { return FormatHex(tHex4Buffer, value, 4); }

void VMdxElementDataWriter::WriteProcessingInstructions(const NMDX40::VMdxElement& element) const
{
    // Writes without asking the text flag, so callers must reach this only when text is being
    // written.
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
