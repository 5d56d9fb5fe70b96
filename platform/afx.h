#pragma once
// Framework classes, on top of the facade.
#include "platform/win.h"
#include "platform/base/BaseAfx.h"
