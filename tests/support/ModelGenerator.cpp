/*
 * Builds a model tree from the answers of an IModelSource, and counts or fails the probe calls
 * later made on it. BuildModel creates the root and hands it to Fill, which sets the members of an
 * object in table order and calls Fill again for what it creates below. The Fill overloads come
 * from reading Model.def repeatedly with different macros: once for declarations, once inside
 * VisitAlternative to turn a number into a type, once for the bodies. VBuilder travels through the
 * recursion and holds the depth and object count that bound it. The probe counters are separate,
 * per-thread state, set by ArmProbes and advanced by TouchProbe.
 */
#include "support/ModelGenerator.h"

#include "RoMDX40Model/VMdxEnums.h"

#include <climits>
#include <new>
#include <string>
#include <type_traits>

namespace NTest {

namespace {

// Each thread has its own count and its own fault, so arming on one thread has no effect on probes
// called from another.
thread_local std::uint64_t tProbeCalls = 0;
thread_local std::uint64_t tFaultAt = 0;
thread_local VFaultKind tFaultKind = VFaultKind::ModelFault;

} // namespace

VInjectedFault::VInjectedFault(std::uint64_t nCall)
    : std::runtime_error("injected model fault at call " + std::to_string(nCall)), mCall(nCall)
{
}

// The count restarts with the new fault position, so nCall is relative to this call and not to
// probe calls made earlier on the thread.
void ArmProbes(std::uint64_t nCall, VFaultKind kind)
{
    tProbeCalls = 0;
    tFaultAt = nCall;
    tFaultKind = kind;
}

std::uint64_t ProbeCalls() { return tProbeCalls; }

// The count rises before the comparison, so calls are numbered from 1 and a position of 0 does not
// match. After ArmProbes(3), calls 1 and 2 return, call 3 throws and call 4 returns again, because
// the test is for equality.
void TouchProbe()
{
    ++tProbeCalls;
    if (tProbeCalls != tFaultAt) return;
    if (tFaultKind == VFaultKind::OutOfMemory) throw std::bad_alloc();
    throw VInjectedFault(tProbeCalls);
}

namespace {

// Keeps references to the source and the shape, so both must outlive the builder. The order in
// which it asks the source is part of the result: a question added or moved changes the model that
// the same answers give.
class VBuilder {
public:
    VBuilder(IModelSource& source, const VModelShape& shape) : mSource(source), mShape(shape) {}

    // Decisions about one member of the tables: pKey names it ("VDid.DepRef").
    // An optional member value.
    bool Optional(const char* pKey) { return !mSource.Exhausted() && Percent(Odds(mShape.nPresencePercent, pKey)); }
    // An optional child object or collection, within the depth and size limits.
    bool Child(const char* pKey) { return Room() && Percent(Odds(mShape.nPresencePercent, pKey)); }
    // How many members a collection gets.
    std::uint32_t Members(const char* pKey)
    {
        // Room comes first, so a full model or an exhausted source yields 0 without another
        // question being asked.
        if (!Room() || Percent(Odds(mShape.nEmptyPercent, pKey))) return 0;
        // With nMaxMembers 3 this gives 1 to 3. The shape must not set it to 0, as Below needs a
        // bound above zero.
        return 1 + mSource.Below(mShape.nMaxMembers);
    }

    std::wstring Text() { return ++mStats.nTexts, mSource.Text(); }
    std::wstring Target() { return ++mStats.nTexts, mSource.Target(); }
    std::uint32_t UInt() { return mSource.UInt(); }
    std::int32_t Int() { return mSource.Int(); }
    double Double() { return mSource.Double(); }

    // Mostly valid values, sometimes one at or above the bound.
    template <class Enum>
    Enum EnumValue()
    {
        // For an enumeration of 5 values, 90 percent of the draws give 0 to 4, about 5 percent
        // give 5, 6 or 7, and the rest give an arbitrary number, which may happen to be valid.
        const unsigned nCount = NMDX40::EnumInfoOf<Enum>().nCount;
        if (Percent(90)) return static_cast<Enum>(mSource.Below(nCount));
        return static_cast<Enum>(Percent(50) ? nCount + mSource.Below(3) : mSource.UInt());
    }

