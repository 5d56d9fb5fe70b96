#pragma once
// The shell's part of the facade: the component-library entry points, the
// shell link object behind CLSID_ShellLink, item lists and the shell's
// allocator, and the code-page conversions the programs use to call them.
// The objects are plain C++ classes with the platform's method names and
// reference counts; there is no registry, apartment or marshalling behind them.

#include "platform/base/WinTypes.h"

#include <string>

// ---- Results ---------------------------------------------------------------
using HRESULT = LONG;
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
// The file named to IPersistFile::Load is missing or unreadable / not a link.
constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);

// ---- Wide characters -------------------------------------------------------
// Wide strings are wchar_t so that L"..." literals work; they hold code
// points. Bytes that are not valid UTF-8 travel as U+DC80..U+DCFF and come
// back as the same bytes, so a path survives the round trip unchanged.
using WCHAR = wchar_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

// Sizes count characters including the terminator when `length` is -1; a
// zero output size asks for the size needed. 0 on failure
// (ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_PARAMETER).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR out, int outSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR text, int length, LPSTR out, int outSize,
                        LPCSTR defaultChar, BOOL* usedDefault);

// ---- Class and interface ids -----------------------------------------------
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;
inline bool operator==(const GUID& a, const GUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}
inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline BOOL IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline BOOL IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

inline constexpr CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr const IID& IID_IShellLink = IID_IShellLinkA;

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;
constexpr DWORD STGM_READ = 0x00000000;

// ---- Interfaces --------------------------------------------------------------
struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;  // objects go away through Release only
};
using LPUNKNOWN = IUnknown*;

struct IPersistFile : IUnknown {
    // Reads the shortcut file; STG_E_FILENOTFOUND when it is missing, E_FAIL
    // when it is not a shortcut.
    virtual HRESULT Load(LPCOLESTR fileName, DWORD mode) = 0;

protected:
    ~IPersistFile() = default;
};

// Only a null pointer is ever accepted for the find data (the programs pass none).
struct WIN32_FIND_DATAA;

struct IShellLinkA : IUnknown {
    // The target path of the loaded shortcut (the host path when its relative
    // path names an existing entry beside it). E_FAIL, with an empty buffer,
    // when nothing was loaded or the link records no target; E_INVALIDARG for
    // a null buffer or size below 1. A long path is cut to size - 1 bytes on a
    // character boundary.
    virtual HRESULT GetPath(LPSTR out, int size, WIN32_FIND_DATAA* findData, DWORD flags) = 0;
    virtual HRESULT GetArguments(LPSTR out, int size) = 0;
    virtual HRESULT GetWorkingDirectory(LPSTR out, int size) = 0;
    virtual HRESULT GetDescription(LPSTR out, int size) = 0;
    virtual HRESULT GetIconLocation(LPSTR out, int size, int* index) = 0;

protected:
    ~IShellLinkA() = default;
};
using IShellLink = IShellLinkA;

struct IMalloc : IUnknown {
    virtual void* Alloc(std::size_t size) = 0;
    virtual void* Realloc(void* p, std::size_t size) = 0;
    virtual void Free(void* p) = 0;
    virtual std::size_t GetSize(void* p) = 0;
    virtual int DidAlloc(void* p) = 0;
    virtual void HeapMinimize() = 0;

protected:
    ~IMalloc() = default;
};
using LPMALLOC = IMalloc*;

// ---- Component library -------------------------------------------------------
// Counted like the platform's: each successful CoInitialize needs one
// CoUninitialize; CoCreateInstance fails with CO_E_NOTINITIALIZED outside.
HRESULT CoInitialize(LPVOID reserved);
HRESULT CoInitializeEx(LPVOID reserved, DWORD flags);
void CoUninitialize();
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* out);
LPVOID CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(LPVOID p);

// ---- Item lists ------------------------------------------------------------
// An item list made by this layer holds one item: a host path.
struct SHITEMID {
    USHORT cb;
    BYTE abID[1];
};
struct ITEMIDLIST {
    SHITEMID mkid;
};
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

HRESULT SHGetMalloc(IMalloc** out);
// Copies the list's path (at most MAX_PATH bytes with the terminator) into
// `out`; FALSE with an empty `out` for a null list, one not made here or a
// path that doesn't fit.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR out);
inline BOOL SHGetPathFromIDList(LPCITEMIDLIST list, LPSTR out) { return SHGetPathFromIDListA(list, out); }
void ILFree(LPITEMIDLIST list);

namespace corvane::shell {
// An item list for `path`, allocated with the shell's allocator (free it with
// SHGetMalloc()->Free or ILFree); null when out of memory.
LPITEMIDLIST makeItemList(const std::string& path);
// Blocks of the shell's allocator not yet freed (tests check for leaks).
std::size_t outstandingShellAllocations();
// Live shell link objects (tests check that every one was released).
std::size_t liveShellLinks();
}  // namespace corvane::shell
