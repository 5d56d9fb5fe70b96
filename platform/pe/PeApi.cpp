/*
 * Implements the platform resource functions over ResourceUpdate and ResourceModule objects kept
 * in two process-wide slot tables, one for update sessions and one for loaded modules. Each public
 * call decodes its handle, checks the kind byte and the slot's current generation, and sets the
 * platform last error before it fails. HRSRC and HGLOBAL values have no table of their own. They
 * carry their module's slot and generation plus an entry index, so releasing a module makes every
 * such handle made from it stale at once.
 */
#include "platform/pe/PeApi.h"

#include "platform/pe/ResourceModule.h"
#include "platform/pe/ResourceUpdate.h"

#include <cerrno>
#include <memory>
#include <vector>

// Handles are numbers, not addresses: kind (bits 56-63), generation (40-55),
// table slot (24-39) and, for HRSRC/HGLOBAL, the resource's index plus one
// (0-23). A freed slot bumps its generation, so a stale handle never matches.

namespace {

using corvane::pe::ResourceId;
using corvane::pe::ResourceModule;
using corvane::pe::ResourceUpdate;

// A handle packs 8 + 16 + 16 + 24 bits into the pointer value itself, so it needs all 64 bits.
static_assert(sizeof(void*) == 8, "handle encoding needs 64-bit pointers");

// Every kind is nonzero, so a null handle decodes to kind 0 and matches no table.
enum Kind : std::uint64_t { kUpdate = 0x51, kModule = 0x52, kResource = 0x53, kGlobal = 0x54 };

struct Decoded {
    std::uint64_t kind, generation, slot, entry;
};

std::uint64_t encode(Kind kind, std::uint64_t generation, std::uint64_t slot, std::uint64_t entry = 0)
{
    // Fields wider than their space are masked off. Example: kUpdate, generation 1, slot 2 and
    // entry 0 give 0x5100010002000000.
    return (std::uint64_t(kind) << 56) | ((generation & 0xffff) << 40) | ((slot & 0xffff) << 24) | (entry & 0xffffff);
}

Decoded decode(const void* handle)
{
    auto v = reinterpret_cast<std::uintptr_t>(handle);
    // This is the exact inverse of encode. No field is checked here; the table lookup does that.
    return {v >> 56, (v >> 40) & 0xffff, (v >> 24) & 0xffff, v & 0xffffff};
}

template <typename T>
class Table {
public:
    // Returns the slot and its generation, or nothing when the table is full.
    bool add(std::unique_ptr<T> object, std::uint64_t& slot, std::uint64_t& generation)
    {
        // A free slot is reused first and keeps the generation that release already advanced, so
        // handles to its previous object no longer match.
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (!m_slots[i].object) {
                m_slots[i].object = std::move(object);
                slot = i;
                generation = m_slots[i].generation;
                return true;
            }
        }
        // The slot field of a handle is 16 bits wide, which caps the table. On failure the
        // moved-in object is destroyed when add returns.
        if (m_slots.size() >= 0xffff)
            return false;
        m_slots.push_back({1, std::move(object)});
        slot = m_slots.size() - 1;
        generation = 1;
        return true;
    }
    T* find(std::uint64_t slot, std::uint64_t generation) const
    {
        // A freed slot holds no object, so even a handle carrying that slot's current generation
        // finds null.
        if (slot >= m_slots.size() || m_slots[slot].generation != generation)
            return nullptr;
        return m_slots[slot].object.get();
    }
    void release(std::uint64_t slot)
    {
        m_slots[slot].object.reset();
        // The generation wraps within 16 bits and skips 0: 0xffff + 1 masks to 0 and becomes 1.
        // The slot is not range-checked; callers pass a slot that find has just accepted.
        m_slots[slot].generation = (m_slots[slot].generation + 1) & 0xffff;
        if (m_slots[slot].generation == 0)
            m_slots[slot].generation = 1;
    }

private:
    struct Slot {
        std::uint64_t generation;
        std::unique_ptr<T> object;
    };
    std::vector<Slot> m_slots;
};

