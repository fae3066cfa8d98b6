#pragma once
// What an MDX 3.0 document cannot carry of an MDX 4.0 model, and which of its
// references point nowhere. The report reads the model only; it never changes
// it nor the written document, and it may be asked before or after Write.
#include "RoMDX30Writer/RoMDX30WriterExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NMDX40 {
class VMdx;
class VMdxElement;
}

namespace NRoMDX30Writer {

// What one finding says. FindingKindName gives the stable text of each (for
// JSON and scripts); docs/downgrade-report.md explains them.
enum class FindingKind : std::int32_t {
    CommentDropped,                        // "comment-dropped"
    ProcessingInstructionsDropped,         // "processing-instructions-dropped"
    ServiceParametersDropped,              // "service-parameters-dropped"
    RangesAndUncontrollableValuesDropped,  // "ranges-and-uncontrollable-values-dropped"
    FixedByteListDropped,                  // "fixed-byte-list-dropped"
    SubfunctionNameOrNumberDropped,        // "subfunction-name-or-number-dropped"
    EmptyElementDropped,                   // "empty-element-dropped"
    AttributeDropped,                      // "attribute-dropped"
    InvalidValueDropped,                   // "invalid-value-dropped"
    DanglingReference,                     // "dangling-reference"
    DuplicateId,                           // "duplicate-id"
    MandatoryMemberMissing,                // "mandatory-member-missing"
    VersionMismatch,                       // "version-mismatch"
};

// One finding. Both texts are UTF-8. The path names elements of the written
// document from the root, joined by " › ": an element that has an "ID" shows
// it (DID[ID=did_speed]); a member of a list without one shows its 1-based
// place among its same-named siblings (SUB_FIELD[2]). Where the finding is
// about an element that is not written at all, the path ends with it.
struct VFinding {
    FindingKind kind;
    std::string path;
    std::string message;
    // The model object the finding is about (its place in a file read by
    // NMDX40::VMdxReader can be looked up there); null when none is.
    const NMDX40::VMdxElement* pElement = nullptr;
};

// Every finding for `model`, in document order: what the document leaves out
// or reshapes, references to no ID of the document and IDs written more than
// once. A model that the document carries whole gives none.
ROMDX30WRITER_API std::vector<VFinding> CheckDowngrade(const NMDX40::VMdx& model);

// The first findings of a check, and how many came after them.
struct VDowngradeCheck {
    std::vector<VFinding> findings; // in document order, at most the number asked for
    std::size_t nNotKept = 0;       // the findings after those, counted but not built
};

// The first nMaxKept of CheckDowngrade's findings. Those after them cost no
// memory: a model with millions of findings (a reference list naming a
// million IDs it lacks) is checked in the memory of the findings kept.
ROMDX30WRITER_API VDowngradeCheck CheckDowngrade(const NMDX40::VMdx& model, std::size_t nMaxKept);

// "comment-dropped" and so on; "unknown" for a value outside the enumeration.
ROMDX30WRITER_API const char* FindingKindName(FindingKind kind);

// One line for a compiler-style log, without line end:
// "file: warning: path: message".
ROMDX30WRITER_API std::string FormatFindingLine(const std::string& file, const VFinding& finding);

// One finding as a JSON object {"file": ..., "kind": ..., "path": ...,
// "message": ...}; "file" is left out when `file` is empty. The text is always
// valid UTF-8: each byte of `file` (or of a message) that is no part of a
// UTF-8 character is written as the escape \ufffd (U+FFFD).
ROMDX30WRITER_API std::string FindingToJson(const VFinding& finding, const std::string& file);

// A JSON string literal of `text`, quotes included, escaped as in FindingToJson
// (always valid UTF-8): for programs that put findings beside their own entries.
ROMDX30WRITER_API std::string JsonString(const std::string& text);

// The findings as a JSON array with one object per finding, in order:
// {"kind": ..., "path": ..., "message": ...}; "[]" when there are none.
// Ends with a line break.
ROMDX30WRITER_API std::string FindingsToJson(const std::vector<VFinding>& findings);

} // namespace NRoMDX30Writer
