#pragma once
// What the writers decide, told as they decide it. With an observer installed
// (VObservedWrite) for a report alone, the framework writes no text at all:
// each element, attribute and member list goes to the observer instead, with
// every comment, processing instruction, element, attribute and value that
// the document leaves out and why. The downgrade report is such a write.
#include "RoMDX30Writer/DowngradeReport.h"

#include <string>

namespace NMDX40 {
class VMdxElement;
}

namespace NRoMDX30Writer {

// What a form of element leaves out of its model object.
enum class ELeftOut {
    Nothing,                 // the common pattern: comment and processing instructions written
    Instructions,            // the comment is written in another shape, the instructions are not
    CommentAndInstructions,  // the simple forms and the plain elements
};

class IWriteObserver {
public:
    virtual ~IWriteObserver() = default;

    // An element of the document begins. pElement is the model object it
    // stands for, or for a fixed wrapper the collection inside (null when the
    // wrapper holds none); leftOut is what the form leaves out of it.
    virtual void StartElement(const wchar_t* pName, const NMDX40::VMdxElement* pElement, ELeftOut leftOut) = 0;
    virtual void EndElement() = 0;
    // An attribute of the element begun last, as written.
    virtual void Attribute(const wchar_t* pName, const wchar_t* pValue) = 0;

    // The members of `collection` follow, each a member of a list;
    // headWritten says whether the collection's own comment and processing
    // instructions were written (inside a wrapper) or not.
    virtual void StartMembers(const NMDX40::VMdxElement& collection, bool headWritten) = 0;
    virtual void EndMembers() = 0;

    // An element that the writer leaves out as a whole; the attributes it
    // would carry come in between, for its name on the path. pReason null:
    // it has nothing to write, and loses only its comment and instructions.
    virtual void StartLeftOutElement(const NMDX40::VMdxElement& element, const char* pReason) = 0;
    virtual void EndLeftOutElement() = 0;

    // An enumeration value at or above its bound. pName is the child or
    // attribute it goes into (null: the current element's own value); pWhat
    // says what becomes of it.
    virtual void InvalidValue(const wchar_t* pName, unsigned int value, const char* pTypeName, const char* pWhat) = 0;

    // Any other loss, about `element` (a part of the current element).
    virtual void Loss(FindingKind kind, const NMDX40::VMdxElement& element, const std::string& message) = 0;
};

// The observer of the write under way on this thread; null while a
// document is written. Asked at every step of every writer: a plain
// per-thread pointer, since each write runs on its own thread with its own
// engine.
namespace NDetail {
inline thread_local IWriteObserver* tpWriteObserver = nullptr;
inline thread_local bool tWritesText = true;
}
inline IWriteObserver* WriteObserver() { return NDetail::tpWriteObserver; }
// Whether the writers write the document's text: always, but while an
// observer is installed for a report alone.
inline bool WritesText() { return NDetail::tWritesText; }

// Installs an observer for its lifetime: writers called meanwhile on this
// thread tell it their decisions, and write no text unless alsoWrite (a
// document and its report in one walk).
class VObservedWrite {
public:
    explicit VObservedWrite(IWriteObserver& observer, bool alsoWrite = false);
    ~VObservedWrite();
    VObservedWrite(const VObservedWrite&) = delete;
    VObservedWrite& operator=(const VObservedWrite&) = delete;

private:
    IWriteObserver* mpPrevious;
    bool mPreviousWritesText;
};

} // namespace NRoMDX30Writer
