#pragma once
// The platform-shaped face of the PE layer: resource update of executables and
// modules loaded for their resources.
//
// A module here is ALWAYS an image loaded as a data file: LoadLibraryA and
// LoadLibraryExA read the file's headers and resource tree, nothing else; no
// code of the file ever runs, whatever flags are passed.
//
// Every handle (update handles, HMODULE, HRSRC, HGLOBAL) lives in a table with a
// generation counter: a stale, foreign or made-up handle is refused with
// ERROR_INVALID_HANDLE, never dereferenced. One UI thread: not thread-safe.

#include "platform/base/WinTypes.h"

// Resource types (integer ids carried in a name pointer).
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_DLGINCLUDE MAKEINTRESOURCE(17)
#define RT_PLUGPLAY MAKEINTRESOURCE(19)
#define RT_VXD MAKEINTRESOURCE(20)
#define RT_ANICURSOR MAKEINTRESOURCE(21)
#define RT_ANIICON MAKEINTRESOURCE(22)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)

// Language ids: primary language in bits 0-9, sub-language in bits 10-15.
constexpr WORD LANG_NEUTRAL = 0x00;
constexpr WORD LANG_ENGLISH = 0x09;
constexpr WORD SUBLANG_NEUTRAL = 0x00;
constexpr WORD SUBLANG_DEFAULT = 0x01;
constexpr WORD SUBLANG_SYS_DEFAULT = 0x02;
constexpr WORD SUBLANG_ENGLISH_US = 0x01;
constexpr WORD MAKELANGID(WORD primary, WORD sub) { return static_cast<WORD>((sub << 10) | primary); }
constexpr WORD PRIMARYLANGID(WORD lang) { return static_cast<WORD>(lang & 0x3ff); }
constexpr WORD SUBLANGID(WORD lang) { return static_cast<WORD>(lang >> 10); }

// LoadLibraryExA flags. They are accepted and ignored: every module is loaded
// as a data file for its resources.
constexpr DWORD DONT_RESOLVE_DLL_REFERENCES = 0x00000001;
constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
constexpr DWORD LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x00000020;
constexpr DWORD LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE = 0x00000040;

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;

// --- Resource update -------------------------------------------------------
// BeginUpdateResourceA opens `path` (it must exist and be a PE image) and returns
// a handle for a pending set of changes, or null (GetLastError says why).
// UpdateResourceA stages one entry: an entry with the same type, name and
// language is replaced, other entries are kept byte for byte. Null data with
// size 0 deletes that one entry. Names are integer ids (MAKEINTRESOURCE), "#123"
// (the id 123) or strings (stored upper-cased, as the platform does).
// EndUpdateResourceA(handle, FALSE) writes the changes atomically (temporary file
// beside the target, then rename, mode kept); with TRUE it drops them. Either
// way the handle is closed. On any failure the target is left byte for byte.
HANDLE BeginUpdateResourceA(LPCSTR path, BOOL bDeleteExistingResources);
BOOL UpdateResourceA(HANDLE hUpdate, LPCSTR lpType, LPCSTR lpName, WORD wLanguage, LPVOID lpData, DWORD cb);
BOOL EndUpdateResourceA(HANDLE hUpdate, BOOL fDiscard);

// --- Modules loaded for their resources ------------------------------------
// FindResourceA looks for the language-neutral entry first, then falls back as
// FindResourceExA does. FindResourceExA's language order: the asked language,
// LANG_NEUTRAL (0x0000), the user default language (English (United States),
// 0x0409, on this system), any English, then the lowest language id present.
// LockResource's pointer stays valid until FreeLibrary of its module.
HMODULE LoadLibraryA(LPCSTR path);
HMODULE LoadLibraryExA(LPCSTR path, HANDLE hFile, DWORD dwFlags);
BOOL FreeLibrary(HMODULE hModule);
HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HRSRC FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);

// The unsuffixed names of the platform (the programs use the ANSI set).
inline HANDLE BeginUpdateResource(LPCSTR path, BOOL deleteExisting)
{
    return BeginUpdateResourceA(path, deleteExisting);
}
inline BOOL UpdateResource(HANDLE h, LPCSTR type, LPCSTR name, WORD lang, LPVOID data, DWORD cb)
{
    return UpdateResourceA(h, type, name, lang, data, cb);
}
inline BOOL EndUpdateResource(HANDLE h, BOOL discard) { return EndUpdateResourceA(h, discard); }
inline HMODULE LoadLibrary(LPCSTR path) { return LoadLibraryA(path); }
inline HMODULE LoadLibraryEx(LPCSTR path, HANDLE file, DWORD flags) { return LoadLibraryExA(path, file, flags); }
inline HRSRC FindResource(HMODULE m, LPCSTR name, LPCSTR type) { return FindResourceA(m, name, type); }
inline HRSRC FindResourceEx(HMODULE m, LPCSTR type, LPCSTR name, WORD lang)
{
    return FindResourceExA(m, type, name, lang);
}
