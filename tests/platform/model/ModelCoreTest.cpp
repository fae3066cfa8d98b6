/*
 * Exercises the document model without a writer: element tags and their texts, optional parts,
 * choice interfaces, enum texts, text collections and the memory behind them. The early tests
 * build small objects and read them back through the const-style getters, with attention to the
 * difference between a value that is absent and one that is set but empty. The later tests build
 * large models or many neighbouring objects, destroy some or all of them, and check what was freed
 * and what survived. They share one destruction counter, which has to be reset before each model
 * is built.
 */
#include "RoMDX40Model/MdxModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <cwchar>

using namespace NMDX40;

namespace {

// A tag and its element name, checked in both directions so that the two mapper functions cannot
// drift apart.
struct TagCase {
    VMdxTagEnum tag;
    const wchar_t* text;
};

TEST(ModelTags, NamesFollowTheClassNames)
{
    // The names drop the leading V and put an underscore between words, where an acronym in mixed
    // case is one word: VDtcFailureInfo gives DTC_FAILURE_INFO. A digit does not start a word, so
    // VService2aSpecificParameters gives SERVICE2A_SPECIFIC_PARAMETERS and VP2StarMax gives
    // P2_STAR_MAX.
    const TagCase cases[] = {
        {VMdxTagEnum::VSubField, L"SUB_FIELD"},
        {VMdxTagEnum::VDtcFailureInfo, L"DTC_FAILURE_INFO"},
        {VMdxTagEnum::VP2StarMax, L"P2_STAR_MAX"},
        {VMdxTagEnum::VService2aSpecificParameters, L"SERVICE2A_SPECIFIC_PARAMETERS"},
        {VMdxTagEnum::VMdx, L"MDX"},
        {VMdxTagEnum::VDidCollection, L"DID_COLLECTION"},
        {VMdxTagEnum::VS3ServerTimeout, L"S3_SERVER_TIMEOUT"},
        {VMdxTagEnum::VGroupOfDtcSupportedCollection, L"GROUP_OF_DTC_SUPPORTED_COLLECTION"},
    };
    for (const TagCase& c : cases) {
        EXPECT_STREQ(c.text, VMdxTagEnumMapper::EnumToChar(c.tag));
        VMdxTagEnum back{};
        ASSERT_TRUE(VMdxTagEnumMapper::CharToEnum(c.text, back)) << std::wstring(c.text).size();
        EXPECT_EQ(c.tag, back);
    }
    // An unknown name is reported through the return value; what the output argument then holds is
    // not checked.
    VMdxTagEnum unused{};
    EXPECT_FALSE(VMdxTagEnumMapper::CharToEnum(L"NO_SUCH_ELEMENT", unused));
}

TEST(ModelTags, EveryObjectCarriesItsOwnTag)
{
    VSubField subField;
    VDidCollection dids;
    EXPECT_EQ(VMdxTagEnum::VSubField, subField.GetMdxTag());
    EXPECT_EQ(VMdxTagEnum::VDidCollection, dids.GetMdxTag());
}

TEST(ModelBuild, OptionalPartsAndCollections)
{
    VMdx root;
    EXPECT_FALSE(root.HasAdministration());
    VAdministration& admin = root.MakeAdministration();
    EXPECT_TRUE(root.HasAdministration());
    // The same address shows that the getter hands out the part that was made, not a copy, so
    // edits through admin below reach the root.
    EXPECT_EQ(&admin, &root.GetAdministration());

    EXPECT_FALSE(admin.HasDocumentCollection());
    VDocument& doc = admin.MakeDocumentCollection().Add();
    doc.SetName(L"Spec");
    EXPECT_TRUE(admin.HasDocumentCollection());
    EXPECT_EQ(1u, admin.DocumentCollection().Count());
    EXPECT_STREQ(L"Spec", (*admin.DocumentCollection().Begin()).GetName());

    // An unset version reads as an empty string, so the text alone cannot tell unset from empty.
    // HasVersion makes that difference, and setting L"" counts as present.
    EXPECT_FALSE(doc.HasVersion());
    EXPECT_STREQ(L"", doc.GetVersion());
    doc.SetVersion(L"");
    EXPECT_TRUE(doc.HasVersion());

    // A part that was never made has no object to refer to, so its getter throws where a text
    // getter would return an empty string.
    EXPECT_THROW(root.GetProtocol(), std::logic_error);
}

TEST(ModelBuild, CommentsAndProcessingInstructions)
{
    VNote note;
    EXPECT_FALSE(note.HasComment());
    EXPECT_STREQ(L"", note.GetComment());
    note.SetComment(L"");
    EXPECT_TRUE(note.HasComment());
    // Clearing is not the same as setting an empty text: it takes the comment back to absent.
    note.ClearComment();
    EXPECT_FALSE(note.HasComment());

    note.EditProcessingInstructions().Add(L"target", L"content");
    ASSERT_EQ(1u, note.ProcessingInstructionCollection().Count());
    const VProcessingInstruction& pi = *note.ProcessingInstructionCollection().Begin();
    EXPECT_STREQ(L"target", pi.GetName());
    EXPECT_STREQ(L"content", pi.GetContent());
}

// A class may be both alternatives of a choice: the writers ask every test.
class VTableAndField : public VTable, public VField {};

TEST(ModelChoices, TestsAndCasts)
{
    VAdministration admin;
    VTableFieldChoiceCollection& choices = admin.MakeTableFieldChoiceCollection();
    choices.Add<VTable>();
    choices.Add<VField>();
    ITableFieldChoice& both = choices.Add<VTableAndField>();

    auto it = choices.Begin();
    EXPECT_TRUE((*it).IsTable());
    EXPECT_FALSE((*it).IsField());
    ++it;
    EXPECT_FALSE((*it).IsTable());
    EXPECT_TRUE((*it).IsField());
    EXPECT_TRUE(both.IsTable());
    EXPECT_TRUE(both.IsField());
    // The casts start from the choice interface, so they succeed by the object's runtime type; one
    // object must yield both alternatives.
    EXPECT_NE(nullptr, dynamic_cast<const VTable*>(&both));
    EXPECT_NE(nullptr, dynamic_cast<const VField*>(&both));

    VDataDefinition definition;
    // The collection itself is the chosen alternative, which is why the choice can be cast back to
    // it below. That cast is to a reference and would throw std::bad_cast for another type.
    definition.MakeParameterTypeChoice<VEnumMemberCollection>().Add().SetEnumValue(L"1");
    const IParameterTypeChoice& choice = definition.GetParameterTypeChoice();
    EXPECT_TRUE(choice.IsEnumeratedParameters());
    EXPECT_FALSE(choice.IsNumericParameters());
    EXPECT_EQ(1u, dynamic_cast<const VEnumMemberCollection&>(choice).Count());
}

TEST(ModelEnums, MapperTextsAndInvalidValues)
{
    const VEnumMapper& mapper = VEnumMapper::Instance();
    EXPECT_STREQ(L"YES", mapper.GetConstraintYesNoStr(0));
    // Months count from 1, so 12 is DEC. A value without a text, such as month 13 or DID type 5,
    // comes back as its decimal digits.
    EXPECT_STREQ(L"DEC", mapper.GetMonthStr(12));
    EXPECT_STREQ(L"13", mapper.GetMonthStr(13));
    EXPECT_STREQ(L"5", mapper.GetDidTypeStr(static_cast<VDid::VDidType>(5)));
    EXPECT_STREQ(L"BIG_ENDIAN", mapper.GetConstraintEndianStr(VMemoryParam::VConstraintEndian{}));

    // Starts at a value that is not expected back, so the 1 below proves that Parse stored its
    // result.
    unsigned int value = 99;
    EXPECT_TRUE(EnumInfoOf<VConstraintYesNo>().Parse(L"NO", value));
    EXPECT_EQ(1u, value);
    EXPECT_FALSE(EnumInfoOf<VConstraintYesNo>().Parse(L"MAYBE", value));
    EXPECT_EQ("YES, NO, NOT_APPLICABLE", EnumInfoOf<VConstraintYesNo>().ListTexts());
}

TEST(ModelStrings, ContainersAndTextCollections)
{
    VPhysicalAndLinkLayer layer;
    EXPECT_FALSE(layer.HasUudtResponseAddresses());
    layer.MakeUudtResponseAddresses().Add(L"0x7E8");
    EXPECT_TRUE(layer.HasUudtResponseAddresses());
    ASSERT_EQ(1u, layer.UudtResponseAddresses().GetCount());
    EXPECT_STREQ(L"0x7E8", layer.UudtResponseAddresses().GetAt(0).c_str());

    VService14SpecificParameters parameters;
    parameters.MakeGroupOfDtcSupported().Add(std::wstring(L"FFFFFF"));
    EXPECT_FALSE(parameters.GroupOfDtcSupported().IsEmpty());
    EXPECT_EQ(L"FFFFFF", *parameters.GroupOfDtcSupported().Begin());
}

} // namespace

