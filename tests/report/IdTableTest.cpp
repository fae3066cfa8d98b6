/*
 * Checks a table of wide-string IDs from three sides: growth without a reservation, the empty
 * string as an ordinary ID, and filling after a reservation. The tests rely on Add returning true
 * for a new ID and false for a repeat, which IsDuplicate then reports.
 */
#include "report/VIdTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using NRoMDX30Writer::NReport::VIdTable;

// Enough IDs to make the table grow several times, some of them twice.
TEST(IdTable, KeepsEveryIdThroughGrowth)
{
    std::vector<std::wstring> ids;
    for (int n = 0; n < 20000; ++n) ids.push_back(L"sf_" + std::to_wstring(n));
    VIdTable table;
    for (const std::wstring& id : ids) EXPECT_TRUE(table.Add(id.c_str()));
    // Repeats one early ID and the last one; the loop below expects exactly these two to be
    // duplicates.
    EXPECT_FALSE(table.Add(ids[7].c_str()));
    EXPECT_FALSE(table.Add(ids[19999].c_str()));

    for (int n = 0; n < 20000; ++n) {
        ASSERT_TRUE(table.Contains(ids[n])) << n;
        EXPECT_EQ(table.IsDuplicate(ids[n]), n == 7 || n == 19999) << n;
    }
    EXPECT_FALSE(table.Contains(L"sf_20000"));
    EXPECT_FALSE(table.Contains(L"sf_"));   // a prefix of every ID
    EXPECT_FALSE(table.Contains(L"sf_00")); // sf_0 with one more digit
    EXPECT_FALSE(table.IsDuplicate(L"sf_20000"));
}

TEST(IdTable, EmptyIdIsAnId)
{
    VIdTable table;
    EXPECT_FALSE(table.Contains(L""));
    EXPECT_TRUE(table.Add(L""));
    EXPECT_TRUE(table.Contains(L""));
    EXPECT_FALSE(table.Add(L""));
    EXPECT_TRUE(table.IsDuplicate(L""));
}

TEST(IdTable, ReservedTableNeedsNoGrowth)
{
    std::vector<std::wstring> ids;
    // The largest product, 4999 * 7919 = 39587081, fits an int.
    for (int n = 0; n < 5000; ++n) ids.push_back(L"did_" + std::to_wstring(n * 7919));
    VIdTable table;
    table.Reserve(ids.size());
    for (const std::wstring& id : ids) table.Add(id.c_str());
    for (const std::wstring& id : ids) EXPECT_TRUE(table.Contains(id));
}

} // namespace
