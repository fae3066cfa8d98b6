/*
 * Finds which objects of two models correspond and reports what was added, removed, changed or
 * moved between them. VMatcher pairs objects first by tag and ID, then, below owners already
 * paired, by equal values under a new ID or by place. Compare turns the unpaired objects and the
 * differing pairs into entries, sorts them into the new document's order, folds references that
 * merely follow a rename, and counts what is left. PlaceDifferences is a separate later step that
 * adds source lines. Objects are handled by their number in a model index, with kNoObject for
 * none.
 */
#include "Comparison.h"

#include "TextUtf8.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <tuple>

namespace NMdx40Tool {

namespace {

// Object numbers by key, open addressing: the key lives in the objects
// themselves, so a slot is one number and a hash.
class VObjectTable {
public:
    // An empty table still has 16 free slots, so a lookup before the real table is assigned ends
    // at once with kNoObject.
    VObjectTable() : VObjectTable(0) {}
    explicit VObjectTable(std::size_t nExpected)
    {
        // The capacity is a power of two, so that a mask can replace the modulo, and at least
        // twice nExpected: 20 expected objects give 64 slots, as 32 is below 40. The table never
        // grows, and probing stops only at a free slot or an equal key, so no more than nExpected
        // objects may be inserted.
        std::size_t nCapacity = 16;
        while (nCapacity < nExpected * 2) nCapacity *= 2;
        mSlots.assign(nCapacity, VSlot{kNoObject, 0});
    }

    // The object stored under an equal key; kNoObject when none.
    template <class TEqual>
    std::uint32_t Find(std::uint64_t nHash, TEqual&& equal) const
    {
        const std::size_t nMask = mSlots.size() - 1;
        // The low bits of the hash choose the slot and the high 32 bits are kept in it, so most
        // unequal keys are turned down without calling equal, which has to read the objects.
        const std::uint32_t nShort = static_cast<std::uint32_t>(nHash >> 32);
        for (std::size_t i = static_cast<std::size_t>(nHash) & nMask;; i = (i + 1) & nMask) {
            const VSlot& slot = mSlots[i];
            if (slot.nObject == kNoObject) return kNoObject;
            if (slot.nShortHash == nShort && equal(slot.nObject)) return slot.nObject;
        }
    }

    // Stores nObject unless an equal key is there; returns the object stored under the key.
    template <class TEqual>
    std::uint32_t Insert(std::uint64_t nHash, std::uint32_t nObject, TEqual&& equal)
    {
        const std::size_t nMask = mSlots.size() - 1;
        const std::uint32_t nShort = static_cast<std::uint32_t>(nHash >> 32);
        for (std::size_t i = static_cast<std::size_t>(nHash) & nMask;; i = (i + 1) & nMask) {
            VSlot& slot = mSlots[i];
            if (slot.nObject == kNoObject) {
                slot = VSlot{nObject, nShort};
                return nObject;
            }
            // An equal key keeps its first object. Callers that allow duplicates use the returned
            // number as the head of a chain.
            if (slot.nShortHash == nShort && equal(slot.nObject)) return slot.nObject;
        }
    }

private:
    struct VSlot {
        std::uint32_t nObject;
        std::uint32_t nShortHash;
    };
    std::vector<VSlot> mSlots;
};

// The result depends on the order of the values, so parent 2 with slot 3 does not simply hash like
// parent 3 with slot 2.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash * 0xFF51AFD7ED558CCDull;
}

// Folds high bits into low ones and back, since VObjectTable uses both ends of the hash.
std::uint64_t Finish(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 33);
}

std::uint64_t IdHash(const VObject& object)
{
    // The tag goes into the start value because SameId compares it too: equal IDs on different
    // tags are different keys.
    std::uint64_t hash = 0xCBF29CE484222325ull ^ static_cast<std::uint64_t>(object.tag);
    for (const wchar_t c : object.Id()) hash = (hash ^ static_cast<std::uint64_t>(c)) * 0x100000001B3ull;
    return Finish(hash);
}

