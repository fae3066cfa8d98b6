/*
 * Delays an element's start tag until content needs it, so a wrapper that never gets any leaves no
 * trace in the output. The base classes keep the token writer, the line-break flags and the name;
 * the lazy class adds the open state. EnsureOpen goes before each piece of content, and Close or
 * the destructor ends the element.
 */
#include "xml/VLazyMarkupElement.h"

#include <exception>

namespace NOrvaneUtil {
namespace NXml {

VBaseMarkupItem::VBaseMarkupItem(IMarkupTokenWriter* pTokenWriter, int startNoLineBreak, int endNoLineBreak)
    : mpTokenWriter(pTokenWriter), mStartNoLineBreak(startNoLineBreak), mEndNoLineBreak(endNoLineBreak)
{
}

// Has to permit exceptions because a derived destructor does, and an override may not have a
// looser exception specification than its base.
VBaseMarkupItem::~VBaseMarkupItem() noexcept(false) {}

IMarkupTokenWriter& VBaseMarkupItem::GetTokenWriter() const { return *mpTokenWriter; }
int VBaseMarkupItem::GetStartNoLineBreak() const { return mStartNoLineBreak; }
int VBaseMarkupItem::GetEndNoLineBreak() const { return mEndNoLineBreak; }

VBaseMarkupElement::VBaseMarkupElement(IMarkupTokenWriter* pTokenWriter, const wchar_t* pName, int startNoLineBreak,
                                       int endNoLineBreak)
    : VBaseMarkupItem(pTokenWriter, startNoLineBreak, endNoLineBreak), mName(pName)
{
}

VBaseMarkupElement::~VBaseMarkupElement() noexcept(false) {}

const wchar_t* VBaseMarkupElement::GetName() const { return mName.c_str(); }

VLazyMarkupElement::VLazyMarkupElement(IMarkupTokenWriter* pTokenWriter, const wchar_t* pName, int startNoLineBreak,
                                       int endNoLineBreak)
    : VBaseMarkupElement(pTokenWriter, pName, startNoLineBreak, endNoLineBreak),
      mUncaughtAtConstruction(std::uncaught_exceptions())
{
}

VLazyMarkupElement::~VLazyMarkupElement() noexcept(false)
{
    // Compares with the count from construction instead of zero, since the object may itself be
    // created while an exception is being handled by unwinding. Only an exception that began later
    // suppresses errors.
    if (std::uncaught_exceptions() > mUncaughtAtConstruction) {
        // A second exception now would end the process.
        try {
            Close();
        } catch (...) {
        }
    } else {
        Close();
    }
}

void VLazyMarkupElement::EnsureOpen()
{
    if (!mOpened) {
        mOpened = true;
        GetTokenWriter().OpenElement(GetName(), 1, GetStartNoLineBreak());
    }
}

void VLazyMarkupElement::Close()
{
    if (mOpened) {
        // Cleared before the end tag is written, so if that throws, the destructor does not try
        // again.
        mOpened = false;
        GetTokenWriter().EndElement(GetName(), GetEndNoLineBreak());
    }
}

} // namespace NXml
} // namespace NOrvaneUtil
