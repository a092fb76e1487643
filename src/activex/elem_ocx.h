// The two panel element kinds that hold an ActiveX control. VElemOCX only
// shows its control; VSymbElemOCX binds it to a host symbol: values go in
// through the control's set-property function, its change events come back
// as user input, and the range monitor calls its limit functions. Both keep
// their control in a wrapper the control manager makes; the property
// storage builds them from their panel file line.
#pragma once

#include <memory>
#include <string>

#include "activex/ocx_wrapper.h"
#include "model/elem.h"
#include "model/mem_file.h"

// A control's stored state as its panel file gives it.
struct VOCXStoredState {
  const VMemFile* mBytes = nullptr;  // null: nothing stored
  bool mReadable = true;             // false: stored, but not as hexadecimal text
};

// What both kinds do with their control. `Base` is VElem or VSymbElem.
template <class Base>
class VOCXElement : public Base {
 public:
  ~VOCXElement() override;

  void Print(HDC dc, int x, int y) override;
  // Creates the control; it starts disabled until its symbol is attached.
  void UpdateAppearance() override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  void Enable() override;
  void Disable() override;
  void AfterRead() override;
  bool IsTransparent() const override;

  VOCXWrapper* GetWrapper() const { return mWrapper.get(); }

 protected:
  template <class... BaseArguments>
  explicit VOCXElement(const VOCXStoredState& state, BaseArguments&&... baseArguments);

  // Asks the manager for the control's wrapper (after the line is read).
  void MakeWrapper(const std::string& controlName);
  // The control's window, or its host window while there is no control.
  HWND ShownWindow() const;
  void EnableIfChecked(bool enable);

  std::unique_ptr<VOCXWrapper> mWrapper;
  std::unique_ptr<VMemFile> mProperties;
  bool mStateReadable;
  bool mOwnsWrapper = true;
};

class VElemOCX : public VOCXElement<VElem> {
 public:
  VElemOCX(VElemList* list, std::istream& line, const std::string& controlName, const VOCXStoredState& state);

  const char* GetTypeTag() const override { return "ElemOCX"; }
};

class VSymbElemOCX : public VOCXElement<VSymbElem> {
 public:
  // The text that marks a signal, which a panel cannot write.
  static constexpr const char* kSignalMark = "Signal";

  VSymbElemOCX(VElemList* list, std::istream& line, const std::string& controlName, const VOCXStoredState& state);

  void Repaint() override;
  void OnAboveRange() override;
  void OnBelowRange() override;
  void OnInRange() override;
  void SymbolAttached() override;
  bool IsInputElement() const override { return !mHold; }
  const char* GetTypeTag() const override { return "SymbElemOCX"; }
  void OnSymbolValue(const VSymbValue& value) override;
  // What the control reports; nothing reaches the host while held.
  void SendValue(const VSymbValue& value) override;

  bool IsHeld() const { return mHold; }

 private:
  bool mHold = false;
};
