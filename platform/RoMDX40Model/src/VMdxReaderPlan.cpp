/*
 * Turns the schema into one lookup plan per class, and words the messages for names and texts that
 * match nothing. The plans are built once, in the constructor behind Instance(), by walking the
 * classes and giving each child element or attribute name a rule. A name that cannot be added is
 * recorded as a clash and the build goes on, so a bad schema table shows up in Clashes() and not
 * as an exception. The hint functions work later, on a finished plan or an enumeration's texts,
 * and share one edit-distance search for a likely slip.
 */
#include "VMdxReaderPlan.h"

#include <algorithm>
#include <cctype>

namespace NMDX40 {
namespace NReader {

namespace {

// Edits (insertions, deletions, replacements) from a to b, letter case ignored.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    // One row of the distance table is enough: before step i, row[j] is the distance from the
    // first i - 1 characters of a to the first j of b. For "ab" and "b" the row goes {0,1}, {1,1},
    // {2,1}, so the result is 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which row[j - 1] has already lost to the
        // current row.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The casts matter: toupper is undefined for negative values, which bytes above 127
            // are where char is signed.
            const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) == std::toupper(static_cast<unsigned char>(b[j - 1]));
            const std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    return row[b.size()];
}

// The name of `allowed` that `name` is a slip of, or null: a slip is a few
// edits away, fewer for short names.
const char* ClosestName(std::string_view name, const std::vector<const char*>& allowed)
{
    // One edit is allowed up to 4 characters, two from 5 to 11, three from 12 on.
    const std::size_t nNear = name.size() < 5 ? 1 : name.size() < 12 ? 2 : 3;
    const char* pClosest = nullptr;
    std::size_t nBest = nNear + 1;
    for (const char* pName : allowed) {
        const std::size_t nDistance = EditDistance(name, pName);
        // The strict comparison keeps the first of equally near names. The second condition
        // refuses a name that would have to be replaced as a whole: "X" is one edit from "Y", yet
        // no slip of it.
        if (nDistance < nBest && nDistance < std::string_view(pName).size()) {
            nBest = nDistance;
            pClosest = pName;
        }
    }
    return pClosest;
}

} // namespace

std::string AllowedElementsHint(std::string_view name, const VClassPlan* pPlan, const char* pOnly)
{
    std::vector<const char*> allowed;
    // A plan takes precedence: when it has no elements, pOnly is not consulted.
    if (pPlan)
        for (const VNamedRule& rule : pPlan->elements) allowed.push_back(rule.pName);
    else if (pOnly)
        allowed.push_back(pOnly);
    if (allowed.empty()) return " (no element may stand there)";
    if (const char* pClosest = ClosestName(name, allowed)) return std::string(" (did you mean '") + pClosest + "'?)";
    std::string hint = " (allowed: ";
    for (std::size_t i = 0; i < allowed.size(); ++i) hint += (i ? ", " : "") + std::string(allowed[i]);
    return hint + ")";
}

std::string EnumTextError(std::string_view text, const VMdxMemberInfo& member, const VMdxElement& owner)
{
    const char* pName = *member.pXmlName ? member.pXmlName : VMdxSchema::Instance().Of(owner.GetMdxTag()).xmlName.c_str();
    std::vector<std::string> texts;
    std::vector<const char*> allowed;
    for (unsigned int i = 0; i < member.pEnum->nCount; ++i) {
        std::string utf8;
        for (const wchar_t* p = member.pEnum->pTexts[i]; *p; ++p) utf8 += static_cast<char>(*p);
        texts.push_back(std::move(utf8));
    }
    // Taken only after `texts` is complete, since its growth moves the strings and could leave
    // earlier c_str() pointers dangling.
    for (const std::string& allowedText : texts) allowed.push_back(allowedText.c_str());
    std::string message = std::string(pName) + ": '" + std::string(text) + "' is not one of " + member.pEnum->ListTexts();
    const char* pClosest = ClosestName(text, allowed);
    // A text cut short is a slip too ("MEASURE"), when one text alone begins with it.
    for (std::size_t i = 0; !pClosest && text.size() >= 3 && i < texts.size(); ++i) {
        // Distance 0 to the equally long beginning is a prefix test that ignores case. "MEASURE"
        // is four edits from "MEASUREMENT", beyond its limit of two, but matches the first seven
        // characters.
        if (texts[i].size() <= text.size() || EditDistance(text, std::string_view(texts[i]).substr(0, text.size())) != 0)
            continue;
        // Only later texts need checking, as the earlier ones have already failed the same test. A
        // second match makes the text ambiguous, so nothing is suggested.
        const bool unique = std::none_of(texts.begin() + static_cast<std::ptrdiff_t>(i) + 1, texts.end(), [&](const std::string& other) {
            return other.size() > text.size() && EditDistance(text, std::string_view(other).substr(0, text.size())) == 0;
        });
        if (unique) pClosest = texts[i].c_str();
        break;
    }
    if (pClosest) message += std::string(" (did you mean '") + pClosest + "'?)";
    return message;
}

const VReadPlan& VReadPlan::Instance()
{
    static const VReadPlan plan;
    return plan;
}

