// The walk of a read: the scanned document taken element by element (without
// recursion), each one set into the object, member or collection that the
// read plan names for it.
#include "VMdxReaderSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

namespace NMDX40 {
namespace NReader {

namespace {

// The casts to unsigned char are needed because std::tolower is undefined for negative values,
// which bytes above 0x7F can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool IsBefore(unsigned int nLineA, unsigned int nColumnA, unsigned int nLineB, unsigned int nColumnB)
{
    return nLineA != nLineB ? nLineA < nLineB : nColumnA < nColumnB;
}

// A stable sort, left out when the list is in order already (mostly it is:
// only what an element's end finds comes late), so that a long list of
// errors costs no sorting buffer of half its size.
template <class VItem, class VBefore>
void SortInTextOrder(std::vector<VItem>& items, VBefore before)
{
    // Stability matters because the missing members of one element share its tag's position and so
    // stay in member order.
    if (!std::is_sorted(items.begin(), items.end(), before)) std::stable_sort(items.begin(), items.end(), before);
}

// Whether a mandatory member that is not in the text is missing: members
// that stand directly may be none at all, a text of the element's own may be
// empty, and a child object is never mandatory.
bool IsMissingWhenAbsent(const VMdxMemberInfo& member)
{
    switch (member.kind) {
    case VMdxMemberKind::Collection:
    // An empty XML name means that the members stand without a wrapper element, so finding none
    // just means an empty collection. A named wrapper has to be there.
    case VMdxMemberKind::Strings: return *member.pXmlName != 0;
    case VMdxMemberKind::Child:
    case VMdxMemberKind::Choice: return false;
    case VMdxMemberKind::Text: return member.form != VMdxForm::Text;
    default: return true;
    }
}

} // namespace

std::string Quoted(std::string_view name) { return "'" + std::string(name) + "'"; }

namespace {

// "attribute 'X'", "element 'X'" or "text".
std::string MissingMemberText(const VMdxMemberInfo& member)
{
    if (member.form == VMdxForm::Text) return "text";
    return (member.form == VMdxForm::Attribute ? "attribute " : "element ") + Quoted(member.pXmlName);
}

// The value an object holds for a member, as the format writes it (UTF-8).
std::string ValueText(const VMdxMemberInfo& member, const VMdxElement& element)
{
    switch (member.kind) {
    case VMdxMemberKind::Text: return NXmlText::Utf8(member.pGetText(element));
    case VMdxMemberKind::UInt: return std::to_string(member.pGetUInt(element));
    case VMdxMemberKind::Int: return std::to_string(member.pGetInt(element));
    case VMdxMemberKind::Double: {
        char buffer[32];
        // This writes the shortest digits that read back as the same double, so 0.1 gives "0.1".
        // The longest such text has 24 characters and fits the buffer. No NUL is written, hence
        // the end pointer in the next line.
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, member.pGetDouble(element));
        return std::string(buffer, result.ptr);
    }
    case VMdxMemberKind::Enum: {
        const unsigned int value = member.pGetUInt(element);
        // The check guards the table access. A value without a text is written as its number.
        if (value < member.pEnum->nCount) return NXmlText::Utf8(member.pEnum->pTexts[value]);
        return std::to_string(value);
    }
    default: return ""; // an empty collection or list
    }
}

} // namespace

void VReadSession::Error(const char* pAt, std::string message)
{
    // Past the limit the message is dropped and only the count goes up, so a badly broken document
    // can't fill the memory with errors.
    if (!KeepsMoreErrors()) {
        ++mResult.nErrorsNotKept;
        return;
    }
    VMdxReadError error;
    error.fileName = mFileName;
    error.message = std::move(message);
    // Built by appending, it has room to spare; kept errors may be many (--max-errors).
    error.message.shrink_to_fit();
    // An error whose place is null or not within the source is still kept, but without a position
    // being set.
    if (pAt && mSource.Contains(pAt)) {
        const VMdxSourcePosition position = mSource.PositionOf(pAt);
        error.nLine = position.nLine;
        error.nColumn = position.nColumn;
    }
    mResult.errors.push_back(std::move(error));
}

void VReadSession::UnknownElement(const VTag& child, std::string_view container, const VClassPlan* pPlan, const char* pOnly)
{
    // Past the limit an error is only counted: the hint is not worth building.
    std::string message;
    if (KeepsMoreErrors())
        message = "unknown element " + Quoted(child.name) + " in " + Quoted(container) + AllowedElementsHint(child.name, pPlan, pOnly);
    // Called with an empty message too, since the error must still be counted and the child
    // skipped.
    RefuseElement(child, std::move(message));
}

// Reports the child at its start tag and moves the scanner past its whole subtree. The scanner
// must still stand at that start tag; afterwards the caller goes on with what follows the child.
void VReadSession::RefuseElement(const VTag& child, std::string message)
{
    Error(child.pStart, std::move(message));
    mScanner.SkipElement();
}

void VReadSession::UnknownAttribute(const VXmlAttribute& attribute, std::string_view owner)
{
    Error(attribute.name.data(), "unknown attribute " + Quoted(attribute.name) + " in " + Quoted(owner));
}

// Takes name and place from the scanner's current token, so it must be called before the next
// token is fetched.
void VReadSession::MisplacedProcessingInstruction(std::string_view container)
{
    Error(mScanner.Start(), "processing instruction " + Quoted(mScanner.Name()) + " has no place in " + Quoted(container));
}

void VReadSession::CheckComment()
{
    const std::string_view text = mScanner.Text();
    const std::size_t nDashes = text.find("--");
    // XML forbids a double hyphen within a comment and a hyphen right before its end. "a--b" is
    // reported at offset 1, "note-" at offset 4. A comment gives one error at most, at the first
    // place found.
    if (nDashes != std::string_view::npos) Error(text.data() + nDashes, "'--' in a comment");
    else if (!text.empty() && text.back() == '-') Error(text.data() + text.size() - 1, "'--' in a comment");
}

void VReadSession::DropMarkup(bool instruction)
{
    const VMdxElement* pOwner = nullptr;
    // The nearest open object counts as the owner; collection and string list frames are passed
    // over. Outside the root the stack is empty and the owner stays null.
    for (auto it = mStack.rbegin(); it != mStack.rend() && !pOwner; ++it)
        if (it->kind == VFrameKind::Object) pOwner = it->pElement;
    // The limit for filled-in members serves for dropped markup as well, with a count of its own
    // for the surplus.
    if (mResult.droppedMarkup.size() >= mOptions.nMaxFilledIn) {
        ++mResult.nDroppedMarkupNotKept;
        return;
    }
    VMdxDroppedMarkup dropped;
    dropped.instruction = instruction;
    // Of an instruction just the name is kept, of a comment the text as it stands in the source,
    // not decoded.
    dropped.text = std::string(instruction ? mScanner.Name() : mScanner.Text());
    dropped.pOwner = pOwner;
    if (mSource.Contains(mScanner.Start())) dropped.position = mSource.PositionOf(mScanner.Start());
    mResult.droppedMarkup.push_back(std::move(dropped));
}

void VReadSession::TakeComment(VMdxElement& element)
{
    std::wstring text;
    // If decoding fails, DecodeOne has recorded the error and the element's comment is left as it
    // was.
    if (DecodeOne(text, mScanner.Text(), VTextMode::Raw)) element.SetComment(std::move(text));
}

void VReadSession::AddProcessingInstruction(VMdxElement& element)
{
    std::wstring name, content;
    // Name and content must both decode before anything is added, so no half-filled instruction
    // gets into the element.
    if (DecodeOne(name, mScanner.Name(), VTextMode::Raw) && DecodeOne(content, mScanner.Text(), VTextMode::Raw))
        element.EditProcessingInstructions().Add(std::move(name), std::move(content));
}

// Reads the attributes of the scanner's current start tag, so callers use it before they fetch
// another token. Namespace declarations pass, since they are no data of the model.
void VReadSession::RejectAttributes(std::string_view owner)
{
    for (const VXmlAttribute& attribute : mScanner.Attributes())
        if (!IsNamespaceDeclaration(attribute.name)) UnknownAttribute(attribute, owner);
}

void VReadSession::RejectText(std::string_view text, std::string_view container)
{
    // White space between elements is layout and passes. The trimmed view still points into the
    // source, so the error is placed at the first character that isn't blank.
    text = NXmlText::TrimSpace(text);
    if (text.empty()) return;
    Error(text.data(), "unexpected text '" + NXmlText::Excerpt(text) + "' in " + Quoted(container));
}

// Sets the attributes of the current start tag into the element and returns a mask with one bit
// for each member met. The caller carries the mask on to FinishObject, which looks there for what
// is missing.
std::uint64_t VReadSession::ReadAttributes(const VTag& tag, VMdxElement& element, const VMdxClassInfo& info,
                                           const VClassPlan& plan)
{
    std::uint64_t seen = 0;
    std::size_t nProbe = 0;
    for (const VXmlAttribute& attribute : mScanner.Attributes()) {
        const VNamedAttribute* pFound = FindNamed(plan.attributes, attribute.name, nProbe);
        if (!pFound) {
            if (!IsNamespaceDeclaration(attribute.name)) UnknownAttribute(attribute, tag.name);
            continue;
        }
        // The bit number is the index into info.members: member 3 has the mask 8. Indexes must
        // stay below 64.
        const std::uint64_t bit = std::uint64_t{1} << pFound->nMember;
        if (seen & bit) {
            Error(attribute.name.data(), "duplicate attribute " + Quoted(attribute.name) + " in " + Quoted(tag.name));
            continue;
        }
        // Marked before the value is read, so a value that fails gives its own error and is not
        // reported as missing later.
        seen |= bit;
        SetPiece(attribute.value, VTextMode::Attribute);
        // The result needs no look: with textForm false the call returns true in each case.
        AssignPieces(element, info.members[pFound->nMember], attribute.value.data(), false);
    }
    return seen;
}

// Begins an element that is an object or a collection. A collection or an object without a text
// member gets a frame, and Run reads its content; an object with a text is read to its end here
// and leaves no frame. The attributes must be read before the next token is fetched, since the
// scanner holds them for the current tag.
void VReadSession::StartPart(const VTag& tag, VMdxElement& element, const VMdxClassInfo& info, bool isRoot)
{
    // Recording positions keeps line and column for each part in the result; otherwise only the
    // line is looked up and stored in the element.
    if (mOptions.recordPositions) {
        const VMdxSourcePosition position = mSource.PositionOf(tag.pStart);
        element.SetSourceLine(position.nLine);
        mResult.positions.Add(&element, position);
    } else {
        element.SetSourceLine(mSource.LineOf(tag.name.data()));
    }
    VFrame frame;
    frame.tag = tag;
    frame.isRoot = isRoot;
    frame.pElement = &element;
    // Comments and processing instructions go to the object that the class names for them, which
    // need not be the element itself.
    frame.pMarkupOwner = &info.MakeMarkupOwner(element);
    frame.pClass = &info;
    frame.pPlan = &VReadPlan::Instance().Of(info);
    // A collection has no attributes or mandatory members of its own, so its attributes are
    // refused and FinishObject isn't run for it.
    if (info.IsCollection()) {
        RejectAttributes(tag.name);
        frame.kind = VFrameKind::Collection;
        mStack.push_back(frame);
        return;
    }
    const VClassPlan& plan = *frame.pPlan;
    std::uint64_t seen = ReadAttributes(tag, element, info, plan);
    // A negative nText means that the class has no text member, so its content is left to Run.
    if (plan.nText < 0) {
        frame.seen = seen;
        mStack.push_back(frame);
        return;
    }
    // An object with a text has no child elements: it is read here at once.
    const char* pAt = nullptr;
    GatherText(tag, pAt, frame.pMarkupOwner, isRoot);
    // Without any text the start tag serves as the place for errors. The bit is set only if the
    // text counts as present; an empty number or enumeration stays unset, and FinishObject treats
    // it as missing.
    if (AssignPieces(element, info.members[static_cast<std::size_t>(plan.nText)], pAt ? pAt : tag.pStart, true))
        seen |= std::uint64_t{1} << plan.nText;
    FinishObject(tag, element, info, seen);
}

// Feeds tokens to the innermost open frame until the root's end tag empties the stack. Depth costs
// stack entries, not C++ calls, since StartPart pushes a frame and returns here.
void VReadSession::Run()
{
    while (!mStack.empty()) {
        VFrame& frame = mStack.back();
        switch (mScanner.Next()) {
        case VToken::StartTag:
            // Set before the child is handled: from now on a comment no longer describes this
            // element and is dropped.
            frame.elementMet = true;
            HandleElement(frame, CurrentTag()); // may push a frame; `frame` stays valid (the stack never grows its storage)
            break;
        case VToken::EndTag:
            // Must come before the pop, which ends the life of the frame that the arguments are
            // taken from.
            if (frame.kind == VFrameKind::Object) FinishObject(frame.tag, *frame.pElement, *frame.pClass, frame.seen);
            mStack.pop_back();
            break;
        case VToken::Text:
        case VToken::CData:
            // Elements with a text are read elsewhere, by GatherText, so text that arrives here
            // has no member to go to.
            RejectText(mScanner.Text(), frame.tag.name);
            break;
        case VToken::Comment:
            CheckComment();
            // The first comment ahead of any child element becomes the element's own. The root is
            // left out because ReadDocument gives it the comment that stands before it.
            if (frame.pMarkupOwner && !frame.isRoot && !frame.elementMet && !frame.commentTaken) {
                TakeComment(*frame.pMarkupOwner);
                frame.commentTaken = true;
            } else {
                DropMarkup(false);
            }
            break;
        case VToken::ProcessingInstruction:
            if (frame.pMarkupOwner) AddProcessingInstruction(*frame.pMarkupOwner);
            else MisplacedProcessingInstruction(frame.tag.name);
            break;
        default: // the scan has stopped
            // The stack is left as it is. Read finds the reason for the stop in the scanner.
            return;
        }
    }
}

void VReadSession::HandleElement(VFrame& frame, const VTag& child)
{
    // The stack holds one frame for each open level. With a limit of 3, a child met while three
    // frames are open is refused. This also keeps the pushes within the storage reserved in
    // ReadDocument, on which the frame references in Run and in the handlers depend.
    if (mStack.size() >= mOptions.nMaxDepth) {
        // Its subtree is skipped, so this is said once however deep it goes.
        return RefuseElement(child, "elements nested deeper than " + std::to_string(mOptions.nMaxDepth) + " levels");
    }
    if (frame.kind == VFrameKind::Object) return HandleObjectChild(frame, child);

    if (frame.kind == VFrameKind::Strings) {
        std::wstring text;
        if (child.name != frame.pEntryName) UnknownElement(child, frame.tag.name, nullptr, frame.pEntryName);
        else if (ReadEntry(child, text)) frame.pStrings->Add(NOrvaneSharedUtil::VYAWString(std::move(text)));
        return;
    }
    const VNamedRule* pFound = FindNamed(frame.pPlan->elements, child.name, frame.nProbe);
    if (!pFound) return UnknownElement(child, frame.tag.name, frame.pPlan);
    const VRule& rule = pFound->rule;
    if (rule.role == VRole::TextEntry) {
        std::wstring text;
        if (ReadEntry(child, text)) frame.pClass->pAddText(*frame.pElement, std::move(text));
        return;
    }
    // The plan must name only classes that the collection accepts: pAdd gives null for others, and
    // the result is used at once.
    VMdxElement* pMember = frame.pClass->pAdd(*frame.pElement, rule.pClass->tag);
    StartPart(child, *pMember, *rule.pClass, false);
}

// Finds the child's rule by name, checks that it may stand here again, and reads it by its role.
// Simple values and entries are read to their end; parts and string lists may leave a frame on the
// stack for Run.
void VReadSession::HandleObjectChild(VFrame& frame, const VTag& child)
{
    const std::string_view name = child.name;
    const VNamedRule* pFound = FindNamed(frame.pPlan->elements, name, frame.nProbe);
    if (!pFound) return UnknownElement(child, frame.tag.name, frame.pPlan);
    const VRule& rule = pFound->rule;
    const VMdxMemberInfo& member = frame.pClass->members[rule.nMember];
    VMdxElement& owner = *frame.pElement;
    const std::uint64_t bit = std::uint64_t{1} << rule.nMember;
    // These roles may occur once per object. The direct roles and StringsEntry repeat, because
    // each element is one more entry of a list.
    const bool single = rule.role == VRole::Value || rule.role == VRole::Child || rule.role == VRole::Choice ||
                        rule.role == VRole::Wrapper || rule.role == VRole::StringsWrapper;
    if (single && (frame.seen & bit)) {
        // The alternatives of a choice share one member and so one bit; a different alternative is
        // therefore caught here as well as a repeated one.
        if (rule.role == VRole::Choice)
            return RefuseElement(child, "second choice " + Quoted(name) + " in " + Quoted(frame.tag.name) + ": only one of " +
                                            frame.pPlan->choiceLists[rule.nMember] + " may stand there");
        return RefuseElement(child, "duplicate element " + Quoted(name) + " in " + Quoted(frame.tag.name));
    }
    // Set before reading, so that a child with a bad value is not reported as missing too.
    frame.seen |= bit;

    switch (rule.role) {
    case VRole::Value:
        ReadValueElement(owner, member, child);
        break;
    case VRole::Child:
    case VRole::Choice:
    case VRole::Wrapper:
        // For a choice the tag decides which class is created; for a child or a wrapped collection
        // the schema's function ignores it.
        StartPart(child, *member.pMakePart(owner, rule.pClass->tag), *rule.pClass, false);
        break;
    case VRole::DirectMember: {
        // Runs for each repeated element, so pMakePart has to hand back the collection already
        // there, or the earlier entries would be lost. The collection gets no frame, as it has no
        // element in the text; only the new member does.
        VMdxElement& collection = *member.pMakePart(owner, member.partTag);
        StartPart(child, *member.pPart->pAdd(collection, rule.pClass->tag), *rule.pClass, false);
        break;
    }
    case VRole::DirectText: {
        std::wstring text;
        // The collection is made before the entry is read and so exists even if the entry fails to
        // decode.
        VMdxElement& collection = *member.pMakePart(owner, member.partTag);
        if (ReadEntry(child, text)) member.pPart->pAddText(collection, std::move(text));
        break;
    }
    case VRole::StringsWrapper: {
        // A string list is no model element, so its frame carries the list and the entry name
        // instead of an element and a class. At its end tag the frame is just popped.
        VFrame strings;
        strings.tag = child;
        strings.kind = VFrameKind::Strings;
        strings.pStrings = member.pMakeStrings(owner);
        strings.pEntryName = member.pEntryName;
        // Attributes belong to the current token, so they are checked before Run fetches the next
        // one.
        RejectAttributes(child.name);
        mStack.push_back(strings);
        break;
    }
    case VRole::StringsEntry: {
        std::wstring text;
        NOrvaneSharedUtil::VContainerYAWString& list = *member.pMakeStrings(owner);
        if (ReadEntry(child, text)) list.Add(NOrvaneSharedUtil::VYAWString(std::move(text)));
        break;
    }
    default:
        // Skipping the subtree keeps the scanner in step with the open frames.
        mScanner.SkipElement();
        break;
    }
}

// Reads an element that holds one simple value. No markup owner is given, so comments inside are
// checked but not kept and processing instructions are errors. The result of AssignPieces isn't
// needed, because the caller has set the member's bit already.
void VReadSession::ReadValueElement(VMdxElement& owner, const VMdxMemberInfo& member, const VTag& tag)
{
    RejectAttributes(tag.name);
    const char* pAt = nullptr;
    GatherText(tag, pAt, nullptr, false);
    AssignPieces(owner, member, pAt ? pAt : tag.pStart, false);
}

// Gives the decoded text of one list entry. It returns false only when decoding failed, with the
// error recorded; an empty entry is a valid empty text.
bool VReadSession::ReadEntry(const VTag& tag, std::wstring& text)
{
    RejectAttributes(tag.name);
    const char* pAt = nullptr;
    GatherText(tag, pAt, nullptr, false);
    const std::size_t nTotal = PiecesSize();
    if (nTotal > kLargeText) {
        // A large entry is decoded into the string itself and bypasses the shared buffer. The byte
        // count is the upper bound for its length.
        text.resize(nTotal);
        wchar_t* const pBegin = &text[0];
        wchar_t* pEnd = pBegin;
        if (!DecodePiecesTo(pEnd)) return false;
        text.resize(static_cast<std::size_t>(pEnd - pBegin));
        // Storage is given back only if at least half of it is unused: 1000 bytes that decode to
        // 500 characters are shrunk, with 501 the string keeps its room.
        if (2 * text.size() <= nTotal) text.shrink_to_fit();
        return true;
    }
    std::wstring_view decoded;
    if (!DecodePieces(decoded)) return false;
    text.assign(decoded.data(), decoded.size());
    return true;
}

// Lenient reading fills a missing mandatory member in with the value the
// object holds for it; strict reading refuses the object.
void VReadSession::FinishObject(const VTag& tag, VMdxElement& element, const VMdxClassInfo& info, std::uint64_t seen)
{
    // The bound belongs to the 64-bit mask: a shift by 64 or more would be undefined.
    const std::size_t nMembers = std::min(info.members.size(), kMaxMembers);
    for (std::size_t i = 0; i < nMembers; ++i) {
        if (seen & (std::uint64_t{1} << i)) continue;
        const VMdxMemberInfo& member = info.members[i];
        // An optional member becomes mandatory once its partner was read. If members 5 and 6 are
        // the two bounds of a range and only 5 was met, the loop passes 5 by its bit and treats 6
        // as missing.
        const bool partnerSeen = member.nPartner >= 0 && (seen & (std::uint64_t{1} << member.nPartner));
        if (member.optional && !partnerSeen) continue;
        if (!IsMissingWhenAbsent(member)) continue;
        if (mOptions.strict) {
            Error(tag.pStart, "missing " + MissingMemberText(member) + " in " + Quoted(tag.name));
            continue;
        }
        VMdxFilledMember filled;
        filled.pElement = &element;
        filled.member = member.form == VMdxForm::Text ? "text()" : member.pXmlName;
        // Nothing is set in the object; the value it already holds is recorded for the report.
        filled.value = ValueText(member, element);
        filled.position = mSource.PositionOf(tag.pStart);
        mResult.filledIn.push_back(std::move(filled));
        // An element's missing members are found at its end, after those of
        // the elements within it: which ones come first is known only in
        // text order. Past twice the limit, those that cannot be among the
        // first go.
        const std::size_t nLimit = mOptions.nMaxFilledIn;
        const std::size_t nKept = mResult.filledIn.size();
        // The first test keeps the unsigned subtraction from wrapping. With a limit of 100 the
        // list is cut at 1124 entries, with 5000 at 10000, so the sort runs once per large batch
        // and not for each new entry.
        if (nKept > nLimit && nKept - nLimit >= std::max<std::size_t>(nLimit, 1024)) KeepFirstFilledIn();
    }
}

// Sorts the list and cuts it to the limit. Cutting during the read loses nothing wanted: a dropped
// entry has a full list of earlier ones before it, and later finds can only push it further back.
// Read calls this once more at the end for the final order.
void VReadSession::KeepFirstFilledIn()
{
    std::vector<VMdxFilledMember>& filledIn = mResult.filledIn;
    SortInTextOrder(filledIn, [](const VMdxFilledMember& a, const VMdxFilledMember& b) {
        return IsBefore(a.position.nLine, a.position.nColumn, b.position.nLine, b.position.nColumn);
    });
    if (filledIn.size() <= mOptions.nMaxFilledIn) return;
    // Added up rather than set, since the list may be cut several times: 1124 entries with a limit
    // of 100 add 1024.
    mResult.nFilledInNotKept += filledIn.size() - mOptions.nMaxFilledIn;
    filledIn.erase(filledIn.begin() + static_cast<std::ptrdiff_t>(mOptions.nMaxFilledIn), filledIn.end());
}

// Handles a token before or after the root element. The result says whether to go on: false means
// the end, a stopped scan or an encoding that can't be read. Stray text and a second root are
// reported, and the scan goes on.
bool VReadSession::OutsideRoot(VToken token, bool rootSeen)
{
    switch (token) {
    case VToken::Declaration:
        for (const VXmlAttribute& attribute : mScanner.Attributes()) {
            // Attributes other than the encoding are not looked at, and a declaration without an
            // encoding passes.
            if (attribute.name != "encoding" || EqualsIgnoringCase(attribute.value, "UTF-8")) continue;
            // Nothing further is read in an encoding that is not there.
            Error(attribute.value.data(), "encoding " + Quoted(attribute.value) + " is not supported; the input must be UTF-8");
            return false;
        }
        return true;
    case VToken::Comment:
        CheckComment();
        return true;
    case VToken::ProcessingInstruction:
        return true;
    case VToken::Text:
    case VToken::CData: {
        const std::string_view text = NXmlText::TrimSpace(mScanner.Text());
        if (!text.empty()) Error(text.data(), "unexpected text '" + NXmlText::Excerpt(text) + "' outside the root element");
        return true;
    }
    case VToken::StartTag:
        // Only after the root: the first start tag is the root's.
        if (rootSeen) RefuseElement(CurrentTag(), "second root element " + Quoted(mScanner.Name()));
        return true;
    default:
        return false;
    }
}

std::unique_ptr<VMdxElement> VReadSession::ReadDocument(const VMdxClassInfo* pExpectedRoot)
{
    // The root's comment is the first one before it.
    std::wstring rootComment;
    // Two flags, because a first comment that fails to decode still counts as met: the second one
    // must not take its place.
    bool commentMet = false, takeComment = false;
    for (VToken token = mScanner.Next(); token != VToken::StartTag; token = mScanner.Next()) {
        if (token == VToken::Comment && !commentMet) {
            commentMet = true;
            takeComment = DecodeOne(rootComment, mScanner.Text(), VTextMode::Raw);
        } else if (token == VToken::Comment || token == VToken::ProcessingInstruction) {
            DropMarkup(token == VToken::ProcessingInstruction);
        }
        if (!OutsideRoot(token, false)) {
            // Only a plain end of input is reported here. For an unsupported encoding the error is
            // recorded already, and Read reports a malformed document or a DOCTYPE.
            if (token == VToken::End) Error(EndOfInput(), "malformed XML: No document element found");
            return nullptr;
        }
    }

    // A copy, since the scanner moves on while the root is still being read.
    const VTag rootTag = CurrentTag();
    const VMdxClassInfo* pClass = VMdxSchema::Instance().FindByXmlName(rootTag.name);
    // An unknown name gives a null class and so also ends here when a certain root is expected.
    if (pExpectedRoot && pClass != pExpectedRoot) {
        Error(rootTag.pStart, "root element " + Quoted(rootTag.name) + " is not " + Quoted(pExpectedRoot->xmlName));
        return nullptr;
    }
    if (!pClass) {
        Error(rootTag.pStart, "unknown root element " + Quoted(rootTag.name));
        return nullptr;
    }
    std::unique_ptr<VMdxElement> pRoot = pClass->pCreate();
    if (takeComment) pClass->MakeMarkupOwner(*pRoot).SetComment(std::move(rootComment));
    // Must come before the first push: references to frames are held while new ones are pushed,
    // and growth would leave them dangling. The cast comes before the addition, so the sum can't
    // wrap in a narrower type.
    mStack.reserve(static_cast<std::size_t>(mOptions.nMaxDepth) + 1);
    // More than a document of real objects holds (about one per 200 bytes):
    // the pages not written to are never touched, and Index gives them back.
    if (mOptions.recordPositions) mResult.positions.Reserve(mnSize / 64 + 1);
    StartPart(rootTag, *pRoot, *pClass, true);
    // Returns at once if the root was an object with a text, since StartPart then left no frame.
    Run();
    for (VToken token = mScanner.Next(); OutsideRoot(token, true); token = mScanner.Next())
        if (token == VToken::Comment || token == VToken::ProcessingInstruction)
            DropMarkup(token == VToken::ProcessingInstruction);
    return pRoot;
}

// Checks the raw bytes, reads the document and settles what is reported. The caller gets the root
// only if no error was kept; otherwise the result is null and the errors tell why.
std::unique_ptr<VMdxElement> VReadSession::Read(const VMdxClassInfo* pExpectedRoot)
{
    const unsigned char* pBytes = reinterpret_cast<const unsigned char*>(mpBase);
    // By their byte-order marks; UTF-32LE's (FF FE 00 00) begins as UTF-16LE's does.
    const bool utf32 = mnSize >= 4 && ((pBytes[0] == 0xFF && pBytes[1] == 0xFE && pBytes[2] == 0 && pBytes[3] == 0) ||
                                       (pBytes[0] == 0 && pBytes[1] == 0 && pBytes[2] == 0xFE && pBytes[3] == 0xFF));
    if (utf32 ||
        (mnSize >= 2 && ((pBytes[0] == 0xFF && pBytes[1] == 0xFE) || (pBytes[0] == 0xFE && pBytes[1] == 0xFF)))) {
        Error(mpBase, utf32 ? "the input is UTF-32; it must be UTF-8" : "the input is UTF-16; it must be UTF-8");
        return nullptr;
    }
    mSource.IndexLines();
    // The scanner stops at the terminating NUL; one inside would hide the rest.
    if (const void* pNul = std::memchr(mpBase, 0, mnSize)) {
        Error(static_cast<const char*>(pNul), "character U+0000 is not allowed in XML");
        return nullptr;
    }

    std::unique_ptr<VMdxElement> pRoot = ReadDocument(pExpectedRoot);
    // ReadDocument may have given up early, at a wrong root for instance. The rest is still
    // scanned, so that a fault in the XML further on is found and takes precedence.
    mScanner.ScanToEnd();
    // A document that is not XML has that one error: what was read before the
    // fault was read from something else than the author meant.
    if (mScanner.Stopped() == VToken::Malformed || mScanner.Stopped() == VToken::Doctype) {
        mResult.errors.clear();
        // The count is reset with the list, so that the one error below doesn't stand beside a
        // number of dropped ones.
        mResult.nErrorsNotKept = 0;
        if (mScanner.Stopped() == VToken::Malformed)
            Error(mScanner.ErrorAt(), std::string("malformed XML: ") + mScanner.ErrorText());
        else
            Error(mScanner.ErrorAt(), "a document type declaration (DOCTYPE) is not allowed");
        return nullptr;
    }
    if (!pRoot) return nullptr;
    // Missing members are found at an element's end; report in text order.
    if (mResult.errors.empty()) {
        // Called even when the list is within its limit, for the sake of the order.
        KeepFirstFilledIn();
        return pRoot;
    }
    SortInTextOrder(mResult.errors, [](const VMdxReadError& a, const VMdxReadError& b) {
        return IsBefore(a.nLine, a.nColumn, b.nLine, b.nColumn);
    });
    return nullptr;
}

} // namespace NReader
} // namespace NMDX40
