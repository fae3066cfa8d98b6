// The cost of error places on one long line: a one-line document read with
// 100 errors spread along it against the same document with one error at its
// end. With places counted on from the previous one the two cost about the
// same; counted from the start of the line each time, the first costs about
// 50 line scans more.
//   romdx-bench-reader-positions [MiB, default 512] [repetitions, default 3]
#include "RoMDX40Model/VMdxReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// nErrors unknown elements spread evenly over nBytes of comments, all on one line.
std::string OneLineDocument(std::size_t nBytes, int nErrors)
{
    const int kPieces = 100;
    std::string filler;
    const std::size_t nPiece = nBytes / kPieces;
    filler.reserve(nPiece);
    while (filler.size() + 2 < nPiece) filler += filler.size() % 40 ? "x" : "\xC3\xA9";
    std::string xml;
    xml.reserve(nBytes + 1024);
    xml += "<MDX VERSION=\"4\"><ADMINISTRATION>";
    for (int i = 0; i < kPieces; ++i) {
        xml += "<!--" + filler + "-->";
        // The same length either way: an error, or white space.
        xml += (kPieces - 1 - i) < nErrors ? "<X/>" : "    ";
    }
    xml += "</ADMINISTRATION></MDX>";
    return xml;
}

double MedianSeconds(const std::string& xml, int nRepetitions, std::size_t& nErrors)
{
    NMDX40::VMdxReaderOptions options;
    options.nMaxErrors = 1000;
    const NMDX40::VMdxReader reader(options);
    std::vector<double> times;
    for (int i = 0; i < nRepetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const NMDX40::VMdxReadResult result = reader.ReadBuffer(xml.data(), xml.size());
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        nErrors = result.errors.size();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const std::size_t nMiB = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 512;
    const int nRepetitions = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::size_t nBytes = nMiB * 1024 * 1024;
    std::size_t nOne = 0, nMany = 0;
    double one = 0, many = 0;
    {
        const std::string xml = OneLineDocument(nBytes, 1);
        one = MedianSeconds(xml, nRepetitions, nOne);
    }
    {
        const std::string xml = OneLineDocument(nBytes, 100);
        many = MedianSeconds(xml, nRepetitions, nMany);
    }
    std::printf("one line of %zu MiB, median of %d reads\n", nMiB, nRepetitions);
    std::printf("%3zu error:  %8.3f s\n", nOne, one);
    std::printf("%3zu errors: %8.3f s\n", nMany, many);
    std::printf("ratio: %.2f\n", many / one);
    return 0;
}
