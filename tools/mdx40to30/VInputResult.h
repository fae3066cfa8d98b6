#pragma once
// What converting one input gave, kept until its turn comes: the lines it
// prints, its entries for --report and its counts. A worker process sends it
// to the parent as bytes (Encode, Decode).
#include "IModelSource.h"
#include "ToolsCommon.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NMdx40To30 {

// Unreadable: the input could not be opened or read (exit code 3, as an
// output that could not be written).
enum class VOutcome : std::uint8_t { Done, InputError, OutputError, Unreadable };

struct VInputLine {
    bool info = false;  // a line of information (left out when quiet); else a diagnostic
    std::string text;
};

// The kinds of finding (NRoMDX30Writer::FindingKind), for counts by kind.
inline constexpr std::size_t kFindingKinds = 13;

struct VInputResult {
    VOutcome outcome = VOutcome::Done;
    std::uint64_t nElements = 0;
    std::uint64_t nBytes = 0;
    std::size_t nFindings = 0;
    // The findings shown, by kind (those past --max-warnings have none known).
    std::uint64_t nByKind[kFindingKinds] = {};
    std::vector<VInputLine> lines;
    std::vector<std::string> reportEntries;  // JSON objects, in order
};

std::string Encode(const VInputResult& result);
// False when `bytes` is not a whole encoded result.
bool Decode(const std::string& bytes, VInputResult& result);

// Where the messages of one input are kept while it is converted, with the
// reporter's calls. Errors and warnings also become report entries when a
// report is kept.
// Before the first Start it keeps nothing.
class VInputMessages {
public:
    void Start(VInputResult& result, bool keepReport)
    {
        mpResult = &result;
        mKeepReport = keepReport;
    }
    void Diagnostic(const VDiagnostic& diagnostic, const char* pSeverity);
    void Error(const VDiagnostic& diagnostic);
    // A warning about an output file (not a finding of the document): a
    // report entry of kind "warning" when a report is kept.
    void Warning(const VDiagnostic& diagnostic);
    void Info(const std::string& line);
    void ReportEntry(std::string json);
    // Whether report entries are kept (so that one is built only then).
    bool KeepsReport() const { return mpResult && mKeepReport; }
    // Where the messages go now (null before Start).
    VInputResult* Result() const { return mpResult; }

private:
    VInputResult* mpResult = nullptr;
    bool mKeepReport = false;
};

} // namespace NMdx40To30
