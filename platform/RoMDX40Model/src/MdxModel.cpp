#include "RoMDX40Model/MdxModel.h"

#include <array>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

namespace NMDX40 {

void ThrowAbsent(const char* pWhat)
{
    throw std::logic_error(std::string("model part not present: ") + pWhat);
}

namespace {

struct VPendingDelete {
    void* pObject;
    void (*pDelete)(void*);
};

// The list of the outermost deletion running on this thread, null when none runs.
thread_local std::vector<VPendingDelete>* tpPendingDeletes = nullptr;

} // namespace

void DeleteDeferred(void* pObject, void (*pDelete)(void*)) noexcept
{
    if (tpPendingDeletes) {
        try {
            tpPendingDeletes->push_back({pObject, pDelete});
            return;
        } catch (...) {
            // No memory for the list: delete now, on the stack.
            pDelete(pObject);
            return;
        }
    }
    std::vector<VPendingDelete> pending;
    tpPendingDeletes = &pending;
    pDelete(pObject);
    while (!pending.empty()) {
        const VPendingDelete next = pending.back();
        pending.pop_back();
        next.pDelete(next.pObject);
    }
    tpPendingDeletes = nullptr;
}

VMdxElement::~VMdxElement() = default;

const wchar_t* VMdxElement::GetComment() const { return mComment.c_str(); }
bool VMdxElement::HasComment() const { return mHasComment; }

void VMdxElement::ClearComment()
{
    mComment.clear();
    mHasComment = false;
}

const VProcessingInstructionCollection& VMdxElement::ProcessingInstructionCollection() const
{
    return mProcessingInstructions;
}

void VMdxElement::SetComment(std::wstring comment)
{
    mComment = std::move(comment);
    mHasComment = true;
}

VReferenceable::~VReferenceable() = default;

VInstance::~VInstance() = default;
const wchar_t* VInstance::GetName() const { return mName.c_str(); }
bool VInstance::HasShortname() const { return mHasShortname; }
const wchar_t* VInstance::GetShortname() const { return mShortname.c_str(); }
bool VInstance::HasDescription() const { return mHasDescription; }
const wchar_t* VInstance::GetDescription() const { return mDescription.c_str(); }

IDateDateWeekChoice::~IDateDateWeekChoice() = default;
IDepValueDepRangeChoice::~IDepValueDepRangeChoice() = default;
ITableFieldChoice::~ITableFieldChoice() = default;
IParameterTypeChoice::~IParameterTypeChoice() = default;

// Constructors give each object its tag; destructors are defined here, where
// every member class is complete.
#define MDX_COLLECTION(Name, Member) \
    Name::Name() : VMdxCollection<Member>(VMdxTagEnum::Name) {} \
    Name::~Name() = default;
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) MDX_COLLECTION(Name, Member)
#define MDX_TEXT_COLLECTION(Name, Entry) MDX_COLLECTION(Name, std::wstring)
#define MDX_CLASS(Name, Kind) \
    Name::Name() : VMdxElement(VMdxTagEnum::Name) {} \
    Name::~Name() = default;
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"

namespace {

constexpr std::size_t kTagCount = static_cast<std::size_t>(VMdxTagEnum::TagCount);

// VSubField gives SUB_FIELD: drop the V, upper-case, and put "_" before each
// upper-case letter that follows a lower-case letter or a digit.
std::wstring TagTextOf(const char* pClassName)
{
    std::wstring text;
    const char* p = pClassName + 1;
    char previous = 0;
    for (; *p; previous = *p, ++p) {
        const char c = *p;
        const bool upper = c >= 'A' && c <= 'Z';
        const bool previousLowerOrDigit = (previous >= 'a' && previous <= 'z') || (previous >= '0' && previous <= '9');
        if (upper && previousLowerOrDigit) text += L'_';
        text += static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return text;
}

struct VTagTable {
    std::array<std::wstring, kTagCount> texts;
    std::unordered_map<std::wstring, VMdxTagEnum> byText;

    VTagTable()
    {
        static const char* const kClassNames[] = {
#define MDX_COLLECTION(Name, Member) #Name,
#define MDX_COLLECTION_ALT(Name, Member, Iface, Test, Xml) #Name,
#define MDX_TEXT_COLLECTION(Name, Entry) #Name,
#define MDX_CLASS(Name, Kind) #Name,
#include "RoMDX40Model/MdxModelNoMembers.h"
#include "RoMDX40Model/defs/Model.def"
#include "RoMDX40Model/MdxModelUndef.h"
        };
        static_assert(sizeof(kClassNames) / sizeof(kClassNames[0]) == kTagCount, "one name per tag");
        for (std::size_t i = 0; i < kTagCount; ++i) {
            texts[i] = TagTextOf(kClassNames[i]);
            byText.emplace(texts[i], static_cast<VMdxTagEnum>(i));
        }
    }
};

const VTagTable& Tags()
{
    static const VTagTable table;
    return table;
}

} // namespace

const wchar_t* VMdxTagEnumMapper::EnumToChar(VMdxTagEnum tag)
{
    const std::size_t index = static_cast<std::size_t>(tag);
    if (index >= kTagCount) return L"";
    return Tags().texts[index].c_str();
}

bool VMdxTagEnumMapper::CharToEnum(const wchar_t* pName, VMdxTagEnum& tag)
{
    if (!pName) return false;
    const auto& byText = Tags().byText;
    const auto found = byText.find(pName);
    if (found == byText.end()) return false;
    tag = found->second;
    return true;
}

} // namespace NMDX40
