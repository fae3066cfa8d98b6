// Every comment and processing instruction of a model either stands in the
// written document or is named by a finding, never both and never neither.
// The model is marked everywhere by a visitor read off the model's own class
// tables, so that no element or collection is forgotten.
#include "report/ReportFixtures.h"

#include "RoMDX30Writer/DowngradeReport.h"
#include "support/TestSupport.h"
#include "writers/root/VMdxWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Gives each element it is shown a comment "[mN]" and a processing
// instruction "piN" of its own.
class VMarker {
public:
    void Mark(NMDX40::VMdxElement& element)
    {
        ++mCount;
        mTags.insert(static_cast<unsigned int>(element.GetMdxTag()));
        element.SetComment(L"[m" + std::to_wstring(mCount) + L"]");
        element.EditProcessingInstructions().Add(L"pi" + std::to_wstring(mCount), L"x");
    }
    unsigned int Count() const { return mCount; }

    // The model classes and collections of which no object was marked.
    std::string Unmarked() const
    {
        std::string names;
        for (unsigned int tag = 0; tag < static_cast<unsigned int>(NMDX40::VMdxTagEnum::TagCount); ++tag)
            if (!mTags.count(tag))
                names += NTest::Utf8(NMDX40::VMdxTagEnumMapper::EnumToChar(static_cast<NMDX40::VMdxTagEnum>(tag))) + " ";
        return names;
    }

private:
    unsigned int mCount = 0;
    std::set<unsigned int> mTags;
};

template <class T>
T& Editable(const T& part)
{
    return const_cast<T&>(part);
}

// One Mark per class and collection of the tables, declared first.
#define MDX_CLASS(Name, Kind) void Mark(NMDX40::Name& element, VMarker& marker);
#define MDX_COLLECTION(Name, Member) void Mark(NMDX40::Name& collection, VMarker& marker);
#define MDX_COLLECTION_ALT(Name, Member, ...) void Mark(NMDX40::Name& collection, VMarker& marker);
#define MDX_TEXT_COLLECTION(Name, Entry) void Mark(NMDX40::Name& collection, VMarker& marker);
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"

// Choices: each alternative the member is.
template <class Alternative, class Choice>
void MarkAlternative(Choice& choice, VMarker& marker)
{
    if (auto* pAlternative = dynamic_cast<Alternative*>(&choice)) Mark(*pAlternative, marker);
}

void Mark(NMDX40::ITableFieldChoice& choice, VMarker& marker)
{
    MarkAlternative<NMDX40::VTable>(choice, marker);
    MarkAlternative<NMDX40::VField>(choice, marker);
}

void Mark(NMDX40::IDateDateWeekChoice& choice, VMarker& marker)
{
    MarkAlternative<NMDX40::VDate>(choice, marker);
    MarkAlternative<NMDX40::VDateWeek>(choice, marker);
}

void Mark(NMDX40::IDepValueDepRangeChoice& choice, VMarker& marker)
{
    MarkAlternative<NMDX40::VDepValue>(choice, marker);
    MarkAlternative<NMDX40::VDepRange>(choice, marker);
}

void Mark(NMDX40::IParameterTypeChoice& choice, VMarker& marker)
{
    MarkAlternative<NMDX40::VNumericParameters>(choice, marker);
    MarkAlternative<NMDX40::VEnumMemberCollection>(choice, marker);
    MarkAlternative<NMDX40::VAsciiParameters>(choice, marker);
    MarkAlternative<NMDX40::VBcdParameters>(choice, marker);
}

#define MDX_CLASS(Name, Kind)                           \
    void Mark(NMDX40::Name& element, VMarker& marker) \
    {                                                   \
        marker.Mark(element);
#define MDX_END(Name) }
#define MDX_CHILD_OPT(Stem, Accessor, Type) \
    if (element.Has##Stem()) Mark(Editable(element.Accessor()), marker);
#define MDX_CHOICE_OPT(Stem, Accessor, Iface) \
    if (element.Has##Stem()) Mark(Editable(element.Accessor()), marker);
#define MDX_COLL(Stem, Accessor, Coll, Wrapper) Mark(Editable(element.Accessor()), marker);
#define MDX_COLL_VIRTUAL(Stem, Accessor, Coll, Wrapper) Mark(Editable(element.Accessor()), marker);
#define MDX_COLL_OPT(Stem, Accessor, Coll, Wrapper) \
    if (element.Has##Stem()) Mark(Editable(element.Accessor()), marker);
#define MDX_COLLECTION(Name, Member)                                               \
    void Mark(NMDX40::Name& collection, VMarker& marker)                           \
    {                                                                              \
        marker.Mark(collection);                                                   \
        for (auto it = collection.Begin(); it != collection.End(); ++it) Mark(Editable(*it), marker); \
    }
#define MDX_COLLECTION_ALT(Name, Member, ...) MDX_COLLECTION(Name, Member)
#define MDX_TEXT_COLLECTION(Name, Entry) \
    void Mark(NMDX40::Name& collection, VMarker& marker) { marker.Mark(collection); }
#define MDX_IMPLEMENTS(Test)
#define MDX_NESTED_ENUM(Alias, Type)
#define MDX_TEXT(Stem, Form, Xml)
#define MDX_TEXT_OPT(Stem, Form, Xml)
#define MDX_UINT(Stem, Form, Xml)
#define MDX_UINT_OPT(Stem, Form, Xml)
#define MDX_INT(Stem, Form, Xml)
#define MDX_DOUBLE(Stem, Form, Xml)
#define MDX_RANGE_OPT(Stem, Low, XmlLow, High, XmlHigh)
#define MDX_ENUM(Stem, Type, Form, Xml)
#define MDX_ENUM_OPT(Stem, Type, Form, Xml)
#define MDX_BASE_TEXT()
#define MDX_BASE_ENUM(Type)
#define MDX_STRINGS(Stem, Accessor, Wrapper, Entry)
#define MDX_STRINGS_OPT(Stem, Accessor, Wrapper, Entry)
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommentCoverage, EveryCommentAndInstructionIsWrittenOrReported)
{
    // The clean model drops no element as a whole, so every mark must show.
    NMDX40::VMdx model;
    NReportTest::BuildCleanModel(model);
    VMarker marker;
    Mark(model, marker);
    // Every class and collection of the model, or the check proves little.
    EXPECT_EQ(marker.Unmarked(), "");

    NTest::VEngineCapture capture(2);
    NRoMDX30Writer::VMdxWriter().Write(model);
    const std::string document = capture.Text();
    std::string messages;
    for (const NRoMDX30Writer::VFinding& finding : NRoMDX30Writer::CheckDowngrade(model))
        messages += finding.message + "\n";

    for (unsigned int n = 1; n <= marker.Count(); ++n) {
        const std::string comment = "[m" + std::to_string(n) + "]";
        EXPECT_NE(Contains(document, comment), Contains(messages, "\"" + comment + "\""))
            << "comment " << comment << (Contains(document, comment) ? " written and reported" : " lost silently");
        const std::string instruction = "pi" + std::to_string(n);
        EXPECT_NE(Contains(document, "<?" + instruction + " "), Contains(messages, "\"" + instruction + "\""))
            << "instruction " << instruction
            << (Contains(document, "<?" + instruction + " ") ? " written and reported" : " lost silently");
    }
}

} // namespace
