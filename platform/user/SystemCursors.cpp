/*
 * Maps the integer resource ids of the built-in cursors to tagged handles, and those handles back
 * to the host's cursor kinds. systemCursorHandle accepts only an integer resource id listed in
 * kCursors and returns kTag ORed with that id; systemCursorKind accepts only a handle whose bits
 * above the low 16 equal kTag and looks the low 16 bits up in the same table. No state is kept:
 * the handle itself carries the id, so the two functions round-trip.
 */
#include "platform/user/SystemCursors.h"

namespace corvane::user {

namespace {
struct Entry {
    WORD id;
    host::SystemCursor kind;
};
constexpr Entry kCursors[] = {
    {32512, host::SystemCursor::Arrow},       {32513, host::SystemCursor::IBeam},
    {32514, host::SystemCursor::Wait},        {32515, host::SystemCursor::Cross},
    {32516, host::SystemCursor::UpArrow},     {32642, host::SystemCursor::SizeNWSE},
    {32643, host::SystemCursor::SizeNESW},    {32644, host::SystemCursor::SizeWE},
    {32645, host::SystemCursor::SizeNS},      {32646, host::SystemCursor::SizeAll},
    {32648, host::SystemCursor::No},          {32649, host::SystemCursor::Hand},
    {32650, host::SystemCursor::AppStarting}, {32651, host::SystemCursor::Help},
};
// Tag 0x43 in the handle's top bits keeps these apart from every table handle.
constexpr std::uintptr_t kTag = std::uintptr_t(0x43) << 40;
}  // namespace

HCURSOR systemCursorHandle(LPCSTR id)
{
    if (!IS_INTRESOURCE(id))
        return nullptr;
    const WORD value = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id));
    for (const Entry& e : kCursors)
        if (e.id == value)
            return reinterpret_cast<HCURSOR>(kTag | value);
    return nullptr;
}

bool systemCursorKind(HCURSOR cursor, host::SystemCursor& out)
{
    const std::uintptr_t v = reinterpret_cast<std::uintptr_t>(cursor);
    // Any set bit above the low 16 other than the tag's rejects the handle.
    if ((v & ~std::uintptr_t(0xffff)) != kTag)
        return false;
    for (const Entry& e : kCursors)
        if (e.id == (v & 0xffff)) {
            out = e.kind;
            return true;
        }
    return false;
}

}  // namespace corvane::user
