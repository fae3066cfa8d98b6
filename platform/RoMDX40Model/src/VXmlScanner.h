#pragma once
// The reader's XML scanner: the input split into tags, text, comments and
// processing instructions, one at a time, straight from the buffer. Nothing
// is copied and no tree is built: a read holds the input and the model, not a
// third copy of the document. Names and texts are views into the buffer;
// references and line ends are left for the decoder (MdxXmlText.h), which
// needs the bytes as they stand to say where an error is.
#include <cstddef>
#include <string_view>
#include <vector>

namespace NMDX40 {
namespace NReader {

struct VXmlAttribute {
    std::string_view name;
    std::string_view value; // as written, between its quotes
};

class VXmlScanner {
public:
    enum class VToken : unsigned char {
        StartTag,              // Name(), Attributes(); an empty element's end follows at once
        EndTag,                // Name()
        Text,                  // Text(): character data up to the next markup
        CData,                 // Text(): the section's content
        Comment,               // Text(): between "<!--" and "-->"
        ProcessingInstruction, // Name(), Text(): the content after the white space that follows the name
        Declaration,           // Attributes(): the XML declaration's pseudo-attributes
        Doctype,               // a document type declaration: the scan stops at it
        End,                   // the input ended outside every element
        Malformed,             // ErrorAt(), ErrorText(); the scan stops here
    };

    // The input is [pBegin, pEnd), and *pEnd is 0.
    VXmlScanner(const char* pBegin, const char* pEnd);

    // The next token; after End or Malformed, the same again.
    VToken Next();
    // Scans on to the end of the element whose start tag came last (its
    // content unread). False when the input ends or is malformed first.
    bool SkipElement();
    // Scans on to the end of the input, so that a fault further on is still found.
    void ScanToEnd()
    {
        while (mStopped == VToken::Text) Next();
    }

    std::string_view Name() const { return mName; }
    std::string_view Text() const { return mText; }
    const std::vector<VXmlAttribute>& Attributes() const { return mAttributes; }
    // The first byte of the token: its '<', or the first byte of a text.
    const char* Start() const { return mpStart; }

    // Text while the scan goes on; End, Malformed or Doctype once it has stopped.
    VToken Stopped() const { return mStopped; }
    // Where it stopped on Malformed or Doctype, and (Malformed) why.
    const char* ErrorAt() const { return mpErrorAt; }
    const char* ErrorText() const { return mpErrorText; }

private:
    VToken Markup();
    VToken StartTag();
    VToken EndTag();
    VToken Bang();
    // A comment or CDATA section: nOpen bytes of opening, its text up to `close`.
    VToken Section(std::size_t nOpen, std::string_view close, VToken token, const char* pError);
    VToken Question();
    // Attributes up to '>', "/>" or (pClose) "?>"; mp is left on the first byte
    // of the close. False (the scan failed with one of the two texts) on a fault.
    bool ScanAttributes(const char* pClose, const char* pTagError, const char* pAttributeError);
    VToken Fail(const char* pAt, const char* pText);

    const char* mp;
    const char* const mpBegin;
    const char* const mpEnd;
    const char* mpStart = nullptr;
    std::string_view mName;
    std::string_view mText;
    std::vector<VXmlAttribute> mAttributes;
    std::vector<std::string_view> mOpen; // names of the open elements, outermost first
    bool mEndPending = false;            // the last start tag was an empty element's
    VToken mStopped = VToken::Text;      // see Stopped()
    const char* mpErrorAt = nullptr;
    const char* mpErrorText = nullptr;
};

} // namespace NReader
} // namespace NMDX40
