#pragma once
#include "xml/VMdxMarkupTokenWriter.h"

#include <string>

namespace NOrvaneUtil {
namespace NXml {

// Something written through a token writer with its two line-break flags.
// Destructors in this family may throw (the end tag written by
// VLazyMarkupElement's can fail to allocate); hence noexcept(false).
class VBaseMarkupItem {
public:
    // The token writer is not owned.
    VBaseMarkupItem(IMarkupTokenWriter* pTokenWriter, int startNoLineBreak, int endNoLineBreak);
    VBaseMarkupItem(const VBaseMarkupItem&) = delete;
    VBaseMarkupItem& operator=(const VBaseMarkupItem&) = delete;
    virtual ~VBaseMarkupItem() noexcept(false);

    virtual IMarkupTokenWriter& GetTokenWriter() const;
    virtual int GetStartNoLineBreak() const;
    virtual int GetEndNoLineBreak() const;

private:
    IMarkupTokenWriter* mpTokenWriter;
    int mStartNoLineBreak;
    int mEndNoLineBreak;
};

// A named element; the name is copied.
class VBaseMarkupElement : public VBaseMarkupItem {
public:
    VBaseMarkupElement(IMarkupTokenWriter* pTokenWriter, const wchar_t* pName, int startNoLineBreak,
                       int endNoLineBreak);
    ~VBaseMarkupElement() noexcept(false) override;

    virtual const wchar_t* GetName() const;

private:
    std::wstring mName;
};

// A wrapper element whose start tag is written at the first EnsureOpen and
// whose end tag is written once, by Close or the destructor, and only if the
// start tag was. Opening it does not open any enclosing wrapper.
class VLazyMarkupElement : public VBaseMarkupElement {
public:
    VLazyMarkupElement(IMarkupTokenWriter* pTokenWriter, const wchar_t* pName, int startNoLineBreak,
                       int endNoLineBreak);
    // Closes the element. While another exception unwinds the stack a failure
    // to write the end tag is swallowed (the document is lost anyway); otherwise
    // it reaches the caller.
    ~VLazyMarkupElement() noexcept(false) override;

    void EnsureOpen();
    void Close();
    bool IsOpen() const { return mOpened; }

private:
    bool mOpened = false;
    int mUncaughtAtConstruction;
};

} // namespace NXml
} // namespace NOrvaneUtil
