// What the library counts to know whether it may be unloaded: live objects
// (controls and class factories) and locks taken through LockServer.
#pragma once

#include <atomic>

#include "prtwin/com.h"
#include "prtwin/module.h"

namespace sample {

inline std::atomic<long> gLiveObjects{0};
inline std::atomic<long> gServerLocks{0};

// This library's own module, for registering its window classes.
HINSTANCE ModuleInstance();

// DllCanUnloadNow's answer: S_OK when no object and no lock is left.
inline HRESULT CanUnloadNow() { return gLiveObjects == 0 && gServerLocks == 0 ? S_OK : S_FALSE; }

}  // namespace sample
