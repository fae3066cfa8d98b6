// The output file when one system call fails, made to fail through the OS
// layer's fault seam (os/OsFaults.h): what the caller is told, and what is
// left of the old file. The sweeps over every call are in
// OutputFaultSweepTest.cpp.
#include "os/OsFaults.h"
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "support/FaultSweep.h"
#include "support/OutputFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace NRoMDX30Writer;
using NRoMDX30Writer::NOs::NFault::VCall;
using NRoMDX30Writer::NOs::NFault::VInjection;

const std::string kOld = "the previous document, which must survive\n";

WriteResult WriteTo(NMDX40::VMdx& model, const std::string& path)
{
    IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const WriteResult result = pWriter->Write(model, NTest::Wide(path).c_str(), LayoutIndented);
    DestroyRoMDX30Writer(pWriter);
    return result;
}

// The seam fails the call it was told to, once, and counts the others.
TEST(OutputFileFaults, TheSeamFailsTheChosenCallOnce)
{
    NTest::VTempDir dir;
    const std::unique_ptr<NMDX40::VMdx> pModel = NTest::ModelOfSize(1000);
    NTest::PutFile(dir.File("doc.xml"), kOld);
    std::vector<VCall> calls;
    {
        const VInjection counting;
        ASSERT_EQ(DocumentWritten, WriteTo(*pModel, dir.File("doc.xml")));
        calls = NTest::CallsOf(counting);
    }
    EXPECT_EQ(1, std::count(calls.begin(), calls.end(), VCall::Rename));
    EXPECT_LE(1, std::count(calls.begin(), calls.end(), VCall::Write));
    const std::string document = NTest::ReadFile(dir.File("doc.xml"));

    NTest::PutFile(dir.File("doc.xml"), kOld);
    {
        const VInjection failing(VCall::Rename, 1, EIO);
        EXPECT_EQ(FileNotWritten, WriteTo(*pModel, dir.File("doc.xml")));
        EXPECT_TRUE(failing.Injected());
        EXPECT_EQ("Input/output error", LastWriteOutcome().reason);
        EXPECT_EQ(kOld, NTest::ReadFile(dir.File("doc.xml")));
        // Once: the next write renames.
        EXPECT_EQ(DocumentWritten, WriteTo(*pModel, dir.File("doc.xml")));
    }
    EXPECT_EQ(document, NTest::ReadFile(dir.File("doc.xml")));
}

} // namespace
