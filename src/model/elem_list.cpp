/*
 * Keeps a panel's elements in an intrusive ring and answers hit tests and broadcasts over it.
 * Every ring operation returns early while the list is frozen, and otherwise drops the cached
 * VElemIndex through ElementsChanged, so the next Index call rebuilds it from the ring. Broadcasts
 * by reference and the rectangle searches go through the index, the other broadcasts walk the ring
 * from head up, and point hit tests walk down from Top. Values and commands an element issues
 * reach the other elements first, then the owner.
 */
#include "model/elem_list.h"

#include "model/read_version.h"
#include "platform/sys/ascii_case.h"
#include "support/error_report.h"

namespace {

constexpr const char* kSourceUnit = "vilistimp";

}  // namespace

VElemList::VElemList(VElemListOwner* owner) : mVersion(gReadinVersion), mOwner(owner) {}

VElemList::~VElemList() {
  // Clear returns at once while frozen; unfreezing first makes the destructor delete every element
  // anyway.
  mFrozen = false;
  Clear();
}

void VElemList::Append(VElem* e) {
  PRT_ASSERT(e != NULL);
  if (mFrozen) return;
  // Inserting before the head places e just above the current top, so an appended element is drawn
  // last.
  prt::LinkBefore(mHead, e, mHead);
  ElementsChanged();
}

void VElemList::Remove(VElem* e, bool destroy) {
  PRT_ASSERT(e != NULL);
  if (mFrozen || e->GetList() != this || !e->mNext) return;
  prt::Unlink(mHead, e);
  ElementsChanged();
  if (destroy) delete e;
}

void VElemList::Move(VElem* elInsert, VElem* elPrev) {
  PRT_ASSERT(elInsert != NULL);
  PRT_ASSERT(elPrev != NULL);
  if (mFrozen || elInsert == elPrev) return;
  // Unlinking first means elPrev->mNext is read after the gap has closed, so elInsert lands right
  // after elPrev even when it already stood there.
  prt::Unlink(mHead, elInsert);
  prt::LinkBefore(mHead, elInsert, elPrev->mNext);  // directly after elPrev
  ElementsChanged();
}

void VElemList::Replace(VElem* oldElem, VElem* newElem) {
  PRT_ASSERT(oldElem != NULL);
  PRT_ASSERT(newElem != NULL);
  if (mFrozen || !oldElem->mNext) return;
  const bool wasHead = mHead == oldElem;
  prt::LinkBefore(mHead, newElem, oldElem);
  prt::Unlink(mHead, oldElem);
  // The head is moved to the newcomer by hand, so a replaced bottom element keeps its place at the
  // bottom.
  if (wasHead) mHead = newElem;
  ElementsChanged();
  delete oldElem;
}

void VElemList::BringToFront(VElem* e) {
  if (mFrozen || !e || !mHead || e == Top()) return;
  // The index is dropped before the early return below, because turning the ring changes every
  // position too.
  ElementsChanged();
  if (e == mHead) {
    mHead = mHead->mNext;  // the ring turns: the old head is now on top
    return;
  }
  prt::Unlink(mHead, e);
  prt::LinkBefore(mHead, e, mHead);
}

void VElemList::SendToBack(VElem* e) {
  if (mFrozen || !e || e == mHead || !mHead) return;
  prt::Unlink(mHead, e);
  prt::LinkBefore(mHead, e, mHead);
  // The insertion above put e on top; making it the head turns the ring so that the same spot
  // becomes the bottom.
  mHead = e;
  ElementsChanged();
}

void VElemList::Clear() {
  if (mFrozen) return;
  HideAllHints();
  ElementsChanged();
  while (VElem* e = mHead) {
    prt::Unlink(mHead, e);
    delete e;
  }
}

size_t VElemList::Count() const {
  size_t n = 0;
  ForEach([&](VElem&) { ++n; });
  return n;
}

VElem* VElemList::ElementAt(const TPoint& p) const {
  // Walks from Top down and stops after testing the head, so the first hit is the element drawn
  // over the others.
  for (VElem* e = Top(); e; e = (e == mHead) ? nullptr : e->mPrev)
    if (e->Contains(p)) return e;
  return nullptr;
}

VElem* VElemList::ElementAtBelow(const TPoint& p, const VElem* above) const {
  if (!above || above == mHead) return nullptr;
  for (VElem* e = above->mPrev; e; e = (e == mHead) ? nullptr : e->mPrev)
    if (e->Contains(p)) return e;
  return nullptr;
}

std::shared_ptr<const VElemIndex> VElemList::Index() const {
  // Built only on demand; every ring operation resets mIndex, so this call rebuilds it from the
  // current head.
  if (!mIndex) mIndex = std::make_shared<const VElemIndex>(mHead);
  return mIndex;
}

