/*
 * Reads ElemST lines into a static text element and builds its static window, with border and
 * alignment styles taken from the line.
 */
#include "controls/static_text.h"

#include "model/elem_factory.h"
#include "platform/win/window_opacity.h"

namespace {

DWORD StaticStyle(bool border, int alignment) {
  DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP;
  if (border) style |= WS_BORDER;
  // Alignment 1 centres and 2 right-aligns; any other value adds no alignment style, leaving the
  // control's default left alignment.
  if (alignment == 1) style |= SS_CENTER;
  if (alignment == 2) style |= SS_RIGHT;
  return style;
}

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemST(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemST", &Build);

}  // namespace

VStatic::VStatic(VElemST& element, const char* text, const TRect& r, DWORD style)
    : VElementWindow<TStatic>(element, -1, text, r.left, r.top, r.Width(), r.Height(), VElemST::kTextLimit) {
  Attr.Style = style;
}

// The text fills its window with the solid brush the panel answers with
// before it draws, so what it hides need not be painted.
void VStatic::SetupWindow() {
  VElementWindow<TStatic>::SetupWindow();
  prtwin::SetWindowOpaque(GetHandle(), true);
}

VElemST::VElemST(VElemList* list, std::istream& line) : VPassiveTextElem(list, line) {
  // Files of version 3 and older hold an extra word first, which is read and dropped.
  if (gReadinVersion <= 3) {
    std::string dropped;
    line >> dropped;
  }
  if (gReadinVersion >= 10) line >> mBorder >> mAlignment;
  ReadColors(line);
  mFont.Read(line);
  mText = ReadQuotedText(line);
  // The text is cut to kTextLimit - 1 characters, 99, to fit the limit the window is built with.
  if (mText.size() >= kTextLimit) mText.resize(kTextLimit - 1);
  if (gReadinVersion < 20) SetName("ElemST");
  // The window is made only when every field was read.
  if (line) ShowWindow(std::make_unique<VStatic>(*this, mText.c_str(), GetRect(), StaticStyle(mBorder, mAlignment)));
}
