#pragma once
// iconswap's resources as data: dialog templates 100 and 102, string 101,
// icon group 128 (32, 24 and 16 pixels) and the version record.

#include "iconswap/res/Resource.h"

#include "platform/win.h"

#include <cstdint>
#include <span>

namespace corvane::iconswap {

struct VersionRecord {
    WORD fileVersion[4];
    LPCSTR productVersion;
    LPCSTR fileDescription;
    LPCSTR productName;
};

extern const VersionRecord kVersion;

const DLGTEMPLATE& MainDialogTemplate();
const DLGTEMPLATE& AboutDialogTemplate();
// The bytes of the application icon as an .ico file.
std::span<const std::uint8_t> ApplicationIconBytes();

// Registers the templates, the string and the icon with the framework and
// the drawing layer (once per run; again after the registrations were cleared).
void RegisterResources();

}  // namespace corvane::iconswap
