/*
 * Checks the search for enum values that lie outside their type's range, and the matching of log
 * messages to what the search found. The first test builds a small model with bad values and reads
 * the list returned for it. The second gives a locator a hand-made list of the same records and
 * asks it about one message after another, which uses the list up.
 */
#include "InvalidEnumValues.h"

#include "RoMDX40Model/MdxModel.h"

#include <gtest/gtest.h>

namespace NMdx40To30 {
namespace {

TEST(InvalidEnumValues, AreFoundInModelOrderThroughChoicesAndCollections)
{
    NMDX40::VMdx model;
    // Make calls hand back a part that already exists: the later MakeEcuData must reach this same
    // ECU data, or the DID and its findings would be lost.
    NMDX40::VDid& did = model.MakeEcuData().MakeDidCollection().Add();
    did.SetDidType(static_cast<NMDX40::VDidType>(5));
    did.SetSourceLine(3);
    NMDX40::VDataDefinition& definition = did.MakeSubField().Add().MakeDataDefiniton();
    definition.SetDataType(static_cast<NMDX40::VDataType>(9));
    definition.MakeParameterTypeChoice<NMDX40::VAsciiParameters>().SetJustification(
        static_cast<NMDX40::VJustification>(3));
    // The bound minus one is valid.
    model.MakeEcuData().MakeRoutineCollection().Add().SetRestartWhileRunning(static_cast<NMDX40::VConstraintYesNo>(2));

    const std::vector<VInvalidEnumValue> found = FindInvalidEnumValues(model);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].member + "/" + found[0].type + "/" + found[0].element, "DidType/DidType/DID");
    EXPECT_EQ(found[0].line, 3u);
    EXPECT_EQ(found[1].member + "/" + found[1].type + "/" + found[1].element, "DataType/DataType/DATA_DEFINITION");
    EXPECT_EQ(found[2].member + "/" + found[2].type + "/" + found[2].element,
              "Justification/Justification/ASCII_PARAMETERS");
}

TEST(InvalidEnumLocator, NamesEachValueOnceAndOnlyForItsOwnMessage)
{
    // Both records yield the same message text, so only their order in the list tells DATE from
    // DATE_APPROVED.
    VInvalidEnumLocator locator({{"Month", "Month", "DATE", 4}, {"Month", "Month", "DATE_APPROVED", 9}});
    const char* const kMonth = "Invalid Enum Value : 'Month' of type 'Month'";
    EXPECT_EQ(locator.Locate("Invalid Enum Value : 'TestStatus' of type 'TestStatus'"), nullptr);
    EXPECT_EQ(locator.Locate("Creating directory 'out'"), nullptr);
    const VInvalidEnumValue* pFirst = locator.Locate(kMonth);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->element, "DATE");
    const VInvalidEnumValue* pSecond = locator.Locate(kMonth);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->line, 9u);
    // Each match consumed one record, so a third identical message finds none left.
    EXPECT_EQ(locator.Locate(kMonth), nullptr);
}

} // namespace
} // namespace NMdx40To30
