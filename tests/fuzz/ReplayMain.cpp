// Runs a fuzz target once over files and directories of inputs, without
// libFuzzer: the seed corpus as a regression test of the ordinary build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the fuzz target this program is linked with; the main below takes the place of
// libFuzzer's own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize);

namespace {

void Run(const std::filesystem::path& path, std::size_t& nInputs)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file is passed on with size zero, where the pointer may be null. A target reports a
    // fault by aborting, so the count below is reached only by inputs that passed.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++nInputs;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t nInputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            // Directory iteration has no specified order; sorting makes each run take the inputs
            // in the same sequence.
            std::sort(files.begin(), files.end());
            for (const auto& file : files) Run(file, nInputs);
        } else {
            Run(path, nInputs);
        }
    }
    std::printf("%zu inputs ran without a fault\n", nInputs);
    // Without a single input the run fails, so an empty corpus directory cannot pass for a
    // success.
    return nInputs > 0 ? 0 : 1;
}
