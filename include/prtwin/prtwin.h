// The platform library in one header: what a host includes to create its
// windows and run its message loop, load modules, read regular files, show
// and answer message boxes, hear of panel problems, present windows on an X
// display or as pictures, and host or implement COM objects. The types it
// shares with the panel runtime's interface come from prt/wintypes.h.
#pragma once

#include "prt/wintypes.h"
#include "prtwin/caret.h"
#include "prtwin/clipboard.h"
#include "prtwin/clock.h"
#include "prtwin/com.h"
#include "prtwin/control_drawing.h"
#include "prtwin/diagnostics.h"
#include "prtwin/file_time.h"
#include "prtwin/host_path.h"
#include "prtwin/input_injection.h"
#include "prtwin/global_memory.h"
#include "prtwin/message_box.h"
#include "prtwin/module.h"
#include "prtwin/regular_file.h"
#include "prtwin/screen.h"
#include "prtwin/ui_responder.h"
#include "prtwin/wingdi.h"
#include "prtwin/winuser.h"
#include "prtwin/x11_presenter.h"
