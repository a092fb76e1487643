// The problem and state flags the control library manager keeps per
// control, and its registration results.
#pragma once

#include <cstdint>

enum VOCXProblem : uint32_t {
  kOCXLoaded = 0x0001,             // library loaded and a class factory obtained
  kOCXFoundBySearch = 0x0002,      // described only in another file of the directory
  kOCXNotDescribed = 0x0004,       // no description file describes the control
  kOCXLibraryUnusable = 0x0010,    // with one of the three below
  kOCXLibraryMissing = 0x0020,
  kOCXGetPropInvalid = 0x0040,
  kOCXSetPropInvalid = 0x0080,
  kOCXChangeEventInvalid = 0x0100,
  kOCXWindowNotCreated = 0x0200,
  kOCXTypeInfoNotAttached = 0x0400,
  kOCXNoDispatch = 0x0800,
  kOCXNoClassFactory = 0x1000,
  kOCXNoGetClassObject = 0x2000,
  kOCXLoadFailed = 0x4000,
  kOCXLimitFunctionMismatch = 0x8000,
};
constexpr uint32_t kOCXErrorMask = 0x83F4;

enum VOCXStateFlag : uint32_t {
  kOCXRegisteredByFallback = 1,
  kOCXRegisteredByPrimary = 2,  // found beside the panel file
  kOCXDescribed = 4,
};

enum VOCXRegistration : int {
  kOCXRegistrationFailed = 1,
  kOCXAlreadyRegistered = 2,
  kOCXRegistered = 4,
};