Table<ResourceUpdate>& updates()
{
    static Table<ResourceUpdate> table;
    return table;
}

Table<ResourceModule>& modules()
{
    static Table<ResourceModule> table;
    return table;
}

// The decoded fields go back through d so the caller can release the same slot without decoding
// again.
ResourceUpdate* findUpdate(HANDLE h, Decoded& d)
{
    d = decode(h);
    ResourceUpdate* u = d.kind == kUpdate ? updates().find(d.slot, d.generation) : nullptr;
    if (!u)
        SetLastError(ERROR_INVALID_HANDLE);
    return u;
}

ResourceModule* findModule(const void* h, Decoded& d)
{
    d = decode(h);
    ResourceModule* m = d.kind == kModule ? modules().find(d.slot, d.generation) : nullptr;
    if (!m)
        SetLastError(ERROR_INVALID_HANDLE);
    return m;
}

// HRSRC and HGLOBAL name a resource of a live module.
ResourceModule* findResource(const void* h, Kind kind, std::size_t& index)
{
    Decoded d = decode(h);
    ResourceModule* m = d.kind == std::uint64_t(kind) ? modules().find(d.slot, d.generation) : nullptr;
    // Entry 0 is refused because real entries are stored as index plus one. The index is also
    // checked against the module's current entry count.
    if (!m || d.entry == 0 || d.entry - 1 >= m->entries().size()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    index = d.entry - 1;
    return m;
}

DWORD errorFromErrno(int e)
{
    switch (e) {
    // A failure that left no system error is reported as a bad image format. Any errno not listed
    // falls back to access denied.
    case 0: return ERROR_BAD_EXE_FORMAT;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_ACCESS_DENIED;
    }
}

}  // namespace

