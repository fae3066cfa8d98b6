#include "bench/ReaderBench.h"

// The reader belongs to the model library and arrives on its own; until it
// is there, this benchmark says so instead of failing the build.
#if __has_include("RoMDX40Model/VMdxReader.h") && __has_include("RoMDX40Model/VMdx40XmlWriter.h")
#  define ROMDX_BENCH_HAS_READER 1
#  include "RoMDX40Model/VMdx40XmlWriter.h"
#  include "RoMDX40Model/VMdxReader.h"

#  include <pugixml.hpp>

#  include <algorithm>
#  include <chrono>
#  include <filesystem>
#  include <vector>
#endif

namespace NBench {

#if defined(ROMDX_BENCH_HAS_READER)

namespace {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <class TRun>
double Seconds(TRun run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

VReaderFigures MeasureReader(const NMDX40::VMdx& model, const std::string& directory, int nRepetitions)
{
    VReaderFigures figures;
    const std::string path = directory + "/model.mdx40.xml";
    try {
        if (!NMDX40::VMdx40XmlWriter().WriteFile(model, path)) {
            figures.note = "the MDX 4.0 file could not be written";
            return figures;
        }
    } catch (const std::exception& error) {
        figures.note = std::string("the model cannot be written as MDX 4.0: ") + error.what();
        return figures;
    }
    std::error_code error;
    figures.fileBytes = static_cast<double>(std::filesystem::file_size(path, error));

    const NMDX40::VMdxReader reader;
    {
        const NMDX40::VMdxReadResult first = reader.ReadFile(path);
        if (!first.pModel) {
            figures.note = "the reader rejects the file: " +
                           (first.errors.empty() ? std::string("no model") : first.errors.front().ToString());
            return figures;
        }
    }
    std::vector<double> ours, peer;
    for (int r = 0; r < nRepetitions; ++r) {
        // Only the reading is timed; the model and the DOM are released after.
        NMDX40::VMdxReadResult result;
        ours.push_back(Seconds([&] { result = reader.ReadFile(path); }));
        result = NMDX40::VMdxReadResult();
        pugi::xml_document document;
        peer.push_back(Seconds([&] { document.load_file(path.c_str()); }));
    }
    figures.available = true;
    figures.readerSeconds = Median(ours);
    figures.pugixmlSeconds = Median(peer);
    return figures;
}

#else

VReaderFigures MeasureReader(const NMDX40::VMdx&, const std::string&, int)
{
    VReaderFigures figures;
    figures.note = "not measured: the MDX 4.0 reader and writer (VMdxReader, VMdx40XmlWriter) are not built yet";
    return figures;
}

#endif

} // namespace NBench
