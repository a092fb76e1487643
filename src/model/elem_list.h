// The elements of one panel, in a ring in drawing order (head at the bottom,
// head's previous on top), with the header fields of the panel file they were
// read from. The list reads the file, and distributes host events to its
// elements.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "model/elem.h"
#include "model/elem_index.h"
#include "platform/framework/geometry.h"
#include "prt/symbol_value.h"
#include "prt/wintypes.h"
#include "support/intrusive_ring.h"

class VSymbIOClient;
struct VPanelCommand;

// What the list needs from the panel that owns it.
class VElemListOwner {
 public:
  virtual HWND GetPanelWindow() const = 0;
  // The panel's symbol client for a reference, or null.
  virtual VSymbIOClient* FindSymbolClient(const std::string& reference) const = 0;
  // That client while it is attached to the host's symbol (only then may it
  // be asked about the symbol), else null.
  virtual VSymbIOClient* FindAttachedSymbolClient(const std::string& reference) const = 0;
  // User input leaving the panel for the host and the other panels.
  virtual void ValueEntered(const std::string& reference, const VSymbValue& value) = 0;
  // A panel command leaving the panel for the other panels.
  virtual void DispatchCommand(const VPanelCommand& command) = 0;
  // Whether the host's panel service is registered, without which panel
  // commands cannot be carried out.
  virtual bool IsPanelControlRegistered() const { return false; }

 protected:
  ~VElemListOwner() = default;
};

class VElemList;

// Builds the element of one element line (see elem_factory.h).
using VElemFactory = std::function<VElem*(VElemList& list, std::istream& line, std::istream& file, int& lineCounter,
                                          const std::string& lineText)>;

class VElemList {
 public:
  static constexpr int kDefaultWidth = 300;
  static constexpr int kDefaultHeight = 200;
  static constexpr COLORREF kDefaultColor1 = 0x00FF0000;
  static constexpr COLORREF kDefaultColor2 = 0x00FFFFFF;
  static constexpr size_t kMaxTitle = 99;

  explicit VElemList(VElemListOwner* owner);
  ~VElemList();
  VElemList(const VElemList&) = delete;
  VElemList& operator=(const VElemList&) = delete;

  // Reads a panel file into the list (panel_reader.cpp). What could be read
  // stays, whatever happened.
  void readin(const char* fileName);
  void readin(const char* fileName, const VElemFactory& factory);

  // Ring operations; all do nothing while the list is frozen.
  void Append(VElem* e);
  void Remove(VElem* e, bool destroy);
  void Move(VElem* elInsert, VElem* elPrev);
  void Replace(VElem* oldElem, VElem* newElem);
  void BringToFront(VElem* e);
  void SendToBack(VElem* e);
  void Clear();
  void SetFrozen(bool frozen) { mFrozen = frozen; }
  // An element's reference or place changed without a ring operation (a
  // kind read its fields after joining the list).
  void ElementsChanged() { mIndex.reset(); }

  VElem* Head() const { return mHead; }
  VElem* Top() const { return mHead ? mHead->mPrev : nullptr; }
  size_t Count() const;
  // Visits the ring from head up; the visit may remove the visited element.
  template <typename F>
  void ForEach(F&& f) const {
    prt::ForEachInRing(mHead, f);
  }
  // The elements beneath `elem`, from head up.
  template <typename F>
  void ForEachBelow(const VElem& elem, F&& f) const {
    prt::FindInRing(mHead, [&](VElem& e) {
      if (&e == &elem) return true;
      f(e);
      return false;
    });
  }

  // Hit tests.
  VElem* ElementAt(const TPoint& p) const;
  VElem* ElementAtBelow(const TPoint& p, const VElem* above) const;
  VElem* FirstTouching(const TRect& r, const VElem* except) const;
  // The elements above `below` in drawing order that touch `r`, bottom
  // first; none for an element that is not in the ring.
  std::vector<VElem*> TouchingAbove(const TRect& r, const VElem& below) const;
  VElem* NextInside(const TRect& r, const VElem* after) const;

  // Broadcasts, each from head upwards.
  void DistributeValue(const std::string& reference, const VSymbValue& value, const VElem* except = nullptr);
  void AttachSymbol(const std::string& reference);
  void AttachNonSymbolElements();
  void DetachSymbol(const std::string& reference);
  // A command from outside reaches every element but `except`; one an
  // element issues also leaves the panel for the others.
  void BroadcastCommand(const VPanelCommand& command, const VElem* except = nullptr);
  void DispatchCommand(const VElem& from, const VPanelCommand& command);
  void EnableByName(const std::string& name, bool enable);
  // Elements tagged "ElemAddressableControl" with the given name take the text.
  void SetAddressableControlValue(const std::string& name, const std::string& text);
  void ApplyNamedValue(const std::string& reference, const void* symbolDescription);
  void HideAllHints(const VElem* except = nullptr);

  // User input from an element: the other displays of the symbol on this
  // panel at once, then the panel.
  void SendValue(VElem& from, const std::string& reference, const VSymbValue& value);

  VElemListOwner* GetOwner() const { return mOwner; }
  HWND GetPanelWindow() const { return mOwner ? mOwner->GetPanelWindow() : nullptr; }

  int mVersion;
  COLORREF mColor1 = kDefaultColor1;
  COLORREF mColor2 = kDefaultColor2;
  int mWidth = kDefaultWidth;
  int mHeight = kDefaultHeight;
  std::string mTitle;
  std::string mCurrentLine;

 private:
  bool ReadHeaderLine(const char* fileName, const std::string& line);
  // The index of the ring as it is now, built on first use after a change.
  // Callers hold the pointer while they visit, so a visit that changes the
  // ring cannot pull the index from under them.
  std::shared_ptr<const VElemIndex> Index() const;
  // Of the elements touching `r` that `accept` takes, the lowest in drawing
  // order above position `above` (VElemIndex::kNotInRing: from the bottom).
  // Visits the elements whose GetReference is `reference`, bottom first.
  template <typename F>
  void ForEachWithReference(const std::string& reference, F&& f) const;
  template <typename Accept>
  VElem* LowestTouching(const TRect& r, size_t above, Accept&& accept) const;

  VElem* mHead = nullptr;
  mutable std::shared_ptr<const VElemIndex> mIndex;
  VElemListOwner* mOwner;
  bool mFrozen = false;
};
