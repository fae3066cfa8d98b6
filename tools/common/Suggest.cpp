#include "Suggest.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace NTools {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Edits from a to b, two neighbours swapped counting as one.
std::size_t Distance(const std::string& a, const std::string& b)
{
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

} // namespace

std::string ClosestName(const std::string& word, const std::vector<std::string>& candidates)
{
    // A slip is a few edits away, fewer for short words (the reader's rule for element names).
    const std::size_t nAllowed = word.size() < 5 ? 1 : word.size() < 12 ? 2 : 3;
    std::string best;
    // Two letters ("-x") are near too many words to be a slip of one.
    if (word.size() <= 2) return best;
    std::size_t nBest = nAllowed + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t n = Distance(word, candidate);
        if (n < nBest && n < candidate.size()) {
            nBest = n;
            best = candidate;
        }
    }
    return best;
}

std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates)
{
    const std::string closest = ClosestName(word, candidates);
    return closest.empty() ? std::string() : " (did you mean '" + closest + "'?)";
}

} // namespace NTools
