// Dialogs in the platform's own resource form: a caption, a client size and
// the controls, all in pixels. A resource library holds them as constant data
// (no construction at load time), so every field is a plain value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "prt/wintypes.h"

namespace prtwin {

enum class DialogControlKind : uint8_t {
  PushButton,  // BS_DEFPUSHBUTTON in `style` makes it the default button
  CheckBox,    // an automatic check box
  Static,      // SS_CENTER / SS_RIGHT in `style` align it
  GroupBox,
  Edit,        // one line; `textLimit` limits it, ES_READONLY in `style` keeps it from typing
  ListBox,
  ComboBox,    // a drop-down list; `height` includes the dropped list
};

struct DialogItemTemplate {
  DialogControlKind kind;
  int id;
  const char* text;
  int x, y, width, height;
  DWORD style;  // added to the kind's own style
  unsigned textLimit;  // statics and edits; 0: none
};

struct DialogTemplate {
  uint32_t id;
  const char* caption;
  int width, height;  // the client area
  const DialogItemTemplate* items;
  uint32_t itemCount;
};

template <size_t N>
constexpr DialogTemplate MakeDialogTemplate(uint32_t id, const char* caption, int width, int height,
                                            const DialogItemTemplate (&items)[N]) {
  return DialogTemplate{id, caption, width, height, items, static_cast<uint32_t>(N)};
}

}  // namespace prtwin
