// Font objects: IFont for the control that draws with the font, IFontDisp
// (its dispatch interface) for everyone else. A font has a face name, a size
// in points held as currency (1/10000 point), a weight, a character set and
// italic, underline and strike-through; the platform's font of that
// description is created on demand.
#pragma once

#include "prtwin/com/dispatch.h"
#include "prtwin/com/variant.h"
#include "prtwin/wingdi.h"

inline constexpr IID IID_IFont = {0xBEF6E002, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
inline constexpr IID IID_IFontDisp = {0xBEF6E003, 0xA874, 0x101A, {0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
inline constexpr CLSID CLSID_StdFont = {0x0BE35203, 0x8F91, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};

// The font properties' dispatch identifiers.
constexpr DISPID DISPID_FONT_NAME = 0;
constexpr DISPID DISPID_FONT_SIZE = 2;
constexpr DISPID DISPID_FONT_BOLD = 3;
constexpr DISPID DISPID_FONT_ITALIC = 4;
constexpr DISPID DISPID_FONT_UNDER = 5;
constexpr DISPID DISPID_FONT_STRIKE = 6;
constexpr DISPID DISPID_FONT_WEIGHT = 7;
constexpr DISPID DISPID_FONT_CHARSET = 8;

struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRICW TEXTMETRICOLE;

struct IFont : IUnknown {
  static constexpr const IID& kIid = IID_IFont;
  using Base = IUnknown;

  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT put_Name(BSTR name) = 0;
  virtual HRESULT get_Size(CY* size) = 0;
  virtual HRESULT put_Size(CY size) = 0;
  virtual HRESULT get_Bold(BOOL* bold) = 0;
  virtual HRESULT put_Bold(BOOL bold) = 0;
  virtual HRESULT get_Italic(BOOL* italic) = 0;
  virtual HRESULT put_Italic(BOOL italic) = 0;
  virtual HRESULT get_Underline(BOOL* underline) = 0;
  virtual HRESULT put_Underline(BOOL underline) = 0;
  virtual HRESULT get_Strikethrough(BOOL* strikethrough) = 0;
  virtual HRESULT put_Strikethrough(BOOL strikethrough) = 0;
  virtual HRESULT get_Weight(SHORT* weight) = 0;
  virtual HRESULT put_Weight(SHORT weight) = 0;
  virtual HRESULT get_Charset(SHORT* charset) = 0;
  virtual HRESULT put_Charset(SHORT charset) = 0;
  virtual HRESULT get_hFont(HFONT* font) = 0;
  virtual HRESULT Clone(IFont** clone) = 0;
  virtual HRESULT IsEqual(IFont* other) = 0;
  virtual HRESULT SetRatio(LONG logicalHeight, LONG himetricHeight) = 0;
  virtual HRESULT QueryTextMetrics(TEXTMETRICOLE* metrics) = 0;
  virtual HRESULT AddRefHfont(HFONT font) = 0;
  virtual HRESULT ReleaseHfont(HFONT font) = 0;
  virtual HRESULT SetHdc(HDC dc) = 0;
};

struct IFontDisp : IDispatch {
  static constexpr const IID& kIid = IID_IFontDisp;
  using Base = IDispatch;
};

struct FONTDESC {
  UINT cbSizeofstruct;
  LPOLESTR lpstrName;
  CY cySize;
  SHORT sWeight;
  SHORT sCharset;
  BOOL fItalic;
  BOOL fUnderline;
  BOOL fStrikethrough;
};

// A new font of `description` (null: 8-point "MS Sans Serif"), asked for
// as `iid` (IFont, IFontDisp, IDispatch or IUnknown).
HRESULT OleCreateFontIndirect(FONTDESC* description, REFIID iid, void** font);
