#include "VInputResult.h"

#include "ReportJson.h"
#include "VReporter.h"

#include <cstring>

namespace NMdx40To30 {

namespace {

// The eight bytes go out in the machine's own order, which Number copies back unchanged, so both
// ends must run on the same kind of machine.
void PutNumber(std::string& bytes, std::uint64_t n) { bytes.append(reinterpret_cast<const char*>(&n), sizeof n); }

void PutText(std::string& bytes, const std::string& text)
{
    PutNumber(bytes, text.size());
    bytes += text;
}

class VBytesReader {
public:
    explicit VBytesReader(const std::string& bytes) : mBytes(bytes) {}
    bool Number(std::uint64_t& n)
    {
        // mAt never passes the size, so the subtraction cannot wrap.
        if (mBytes.size() - mAt < sizeof n) return false;
        std::memcpy(&n, mBytes.data() + mAt, sizeof n);
        mAt += sizeof n;
        return true;
    }
    bool Text(std::string& text)
    {
        std::uint64_t n = 0;
        // The length is compared with what is left before it is cast or used, so a length larger
        // than the data fails here.
        if (!Number(n) || mBytes.size() - mAt < n) return false;
        text.assign(mBytes, mAt, static_cast<std::size_t>(n));
        mAt += static_cast<std::size_t>(n);
        return true;
    }
    bool AtEnd() const { return mAt == mBytes.size(); }

private:
    const std::string& mBytes;
    std::size_t mAt = 0;
};

} // namespace

std::string Encode(const VInputResult& result)
{
    std::string bytes;
    PutNumber(bytes, static_cast<std::uint64_t>(result.outcome));
    PutNumber(bytes, result.nElements);
    PutNumber(bytes, result.nBytes);
    PutNumber(bytes, result.nFindings);
    for (const std::uint64_t n : result.nByKind) PutNumber(bytes, n);
    PutNumber(bytes, result.lines.size());
    for (const VInputLine& line : result.lines) {
        PutNumber(bytes, line.info ? 1 : 0);
        PutText(bytes, line.text);
    }
    PutNumber(bytes, result.reportEntries.size());
    for (const std::string& entry : result.reportEntries) PutText(bytes, entry);
    return bytes;
}

bool Decode(const std::string& bytes, VInputResult& result)
{
    VBytesReader reader(bytes);
    std::uint64_t outcome = 0, nFindings = 0, nLines = 0, nEntries = 0;
    if (!reader.Number(outcome) || outcome > static_cast<std::uint64_t>(VOutcome::Unreadable)) return false;
    result.outcome = static_cast<VOutcome>(outcome);
    if (!reader.Number(result.nElements) || !reader.Number(result.nBytes) || !reader.Number(nFindings)) return false;
    result.nFindings = static_cast<std::size_t>(nFindings);
    for (std::uint64_t& n : result.nByKind)
        if (!reader.Number(n)) return false;
    if (!reader.Number(nLines)) return false;
    result.lines.clear();
    for (std::uint64_t i = 0; i < nLines; ++i) {
        std::uint64_t info = 0;
        VInputLine line;
        if (!reader.Number(info) || !reader.Text(line.text)) return false;
        line.info = info != 0;
        result.lines.push_back(std::move(line));
    }
    if (!reader.Number(nEntries)) return false;
    result.reportEntries.clear();
    for (std::uint64_t i = 0; i < nEntries; ++i) {
        std::string entry;
        if (!reader.Text(entry)) return false;
        result.reportEntries.push_back(std::move(entry));
    }
    return reader.AtEnd();
}

void VInputMessages::Diagnostic(const VDiagnostic& diagnostic, const char* pSeverity)
{
    if (mpResult) mpResult->lines.push_back({false, FormatDiagnostic(diagnostic, pSeverity)});
}

void VInputMessages::Error(const VDiagnostic& diagnostic)
{
    Diagnostic(diagnostic, "error");
    // ReportEntry tests the flag too; testing it here saves building JSON that would be dropped.
    if (mKeepReport) ReportEntry(ErrorJson(diagnostic));
}

void VInputMessages::Warning(const VDiagnostic& diagnostic)
{
    Diagnostic(diagnostic, "warning");
    if (mKeepReport) ReportEntry(DiagnosticJson(diagnostic, "warning"));
}

void VInputMessages::Info(const std::string& line)
{
    if (mpResult) mpResult->lines.push_back({true, line});
}

void VInputMessages::ReportEntry(std::string json)
{
    if (mpResult && mKeepReport) mpResult->reportEntries.push_back(std::move(json));
}

} // namespace NMdx40To30
