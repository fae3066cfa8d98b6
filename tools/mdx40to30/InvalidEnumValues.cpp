/*
 * Walks a model through the schema's member tables, records enumeration values that are out of
 * range, and later pairs log messages with those records. FindInvalidEnumValues produces the
 * records in document order. VInvalidEnumLocator::Locate then uses each one up at most once, so
 * repeated messages about the same member and type go to successive records. The pairing is
 * therefore right only when messages arrive in that same order.
 */
#include "InvalidEnumValues.h"

#include "RoMDX40Model/VMdxSchema.h"

#include <regex>
#include <utility>

namespace NMdx40To30 {

std::vector<VInvalidEnumValue> FindInvalidEnumValues(const NMDX40::VMdxElement& root)
{
    const NMDX40::VMdxSchema& schema = NMDX40::VMdxSchema::Instance();
    std::vector<VInvalidEnumValue> found;
    // Iterative, depth first, children in order: models may nest deeply.
    std::vector<const NMDX40::VMdxElement*> pending{&root};
    std::vector<const NMDX40::VMdxElement*> children;
    while (!pending.empty()) {
        const NMDX40::VMdxElement& element = *pending.back();
        pending.pop_back();
        const NMDX40::VMdxClassInfo& info = schema.Of(element.GetMdxTag());
        children.clear();
        if (info.shape == NMDX40::VMdxClassShape::Collection) {
            for (std::size_t i = 0; i < info.pCount(element); ++i) children.push_back(info.pAt(element, i));
        } else if (info.shape == NMDX40::VMdxClassShape::Object) {
            for (const NMDX40::VMdxMemberInfo& member : info.members) {
                // Absent members are neither checked nor followed, so pGetPart is called only for
                // parts that are present.
                if (!member.IsPresent(element)) continue;
                switch (member.kind) {
                case NMDX40::VMdxMemberKind::Enum:
                    // Valid values run from 0 to nCount - 1: with a count of 12, 11 passes and 12
                    // is recorded.
                    if (member.pGetUInt(element) >= member.pEnum->nCount)
                        found.push_back({member.pStem, member.pEnum->pName, info.xmlName, element.GetSourceLine()});
                    break;
                case NMDX40::VMdxMemberKind::Child:
                case NMDX40::VMdxMemberKind::Choice:
                case NMDX40::VMdxMemberKind::Collection:
                    children.push_back(member.pGetPart(element));
                    break;
                default:
                    break;
                }
            }
        }
        // Pushed in reverse because the stack pops from its end: children A, B go on as B, A, so
        // A's whole subtree is visited before B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return found;
}

const VInvalidEnumValue* VInvalidEnumLocator::Locate(const std::string& message)
{
    static const std::regex kPattern("Invalid Enum Value : '([^']*)' of type '([^']*)'");
    std::smatch match;
    if (!std::regex_search(message, match, kPattern)) return nullptr;
    // Sizes the marks on the first call; later calls keep the size and the marks already set.
    mNamed.resize(mValues.size(), false);
    for (std::size_t i = 0; i < mValues.size(); ++i) {
        if (mNamed[i] || mValues[i].member != match[1].str() || mValues[i].type != match[2].str()) continue;
        mNamed[i] = true;
        return &mValues[i];
    }
    return nullptr;
}

} // namespace NMdx40To30
