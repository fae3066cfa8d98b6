#include "VScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace NMdx40To30 {
namespace {

// The copy of a document made for a stream lives where only we can look,
// and goes with everything in it.
TEST(ScratchDirectory, IsPrivateAndRemovedWithItsContent)
{
    std::string path;
    {
        VScratchDirectory scratch;
        ASSERT_TRUE(scratch.IsValid());
        path = scratch.Path();
        std::ofstream(std::filesystem::u8path(path + "/document.xml")) << "x";
#if !defined(_WIN32)
        const auto permissions = std::filesystem::status(std::filesystem::u8path(path)).permissions();
        EXPECT_EQ(std::filesystem::perms::owner_all, permissions);
#endif
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(path)));
}

} // namespace
} // namespace NMdx40To30
