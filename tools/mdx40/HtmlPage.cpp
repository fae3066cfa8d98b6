/*
 * Writes the frame of a page and splits its long lists. VHtmlOut gathers markup in a string that
 * goes to the stream when Spill finds it large or Flush is called; Begin must come first and End
 * last. VDeferredList counts items through Next and, past its limits, wraps the rest in data
 * blocks until Finish closes the last one. The lists of a page share two things kept in its
 * VHtmlOut: how many more items may be shown, and whether a data block is open.
 */
#include "HtmlPage.h"

#include "HtmlText.h"
#include "PageAssets.h"
#include "Sha256.h"

#include <algorithm>
#include <ostream>

namespace NMdx40Tool {

namespace {

std::string HashSource(std::string_view text) { return "'sha256-" + Base64(Sha256(text)) + "'"; }

} // namespace

// The hashes must be of exactly the bytes Begin and End put between the style and script tags. One
// added line break there, and the browser would refuse the style sheet or the script.
std::string ContentSecurityPolicy()
{
    return "default-src 'none'; script-src " + HashSource(kPageScript) + "; style-src " + HashSource(kPageStyle) +
           "; img-src 'none'; base-uri 'none'; form-action 'none'";
}

std::string Grouped(std::size_t nNumber)
{
    std::string digits = std::to_string(nNumber);
    // Works from the right so that the positions still to come do not shift: 1234567 becomes
    // "1234,567" at n = 7, then "1,234,567" at n = 4, and n = 1 ends the loop.
    for (std::size_t n = digits.size(); n > 3; n -= 3) digits.insert(n - 3, ",");
    return digits;
}

std::string FriendlyName(std::string_view xmlName)
{
    static const char* const kAbbreviations[] = {"ECU", "DID",   "DIDS", "DTC",   "DTCS", "SSDS", "IO",  "NRC",
                                                 "PLL", "ID",    "OEM",  "SW",    "HW",   "UDS",  "CAN", "ECCC",
                                                 "GCC", "JLRVC", "BCD",  "ASCII", "PID",  "FTB",  "SPR", "RID"};
    std::string text;
    std::size_t nStart = 0;
    // The last word sets nEnd to the size, so nStart ends one past it and stops the loop.
    while (nStart <= xmlName.size()) {
        std::size_t nEnd = xmlName.find('_', nStart);
        if (nEnd == std::string_view::npos) nEnd = xmlName.size();
        const std::string_view word = xmlName.substr(nStart, nEnd - nStart);
        bool abbreviation = false;
        for (const char* pAbbreviation : kAbbreviations) abbreviation = abbreviation || word == pAbbreviation;
        if (!text.empty()) text += ' ';
        for (std::size_t n = 0; n < word.size(); ++n) {
            const char c = word[n];
            // The space is added before this, so the text is empty just for the very first letter:
            // "DATA_IDENTIFIERS" keeps its D and lowers the I.
            const bool keep = abbreviation || (n == 0 && text.size() == 0);
            text += !keep && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        nStart = nEnd + 1;
    }
    return text;
}

VHtmlOut& VHtmlOut::Text(std::string_view utf8)
{
    AppendHtml(mText, utf8);
    return *this;
}

void VHtmlOut::Begin(std::string_view title)
{
    mText += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
             "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    mText += ContentSecurityPolicy();
    mText +=
        "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"light dark\">\n<meta name=\"referrer\" content=\"no-referrer\">\n<title>";
    Text(title);
    mText += "</title>\n<style>";
    mText += kPageStyle;
    mText += "</style>\n</head>\n<body>\n<a class=\"skip\" href=\"#main\">Skip to the content</a>\n";
}

void VHtmlOut::End()
{
    mText += "<script>";
    mText += kPageScript;
    mText += "</script>\n</body>\n</html>\n";
    Flush();
}

void VHtmlOut::Flush()
{
    mOut.write(mText.data(), static_cast<std::streamsize>(mText.size()));
    mText.clear();
}

// A list begun inside an open data block does not hold back, since its own closing script tag
// would end the outer block.
VDeferredList::VDeferredList(VHtmlOut& out, std::size_t nItems, const char* pWhat)
    : mOut(out), mnItems(nItems), mpWhat(pWhat), mDeferring(!out.mInBlock)
{
}

// With 1,300 items and room left on the page, 200 are shown; blocks then open at mnDone 200, 700
// and 1200 and take 500, 500 and 100.
void VDeferredList::Next()
{
    if (mDeferring && !mHolding && (mnDone >= kShownItems || mOut.mnShownLeft == 0)) {
        mHolding = true;
        mnShown = mnDone;
    }
    // On the first held item mnDone equals mnShown and no block is open yet to be closed.
    if (mHolding && (mnDone - mnShown) % kItemsPerBlock == 0) {
        if (mnDone > mnShown) mOut << "</script>\n";
        // A data block: the browser keeps its text as it is, without parsing
        // it into elements; no model text in it can end it, since each '<'
        // of one is escaped.
        mOut << "<script type=\"text/x-mdx40-items\" class=\"held\">";
        mOut.mInBlock = true;
    }
    // Items in a data block cost the page nothing, so they leave the shared allowance alone.
    if (!mOut.mInBlock && mOut.mnShownLeft > 0) --mOut.mnShownLeft;
    ++mnDone;
    mOut.Spill();
}

void VDeferredList::Finish()
{
    if (mFinished) return;
    mFinished = true;
    // A list that held nothing must not clear mInBlock, which may belong to the list around it.
    if (!mHolding) return;
    mOut << "</script>\n";
    mOut.mInBlock = false;
    // Right only if Next ran once for each of the mnItems announced.
    const std::size_t nHeld = mnItems - mnShown;
    // mnShown is zero when earlier lists used up the page's allowance; the wording then drops
    // "more" and "only the first".
    mOut << "<p class=\"more\" data-held=\"" << nHeld << "\"><span class=\"count\">" << Grouped(nHeld) << "</span> "
         << (mnShown ? "more " : "") << mpWhat << " are held back to keep the page quick. "
         << "<button type=\"button\" class=\"show\">Show " << std::min(nHeld, kItemsPerBlock)
         << " more</button><span class=\"noscript\"> The page's script shows them, and its search finds them; "
            "without a script "
         << (mnShown ? "only the first " + Grouped(mnShown) + " are shown." : std::string("they are not shown."))
         << "</span></p>\n";
}

} // namespace NMdx40Tool