bool SameId(const VObject& a, const VObject& b) { return a.tag == b.tag && a.Id() == b.Id(); }

// nParent is a number in the new model. For an old object the caller must pass its owner's match,
// or the hash could not meet that of its counterpart. nLast is the ordinal for a place and the
// hash of the values for a rename.
std::uint64_t PlaceHash(std::uint32_t nParent, std::uint16_t nSlot, NMDX40::VMdxTagEnum tag, std::uint64_t nLast)
{
    std::uint64_t hash = Mix(nParent, nSlot);
    hash = Mix(hash, static_cast<std::uint64_t>(tag));
    return Finish(Mix(hash, nLast));
}

// One side's objects that share a key, in document order, consumed front to back.
struct VChains {
    // All three lists are indexed by object number; last and cursor have meaning only at a chain's
    // head. If objects 5, 9 and 12 share a key, the head is 5, next leads 5 to 9 to 12, last[5] is
    // 12 and cursor[5] starts at 5.
    explicit VChains(std::size_t nCount) : next(nCount, kNoObject), last(nCount, kNoObject), cursor(nCount, kNoObject) {}
    void Link(std::uint32_t nHead, std::uint32_t nObject)
    {
        // Insert returned the object itself, so it is the first under its key and starts the
        // chain.
        if (nHead == nObject) {
            cursor[nHead] = last[nHead] = nObject;
            return;
        }
        next[last[nHead]] = nObject;
        last[nHead] = nObject;
    }
    std::vector<std::uint32_t> next;
    std::vector<std::uint32_t> last;    // of a head: its chain's end
    std::vector<std::uint32_t> cursor;  // of a head: the first member not taken yet
};

// Pairs each old object with at most one new object, keeping the result in two lists that mirror
// each other. It holds references to both indexes, which must outlive it. Call Run once before
// reading the matches, since it uses up the chains.
class VMatcher {
public:
    VMatcher(const VModelIndex& oldModel, const VModelIndex& newModel)
        : mOld(oldModel), mNew(newModel), mOldMatch(oldModel.Count(), kNoObject), mNewMatch(newModel.Count(), kNoObject),
          mNewIdChains(newModel.Count()), mRenameChains(newModel.Count())
    {
        std::size_t nWithId = 0;
        for (const VObject& object : newModel.Objects()) nWithId += object.pId != nullptr;
        // Each table as large as what goes into it keeps its probes in cache.
        mNewIds = VObjectTable(nWithId);
        // Holds the objects without an ID; the root is left out when it is filled, so this size is
        // enough.
        mPlaces = VObjectTable(newModel.Count() - nWithId);
    }

    void Run()
    {
        IndexIds();
        // The objects whose ID both models hold go together wherever they stand.
        for (std::uint32_t n = 1; n < mOld.Count(); ++n) {
            const VObject& object = mOld.At(n);
            if (!object.pId) continue;
            const std::uint32_t nMatch = TakeById(object);
            if (nMatch != kNoObject) Pair(n, nMatch);
        }
        // Has to come after the pairing by ID, because it takes as rename candidates only those
        // new objects still without a partner.
        IndexPlacesAndRenames();
        // The others by their owner's match, so in document order: owners first.
        Pair(0, 0);
        for (std::uint32_t n = 1; n < mOld.Count(); ++n) {
            // Already paired by ID, perhaps under a different owner.
            if (mOldMatch[n] != kNoObject) continue;
            const VObject& object = mOld.At(n);
            const std::uint32_t nNewParent = mOldMatch[object.nParent];
            // Without a matched owner there is no place to look in, so the object stays unpaired;
            // its own descendants without an ID match then do too.
            if (nNewParent == kNoObject) continue;
            const std::uint32_t nMatch = object.pId ? MatchRenamed(object, nNewParent) : MatchByPlace(object, nNewParent);
            if (nMatch != kNoObject) Pair(n, nMatch);
        }
    }

