// Inputs for the converter's benchmark (bench/converter.sh), and the time the
// converter takes to plan its outputs.
//   romdx-converter-bench inputs DIR N      writes N MDX 4.0 files of 55 to 75 KB into DIR
//   romdx-converter-bench plan DIR N...     plans the outputs of the first N of them (-d DIR/out)
#include "bench/ModelGenerator.h"

#include "OutputPlan.h"

#include "RoMDX40Model/VMdx40XmlWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string InputName(const std::string& directory, std::size_t i)
{
    char name[32];
    std::snprintf(name, sizeof name, "ecu-%05zu.mdx40.xml", i);
    return directory + "/" + name;
}

int WriteInputs(const std::string& directory, std::size_t nInputs)
{
    std::filesystem::create_directories(directory);
    const NMDX40::VMdx40XmlWriter writer;
    std::uint64_t nBytes = 0;
    for (std::size_t i = 0; i < nInputs; ++i) {
        // A unit is about 18 KB of MDX 4.0: two models in three have 3 units,
        // the third 4, so the files are 55 to 75 KB, 61 KB on average; each
        // has its own seed.
        const std::size_t nUnits = i % 3 == 2 ? 4 : 3;
        const std::string text = writer.WriteString(*NBench::BuildModel({nUnits, 1000 + i}));
        std::FILE* pFile = std::fopen(InputName(directory, i).c_str(), "wb");
        if (!pFile || std::fwrite(text.data(), 1, text.size(), pFile) != text.size() || std::fclose(pFile) != 0) {
            std::fprintf(stderr, "cannot write %s\n", InputName(directory, i).c_str());
            return 1;
        }
        nBytes += text.size();
    }
    std::printf("%zu inputs, %.1f KB on average, in %s\n", nInputs, static_cast<double>(nBytes) / nInputs / 1000.0,
                directory.c_str());
    return 0;
}

int TimePlans(const std::string& directory, const std::vector<std::size_t>& counts)
{
    for (const std::size_t nInputs : counts) {
        NMdx40To30::VOptions options;
        options.outputDir = directory + "/out";
        for (std::size_t i = 0; i < nInputs; ++i) options.inputs.push_back(InputName(directory, i));
        std::vector<double> seconds;
        for (int run = 0; run < 7; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const NMdx40To30::VPlan plan = NMdx40To30::PlanOutputs(options);
            seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!plan.error.empty() || plan.targets.size() != nInputs) {
                std::fprintf(stderr, "planning failed: %s\n", plan.error.c_str());
                return 1;
            }
        }
        std::sort(seconds.begin(), seconds.end());
        const double median = seconds[seconds.size() / 2];
        std::printf("plan %5zu inputs: %8.3f ms, %6.2f us per input\n", nInputs, median * 1e3, median * 1e6 / nInputs);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "inputs" && argc == 4) return WriteInputs(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (mode == "plan" && argc >= 4) {
        std::vector<std::size_t> counts;
        for (int i = 3; i < argc; ++i) counts.push_back(std::strtoull(argv[i], nullptr, 10));
        return TimePlans(argv[2], counts);
    }
    std::fprintf(stderr, "usage: romdx-converter-bench inputs DIR N | plan DIR N...\n");
    return 2;
}
