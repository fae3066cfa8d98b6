#pragma once
// Models of any shape, built from the model's own class tables: every class,
// member, choice and collection of defs/Model.def is reachable, so a new table
// line is generated without an edit here. Every decision is asked of an
// IModelSource: random numbers for property tests, the input bytes for fuzzing.
//
// Every object is a VProbe of its model class: it counts the virtual calls a
// writer makes on it and can throw VInjectedFault at a chosen call, so a fault
// can be injected at any point of a document.
#include "RoMDX40Model/MdxModel.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace NTest {

class IModelSource {
public:
    virtual ~IModelSource() = default;
    // True once the source has nothing more to say: every optional part is then
    // left out and every collection empty, so building ends.
    virtual bool Exhausted() const { return false; }
    // A number in [0, nBound); nBound > 0.
    virtual std::uint32_t Below(std::uint32_t nBound) = 0;
    virtual std::uint32_t UInt() = 0;
    virtual std::int32_t Int() = 0;
    virtual double Double() = 0;
    // A member text, a comment, or the content of a processing instruction.
    virtual std::wstring Text() = 0;
    // The target of a processing instruction.
    virtual std::wstring Target() = 0;
};

struct VModelShape {
    unsigned nMaxDepth = 14;            // nesting of objects and collections below the root
    unsigned nMaxObjects = 1500;        // model objects, the root included
    unsigned nMaxMembers = 3;           // members of one collection
    unsigned nEmptyPercent = 25;        // a collection left empty
    unsigned nPresencePercent = 55;     // an optional member, child or collection
    unsigned nCommentPercent = 20;      // an object's or collection's comment
    unsigned nInstructionPercent = 10;  // one processing instruction (and again, for a second)
    // Non-zero: each member and collection of the tables gets odds of its own
    // from this seed (never, always, or the ones above), so that models differ
    // in where they are rich, not only in how rich they are.
    std::uint64_t nVarietySeed = 0;
};

// The thrown fault: not derived from any exception the library or the model uses.
class VInjectedFault : public std::runtime_error {
public:
    explicit VInjectedFault(std::uint64_t nCall);
    std::uint64_t Call() const noexcept { return mCall; }

private:
    std::uint64_t mCall;
};

enum class VFaultKind { ModelFault, OutOfMemory };

// The probes of the calling thread: from now on count calls from 1, and at
// call nCall (0: never) throw VInjectedFault, or std::bad_alloc as a failed
// allocation inside the model would.
void ArmProbes(std::uint64_t nCall = 0, VFaultKind kind = VFaultKind::ModelFault);
// Probe calls counted on the calling thread since the last ArmProbes.
std::uint64_t ProbeCalls();

template <class T>
class VProbe final : public T {
public:
    const wchar_t* GetComment() const override { return Touch(), T::GetComment(); }
    bool HasComment() const override { return Touch(), T::HasComment(); }
    void ClearComment() override { Touch(), T::ClearComment(); }
    const NMDX40::VProcessingInstructionCollection& ProcessingInstructionCollection() const override
    {
        return Touch(), T::ProcessingInstructionCollection();
    }

private:
    static void Touch();
};

void TouchProbe();

template <class T>
void VProbe<T>::Touch()
{
    TouchProbe();
}

// What a build made.
struct VModelStats {
    std::size_t nObjects = 0;  // model objects, collections not counted
    std::size_t nTexts = 0;    // Text() and Target() calls
};

std::unique_ptr<NMDX40::VMdx> BuildModel(IModelSource& source, const VModelShape& shape = VModelShape(),
                                         VModelStats* pStats = nullptr);

} // namespace NTest
