#pragma once
// The platform-shaped facade: the types, constants, messages and functions the
// programs call, under the platform's names. Each layer adds its own header.
#include "platform/base/WinTypes.h"
#include "platform/base/BaseApi.h"
#include "platform/pe/PeApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/TextApi.h"
#include "platform/shell/ShellApi.h"
#include "platform/user/UserApi.h"
#include "platform/controls/ControlsApi.h"
#include "platform/commdlg/CommDlgApi.h"
