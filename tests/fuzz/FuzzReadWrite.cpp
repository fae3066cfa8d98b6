// Fuzz target: whatever the MDX 4.0 reader makes of the input bytes is
// written through the public Write (the layout from the input's length); the
// file must be written and libxml2 must parse it. Any failure aborts, with
// what went wrong on stderr.
#include "reliability/LibXml.h"

#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/VMdxReader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_read_write: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const NMDX40::VMdxReadResult read = NMDX40::VMdxReader().ReadBuffer(reinterpret_cast<const char*>(pData), nSize);
    if (!read.pModel) return 0;
    const std::string path = WorkDirectory() + "/model.xml";
    const std::wstring widePath(path.begin(), path.end());
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const NRoMDX30Writer::WriteResult result = pWriter->Write(*read.pModel, widePath.c_str(), static_cast<int>(nSize % 3));
    DestroyRoMDX30Writer(pWriter);
    if (result != NRoMDX30Writer::DocumentWritten) Fail("Write returned " + std::to_string(result));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const NTest::VParsedXml parsed = NTest::ParseXmlMemory(bytes);
    if (!parsed.Ok()) Fail("libxml2 rejects the file:\n" + parsed.ErrorText());
    return 0;
}