    // The comment and processing instructions every object and collection may have.
    void Common(NMDX40::VMdxElement& element)
    {
        if (!mSource.Exhausted() && Percent(mShape.nCommentPercent)) element.SetComment(Text());
        // A further instruction needs two more hits, the one at the end of the body and the one in
        // the condition: at 10 percent, one in a hundred of those that got a first. At 100 percent
        // only exhaustion ends the loop, so a source that never runs out needs a lower value.
        while (!mSource.Exhausted() && Percent(mShape.nInstructionPercent)) {
            // The target is drawn in a statement of its own because C++ leaves the order of
            // argument evaluation open; two draws in one call could swap between compilers.
            std::wstring target = Target();
            element.EditProcessingInstructions().Add(std::move(target), Text());
            if (!Percent(mShape.nInstructionPercent)) break;
        }
    }

    // Called from the class bodies only, so collections do not use up nMaxObjects.
    void CountObject() { ++mStats.nObjects; }
    const VModelStats& Stats() const { return mStats; }

    std::uint32_t Below(std::uint32_t nBound) { return mSource.Below(nBound); }

    // One level deeper while alive.
    class VLevel {
    public:
        // The destructor takes the level back even when a Fill below throws. Copying is deleted
        // because each copy would lower the depth once more than it was raised.
        explicit VLevel(VBuilder& builder) : mBuilder(builder) { ++mBuilder.mDepth; }
        ~VLevel() { --mBuilder.mDepth; }
        VLevel(const VLevel&) = delete;
        VLevel& operator=(const VLevel&) = delete;