template <typename Accept>
VElem* VElemList::LowestTouching(const TRect& r, size_t above, Accept&& accept) const {
  const auto index = Index();
  VElem* found = nullptr;
  size_t foundPosition = VElemIndex::kNotInRing;
  index->ForEachNear(r, [&](VElem& e, size_t position) {
    const bool higher = above == VElemIndex::kNotInRing || position > above;
    // ForEachNear may visit an element twice and in any order, so the smallest position is kept:
    // visits at positions 7, 3, 3, 9 leave 3.
    if (higher && position < foundPosition && accept(e)) {
      found = &e;
      foundPosition = position;
    }
  });
  return found;
}

VElem* VElemList::FirstTouching(const TRect& r, const VElem* except) const {
  return LowestTouching(r, VElemIndex::kNotInRing, [&](const VElem& e) { return &e != except; });
}

// A change repaints what lies above it at the cost of one search of the
// index, however many elements that is, and none once the index knows that
// nothing lies above.
std::vector<VElem*> VElemList::TouchingAbove(const TRect& r, const VElem& below) const {
  const auto index = Index();
  const size_t above = index->Position(&below);
  if (above == VElemIndex::kNotInRing) return {};
  return index->TouchingAbove(r, above);
}

VElem* VElemList::NextInside(const TRect& r, const VElem* after) const {
  const size_t above = after ? Index()->Position(after) : VElemIndex::kNotInRing;
  if (above == VElemIndex::kNotInRing) return nullptr;
  // Only elements lying wholly inside r count, and the lowest of them above after wins, so
  // repeated calls step upward through them.
  return LowestTouching(r, above, [&](const VElem& e) { return r.Contains(e.GetRect()); });
}

template <typename F>
void VElemList::ForEachWithReference(const std::string& reference, F&& f) const {
  const auto index = Index();
  for (VElem* e : index->WithReference(reference)) f(*e);
}

void VElemList::DistributeValue(const std::string& reference, const VSymbValue& value, const VElem* except) {
  ForEachWithReference(reference, [&](VElem& e) {
    if (&e != except && e.IsBoundTo(reference)) e.OnSymbolValue(value);
  });
}

void VElemList::AttachSymbol(const std::string& reference) {
  ForEachWithReference(reference, [](VElem& e) { e.SymbolAttached(); });
}

void VElemList::AttachNonSymbolElements() {
  ForEach([](VElem& e) {
    if (!e.IsSymbolElement()) e.SymbolAttached();
  });
}

void VElemList::DetachSymbol(const std::string& reference) {
  ForEachWithReference(reference, [](VElem& e) { e.SymbolDetached(); });
}

void VElemList::BroadcastCommand(const VPanelCommand& command, const VElem* except) {
  ForEach([&](VElem& e) {
    if (&e != except) e.OnControlData(command);
  });
}

void VElemList::DispatchCommand(const VElem& from, const VPanelCommand& command) {
  // The panel's other elements get the command first, with the issuer left out, and then the owner
  // passes it on.
  BroadcastCommand(command, &from);
  if (mOwner) mOwner->DispatchCommand(command);
}

void VElemList::EnableByName(const std::string& name, bool enable) {
  ForEach([&](VElem& e) {
    // Names match regardless of case, and every element with that name changes, not only the
    // first.
    if (!prtwin::EqualsIgnoreCase(e.GetName(), name)) return;
    if (enable)
      e.Enable();
    else
      e.Disable();
  });
}

void VElemList::SetAddressableControlValue(const std::string& name, const std::string& text) {
  ForEach([&](VElem& e) {
    if (!prtwin::EqualsIgnoreCase(e.GetTypeTag(), "ElemAddressableControl")) return;
    if (!prtwin::EqualsIgnoreCase(e.GetName(), name)) return;
    if (auto* addressable = dynamic_cast<VAddressableValue*>(&e)) addressable->SetAddressableValue(text);
  });
}

void VElemList::ApplyNamedValue(const std::string& reference, const void* symbolDescription) {
  ForEachWithReference(reference, [&](VElem& e) { e.ApplyNamedValue(symbolDescription); });
}

void VElemList::HideAllHints(const VElem* except) {
  ForEach([&](VElem& e) {
    if (&e != except) e.HideHint();
  });
}

void VElemList::SendValue(VElem& from, const std::string& reference, const VSymbValue& value) {
  // The other displays of the reference on this panel update before the owner hears of the input.
  DistributeValue(reference, value, &from);
  if (mOwner) mOwner->ValueEntered(reference, value);
}
