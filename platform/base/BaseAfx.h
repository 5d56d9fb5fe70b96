#pragma once
// The base layer's framework classes: strings, their collections, files.
#include "platform/base/CStdioFile.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/CStringList.h"
