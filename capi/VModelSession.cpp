/*
 * Turns one MDX 4.0 input into a session that owns the model, and produces the MDX 3.0 document,
 * the output file and the findings from it. Both ways of reading build a reader from the options
 * and pass its result to Take, which either moves the model and its reading records into a session
 * or returns errors. Nothing here takes the session's lock, so callers that share a session
 * between threads must hold it around these calls.
 */
#include "VModelSession.h"

#include "FindingJson.h"
#include "Json.h"
#include "TextUtf8.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdxReader.h"

#include <filesystem>
#include <memory>
#include <utility>

namespace NRoMDXApi {

namespace {

NMDX40::VMdxReader ReaderFor(const VReadOptions& options)
{
    NMDX40::VMdxReaderOptions reading;
    reading.strict = options.strict;
    // Findings are placed by line and column, as the converter places them.
    reading.recordPositions = true;
    return NMDX40::VMdxReader(reading);
}

// Collects the document in a string owned by the caller, which must outlive the sink.
class VStringSink final : public NRoMDX30Writer::IByteSink {
public:
    explicit VStringSink(std::string& bytes) : mBytes(bytes) {}
    // Reports success each time: appending either works or throws.
    bool Write(const char* pBytes, std::size_t nBytes) override
    {
        mBytes.append(pBytes, nBytes);
        return true;
    }

private:
    std::string& mBytes;
};

// Lets unique_ptr give the writer back through the library's own destroy function instead of
// `delete`.
struct VWriterDeleter {
    void operator()(NRoMDX30Writer::IRoMDX30Writer* pWriter) const { DestroyRoMDX30Writer(pWriter); }
};

} // namespace

VModelSession::VModelSession(NTools::VReadResult read, std::string name)
    : mRead(std::move(read)), mName(std::move(name))
{
}

// Callers get a session or at least one error, never both.
VSessionRead VModelSession::Take(NMDX40::VMdxReadResult read, const std::string& name)
{
    VSessionRead taken;
    taken.outOfMemory = read.outOfMemory;
    for (const NMDX40::VMdxReadError& error : read.errors)
        taken.errors.push_back({name, error.nLine, error.nColumn, error.message});
    if (!taken.errors.empty() || !read.pModel) {
        if (taken.errors.empty()) taken.errors.push_back({name, 0, 0, "no model was read"});
        return taken;
    }
    NTools::VReadResult kept;
    kept.pModel = std::move(read.pModel);
    kept.positions = std::move(read.positions);
    kept.filledIn = std::move(read.filledIn);
    kept.nFilledInNotKept = read.nFilledInNotKept;
    // The constructor is private, so make_unique could not reach it.
    taken.pSession.reset(new VModelSession(std::move(kept), name));
    return taken;
}

VSessionRead VModelSession::ReadFile(const std::string& path, const VReadOptions& options)
{
    return Take(ReaderFor(options).ReadFile(std::filesystem::u8path(path)), path);
}

VSessionRead VModelSession::ReadBuffer(const char* pData, std::size_t nSize, const std::string& name,
                                       const VReadOptions& options)
{
    return Take(ReaderFor(options).ReadBuffer(pData, nSize, name), name);
}

// If the writer throws, the partly filled string is lost with it and the caller gets no half
// document.
std::string VModelSession::Document(int layout)
{
    std::string bytes;
    VStringSink sink(bytes);
    NRoMDX30Writer::WriteDocument(Model(), sink, layout);
    return bytes;
}

VFileWrite VModelSession::WriteFile(const std::string& path, int layout)
{
    const std::unique_ptr<NRoMDX30Writer::IRoMDX30Writer, VWriterDeleter> pWriter(CreateRoMDX30Writer());
    const std::wstring wide = NTools::WideFromUtf8(path);
    VFileWrite written;
    written.nResult = pWriter->Write(Model(), wide.c_str(), layout);
    // Fetched straight after the write, before another one can replace it.
    written.outcome = NRoMDX30Writer::LastWriteOutcome();
    return written;
}

std::vector<NTools::VPlacedFinding> VModelSession::Findings() const
{
    // As the converter lists them: what reading filled in or left out, what
    // the document cannot carry, in the order of the input.
    std::vector<NTools::VPlacedFinding> findings = NTools::ReadFindings(mRead, mName);
    for (NRoMDX30Writer::VFinding& finding : NRoMDX30Writer::CheckDowngrade(Model())) {
        // The place is looked up first because the next line moves the finding away.
        NTools::VDiagnostic where = NTools::PlaceOf(mRead, finding.pElement, mName);
        findings.push_back({std::move(finding), std::move(where)});
    }
    // Merges the two groups, which were appended one after the other, into input order.
    NTools::SortByPlace(findings);
    return findings;
}

std::string VModelSession::FindingsJson() const
{
    std::vector<std::string> entries;
    for (const NTools::VPlacedFinding& placed : Findings())
        entries.push_back(NTools::FindingJson(placed.finding, placed.where, "warning"));
    return NTools::JsonArrayText(entries);
}

// Names must match exactly: "Compact" gives -1.
int LayoutByName(const std::string& name)
{
    if (name == "compact") return NRoMDX30Writer::LayoutCompact;
    if (name == "lines") return NRoMDX30Writer::LayoutLineBreaks;
    if (name == "indented") return NRoMDX30Writer::LayoutIndented;
    return -1;
}

} // namespace NRoMDXApi
