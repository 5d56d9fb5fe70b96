#pragma once
// The base layer's part of the facade: C runtime helpers and the program's path.
#include "platform/base/CrtHelpers.h"
#include "platform/base/ProgramPath.h"
