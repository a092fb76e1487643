// Messages the test element kind's window answers by sending user input.
#pragma once

#include "prtwin/winuser.h"

constexpr UINT kTestSendInteger = WM_USER + 100;  // lParam: the value
constexpr UINT kTestSendFloat = WM_USER + 101;    // lParam / 4
constexpr UINT kTestSendString = WM_USER + 102;   // "typed"
constexpr UINT kTestSendData = WM_USER + 103;     // bytes 1 2 3
