// Fuzz target: a model built from the input bytes, written through the public
// Write, then judged by libxml2 (the file must parse and every text read back
// must be the model's). Any failure aborts, with what went wrong on stderr.
#include "fuzz/ByteModelSource.h"
#include "reliability/ReadBackJudge.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

// One directory per process, removed at exit (its name outlives every static).
const std::string& WorkDirectory()
{
    static const std::string* const pDirectory = [] {
        std::random_device random;
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("romdx-fuzz-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(WorkDirectory(), ignored);
        });
        return new std::string(path.string());
    }();
    return *pDirectory;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_write_model: %s\n", what.c_str());
    std::abort();
}

void Write(NMDX40::VMdx& model, const std::string& path, int layout)
{
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const NRoMDX30Writer::WriteResult result = pWriter->Write(model, Wide(path).c_str(), layout);
    DestroyRoMDX30Writer(pWriter);
    if (result != NRoMDX30Writer::DocumentWritten) Fail("Write returned " + std::to_string(result) + " for " + path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0) return 0;
    NTest::VModelShape shape;
    shape.nMaxObjects = 300;
    shape.nMaxDepth = 12;
    const int layout = pData[0] % 3;

    NTest::VByteModelSource bytes(pData + 1, nSize - 1);
    NTest::VRecordingSource recording(bytes);
    std::unique_ptr<NMDX40::VMdx> pModel = NTest::BuildModel(recording, shape);
    NTest::VByteModelSource sameBytes(pData + 1, nSize - 1);
    NTest::VMarkerSource markers(sameBytes);
    std::unique_ptr<NMDX40::VMdx> pMarked = NTest::BuildModel(markers, shape);

    const std::string path = WorkDirectory() + "/model.xml";
    const std::string markedPath = WorkDirectory() + "/marked.xml";
    Write(*pModel, path, layout);
    Write(*pMarked, markedPath, layout);
    NTest::VJudgeTotals totals;
    const std::string failure = NTest::JudgeReadBack(path, markedPath, recording.Texts(), totals);
    if (!failure.empty()) Fail("layout " + std::to_string(layout) + ": " + failure);
    return 0;
}
