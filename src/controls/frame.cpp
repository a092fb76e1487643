/*
 * Registers the "ElemFrame" kind with the element factory. Each frame is built from its panel
 * line: colours, font, then the quoted title. The group box window is created only when that line
 * was read without failure.
 */
#include "controls/frame.h"

#include "model/elem_factory.h"

namespace {

constexpr DWORD kFrameStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX;

VElem* Build(VElemList& list, std::istream& line, std::istream&, int&, const std::string&, const char*) {
  return new VElemFrame(&list, line);
}

const bool kRegistered = RegisterElementKind("ElemFrame", &Build);

}  // namespace

VGroupBoxWin::VGroupBoxWin(VElemFrame& element, const char* title, const TRect& r)
    : VElementWindow<TGroupBox>(element, -1, title, r.left, r.top, r.Width(), r.Height()) {
  Attr.Style = kFrameStyle;
  Attr.ExStyle = WS_EX_TRANSPARENT;
}

VElemFrame::VElemFrame(VElemList* list, std::istream& line) : VPassiveTextElem(list, line) {
  ReadColors(line);
  mFont.Read(line);
  mTitle = ReadQuotedText(line);
  // Frames from files before version 20 are given the name "ElemFrame".
  if (gReadinVersion < 20) SetName("ElemFrame");
  // A stream failure while reading leaves the frame without a window.
  if (line) ShowWindow(std::make_unique<VGroupBoxWin>(*this, mTitle.c_str(), GetRect()));
}

void VElemFrame::Repaint() {
  if (!mWindow) return;
  // Erasing the background matters because the box is transparent and shows what lies beneath.
  mWindow->Invalidate(true);
  mWindow->UpdateWindow();
}
