// Scripted input: clicks at client points of a frame, keys and waits, run in
// command-line order through the platform's input injection.
#pragma once

#include <optional>
#include <string_view>

#include "prtwin/winuser.h"

namespace prtview {

// A key as it is typed: a virtual key (with Shift for capitals), or for a
// character without a key of its own the character alone.
struct KeyStroke {
  UINT virtualKey = 0;  // 0: type `character` as WM_CHAR only
  bool shift = false;
  char character = 0;
  bool operator==(const KeyStroke&) const = default;
};

// A single character, or a key name (Return, Tab, Escape, Left, Right, Up,
// Down, Space, BackSpace, Delete, Insert, Home, End, Prior, Next, F1..F12;
// any letter case).
std::optional<KeyStroke> ParseKey(std::string_view text);
// The key names ParseKey knows, for messages.
const char* KeyNameList();

struct ScriptStep {
  enum class Kind { Click, Key, Wait };
  Kind kind = Kind::Wait;
  POINT point{};  // Click: client coordinates
  KeyStroke key;
  DWORD milliseconds = 0;  // Wait
};

// A left click at a client point of `frame`.
void Click(HWND frame, POINT client);
void TypeKey(const KeyStroke& key);
// Delivers messages and timers as they fall due for `milliseconds`.
void Wait(DWORD milliseconds);

// Runs one step; clicks go to `frame`.
void RunStep(const ScriptStep& step, HWND frame);

}  // namespace prtview
