// Sent and posted messages, the queue, and the message loop calls.
#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/win/window.h"
#include "prtwin/clock.h"

namespace prtwin {
namespace {

// The sooner of two waits in milliseconds, where -1 means no limit.
int EarlierTimeout(int a, int b) {
  // Examples: (-1, 50) gives 50, (30, 50) gives 30, and (-1, -1) gives -1.
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

struct QueueState {
  // Windows lets any thread post; the queue and the quit request are
  // guarded for that.
  std::mutex postedLock;
  std::deque<MSG> posted;
  bool quitPosted = false;
  int quitCode = 0;
  DWORD lastMessageTime = 0;
  int sendDepth = 0;
  EventWaiter waiter;
};

QueueState& Queue() {
  static QueueState state;
  return state;
}

bool InFilter(const MSG& m, HWND hwnd, UINT low, UINT high) {
  // A window filter also accepts messages for its descendants; a null filter accepts every window.
  if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
  // When both bounds are zero, every message passes.
  if (low == 0 && high == 0) return true;
  return m.message >= low && m.message <= high;
}

bool TakePosted(MSG* msg, HWND hwnd, UINT low, UINT high, bool remove) {
  std::lock_guard lock(Queue().postedLock);
  auto& posted = Queue().posted;
  // The queue is searched from the front, so the oldest matching message is taken.
  for (auto it = posted.begin(); it != posted.end(); ++it) {
    if (!InFilter(*it, hwnd, low, high)) continue;
    if (msg) *msg = *it;
    if (remove) posted.erase(it);
    return true;
  }
  return false;
}

bool TakeQuit(MSG* msg, bool remove) {
  QueueState& q = Queue();
  const std::lock_guard lock(q.postedLock);
  if (!q.quitPosted) return false;
  // WM_QUIT is never stored in the deque. It is built on demand, with the saved code in wParam and
  // the current time.
  if (msg) *msg = MSG{nullptr, WM_QUIT, WPARAM(q.quitCode), 0, ClockNow(), POINT{0, 0}};
  if (remove) q.quitPosted = false;
  return true;
}

}  // namespace

void SetEventWaiter(EventWaiter waiter) { Queue().waiter = std::move(waiter); }

void RemovePostedMessagesFor(HWND hwnd) {
  std::lock_guard lock(Queue().postedLock);
  auto& posted = Queue().posted;
  // Drops every posted message addressed to hwnd, whatever its type.
  std::erase_if(posted, [&](const MSG& m) { return m.hwnd == hwnd; });
}

bool IsMessageQueued(HWND hwnd, UINT message, WPARAM wParam) {
  std::lock_guard lock(Queue().postedLock);
  for (const MSG& m : Queue().posted)
    if (m.hwnd == hwnd && m.message == message && m.wParam == wParam) return true;
  return false;
}

}  // namespace prtwin

using namespace prtwin;

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindowObject(hwnd);
  if (!w || !w->proc) return 0;
  QueueState& q = Queue();
  ++q.sendDepth;
  // The window procedure is called directly on this thread; nothing is queued.
  const LRESULT result = w->proc(hwnd, message, wParam, lParam);
  --q.sendDepth;
  return result;
}

// Any thread may post: everything read here is safe to read from any thread.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null hwnd is accepted and posts a message for no window. A handle that names no window
  // fails.
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  POINT cursor{0, 0};
  // The cursor position at posting time is stored in the message's pt.
  GetCursorPos(&cursor);
  std::lock_guard lock(Queue().postedLock);
  Queue().posted.push_back(MSG{hwnd, message, wParam, lParam, ClockNow(), cursor});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  QueueState& q = Queue();
  const std::lock_guard lock(q.postedLock);
  q.quitPosted = true;
  q.quitCode = exitCode;
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT low, UINT high, UINT removeFlags) {
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  // Due timers are turned into posted messages before the search, unless the clock is manual.
  if (!IsManualClock()) PostDueTimers();
  bool found = TakePosted(msg, hwnd, low, high, remove);
  if (!found) {
    // Painting comes after everything posted, as WM_PAINT does on Windows.
    FlushAllPaintsWhenFrameDue();
    // A second search picks up what painting posted. WM_QUIT comes only when nothing else matches,
    // so pending messages drain first.
    found = TakePosted(msg, hwnd, low, high, remove) || TakeQuit(msg, remove);
  }
  if (found && msg) Queue().lastMessageTime = msg->time;
  return found ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT low, UINT high) {
  for (;;) {
    // Returns FALSE for WM_QUIT and TRUE for anything else; -1 below means failure.
    if (PeekMessageA(msg, hwnd, low, high, PM_REMOVE)) return msg->message != WM_QUIT;
    const EventWaiter& waiter = Queue().waiter;
    // Waits until the next timer or frame, whichever is sooner; -1 means neither is scheduled.
    const int timeout = EarlierTimeout(MillisecondsToNextTimer(), MillisecondsToNextFrame());
    if (waiter) {
      // A waiter that returns false ends the loop with -1.
      if (!waiter(timeout)) return -1;
    } else if (timeout < 0 || IsManualClock()) {
      return -1;  // nothing could ever arrive: report an error instead of hanging
    } else {
      // The milliseconds are split for nanosleep: 1250 gives 1 second and 250000000 nanoseconds.
      struct timespec ts{timeout / 1000, long(timeout % 1000) * 1000000L};
      nanosleep(&ts, nullptr);
    }
  }
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  // A WM_TIMER that carries a callback in lParam goes to that callback, with the message time,
  // instead of to the window procedure.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  const UINT vk = UINT(msg->wParam);
  // GetKeyState is negative while a key is down.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  char ch = 0;
  if (vk >= 'A' && vk <= 'Z' && control)
    ch = char(vk - 'A' + 1);  // Ctrl+C is the control character 3, as on Windows
  else if (vk >= 'A' && vk <= 'Z')
    ch = shift ? char(vk) : char(vk - 'A' + 'a');
  else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB ||
           vk == VK_ESCAPE)
    ch = char(vk);
  if (!ch) return FALSE;
  std::lock_guard lock(Queue().postedLock);
  // The character goes to the front of the queue, so it is taken right after its key-down, ahead
  // of older posts. Example: 'A' without Shift or Ctrl gives 'a'.
  Queue().posted.push_front(MSG{msg->hwnd, WM_CHAR, WPARAM(static_cast<unsigned char>(ch)), msg->lParam,
                                msg->time, msg->pt});
  return TRUE;
}

// The time of the last message PeekMessageA returned into a buffer.
DWORD GetMessageTime() { return Queue().lastMessageTime; }

BOOL InSendMessage() { return FALSE; }  // one thread: no message comes from another