namespace {

int gFieldsDestroyed = 0;

// Counts its own destruction. The plain VField at the root is not of this type, so it is missing
// from both the counter and nMade.
struct VCountedField : NMDX40::VField {
    ~VCountedField() override { ++gFieldsDestroyed; }
};

// Destroying a model frees every object without recursing into its parts: a
// deep one would otherwise overflow the stack (200,000 levels did).
TEST(ModelOwnership, DeepAndWideModelsAreDestroyedWithAFlatStack)
{
    struct VCase {
        int nDepth;
        int nWidth;  // members per level; the first one nests further
    } cases[] = {{200000, 1}, {50000, 3}, {1, 100000}};
    for (const VCase& c : cases) {
        gFieldsDestroyed = 0;
        int nMade = 0;
        {
            // The root lives in this inner scope so that the whole model is gone before the counts
            // are compared. The second case, for example, makes 50,000 levels of 3 members and
            // expects 150,000 destructions.
            auto pRoot = std::make_unique<NMDX40::VField>();
            NMDX40::VField* pLevel = pRoot.get();
            for (int depth = 0; depth < c.nDepth; ++depth) {
                NMDX40::VFieldCollection& members = pLevel->MakeField();
                // Still used after the siblings are added, so a member must keep its address while
                // its collection grows.
                NMDX40::VField* pFirst = &members.Add<VCountedField>();
                for (int i = 1; i < c.nWidth; ++i) members.Add<VCountedField>().SetFieldValue(L"leaf");
                nMade += c.nWidth;
                pLevel = pFirst;
            }
            pLevel->SetComment(L"deepest");
        }
        EXPECT_EQ(gFieldsDestroyed, nMade) << c.nDepth << " deep, " << c.nWidth << " wide";
    }
}

} // namespace