    const std::vector<std::uint32_t>& OldMatch() const { return mOldMatch; }
    const std::vector<std::uint32_t>& NewMatch() const { return mNewMatch; }

private:
    void Pair(std::uint32_t nOld, std::uint32_t nNew)
    {
        mOldMatch[nOld] = nNew;
        mNewMatch[nNew] = nOld;
    }

    // Goes through the new model in ascending order, which is what puts each chain in document
    // order.
    void IndexIds()
    {
        for (std::uint32_t n = 0; n < mNew.Count(); ++n) {
            const VObject& object = mNew.At(n);
            if (!object.pId) continue;
            const std::uint32_t nHead =
                mNewIds.Insert(IdHash(object), n, [&](std::uint32_t k) { return SameId(mNew.At(k), object); });
            mNewIdChains.Link(nHead, n);
        }
    }

    // Hashes the values without the ID member, so an object gives the same hash before and after
    // its ID changed. The parent is passed in because an old object must be hashed under its
    // owner's match.
    std::uint64_t RenameHash(const VObject& object, std::uint32_t nParent) const
    {
        const int nIdMember = VModelIndex::FactsOf(object.tag).nIdMember;
        return PlaceHash(nParent, object.nSlot, object.tag, ValuesHashBut(*object.pElement, nIdMember));
    }

    void IndexPlacesAndRenames()
    {
        std::vector<std::uint32_t> renamable;
        for (std::uint32_t n = 1; n < mNew.Count(); ++n) {
            const VObject& object = mNew.At(n);
            if (!object.pId) {
                // With an equality that is always false, Insert skips the comparison and takes the
                // next free slot.
                mPlaces.Insert(PlaceHash(object.nParent, object.nSlot, object.tag, object.nOrdinal), n,
                               [](std::uint32_t) { return false; });  // places are unique
            } else if (mNewMatch[n] == kNoObject) {
                renamable.push_back(n);
            }
        }
        // Only the objects whose ID found no partner can be the far side of a renaming.
        mRenames = VObjectTable(renamable.size());
        for (const std::uint32_t n : renamable) {
            const VObject& object = mNew.At(n);
            const std::uint64_t nHash = RenameHash(object, object.nParent);
            const std::uint32_t nHead = mRenames.Insert(nHash, n, [&](std::uint32_t k) { return SameRenameKey(mNew.At(k), object); });
            mRenameChains.Link(nHead, n);
        }
    }

    static bool SameRenameKey(const VObject& a, const VObject& b)
    {
        return a.nParent == b.nParent && a.nSlot == b.nSlot && a.tag == b.tag &&
               SameValuesBut(*a.pElement, *b.pElement, VModelIndex::FactsOf(a.tag).nIdMember);
    }

    // The k-th object of an ID that stands more than once goes with the k-th.
    std::uint32_t TakeById(const VObject& object)
    {
        const std::uint32_t nHead =
            mNewIds.Find(IdHash(object), [&](std::uint32_t k) { return SameId(mNew.At(k), object); });
        if (nHead == kNoObject) return kNoObject;
        // The cursor moves on with each take, so no new object is given out twice. If an ID stands
        // three times in the old model and twice in the new one, the third gets kNoObject here and
        // is tried as a rename later.
        const std::uint32_t nMatch = mNewIdChains.cursor[nHead];
        if (nMatch != kNoObject) mNewIdChains.cursor[nHead] = mNewIdChains.next[nMatch];
        return nMatch;
    }

