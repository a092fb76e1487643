/*
 * Turns key text into key strokes and plays scripted clicks, keys and waits through the platform's
 * input injection. Queued messages are pumped after each injected event, so the event is handled
 * before the next one is injected. Wait keeps pumping for its whole span, and sleeps no longer
 * than the time until the next timer falls due.
 */
#include "script.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "prtwin/clock.h"
#include "prtwin/input_injection.h"

namespace prtview {
namespace {

struct NamedKey {
  const char* name;
  UINT virtualKey;
};

constexpr NamedKey kNamedKeys[] = {
    {"Return", VK_RETURN}, {"Tab", VK_TAB},       {"Escape", VK_ESCAPE},  {"Left", VK_LEFT},
    {"Right", VK_RIGHT},   {"Up", VK_UP},         {"Down", VK_DOWN},      {"Space", VK_SPACE},
    {"BackSpace", VK_BACK}, {"Delete", VK_DELETE}, {"Insert", VK_INSERT}, {"Home", VK_HOME},
    {"End", VK_END},       {"Prior", VK_PRIOR},   {"Next", VK_NEXT},
};

constexpr int kFunctionKeys = 12;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<KeyStroke> CharacterKey(char c) {
  // A lowercase letter maps to its uppercase virtual key without Shift, so 'g' gives 'G'. Capitals
  // add Shift, and digits use their own character code.
  if (c >= 'a' && c <= 'z') return KeyStroke{UINT('A' + (c - 'a')), false, c};
  if (c >= 'A' && c <= 'Z') return KeyStroke{UINT(c), true, c};
  if (c >= '0' && c <= '9') return KeyStroke{UINT(c), false, c};
  if (c == ' ') return KeyStroke{VK_SPACE, false, c};
  // Control characters give no stroke. Any other printable character, such as '+', is typed as the
  // character alone, with virtual key 0.
  if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  return KeyStroke{0, false, c};
}

std::optional<UINT> FunctionKey(std::string_view text) {
  // Accepts "F" or "f" followed only by digits. "F7" gives VK_F1 + 6, while "F", "F13", "F0" and
  // "F1x" are refused.
  if (text.size() < 2 || (text[0] != 'F' && text[0] != 'f')) return std::nullopt;
  int number = 0;
  for (char c : text.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
    // The limit is checked after each digit, so a long run of digits cannot overflow number.
    if (number > kFunctionKeys) return std::nullopt;
  }
  // This catches all-zero numbers such as "F0" and "F00".
  if (number < 1) return std::nullopt;
  return UINT(VK_F1 + number - 1);
}

}  // namespace

std::optional<KeyStroke> ParseKey(std::string_view text) {
  // A single character is always taken as that character, before any key name is tried. So "F" is
  // the letter F, not a function key.
  if (text.size() == 1) return CharacterKey(text[0]);
  for (const NamedKey& key : kNamedKeys)
    if (SameIgnoringCase(text, key.name)) return KeyStroke{key.virtualKey, false, 0};
  if (const std::optional<UINT> function = FunctionKey(text)) return KeyStroke{*function, false, 0};
  return std::nullopt;
}

const char* KeyNameList() {
  return "a single character, Return, Tab, Escape, Left, Right, Up, Down, Space, BackSpace, Delete, Insert, "
         "Home, End, Prior, Next or F1 to F12";
}

void Click(HWND frame, POINT client) {
  POINT screen = client;
  // Injection works in screen coordinates, so the client point is converted through the frame.
  ClientToScreen(frame, &screen);
  prtwin::InjectMouseDown(prtwin::MouseButton::Left, screen);
  // Pumping between the press and the release lets the press be handled first.
  prtwin::PumpMessages();
  prtwin::InjectMouseUp(prtwin::MouseButton::Left, screen);
  prtwin::PumpMessages();
}

void TypeKey(const KeyStroke& key) {
  // Virtual key 0 marks a character without a key of its own, so only the character is injected.
  if (key.virtualKey == 0) {
    prtwin::InjectChar(key.character);
    prtwin::PumpMessages();
    return;
  }
  // Shift stays down until the key's messages are translated.
  if (key.shift) prtwin::InjectKeyDown(VK_SHIFT);
  prtwin::InjectKeyDown(key.virtualKey);
  prtwin::PumpMessages();
  prtwin::InjectKeyUp(key.virtualKey);
  if (key.shift) prtwin::InjectKeyUp(VK_SHIFT);
  prtwin::PumpMessages();
}

void Wait(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    prtwin::PumpMessages();
    // Unsigned subtraction keeps the elapsed time correct across a GetTickCount wrap.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= milliseconds) return;
    DWORD pause = milliseconds - elapsed;
    const int toNextTimer = prtwin::MillisecondsToNextTimer();
    // Capping the pause at the next timer lets its message be pumped on time. A timer that is
    // already due still gives a 1 ms pause, and a negative answer leaves the pause uncapped.
    if (toNextTimer >= 0) pause = std::min(pause, DWORD(std::max(toNextTimer, 1)));
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  }
}

void RunStep(const ScriptStep& step, HWND frame) {
  switch (step.kind) {
    case ScriptStep::Kind::Click: Click(frame, step.point); break;
    case ScriptStep::Kind::Key: TypeKey(step.key); break;
    case ScriptStep::Kind::Wait: Wait(step.milliseconds); break;
  }
}

}  // namespace prtview