namespace {

// Objects and texts live in shared slabs; whatever the order they die in,
// every one keeps its own text, and objects built in the caller's memory or
// on the stack work as before.
TEST(ModelOwnership, TextsAndObjectsOutliveTheirNeighbours)
{
    std::vector<std::unique_ptr<NMDX40::VField>> fields;
    for (int i = 0; i < 20000; ++i) {
        fields.push_back(std::make_unique<NMDX40::VField>());
        // Length and letter both follow from the index, so any mix-up between neighbours shows:
        // field 701 holds a single 'z' (701 % 700 = 1, 701 % 26 = 25), and field 700 holds an
        // empty text.
        fields.back()->SetFieldValue(std::wstring(static_cast<std::size_t>(i % 700), L'a' + static_cast<wchar_t>(i % 26)));
        fields.back()->SetComment(L"c" + std::to_wstring(i));
    }
    // Frees every second field but keeps its empty slot, so the odd indices still match the texts
    // computed from them.
    for (std::size_t i = 0; i < fields.size(); i += 2) fields[i].reset();
    for (std::size_t i = 1; i < fields.size(); i += 2) {
        const int n = static_cast<int>(i);
        ASSERT_EQ(std::wstring(fields[i]->GetFieldValue()), std::wstring(static_cast<std::size_t>(n % 700), L'a' + static_cast<wchar_t>(n % 26)));
        ASSERT_EQ(std::wstring(fields[i]->GetComment()), L"c" + std::to_wstring(n));
        fields[i]->SetFieldValue(fields[i]->GetComment());  // a text set from another of its own
        ASSERT_STREQ(fields[i]->GetFieldValue(), fields[i]->GetComment());
        fields[i]->ClearFieldValue();
        ASSERT_STREQ(fields[i]->GetFieldValue(), L"");
    }
    alignas(NMDX40::VField) unsigned char place[sizeof(NMDX40::VField)];
    auto* pPlaced = new (place) NMDX40::VField;
    pPlaced->SetFieldValue(L"placed");
    EXPECT_STREQ(pPlaced->GetFieldValue(), L"placed");
    // Placement new has no matching delete here; the destructor must be called by hand, and the
    // array's storage ends with the function.
    pPlaced->~VField();
    NMDX40::VField onStack;
    onStack.MakeField().Add().SetFieldValue(std::wstring(100000, L'x'));  // beyond a slab's largest block
    EXPECT_EQ(std::wcslen(onStack.Field().At(0).GetFieldValue()), 100000u);
}

// A text written in place (Prepare, then Shorten to what was written) keeps
// what was written, whether it stays in its block or moves: within a slab,
// within the heap, from the heap into a slab (a block is given back by its
// size), and to nothing; and it may be handed to the model without a copy.
TEST(ModelOwnership, TextsWrittenInPlace)
{
    const struct {
        std::size_t nPrepared;
        std::size_t nKept;
    } cases[] = {{100, 100},   {100, 60},    {100, 40},    {10000, 10000}, {10000, 6000}, {10000, 5000},
                 {5000, 3000}, {5000, 4095}, {5000, 4096}, {100, 0},       {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nPrepared) + " units, " + std::to_string(c.nKept) + " kept");
        std::vector<std::unique_ptr<NMDX40::VField>> neighbours;
        NMDX40::VText text;
        // With nothing prepared the loop below does not run, so the returned pointer is not
        // dereferenced in the {0, 0} case.
        wchar_t* const pUnits = text.Prepare(c.nPrepared);
        ASSERT_EQ(text.size(), c.nPrepared);
        for (std::size_t i = 0; i < c.nPrepared; ++i) {
            pUnits[i] = static_cast<wchar_t>(L'a' + i % 26);
            if (i % 1000 == 0) neighbours.push_back(std::make_unique<NMDX40::VField>()); // slab blocks around it
        }
        text.Shorten(c.nKept);
        // Rebuilt from the formula instead of read through pUnits, because Shorten may have moved
        // the text and left that pointer stale.
        std::wstring expected;
        for (std::size_t i = 0; i < c.nKept; ++i) expected += static_cast<wchar_t>(L'a' + i % 26);
        ASSERT_EQ(text.size(), c.nKept);
        EXPECT_EQ(std::wstring(text.c_str()), expected);
        NMDX40::VField field;
        field.SetFieldValue(std::move(text));
        // An emptied source shows that the text was handed over. The field counts as having a
        // value even where 0 units were kept.
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(std::wstring(field.GetFieldValue()), expected);
        EXPECT_TRUE(field.HasFieldValue());
        neighbours.clear();
        field.SetFieldValue(L"replaced"); // gives the moved-in block back
        EXPECT_STREQ(field.GetFieldValue(), L"replaced");
    }
}

} // namespace