    // The same object under a new ID stands in the same member of the
    // matched owner with all its other values unchanged.
    std::uint32_t MatchRenamed(const VObject& object, std::uint32_t nNewParent)
    {
        // The hash only narrows the search; owner, slot, tag and values are compared again, so a
        // collision cannot pair different objects.
        const std::uint32_t nRenamed = mRenames.Find(RenameHash(object, nNewParent), [&](std::uint32_t k) {
            const VObject& candidate = mNew.At(k);
            return candidate.nParent == nNewParent && candidate.nSlot == object.nSlot && candidate.tag == object.tag &&
                   SameValuesBut(*candidate.pElement, *object.pElement, VModelIndex::FactsOf(object.tag).nIdMember);
        });
        if (nRenamed == kNoObject) return kNoObject;
        // Identical candidates are handed out in document order, as in TakeById.
        const std::uint32_t nMatch = mRenameChains.cursor[nRenamed];
        if (nMatch != kNoObject) mRenameChains.cursor[nRenamed] = mRenameChains.next[nMatch];
        return nMatch;
    }

    // Needs no chain: a place is unique on both sides and owners are paired one to one, so no new
    // object can be found twice.
    std::uint32_t MatchByPlace(const VObject& object, std::uint32_t nNewParent) const
    {
        return mPlaces.Find(PlaceHash(nNewParent, object.nSlot, object.tag, object.nOrdinal), [&](std::uint32_t k) {
            const VObject& candidate = mNew.At(k);
            return candidate.nParent == nNewParent && candidate.nSlot == object.nSlot && candidate.tag == object.tag &&
                   candidate.nOrdinal == object.nOrdinal;
        });
    }

    const VModelIndex& mOld;
    const VModelIndex& mNew;
    std::vector<std::uint32_t> mOldMatch;
    std::vector<std::uint32_t> mNewMatch;
    VObjectTable mNewIds;
    VChains mNewIdChains;
    VObjectTable mPlaces;
    VObjectTable mRenames;
    VChains mRenameChains;
};

// Looks at the descendants, numbered from n + 1 up to but not including nEnd. Those with a partner
// live on elsewhere and are not counted: with n = 4, nEnd = 9 and object 6 matched, the result is
// 3.
std::uint32_t UnmatchedWithin(const VModelIndex& model, const std::vector<std::uint32_t>& match, std::uint32_t n)
{
    std::uint32_t nCount = 0;
    for (std::uint32_t k = n + 1; k < model.At(n).nEnd; ++k) nCount += match[k] == kNoObject;
    return nCount;
}

// Each difference is placed in the new document: a removed object right
// after the last object before it that is still there.
struct VPlaced {
    std::uint32_t nNewPlace;
    std::uint32_t nAfter;  // 1: removed, after the object at nNewPlace
    // Orders several removed objects behind the same new object; 0 for the other entries.
    std::uint32_t nOld;
    VDifference difference;
};