void VReadPlan::AddElement(const VMdxClassInfo& owner, VClassPlan& plan, const char* pName, VRule rule)
{
    std::size_t nProbe = 0;
    // The first meaning of a name stays in force; a later one is reported and dropped. An empty
    // name is refused with the same message.
    if (!*pName || FindNamed(plan.elements, pName, nProbe))
        mClashes.push_back(std::string(owner.pClassName) + ": element '" + pName + "' has two meanings");
    else
        plan.elements.push_back({pName, rule});
}

void VReadPlan::AddAttribute(const VMdxClassInfo& owner, VClassPlan& plan, const char* pName, unsigned short nMember)
{
    std::size_t nProbe = 0;
    // Namespace declarations are refused as well, so no member can claim an xmlns name.
    if (!*pName || IsNamespaceDeclaration(pName) || FindNamed(plan.attributes, pName, nProbe))
        mClashes.push_back(std::string(owner.pClassName) + ": attribute '" + pName + "' has two meanings");
    else
        plan.attributes.push_back({pName, nMember});
}

VReadPlan::VReadPlan()
{
    const std::vector<VMdxClassInfo>& classes = VMdxSchema::Instance().Classes();
    mPlans.resize(classes.size());
    for (const VMdxClassInfo& info : classes) {
        // Plans are found by tag, not by position in the class list, so every tag's value must be
        // below the number of classes.
        VClassPlan& plan = mPlans[Index(info.tag)];
        if (info.shape == VMdxClassShape::Collection) {
            // The rules keep pointers to the class infos and their name strings, so the schema's
            // list must outlive the plan unchanged. The member number 0 is a filler here.
            for (const VMdxClassInfo& member : classes)
                if (!member.xmlName.empty() && info.pAccepts(member.tag))
                    AddElement(info, plan, member.xmlName.c_str(), {VRole::Member, 0, &member});
            continue;
        }
        if (info.shape == VMdxClassShape::TextCollection) {
            AddElement(info, plan, info.pEntryName, {VRole::TextEntry, 0, nullptr});
            continue;
        }
        if (info.members.size() > kMaxMembers) mClashes.push_back(std::string(info.pClassName) + ": more than 64 members");
        plan.choiceLists.resize(info.members.size());
        // Members past the 64th get no rule, because a frame's `seen` record has no bit for them;
        // the clash above reports it.
        for (std::size_t i = 0; i < info.members.size() && i < kMaxMembers; ++i) {
            const VMdxMemberInfo& m = info.members[i];
            const unsigned short n = static_cast<unsigned short>(i);
            switch (m.kind) {
            case VMdxMemberKind::Text:
            case VMdxMemberKind::UInt:
            case VMdxMemberKind::Int:
            case VMdxMemberKind::Double:
            case VMdxMemberKind::Enum:
                if (m.form == VMdxForm::Attribute) {
                    AddAttribute(info, plan, m.pXmlName, n);
                } else if (m.form == VMdxForm::Element) {
                    AddElement(info, plan, m.pXmlName, {VRole::Value, n, nullptr});
                } else {
                    // The last text member wins in nText, which is -1 while there is none.
                    if (plan.nText >= 0) mClashes.push_back(std::string(info.pClassName) + ": two members are its text");
                    plan.nText = static_cast<int>(i);
                }
                break;
            case VMdxMemberKind::Child:
                AddElement(info, plan, m.pXmlName, {VRole::Child, n, m.pPart});
                break;
            case VMdxMemberKind::Choice:
                // All alternatives share the member number n, so whichever is met counts as the
                // same member. Their names are also joined, as in "A, B", for messages.
                for (const VMdxClassInfo& alternative : classes) {
                    if (alternative.xmlName.empty() || !m.pAccepts(alternative.tag)) continue;
                    AddElement(info, plan, alternative.xmlName.c_str(), {VRole::Choice, n, &alternative});
                    std::string& list = plan.choiceLists[i];
                    list += (list.empty() ? "" : ", ") + alternative.xmlName;
                }
                break;
            case VMdxMemberKind::Collection:
                // An XML name means the collection has its own wrapper element. Without one its
                // entries stand among the owner's children, so their names must not collide with
                // those of other members.
                if (*m.pXmlName) {
                    AddElement(info, plan, m.pXmlName, {VRole::Wrapper, n, m.pPart});
                } else if (m.pPart->shape == VMdxClassShape::TextCollection) {
                    AddElement(info, plan, m.pPart->pEntryName, {VRole::DirectText, n, m.pPart});
                } else {
                    for (const VMdxClassInfo& member : classes)
                        if (!member.xmlName.empty() && m.pPart->pAccepts(member.tag))
                            AddElement(info, plan, member.xmlName.c_str(), {VRole::DirectMember, n, &member});
                }
                break;
            case VMdxMemberKind::Strings:
                if (*m.pXmlName) AddElement(info, plan, m.pXmlName, {VRole::StringsWrapper, n, nullptr});
                else AddElement(info, plan, m.pEntryName, {VRole::StringsEntry, n, nullptr});
                break;
            }
        }
        // Checked after the loop because the text member and the child elements may come in either
        // order.
        if (plan.nText >= 0 && !plan.elements.empty())
            mClashes.push_back(std::string(info.pClassName) + ": both text and child elements");
    }
}

} // namespace NReader
} // namespace NMDX40
