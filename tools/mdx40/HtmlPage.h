#pragma once
// What both pages of mdx40 share: one self-contained HTML file, its style
// sheet and script inline and named in a Content-Security-Policy that allows
// nothing else (no request leaves the file), and long lists of which only
// the first part stands in the page while the rest waits, unparsed, in data
// blocks the script shows on demand. The pages are written as they are
// made, so a large one is never held whole in memory.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace NMdx40Tool {

// The items of a list that stand in the page; the rest are held back.
constexpr std::size_t kShownItems = 200;
// The items of all lists that stand in the page: past them every list holds
// back what is left of it. A browser lays out some thousand objects a
// second, so this keeps the first screen of a page of any size quick.
constexpr std::size_t kShownItemsPerPage = 2500;
// Items per data block: what one "show more" adds.
constexpr std::size_t kItemsPerBlock = 500;

// The policy of every page: default-src 'none', the page's own script and
// style sheet by their SHA-256.
std::string ContentSecurityPolicy();

class VHtmlOut {
public:
    explicit VHtmlOut(std::ostream& out) : mOut(out) {}
    ~VHtmlOut() { Flush(); }
    VHtmlOut(const VHtmlOut&) = delete;
    VHtmlOut& operator=(const VHtmlOut&) = delete;

    // Markup of our own, as it is.
    VHtmlOut& operator<<(std::string_view markup)
    {
        mText += markup;
        return *this;
    }
    VHtmlOut& operator<<(std::size_t nNumber)
    {
        mText += std::to_string(nNumber);
        return *this;
    }
    // A text from a model or a file name, escaped (HtmlText.h).
    VHtmlOut& Text(std::string_view utf8);

    // Up to <body>, with `title` (a text) as the document's title.
    void Begin(std::string_view title);
    // The script and the document's end.
    void End();

    // Hands what is made to the stream once it is large.
    void Spill()
    {
        if (mText.size() >= (1u << 20)) Flush();
    }
    void Flush();

    // Within a data block no other may begin (its end would end the outer).
    bool InBlock() const { return mInBlock; }

private:
    friend class VDeferredList;
    std::ostream& mOut;
    std::string mText;
    bool mInBlock = false;
    std::size_t mnShownLeft = kShownItemsPerPage;
};

// A list of nItems items written one by one: the first kShownItems in the
// page (fewer once the page holds kShownItemsPerPage), the others in data
// blocks, and a note that says how many wait. Inside a held-back item every
// list is written whole.
class VDeferredList {
public:
    // `pWhat` names the items in the note ("objects", "differences").
    VDeferredList(VHtmlOut& out, std::size_t nItems, const char* pWhat);
    ~VDeferredList() { Finish(); }
    VDeferredList(const VDeferredList&) = delete;
    VDeferredList& operator=(const VDeferredList&) = delete;

    // Before each item.
    void Next();
    // After the last (the destructor calls it too).
    void Finish();

private:
    VHtmlOut& mOut;
    std::size_t mnItems;
    std::size_t mnDone = 0;
    std::size_t mnShown = 0; // in the page; the rest from there on are held back
    bool mHolding = false;
    const char* mpWhat;
    bool mDeferring = false; // this list may hold items back
    bool mFinished = false;
};

// "1,250"
std::string Grouped(std::size_t nNumber);

// An element name as a heading: "DATA_IDENTIFIERS" gives "Data identifiers",
// "ECU_DATA" "ECU data" (a few abbreviations stay in capitals).
std::string FriendlyName(std::string_view xmlName);

} // namespace NMdx40Tool
