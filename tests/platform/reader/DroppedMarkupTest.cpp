// Comments and processing instructions the model has no place for are left
// out of it, and the read says which, where, and in what element, so that a
// host can report them.
#include "RoMDX40Model/MdxModel.h"
#include "RoMDX40Model/VMdxReader.h"
#include "RoMDX40Model/VMdxSchema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace NMDX40;

namespace {

// Gives one line for each dropped item, such as "4:3 comment  inside MDX  in MDX", so a test can
// compare the whole list as one text. Markup outside the root has a null pOwner and shows "-".
std::string Described(const VMdxReadResult& read)
{
    std::string text;
    for (const VMdxDroppedMarkup& dropped : read.droppedMarkup) {
        text += std::to_string(dropped.position.nLine) + ":" + std::to_string(dropped.position.nColumn) + " " +
                (dropped.instruction ? "pi " : "comment ") + dropped.text + " in " +
                (dropped.pOwner ? VMdxSchema::Instance().Of(dropped.pOwner->GetMdxTag()).xmlName : std::string("-")) + "\n";
    }
    return text;
}

VMdxReadResult Read(const std::string& document, std::size_t nMaxKept = 100)
{
    VMdxReaderOptions options;
    options.recordPositions = true;
    // nMaxFilledIn also bounds droppedMarkup; items past it are only counted, in
    // nDroppedMarkupNotKept.
    options.nMaxFilledIn = nMaxKept;
    return VMdxReader(options).ReadBuffer(document.data(), document.size(), "drop.xml");
}

// Holds six pieces of markup, of which the first comment is kept and five are dropped. Both tests
// that read it rely on its line breaks or on that count.
const char kDocument[] = "<!-- file -->\n<!-- second -->\n<MDX VERSION=\"3.0\">\n  <!-- inside MDX -->\n"
                         "  <ADMINISTRATION>\n    <ECU_NAME>x</ECU_NAME>\n    <!-- after a child -->\n"
                         "  </ADMINISTRATION>\n</MDX>\n<!-- after the root -->\n<?tool run?>\n";

TEST(DroppedMarkup, EachOneLeftOutIsNamedWithItsPlaceAndElement)
{
    const VMdxReadResult read = Read(kDocument);
    // Stops here on failure, because pModel is dereferenced below.
    ASSERT_TRUE(read.pModel) << (read.errors.empty() ? "" : read.errors[0].ToString());
    // The double blanks come from the comments' own text, which is not trimmed. A processing
    // instruction gives only its target, "tool".
    EXPECT_EQ(Described(read), "2:1 comment  second  in -\n"
                               "4:3 comment  inside MDX  in MDX\n"
                               "7:5 comment  after a child  in ADMINISTRATION\n"
                               "10:1 comment  after the root  in -\n"
                               "11:1 pi tool in -\n");
    // The root's own comment and an element's first one are kept, not dropped.
    EXPECT_EQ(std::wstring(read.pModel->GetComment()), L" file ");
    EXPECT_EQ(read.nDroppedMarkupNotKept, 0u);
}

TEST(DroppedMarkupLimits, PastTheLimitTheyAreCounted)
{
    const VMdxReadResult read = Read(kDocument, 2);
    EXPECT_EQ(read.droppedMarkup.size(), 2u);
    // Five dropped less the two kept.
    EXPECT_EQ(read.nDroppedMarkupNotKept, 3u);
}

TEST(DroppedMarkupLimits, AFailedReadKeepsNone)
{
    // NOPE makes the read fail, so even the second comment goes unlisted.
    const VMdxReadResult read = Read("<!-- a -->\n<!-- b -->\n<MDX VERSION=\"3.0\"><NOPE/></MDX>\n");
    EXPECT_FALSE(read.pModel);
    EXPECT_TRUE(read.droppedMarkup.empty());
}

} // namespace
