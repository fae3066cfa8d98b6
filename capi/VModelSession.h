#pragma once
// One model read from an MDX 4.0 document, with what its reading learnt
// (where each object stood, what lenient reading filled in): what the C
// interface hands out as a handle and the Python package as a Model. The
// converting, writing and checking it offers are the converter's own, so a
// host gets the bytes and the findings mdx40to30 gives for the same input.
#include "IModelSource.h"
#include "InputFindings.h"

#include "RoMDX30Writer/WriteOutcome.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace NRoMDXApi {

struct VReadOptions {
    bool strict = false; // a missing mandatory member is an error
};

class VModelSession;

// Either a session (errors empty) or the errors of the input.
struct VSessionRead {
    std::unique_ptr<VModelSession> pSession;
    std::vector<NTools::VDiagnostic> errors;
    bool outOfMemory = false; // the last error says so; no fault of the input
};

// What a write to a file gave: the library's result (9, 10, 11) and outcome.
struct VFileWrite {
    int nResult = 0;
    NRoMDX30Writer::VWriteOutcome outcome;
};

class VModelSession {
public:
    // Reads the file at the UTF-8 `path`; errors name it as given.
    static VSessionRead ReadFile(const std::string& path, const VReadOptions& options);
    // Reads nSize bytes of UTF-8; `name` names the input in errors and findings.
    static VSessionRead ReadBuffer(const char* pData, std::size_t nSize, const std::string& name,
                                   const VReadOptions& options);

    NMDX40::VMdx& Model() { return *mRead.pModel; }
    const NMDX40::VMdx& Model() const { return *mRead.pModel; }
    const NTools::VReadResult& Read() const { return mRead; }
    const std::string& Name() const { return mName; }

    // The MDX 3.0 document, exactly the converter's file for this layout
    // (0 compact, 1 lines, 2 indented). Throws what the writers throw.
    std::string Document(int layout);
    // Writes the document to `path` (UTF-8; a byte that is no part of a
    // character reaches the file system as it is) by the library's output rules.
    VFileWrite WriteFile(const std::string& path, int layout);
    // The converter's findings, in its order: what reading filled in, then
    // what the document cannot carry, each placed in the input.
    std::vector<NTools::VPlacedFinding> Findings() const;
    // The same as the converter's --report array (one input, no limit).
    std::string FindingsJson() const;

    // Held by whatever reads or changes the model while another thread may
    // write it: a write lends the root's comment out of the model.
    std::mutex& Lock() const { return mLock; }

private:
    VModelSession(NTools::VReadResult read, std::string name);
    static VSessionRead Take(NMDX40::VMdxReadResult read, const std::string& name);

    NTools::VReadResult mRead;
    std::string mName;
    mutable std::mutex mLock;
};

// The layout named "compact", "lines" or "indented"; -1 for any other name.
int LayoutByName(const std::string& name);

} // namespace NRoMDXApi