HANDLE BeginUpdateResourceA(LPCSTR path, BOOL bDeleteExistingResources)
{
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int err = 0;
    // err stays 0 unless begin sets it, and errorFromErrno turns 0 into ERROR_BAD_EXE_FORMAT.
    auto update = ResourceUpdate::begin(path, bDeleteExistingResources != FALSE, nullptr, &err);
    if (!update) {
        SetLastError(errorFromErrno(err));
        return nullptr;
    }
    std::uint64_t slot = 0, generation = 0;
    if (!updates().add(std::move(update), slot, generation)) {
        // A full table is the only way add can fail, and it is reported as out of memory.
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<HANDLE>(encode(kUpdate, generation, slot));
}

BOOL UpdateResourceA(HANDLE hUpdate, LPCSTR lpType, LPCSTR lpName, WORD wLanguage, LPVOID lpData, DWORD cb)
{
    Decoded d;
    ResourceUpdate* update = findUpdate(hUpdate, d);
    if (!update)
        return FALSE;
    // The handle is checked before the arguments, so a bad handle reports ERROR_INVALID_HANDLE
    // even when the names are invalid too.
    auto type = ResourceId::fromArgument(lpType);
    auto name = ResourceId::fromArgument(lpName);
    if (!type || !name || (!lpData && cb != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!lpData) {
        // Null data and size 0: delete that one entry.
        if (!update->remove(*type, *name, wLanguage)) {
            SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
            return FALSE;
        }
        return TRUE;
    }
    // cb bytes from lpData become the entry's new contents.
    update->set(*type, *name, wLanguage, {static_cast<const std::uint8_t*>(lpData), cb});
    return TRUE;
}

BOOL EndUpdateResourceA(HANDLE hUpdate, BOOL fDiscard)
{
    Decoded d;
    ResourceUpdate* update = findUpdate(hUpdate, d);
    if (!update)
        return FALSE;
    BOOL ok = TRUE;
    if (!fDiscard) {
        // errno is cleared first so that a value left by an earlier call is not reported as
        // commit's cause.
        errno = 0;
        if (!update->commit()) {
            SetLastError(errno ? errorFromErrno(errno) : ERROR_BAD_EXE_FORMAT);
            ok = FALSE;
        }
    }
    // The slot is released on discard, on success and on a failed commit alike, so the handle is
    // dead after any call that got past the lookup.
    updates().release(d.slot);
    return ok;
}

HMODULE LoadLibraryExA(LPCSTR path, HANDLE, DWORD)
{
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    errno = 0;
    // hFile and the flags are never consulted; open alone decides the result.
    auto module = ResourceModule::open(path);
    if (!module) {
        // A missing file maps to ERROR_MOD_NOT_FOUND here, whereas BeginUpdateResourceA reports
        // ERROR_FILE_NOT_FOUND.
        SetLastError(errno == ENOENT ? ERROR_MOD_NOT_FOUND : errno ? errorFromErrno(errno) : ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    std::uint64_t slot = 0, generation = 0;
    if (!modules().add(std::move(module), slot, generation)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(encode(kModule, generation, slot));
}

HMODULE LoadLibraryA(LPCSTR path) { return LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE); }

BOOL FreeLibrary(HMODULE hModule)
{
    Decoded d;
    if (!findModule(hModule, d))
        return FALSE;
    // Releasing advances the generation, which also invalidates every HRSRC and HGLOBAL made from
    // this module.
    modules().release(d.slot);
    return TRUE;
}

HRSRC FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage)
{
    Decoded d;
    ResourceModule* module = findModule(hModule, d);
    if (!module)
        return nullptr;
    auto type = ResourceId::fromArgument(lpType);
    auto name = ResourceId::fromArgument(lpName);
    if (!type || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto index = module->find(*type, *name, wLanguage);
    // Index plus one must fit the 24-bit entry field below its all-ones value. Larger indices are
    // reported as not found.
    if (!index || *index >= 0xfffffe) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // The HRSRC reuses the module handle's slot and generation.
    return reinterpret_cast<HRSRC>(encode(kResource, d.generation, d.slot, *index + 1));
}

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    // Name comes before type here but after it in FindResourceExA. MAKELANGID(0, 0) is 0.
    return FindResourceExA(hModule, lpType, lpName, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    std::size_t index = 0;
    ResourceModule* module = findResource(hResInfo, kResource, index);
    if (!module)
        return nullptr;
    Decoded m = decode(hModule), r = decode(hResInfo);
    // hModule may be null. Otherwise it must name the same module the HRSRC came from.
    if (hModule && (m.kind != kModule || m.slot != r.slot || m.generation != r.generation)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The data is checked now, so a returned HGLOBAL names bytes that could be fetched.
    if (!module->bytes(index)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // It holds the same fields as the HRSRC but with kind kGlobal, so it lives exactly as long as
    // its module.
    return reinterpret_cast<HGLOBAL>(encode(kGlobal, r.generation, r.slot, r.entry));
}

LPVOID LockResource(HGLOBAL hResData)
{
    static std::uint8_t empty = 0;
    std::size_t index = 0;
    ResourceModule* module = findResource(hResData, kGlobal, index);
    if (!module)
        return nullptr;
    auto bytes = module->bytes(index);
    if (!bytes)
        return nullptr;
    // The platform hands out read-only memory through a non-const pointer.
    return bytes->empty() ? &empty : const_cast<std::uint8_t*>(bytes->data());
}

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo)
{
    std::size_t index = 0;
    ResourceModule* module = findResource(hResInfo, kResource, index);
    if (!module)
        return 0;
    Decoded m = decode(hModule), r = decode(hResInfo);
    if (hModule && (m.kind != kModule || m.slot != r.slot || m.generation != r.generation)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // The result is 0 both on failure and for an empty entry; only the failure paths set the last
    // error.
    return module->entries()[index].size;
}
