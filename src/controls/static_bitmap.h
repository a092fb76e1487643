// Static bitmap: a passive picture of a panel, drawn from a bitmap file (or
// the default picture when the file cannot be read), transparent where the
// picture has the panel's first colour if the line says so.
#pragma once

#include <memory>

#include "controls/multi_bitmap_win.h"
#include "model/elem.h"
#include "support/file_name.h"

class VElemSBM : public VElem {
 public:
  static constexpr int kLineHeight = 5;

  VElemSBM(VElemList* list, std::istream& line);
  ~VElemSBM() override;

  void Print(HDC dc, int x, int y) override;
  void Repaint() override;
  void UpdateAppearance() override;
  void Invalidate(bool erase) override;
  void InvalidateArea(const TRect& area, bool erase) override;
  void SymbolAttached() override;
  void SymbolDetached() override;
  const char* GetTypeTag() const override { return "ElemSBM"; }
  TCelArray* GetCelArray() const override { return mWindow ? mWindow->GetCelArray() : nullptr; }
  void AfterRead() override;
  const char* GetWindowClassName() const override { return VMultiBitmapWin::kClassName; }
  void ReloadBitmap() override;
  bool GetStyleFlag() const override { return mFirstFlag; }
  bool IsTransparent() const override { return mTransparent; }
  void UpdateNow() override;
  int GetLineHeight() const override { return kLineHeight; }

  const prt::VBasedFileName& GetFileName() const { return mBitmapFile; }
  HWND GetWindow() const { return mWindow ? mWindow->GetHandle() : nullptr; }

 private:
  prt::VBasedFileName mBitmapFile;
  bool mFirstFlag = true;
  bool mTransparent = false;
  std::unique_ptr<VMultiBitmapWin> mWindow;
};
