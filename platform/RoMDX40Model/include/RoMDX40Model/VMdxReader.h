#pragma once
// Reads a whole MDX 4.0 model from its XML form (docs/mdx40-format.md). What
// the reader knows of each class comes from the def tables (VMdxSchema.h).
#include "RoMDX40Model/MdxModel.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <functional>
#include <string>
#include <vector>

namespace NMDX40 {

// One thing wrong with the input.
struct ROMDX40MODEL_API VMdxReadError {
    std::string fileName;
    unsigned int nLine = 0;   // from 1; 0 when the error has no place in the text
    unsigned int nColumn = 0; // from 1, in characters
    std::string message;      // UTF-8

    // "file:line:column: message" ("file: message" without a place).
    std::string ToString() const;
};

// Where an object's element starts in the input.
struct VMdxSourcePosition {
    unsigned int nLine = 0;   // from 1
    unsigned int nColumn = 0; // from 1, in characters
};

// Where each object read was: one entry per object, appended during the read
// in document order (no hashing, no allocation per object), put in address
// order once at its end so that Find is a binary search.
class ROMDX40MODEL_API VMdxSourcePositions {
public:
    // The start of pElement's element; null for an object not read (or built in code).
    const VMdxSourcePosition* Find(const VMdxElement* pElement) const
    {
        if (!mSorted) {
            for (const VEntry& entry : mEntries)
                if (entry.pElement == pElement) return &entry.position;
            return nullptr;
        }
        const auto found = std::lower_bound(mEntries.begin(), mEntries.end(), pElement,
                                            [](const VEntry& entry, const VMdxElement* p) { return Before(entry.pElement, p); });
        return found != mEntries.end() && found->pElement == pElement ? &found->position : nullptr;
    }
    std::size_t Size() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }
    void Clear()
    {
        mEntries.clear();
        mSorted = true;
    }
    // Room for nCount entries (only what is written to is touched).
    void Reserve(std::size_t nCount) { mEntries.reserve(nCount); }
    // A later entry for the same object stands behind the first (Find gives either).
    void Add(const VMdxElement* pElement, VMdxSourcePosition position)
    {
        if (mSorted && !mEntries.empty() && !Before(mEntries.back().pElement, pElement)) mSorted = false;
        mEntries.push_back({pElement, position});
    }
    // Puts the entries in address order (Find is a scan until then); what
    // was reserved and not used is given back.
    void Index();

private:
    struct VEntry {
        const VMdxElement* pElement;
        VMdxSourcePosition position;
    };
    static bool Before(const VMdxElement* pA, const VMdxElement* pB) { return std::less<const VMdxElement*>()(pA, pB); }
    void SortByAddress();
    std::vector<VEntry> mEntries;
    bool mSorted = true;
};

// A mandatory member that lenient reading did not find and filled in.
struct VMdxFilledMember {
    const VMdxElement* pElement = nullptr; // the object that lacks it
    std::string member;                    // its XML name ("DID_TYPE"); "text()" for the element's own text
    std::string value;                     // what stands in its place, UTF-8 ("IDENTIFICATION", "0"; "" for an empty text or collection)
    VMdxSourcePosition position;           // of the object's element
};

// A comment or processing instruction the model has no place for (inside
// the root, a second comment of an element or one after its first child,
// any before or after the root but the root's own comment): read and left
// out, so that a host can say so.
struct VMdxDroppedMarkup {
    bool instruction = false;              // a processing instruction; else a comment
    std::string text;                      // the comment's text, or the instruction's target, UTF-8
    const VMdxElement* pOwner = nullptr;   // the element it stood in; null outside the root
    VMdxSourcePosition position;           // where it starts
};

struct VMdxReaderOptions {
    // A missing mandatory member (a table line without _OPT) is an error;
    // otherwise it keeps its empty value.
    bool strict = false;
    // Elements nested deeper than this are an error. The reader does not
    // recurse, but a model's destruction (and any writer that walks it) does:
    // keep this far below what a stack holds.
    unsigned int nMaxDepth = 256;
    // At most this many errors are kept; those found after them are only
    // counted (VMdxReadResult::nErrorsNotKept).
    std::size_t nMaxErrors = 100;
    // At most this many filled-in members are kept; those after them are
    // only counted (VMdxReadResult::nFilledInNotKept).
    std::size_t nMaxFilledIn = static_cast<std::size_t>(-1);
    // Keep where each object's element starts (VMdxReadResult::positions).
    // Off, it costs nothing; on, 16 bytes per object.
    bool recordPositions = false;
};

// Either a model (errors empty) or the errors (model null). Positions and
// fill-ins point into the model and are empty without one.
struct VMdxReadResult {
    std::unique_ptr<VMdx> pModel;
    std::vector<VMdxReadError> errors;
    // Errors found past nMaxErrors and not kept.
    std::size_t nErrorsNotKept = 0;
    // With recordPositions: the start of each object's element.
    VMdxSourcePositions positions;
    // Without strict: each mandatory member filled in, in document order
    // (an object's members in table order).
    std::vector<VMdxFilledMember> filledIn;
    // What was left out, in text order: at most nMaxFilledIn kept, the rest counted.
    std::vector<VMdxDroppedMarkup> droppedMarkup;
    std::size_t nDroppedMarkupNotKept = 0;
    // Reading stopped for want of memory, no fault of the input: the last
    // error says "out of memory"; those before it were found until then.
    bool outOfMemory = false;
    // Members filled in past nMaxFilledIn and not kept.
    std::size_t nFilledInNotKept = 0;
};

// Either an object of any class (errors empty) or the errors.
struct VMdxElementReadResult {
    std::unique_ptr<VMdxElement> pElement;
    std::vector<VMdxReadError> errors;
};

// Holds only its options: one reader may serve several threads at once.
class ROMDX40MODEL_API VMdxReader {
public:
    explicit VMdxReader(VMdxReaderOptions options = VMdxReaderOptions());

    // Reads the UTF-8 file at `path`; its root element is "MDX".
    VMdxReadResult ReadFile(const std::filesystem::path& path) const;
    // Reads nSize bytes of UTF-8 at pData; fileName only names the input in errors.
    VMdxReadResult ReadBuffer(const char* pData, std::size_t nSize, const std::string& fileName = "<buffer>") const;
    // Reads a document whose root is the element of any class (a fragment of a
    // model, as in the format's documentation).
    VMdxElementReadResult ReadElementBuffer(const char* pData, std::size_t nSize,
                                            const std::string& fileName = "<buffer>") const;

    // Places where the tables give one XML name two meanings in the same
    // element (two members, or a member and a choice alternative); empty when
    // the tables can be read unambiguously.
    static std::vector<std::string> TableClashes();

private:
    VMdxReaderOptions mOptions;
};

} // namespace NMDX40
