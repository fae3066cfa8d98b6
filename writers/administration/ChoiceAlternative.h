#pragma once
// One alternative of a model choice: written when the choice answers true to
// its test and really is of the alternative's class; a failed cast writes nothing.
namespace NRoMDX30Writer {

template <class Alternative, class Choice, class Writer>
void WriteChoiceAlternative(bool isAlternative, const Choice& choice, const Writer& writer)
{
    if (!isAlternative) return;
    if (const Alternative* pAlternative = dynamic_cast<const Alternative*>(&choice)) writer.Write(*pAlternative);
}

} // namespace NRoMDX30Writer
