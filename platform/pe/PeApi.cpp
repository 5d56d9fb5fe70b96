#include "platform/pe/PeApi.h"

// Stubs until the reader and updater land: everything fails cleanly.
HANDLE BeginUpdateResourceA(LPCSTR, BOOL) { SetLastError(ERROR_BAD_EXE_FORMAT); return nullptr; }
BOOL UpdateResourceA(HANDLE, LPCSTR, LPCSTR, WORD, LPVOID, DWORD) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
BOOL EndUpdateResourceA(HANDLE, BOOL) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
HMODULE LoadLibraryA(LPCSTR) { SetLastError(ERROR_MOD_NOT_FOUND); return nullptr; }
HMODULE LoadLibraryExA(LPCSTR, HANDLE, DWORD) { SetLastError(ERROR_MOD_NOT_FOUND); return nullptr; }
BOOL FreeLibrary(HMODULE) { SetLastError(ERROR_INVALID_HANDLE); return FALSE; }
HRSRC FindResourceA(HMODULE, LPCSTR, LPCSTR) { SetLastError(ERROR_INVALID_HANDLE); return nullptr; }
HRSRC FindResourceExA(HMODULE, LPCSTR, LPCSTR, WORD) { SetLastError(ERROR_INVALID_HANDLE); return nullptr; }
HGLOBAL LoadResource(HMODULE, HRSRC) { SetLastError(ERROR_INVALID_HANDLE); return nullptr; }
LPVOID LockResource(HGLOBAL) { return nullptr; }
DWORD SizeofResource(HMODULE, HRSRC) { SetLastError(ERROR_INVALID_HANDLE); return 0; }