// A renamed ID drags every reference to it along: those reference members
// that changed only by naming the new ID are the rename's, counted on its
// entry instead of standing as changes of their own. A reference member is
// an attribute whose name ends in _REF or _REFS, its names apart by spaces.
void FoldRenames(std::vector<VPlaced>& placed, const VModelIndex& oldModel, const VModelIndex& newModel)
{
    // The pointers lead into placed, so nothing may be added to, sorted in or erased from it until
    // the counting below is done. The key is the ID alone, without the tag; if two renamed objects
    // had the same old ID, the later entry would stand.
    std::unordered_map<std::string, std::pair<std::string, VDifference*>> renames;  // old ID -> new ID, its entry
    for (VPlaced& entry : placed) {
        VDifference& difference = entry.difference;
        if (difference.nOld == kNoObject || difference.nNew == kNoObject) continue;
        const VObject& old = oldModel.At(difference.nOld);
        const VObject& now = newModel.At(difference.nNew);
        if (!old.pId || !now.pId || old.Id() == now.Id()) continue;
        difference.renamed = true;
        renames[Utf8FromWide(old.Id())] = {Utf8FromWide(now.Id()), &difference};
    }
    if (renames.empty()) return;
    const auto isReference = [](const std::string& name) {
        const auto endsWith = [&name](const char* pEnd) {
            const std::size_t n = std::strlen(pEnd);
            // The name must be longer than the ending, so a member called just "_REF" is not a
            // reference.
            return name.size() > n && name.compare(name.size() - n, n, pEnd) == 0;
        };
        return endsWith("_REF") || endsWith("_REFS");
    };
    // The names of a JSON string of names; false for any other value.
    const auto names = [](const std::string& json, std::vector<std::string>& out) {
        // Values such as null or a number have no quotes and are refused. The loop below leaves
        // out both quotes and drops empty names, so "a  b" gives a and b. Escapes are not decoded.
        if (json.size() < 2 || json.front() != '"' || json.back() != '"') return false;
        out.clear();
        std::string name;
        for (std::size_t i = 1; i + 1 < json.size(); ++i) {
            if (json[i] == ' ') {
                if (!name.empty()) out.push_back(name);
                name.clear();
            } else {
                name += json[i];
            }
        }
        if (!name.empty()) out.push_back(name);
        return true;
    };
    std::vector<std::string> oldNames, newNames;
    for (VPlaced& entry : placed) {
        std::vector<VMemberChange>& members = entry.difference.members;
        // True when the whole change is explained by renames. With a renamed to b, "a c" becoming
        // "b c" follows, while "a c" becoming "b d" does not and stays a change. Names must agree
        // in number and order.
        const auto follows = [&](const VMemberChange& member) {
            if (!isReference(member.member) || !names(member.oldJson, oldNames) || !names(member.newJson, newNames))
                return false;
            if (oldNames.size() != newNames.size()) return false;
            // Collected first and counted only after the last name agreed, so a list that fails
            // halfway adds nothing to any rename.
            std::vector<VDifference*> followed;
            for (std::size_t i = 0; i < oldNames.size(); ++i) {
                const auto found = renames.find(oldNames[i]);
                const std::string& expected = found == renames.end() ? oldNames[i] : found->second.first;
                if (expected != newNames[i]) return false;
                if (found != renames.end()) followed.push_back(found->second.second);
            }
            // No renamed ID is involved, so the member differs for some other reason and must stay
            // visible.
            if (followed.empty()) return false;
            // Counts names, not members: one list that names the renamed object twice adds 2.
            for (VDifference* pRename : followed) ++pRename->nReferencesFollowing;
            return true;
        };
        // The predicate changes counters, which works because remove_if calls it exactly once for
        // each member.
        members.erase(std::remove_if(members.begin(), members.end(), follows), members.end());
    }
    // A change that was only references following renames is no change.
    placed.erase(std::remove_if(placed.begin(), placed.end(),
                                [](const VPlaced& entry) {
                                    // Moved entries stay even without members, as the move itself
                                    // is the difference, and a rename stays to carry its count.
                                    return entry.difference.change == VChange::Changed && entry.difference.members.empty() &&
                                           !entry.difference.renamed;
                                }),
                 placed.end());
}

} // namespace

const char* ChangeName(VChange change)
{
    switch (change) {
    case VChange::Added: return "added";
    case VChange::Removed: return "removed";
    case VChange::Changed: return "changed";
    case VChange::Moved: return "moved";
    }
    return "";
}