    private:
        VBuilder& mBuilder;
    };

private:
    // Below(100) gives 0 to 99, so 0 percent never hits and 100 percent always does.
    bool Percent(unsigned nPercent) { return mSource.Below(100) < nPercent; }
    // With a variety seed, the key's hash decides once for the whole model: two of five remainders
    // force 0 or 100 percent, the other three keep nPercent. The same key and seed give the same
    // odds at each object. For nEmptyPercent, 100 means always empty.
    unsigned Odds(unsigned nPercent, const char* pKey) const
    {
        if (mShape.nVarietySeed == 0) return nPercent;
        std::uint64_t hash = 0xCBF29CE484222325ull ^ mShape.nVarietySeed;  // FNV-1a
        // The cast to unsigned char keeps the hash equal where plain char is signed and where it
        // is not.
        for (const char* p = pKey; *p; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 0x100000001B3ull;
        hash ^= hash >> 29;
        switch (hash % 5) {
        case 0: return 0;
        case 1: return 100;
        default: return nPercent;
        }
    }
    // Limits are tested before a child or collection is begun, not before each member, so
    // nMaxObjects can be overshot. With a limit of 3 and 2 objects made, a collection may still
    // draw 3 members and end at 5.
    bool Room() const
    {
        return !mSource.Exhausted() && mDepth < mShape.nMaxDepth && mStats.nObjects < mShape.nMaxObjects;
    }

    IModelSource& mSource;
    const VModelShape& mShape;
    unsigned mDepth = 0;
    VModelStats mStats;
};

using VLevel = VBuilder::VLevel;

// --- one Fill per model class and collection, declared first so that the
// templates below see all of them. (MDX_COLLECTION_ALT lines may carry more
// arguments than the two read here.)
#define MDX_COLLECTION(Name, Member) void Fill(NMDX40::Name& object, VBuilder& b);
#define MDX_COLLECTION_ALT(Name, Member, ...) void Fill(NMDX40::Name& object, VBuilder& b);
#define MDX_TEXT_COLLECTION(Name, Entry) void Fill(NMDX40::Name& object, VBuilder& b);
#define MDX_CLASS(Name, Kind) void Fill(NMDX40::Name& object, VBuilder& b);
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"

// Calls visit(static_cast<T*>(nullptr)) for the index-th model class (in table
// order) that implements the choice interface Iface; returns how many do.
template <class Iface, class Visit>
std::uint32_t VisitAlternative(std::uint32_t index, Visit&& visit)
{
    // Turns a run-time index into a compile-time type: each table line expands to a test that
    // exists only if the class implements Iface, and n counts those. With three implementing
    // classes, index 1 visits the second and the result is still 3, because counting goes on after
    // the match.
    std::uint32_t n = 0;
#define MDX_ALTERNATIVE(Name)                                                   \
    if constexpr (std::is_base_of<Iface, NMDX40::Name>::value) {               \
        if (n++ == index) visit(static_cast<NMDX40::Name*>(nullptr));           \
    }
// Plain and text collections expand to nothing and so cannot be picked as an alternative.
#define MDX_COLLECTION(Name, Member)
#define MDX_COLLECTION_ALT(Name, Member, ...) MDX_ALTERNATIVE(Name)
#define MDX_TEXT_COLLECTION(Name, Entry)
#define MDX_CLASS(Name, Kind) MDX_ALTERNATIVE(Name)
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
#undef MDX_ALTERNATIVE
    return n;
}

// make(static_cast<T*>(nullptr)) for one alternative of Iface, picked by the source.
template <class Iface, class Make>
void ChooseAlternative(VBuilder& b, Make&& make)
{
    // UINT_MAX matches no class, so this call only counts. The static keeps the count, as the
    // table cannot change at run time.
    static const std::uint32_t nAlternatives = VisitAlternative<Iface>(UINT_MAX, [](auto*) {});
    static_assert(!std::is_base_of<NMDX40::VMdxElement, Iface>::value, "a choice is an interface");
    // Leaves before asking the source, since Below must not be given 0; nothing is created then.
    if (nAlternatives == 0) return;
    VisitAlternative<Iface>(b.Below(nAlternatives), make);
}

template <class Member, class Collection>
void AddMember(Collection& collection, VBuilder& b)
{
    // A concrete member type is created directly. Otherwise Member is a choice interface, which
    // cannot be created itself, so one of its implementing classes is picked first.
    if constexpr (std::is_base_of<NMDX40::VMdxElement, Member>::value) {
        Fill(collection.template Add<VProbe<Member>>(), b);
    } else {
        // The pointer is null and only carries the type; it must not be dereferenced.
        ChooseAlternative<Member>(b, [&](auto* pType) {
            using U = std::remove_pointer_t<decltype(pType)>;
            Fill(collection.template Add<VProbe<U>>(), b);
        });
    }
}

void FillStrings(NOrvaneSharedUtil::VContainerYAWString& strings, VBuilder& b, const char* pKey)
{
    // Members is asked once, in the loop's initializer, so the number of strings is fixed before
    // the first text is drawn.
    for (std::uint32_t n = b.Members(pKey); n > 0; --n) strings.Add(NOrvaneSharedUtil::VYAWString(b.Text()));
}

// The hand-written mixins of referenceable objects and instances.
template <class T>
void FillMixins(T& object, VBuilder& b)
{
    // Tested at compile time, so the setters are compiled only for classes that have these bases.
    // Number and name are set unconditionally, the rest by the odds of their own keys.
    if constexpr (std::is_base_of<NMDX40::VInstance, T>::value) {
        object.SetNumber(b.UInt());
        if (b.Optional("VInstance.Audience")) object.SetAudience(b.Text());
        object.SetName(b.Text());
        if (b.Optional("VInstance.Shortname")) object.SetShortname(b.Text());
        if (b.Optional("VInstance.Description")) object.SetDescription(b.Text());
    }
    if constexpr (std::is_base_of<NMDX40::VReferenceable, T>::value) {
        if (b.Optional("VReferenceable.Id")) object.SetId(b.Text());
    }
}

// "VDid.DepRef": the key of a member's odds, made once per table line.
#define MDX_KEY(Stem)                                                         \
    ([]() -> const char* {                                                     \
        static const std::string key = std::string(kClass) + "." + #Stem;      \
        return key.c_str();                                                    \
    }())

// --- the definitions, one reading of the table.
#define MDX_COLLECTION(Name, Member)                                           \
    void Fill(NMDX40::Name& object, VBuilder& b)                               \
    {                                                                          \
        b.Common(object);                                                      \
        for (std::uint32_t n = b.Members(#Name); n > 0; --n) AddMember<NMDX40::Member>(object, b); \
    }
// The extra arguments are dropped: being an alternative matters when a type is chosen, not when
// the collection is filled.
#define MDX_COLLECTION_ALT(Name, Member, ...) MDX_COLLECTION(Name, Member)
#define MDX_TEXT_COLLECTION(Name, Entry)                                       \
    void Fill(NMDX40::Name& object, VBuilder& b)                               \
    {                                                                          \
        b.Common(object);                                                      \
        for (std::uint32_t n = b.Members(#Name); n > 0; --n) object.Add(b.Text()); \
    }
// Opens a function body that the macro leaves unclosed: the member lines that follow in the table
// become its statements, and MDX_END supplies the closing brace. The object is counted before its
// children are made, so Room already includes it. kClass is static so that the lambda in MDX_KEY
// can read it without a capture.
#define MDX_CLASS(Name, Kind)                                                  \
    void Fill(NMDX40::Name& object, VBuilder& b)                               \
    {                                                                          \
        static constexpr const char* kClass = #Name;                           \
        (void)kClass;                                                          \
        b.CountObject();                                                       \
        b.Common(object);                                                      \
        FillMixins(object, b);
#define MDX_END(Name) }
#define MDX_IMPLEMENTS(Test)
#define MDX_NESTED_ENUM(Alias, Type)
#define MDX_TEXT(Stem, Form, Xml) object.Set##Stem(b.Text());
#define MDX_TEXT_OPT(Stem, Form, Xml) if (b.Optional(MDX_KEY(Stem))) object.Set##Stem(b.Text());
#define MDX_UINT(Stem, Form, Xml) object.Set##Stem(b.UInt());
#define MDX_UINT_OPT(Stem, Form, Xml) if (b.Optional(MDX_KEY(Stem))) object.Set##Stem(b.UInt());
#define MDX_INT(Stem, Form, Xml) object.Set##Stem(b.Int());
#define MDX_DOUBLE(Stem, Form, Xml) object.Set##Stem(b.Double());
// low is drawn first in its own statement to fix the order of the two draws. They are independent,
// so low may be greater than the upper value.
#define MDX_RANGE_OPT(Stem, Low, XmlLow, High, XmlHigh)                        \
    if (b.Optional(MDX_KEY(Stem))) {                                      \
        const double low = b.Double();                                         \
        object.Set##Stem(low, b.Double());                                     \
    }
#define MDX_ENUM(Stem, Type, Form, Xml) object.Set##Stem(b.EnumValue<NMDX40::Type>());
#define MDX_ENUM_OPT(Stem, Type, Form, Xml) if (b.Optional(MDX_KEY(Stem))) object.Set##Stem(b.EnumValue<NMDX40::Type>());
#define MDX_BASE_TEXT() object.SetBaseMember(b.Text());
#define MDX_BASE_ENUM(Type) object.SetBaseMember(b.EnumValue<NMDX40::Type>());
// Child is asked at the parent's depth, before VLevel raises it. With nMaxDepth 14, an object at
// depth 13 can still get a child, and that child at depth 14 gets none.
#define MDX_CHILD_OPT(Stem, Accessor, Type)                                    \
    if (b.Child(MDX_KEY(Stem))) {                                         \
        VLevel level(b);                                                       \
        Fill(object.Make##Stem<VProbe<NMDX40::Type>>(), b);                    \
    }
#define MDX_CHOICE_OPT(Stem, Accessor, Iface)                                  \
    if (b.Child(MDX_KEY(Stem))) {                                         \
        VLevel level(b);                                                       \
        ChooseAlternative<NMDX40::Iface>(b, [&](auto* pType) {                 \
            using U = std::remove_pointer_t<decltype(pType)>;                  \
            Fill(object.template Make##Stem<VProbe<U>>(), b);                  \
        });                                                                    \
    }
// Made without asking Child, so the collection exists even at the limits; Members then leaves it
// empty. The braces end the level before the next member line.
#define MDX_COLL(Stem, Accessor, Coll, Wrapper)                                \
    {                                                                          \
        VLevel level(b);                                                       \
        Fill(object.Make##Stem(), b);                                          \
    }
#define MDX_COLL_VIRTUAL(Stem, Accessor, Coll, Wrapper) MDX_COLL(Stem, Accessor, Coll, Wrapper)
#define MDX_COLL_OPT(Stem, Accessor, Coll, Wrapper)                            \
    if (b.Child(MDX_KEY(Stem))) {                                         \
        VLevel level(b);                                                       \
        Fill(object.Make##Stem(), b);                                          \
    }
// String lists take no VLevel and no Common: they count as part of their object's depth and get no
// comment or instructions.
#define MDX_STRINGS(Stem, Accessor, Wrapper, Entry) FillStrings(object.Make##Stem(), b, MDX_KEY(Stem));
#define MDX_STRINGS_OPT(Stem, Accessor, Wrapper, Entry)                        \
    if (b.Child(MDX_KEY(Stem))) FillStrings(object.Make##Stem(), b, MDX_KEY(Stem));
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
#undef MDX_KEY

} // namespace

// The root is made without asking for room, so even an exhausted source yields a model. If
// building throws, the partial tree is released and pStats stays untouched.
std::unique_ptr<NMDX40::VMdx> BuildModel(IModelSource& source, const VModelShape& shape, VModelStats* pStats)
{
    auto pRoot = std::make_unique<VProbe<NMDX40::VMdx>>();
    VBuilder builder(source, shape);
    Fill(*pRoot, builder);
    if (pStats) *pStats = builder.Stats();
    return pRoot;
}

} // namespace NTest
