// What the module knows about itself: its instance handle and the resource
// module object every panel gets. Set once when the module is loaded.
#pragma once

#include "platform/framework/module.h"

class VPRTClientControl;
class VPanelControlInterface;
class VPRTPanelList;

// The module-wide state of the host interface, owned as the host calls it.
extern VPRTClientControl* prtClientControl;
extern VPanelControlInterface* gPanelControlInterface;
extern unsigned char gPanelControlInterfaceRegistered;
extern VPRTPanelList* plist;

namespace prt {

// Records the module's own instance and creates the resource module object
// (no name, that instance). Called once at load time.
void InitialiseModule(HINSTANCE instance);

HINSTANCE ModuleInstance();
TModule* ResourceModule();

}  // namespace prt
