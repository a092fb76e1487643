// Selects the English resource library of this build for tests that show
// messages made of resource texts. PRT_RESOURCE_DIR names the build's
// library folder.
#pragma once

#include "support/use_rc.h"

namespace commontest {

inline void UseEnglishResources() {
  static const bool initialised = [] {
    prt::VStaticLink::Initialise(PRT_RESOURCE_DIR "/prtapi.so", nullptr, nullptr, nullptr, nullptr);
    return true;
  }();
  (void)initialised;
}

}  // namespace commontest
