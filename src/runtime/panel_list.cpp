#include "runtime/panel_list.h"

HWND VPRTPanelList::Load(const char*, HWND, WINDOWPLACEMENT*) { return nullptr; }
