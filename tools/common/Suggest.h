#pragma once
// "did you mean ...?": the known word closest to one that is not known.
#include <string>
#include <vector>

namespace NTools {

// The candidate nearest to `word` by edits (a letter added, dropped, changed
// or two swapped), if it is near enough to be what was meant (one edit for
// a word of up to 4 letters, two up to 11, three beyond); empty otherwise.
// Letter case does not count; a word of two letters or fewer gets none.
std::string ClosestName(const std::string& word, const std::vector<std::string>& candidates);

// " (did you mean 'x'?)" for ClosestName's answer, empty without one.
std::string DidYouMean(const std::string& word, const std::vector<std::string>& candidates);

} // namespace NTools