VComparison Compare(const VModelIndex& oldModel, const VModelIndex& newModel, const VCompareOptions& options)
{
    VComparison result;
    // Matching pairs object 0 of both models without a check, so an index without objects ends
    // here with no differences.
    if (oldModel.Count() == 0 || newModel.Count() == 0) return result;
    VMatcher matcher(oldModel, newModel);
    matcher.Run();
    const std::vector<std::uint32_t>& oldMatch = matcher.OldMatch();
    const std::vector<std::uint32_t>& newMatch = matcher.NewMatch();

    std::vector<VPlaced> placed;
    // The roots are paired whatever they hold, so the old root sets this before any removed object
    // can use it.
    std::uint32_t nLastKept = 0;
    for (std::uint32_t n = 0; n < oldModel.Count(); ++n) {
        const VObject& object = oldModel.At(n);
        if (oldMatch[n] != kNoObject) {
            nLastKept = oldMatch[n];
            continue;
        }
        // Below a removed owner the object went with it.
        if (oldMatch[object.nParent] == kNoObject) continue;
        VDifference difference;
        difference.change = VChange::Removed;
        difference.nOld = n;
        difference.nObjectsWithin = UnmatchedWithin(oldModel, oldMatch, n);
        // Sorts right behind its surviving predecessor: if old 7 is now new 10 and old 8 is gone,
        // the entry has the key (10, 1, 8), after an entry for new 10 itself and before one for
        // new 11.
        placed.push_back(VPlaced{nLastKept, 1, n, std::move(difference)});
    }
    std::vector<VMemberChange> members;
    for (std::uint32_t m = 0; m < newModel.Count(); ++m) {
        const VObject& object = newModel.At(m);
        const std::uint32_t n = newMatch[m];
        VDifference difference;
        difference.nOld = n;
        difference.nNew = m;
        if (n == kNoObject) {
            // Only the topmost added object gets an entry; those below it are in its
            // nObjectsWithin.
            if (newMatch[object.nParent] == kNoObject) continue;
            difference.change = VChange::Added;
            difference.nObjectsWithin = UnmatchedWithin(newModel, newMatch, m);
        } else {
            const VObject& old = oldModel.At(n);
            // A move is a change of owner or of slot, with the old owner translated through its
            // match. A new order within the same slot is not one. The root has no owner to
            // compare.
            const bool moved = m != 0 && (oldMatch[old.nParent] != object.nParent || old.nSlot != object.nSlot);
            members.clear();
            DiffMembers(*old.pElement, *object.pElement, options.comments, members);
            if (!moved && members.empty()) continue;
            // A move outranks a change, but its changed members are kept in the entry.
            difference.change = moved ? VChange::Moved : VChange::Changed;
            difference.members = members;
        }
        placed.push_back(VPlaced{m, 0, 0, std::move(difference)});
    }
    // No two entries share all three keys, so the order is the same on each run although std::sort
    // is not stable.
    std::sort(placed.begin(), placed.end(), [](const VPlaced& a, const VPlaced& b) {
        return std::tie(a.nNewPlace, a.nAfter, a.nOld) < std::tie(b.nNewPlace, b.nAfter, b.nOld);
    });
    // Must follow the sort, since it keeps pointers to entries, and precede the counting, since it
    // removes some.
    FoldRenames(placed, oldModel, newModel);
    result.differences.reserve(placed.size());
    for (VPlaced& entry : placed) {
        switch (entry.difference.change) {
        case VChange::Added: ++result.nAdded; break;
        case VChange::Removed: ++result.nRemoved; break;
        case VChange::Changed: ++result.nChanged; break;
        case VChange::Moved: ++result.nMoved; break;
        }
        result.differences.push_back(std::move(entry.difference));
    }
    return result;
}

// Fills in the lines of a finished comparison. Pass the same indexes Compare was given, as the
// object numbers mean nothing in others.
void PlaceDifferences(VComparison& comparison, const VModelIndex& oldModel, const NMDX40::VMdxSourcePositions& oldPositions,
                      const VModelIndex& newModel, const NMDX40::VMdxSourcePositions& newPositions)
{
    const auto lineOf = [](const VModelIndex& model, const NMDX40::VMdxSourcePositions& positions, std::uint32_t n) {
        if (n == kNoObject) return 0u;
        const NMDX40::VMdxSourcePosition* pPosition = positions.Find(model.At(n).pElement);
        // The position table comes first, and the line kept in the element itself is used only
        // when the table has no entry for it.
        return pPosition ? pPosition->nLine : model.At(n).pElement->GetSourceLine();
    };
    for (VDifference& difference : comparison.differences) {
        difference.nOldLine = lineOf(oldModel, oldPositions, difference.nOld);
        difference.nNewLine = lineOf(newModel, newPositions, difference.nNew);
    }
}

} // namespace NMdx40Tool
