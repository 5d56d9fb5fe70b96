/*
 * Implements the shell entry points on top of ShellLink and the UTF-8 helpers. Text crosses
 * between bytes and wide strings through widen and narrow, which carry undecodable bytes as
 * U+DC80..U+DCFF so paths round-trip. One never-freed ShellMalloc records each block it hands out
 * by address and size; CoTaskMem*, SHGetMalloc and item lists all share it, which lets
 * SHGetPathFromIDListA refuse lists it did not make. A ShellLinkObject comes from CoCreateInstance
 * only while the init count is positive; Load through IPersistFile fills its cached link data and
 * target, and the IShellLinkA getters copy from that cache.
 */
#include "platform/shell/ShellApi.h"

#include "platform/base/Utf8.h"
#include "platform/shell/ShellLink.h"

#include <cstdlib>
#include <filesystem>
#include <cwchar>
#include <cstring>
#include <new>
#include <optional>
#include <unordered_map>

namespace {

// Nesting depth of CoInitialize calls; CoCreateInstance refuses to create anything while it is
// zero.
int g_coInitCount = 0;
// Counts ShellLinkObjects constructed and not yet destroyed, for liveShellLinks.
std::size_t g_liveLinks = 0;

// UTF-8 bytes to code points; an invalid byte b becomes U+DC00 + b (b >= 0x80).
std::wstring widen(const char* text, std::size_t size)
{
    std::wstring out;
    out.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        const std::size_t n = corvane::utf8::charLength(text + i, size - i);
        const auto byte = static_cast<unsigned char>(text[i]);
        // A one-byte step over a byte of 0x80 or more is escaped rather than decoded: 0xFF becomes
        // U+DCFF, which appendUtf8 turns back into the byte 0xFF.
        if (n == 1 && byte >= 0x80)
            out += static_cast<wchar_t>(0xDC00 + byte);
        else
            out += static_cast<wchar_t>(corvane::utf8::decode(text + i, size - i));
        i += n;
    }
    return out;
}

// Undoes widen's escape: only U+DC80..U+DCFF become a single raw byte; every other code point,
// including U+DC00..U+DC7F, is encoded as UTF-8.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp >= 0xDC80 && cp <= 0xDCFF) {  // an escaped byte
        out += static_cast<char>(cp - 0xDC00);
        return;
    }
    corvane::utf8::append(out, cp);
}

std::string narrow(const wchar_t* text, std::size_t size)
{
    std::string out;
    out.reserve(size);
    // Each wchar_t element is taken as one whole code point; nothing here pairs surrogates.
    for (std::size_t i = 0; i < size; ++i)
        appendUtf8(out, static_cast<char32_t>(text[i]));
    return out;
}

// Copies `s` into a caller's buffer of `size` bytes, cutting on a character
// boundary when it doesn't fit.
void copyOut(const std::string& s, LPSTR out, int size)
{
    std::size_t n = s.size();
    // Callers must pass size >= 1: the last byte is kept for the terminator, so a size of 1 always
    // writes an empty string.
    const auto room = static_cast<std::size_t>(size) - 1;
    if (n > room) {
        n = room;
        // Steps back until isBoundary accepts the cut, so the copy can end up shorter than size -
        // 1.
        while (n > 0 && !corvane::utf8::isBoundary(s, n))
            --n;
    }
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
}

// ---- The shell's allocator ---------------------------------------------------
// Blocks carry their size in a header so GetSize and DidAlloc can answer.
class ShellMalloc final : public IMalloc {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IMalloc) {
            *out = static_cast<IMalloc*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The allocator lives as long as the program.
    ULONG AddRef() override { return 2; }
    // AddRef and Release return fixed counts and never delete, so QueryInterface hands out the
    // pointer without counting it.
    ULONG Release() override { return 1; }

    void* Alloc(std::size_t size) override
    {
        // A zero-byte request still gets a real one-byte block and so a distinct non-null pointer,
        // but the recorded size stays 0.
        void* p = std::malloc(size == 0 ? 1 : size);
        if (p)
            blocks_[p] = size;
        return p;
    }
    void* Realloc(void* p, std::size_t size) override
    {
        if (!p)
            return Alloc(size);
        auto it = blocks_.find(p);
        // A pointer this allocator doesn't know gets nullptr and is left untouched.
        if (it == blocks_.end())
            return nullptr;
        // Size 0 frees the block and returns nullptr, as Free would.
        if (size == 0) {
            Free(p);
            return nullptr;
        }
        void* q = std::realloc(p, size);
        // On failure the old block is still valid and stays recorded.
        if (!q)
            return nullptr;
        // Erase before inserting: when realloc returns the same address, inserting first would
        // update the existing entry and the erase would then drop it.
        blocks_.erase(it);
        blocks_[q] = size;
        return q;
    }
    void Free(void* p) override
    {
        // Unknown pointers are ignored rather than handed to free().
        auto it = blocks_.find(p);
        if (it == blocks_.end())
            return;
        blocks_.erase(it);
        std::free(p);
    }
    std::size_t GetSize(void* p) override
    {
        auto it = blocks_.find(p);
        // size_t(-1) marks a pointer that is not a live block of this allocator.
        return it == blocks_.end() ? static_cast<std::size_t>(-1) : it->second;
    }
    // -1 for null, 1 for a live block of this allocator, 0 for anything else.
    int DidAlloc(void* p) override { return p ? (blocks_.count(p) ? 1 : 0) : -1; }
    void HeapMinimize() override {}

    std::size_t outstanding() const { return blocks_.size(); }

private:
    // Address and requested size of each live block; membership here is what Free, GetSize and
    // DidAlloc consult.
    std::unordered_map<void*, std::size_t> blocks_;
};

ShellMalloc& shellMalloc()
{
    static ShellMalloc* instance = new ShellMalloc;  // never destroyed: blocks may outlive statics
    return *instance;
}

// Item lists made here: one item whose data is a tag and the NUL-terminated path.
constexpr char ItemTag[4] = {'C', 'V', 'P', 'A'};

// ---- The shell link object ---------------------------------------------------
class ShellLinkObject final : public IShellLinkA, public IPersistFile {
public:
    ShellLinkObject() { ++g_liveLinks; }
    ShellLinkObject(const ShellLinkObject&) = delete;
    ShellLinkObject& operator=(const ShellLinkObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IShellLinkA) {
            *out = static_cast<IShellLinkA*>(this);
        } else if (iid == IID_IPersistFile) {
            *out = static_cast<IPersistFile*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        // Each successful lookup counts a reference, whichever interface was asked for; the caller
        // must release it.
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        // Reaching zero deletes the object, so nothing may touch it after the Release that returns
        // 0.
        const ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT Load(LPCOLESTR fileName, DWORD) override
    {
        if (!fileName)
            return E_POINTER;
        // The wide name goes back to bytes through narrow, so escaped bytes come out as the host
        // path's original bytes.
        const std::string path = narrow(fileName, std::wcslen(fileName));
        data_ = corvane::shell::ShellLink::load(path);
        // Cleared before the outcome is known, so a failed Load leaves no target from an earlier
        // one.
        target_.reset();
        if (!data_) {
            std::error_code ec;
            // A file that exists but doesn't parse as a link gives E_FAIL; an absent one, or a
            // failed existence check, gives STG_E_FILENOTFOUND.
            return std::filesystem::exists(path, ec) ? E_FAIL : STG_E_FILENOTFOUND;
        }
        // target reads the file again on its own and may find no target even though data_ is set;
        // GetPath then fails.
        target_ = corvane::shell::ShellLink::target(path);
        return S_OK;
    }

    HRESULT GetPath(LPSTR out, int size, WIN32_FIND_DATAA*, DWORD) override
    {
        if (!out || size < 1)
            return E_INVALIDARG;
        if (!target_) {
            // Unlike the platform's S_FALSE, a failure code: callers that only
            // test SUCCEEDED would otherwise take the empty text for a path.
            out[0] = '\0';
            return E_FAIL;
        }
        copyOut(*target_, out, size);
        return S_OK;
    }
    HRESULT GetArguments(LPSTR out, int size) override
    {
        return field(&corvane::shell::ShellLinkData::arguments, out, size);
    }
    HRESULT GetWorkingDirectory(LPSTR out, int size) override
    {
        return field(&corvane::shell::ShellLinkData::workingDir, out, size);
    }
    HRESULT GetDescription(LPSTR out, int size) override
    {
        return field(&corvane::shell::ShellLinkData::name, out, size);
    }
    HRESULT GetIconLocation(LPSTR out, int size, int* index) override
    {
        // No icon index is kept, so it is always reported as 0.
        if (index)
            *index = 0;
        return field(&corvane::shell::ShellLinkData::iconLocation, out, size);
    }

private:
    // Private so that the object can only end through Release.
    ~ShellLinkObject() { --g_liveLinks; }

    HRESULT field(std::string corvane::shell::ShellLinkData::*member, LPSTR out, int size)
    {
        if (!out || size < 1)
            return E_INVALIDARG;
        // Without a loaded link each field reads as an empty string and still returns S_OK, unlike
        // GetPath.
        copyOut(data_ ? (*data_).*member : std::string(), out, size);
        return S_OK;
    }

    // The creation reference; QueryInterface adds the caller's and CoCreateInstance then drops
    // this one.
    ULONG refs_ = 1;
    std::optional<corvane::shell::ShellLinkData> data_;
    std::optional<std::string> target_;
};

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR out, int outSize)
{
    // Flags are ignored, and both accepted code pages are treated as UTF-8.
    if (!text || length < -1 || length == 0 || outSize < 0 || (outSize > 0 && !out) ||
        (codePage != CP_ACP && codePage != CP_UTF8)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With length -1 the terminator is converted and counted: "ab" gives 3 wide characters, the
    // last L'\0'. An explicit length converts exactly that many bytes and adds no terminator.
    const std::size_t n = length == -1 ? std::strlen(text) + 1 : static_cast<std::size_t>(length);
    const std::wstring wide = widen(text, n);
    // A zero outSize only measures; nothing is written.
    if (outSize == 0)
        return static_cast<int>(wide.size());
    if (wide.size() > static_cast<std::size_t>(outSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::wmemcpy(out, wide.data(), wide.size());
    return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR out, int outSize, LPCSTR,
                        BOOL* usedDefault)
{
    if (!text || length < -1 || length == 0 || outSize < 0 || (outSize > 0 && !out) ||
        (codePage != CP_ACP && codePage != CP_UTF8)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The default character is never used and nothing is substituted, so usedDefault is always
    // FALSE.
    if (usedDefault)
        *usedDefault = FALSE;
    const std::size_t n = length == -1 ? std::wcslen(text) + 1 : static_cast<std::size_t>(length);
    const std::string bytes = narrow(text, n);
    if (outSize == 0)
        return static_cast<int>(bytes.size());
    if (bytes.size() > static_cast<std::size_t>(outSize)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(out, bytes.data(), bytes.size());
    return static_cast<int>(bytes.size());
}

HRESULT CoInitialize(LPVOID) { return CoInitializeEx(nullptr, 0); }

HRESULT CoInitializeEx(LPVOID, DWORD)
{
    // S_FALSE on nested calls, as the platform answers; each still needs its
    // CoUninitialize.
    return g_coInitCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    // Calls past zero are ignored, so the count never goes negative.
    if (g_coInitCount > 0)
        --g_coInitCount;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (g_coInitCount == 0)
        return CO_E_NOTINITIALIZED;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // Only the shell link class, and only when the context allows an in-process server.
    if (!(clsid == CLSID_ShellLink) || !(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    auto* link = new (std::nothrow) ShellLinkObject;
    if (!link)
        return E_OUTOFMEMORY;
    // On success this adds the caller's reference (count 2); on failure the Release below takes
    // the count to 0 and deletes the object.
    const HRESULT hr = link->QueryInterface(iid, out);
    link->Release();  // the creation reference; the caller holds the interface's
    return hr;
}

LPVOID CoTaskMemAlloc(std::size_t size) { return shellMalloc().Alloc(size); }
void CoTaskMemFree(LPVOID p) { shellMalloc().Free(p); }

HRESULT SHGetMalloc(IMalloc** out)
{
    if (!out)
        return E_POINTER;
    *out = &shellMalloc();
    // Not counted: a Release on this pointer never frees the allocator.
    return S_OK;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR out)
{
    if (!out)
        return FALSE;
    // Cleared first so every FALSE below comes with an empty string.
    out[0] = '\0';
    // Only blocks of this allocator are read, so GetSize below knows how many bytes really exist
    // behind the pointer.
    if (!list || !shellMalloc().DidAlloc(const_cast<ITEMIDLIST*>(list)))
        return FALSE;
    const auto* bytes = reinterpret_cast<const BYTE*>(list);
    const std::size_t block = shellMalloc().GetSize(const_cast<ITEMIDLIST*>(list));
    const std::size_t cb = static_cast<std::size_t>(bytes[0]) | (static_cast<std::size_t>(bytes[1]) << 8);
    // The item: size, tag, path, NUL; then a zero size ending the list.
    if (cb < 2 + sizeof ItemTag + 1 || block < 2 || cb > block - 2 ||
        std::memcmp(bytes + 2, ItemTag, sizeof ItemTag) != 0)
        return FALSE;
    const char* path = reinterpret_cast<const char*>(bytes + 2 + sizeof ItemTag);
    // For the path C:\a made by makeItemList: cb = 2 + 4 + 4 + 1 = 11, the block is 13 bytes, and
    // len = 11 - 2 - 4 - 1 = 4.
    const std::size_t len = cb - 2 - sizeof ItemTag - 1;
    // The last byte of the item must be the terminator, and len below MAX_PATH keeps the copy with
    // its NUL within MAX_PATH bytes.
    if (path[len] != '\0' || len >= MAX_PATH)
        return FALSE;
    std::memcpy(out, path, len + 1);
    return TRUE;
}

// Same allocator as makeItemList, so a list not made here is ignored rather than freed.
void ILFree(LPITEMIDLIST list) { shellMalloc().Free(list); }

namespace corvane::shell {

LPITEMIDLIST makeItemList(const std::string& path)
{
    const std::size_t cb = 2 + sizeof ItemTag + path.size() + 1;
    // cb is stored in two bytes, so a path whose item would exceed 0xFFFF also gets null, not only
    // an allocation failure.
    if (cb > 0xFFFF)
        return nullptr;
    // Two extra bytes hold the zero size that ends the list.
    auto* bytes = static_cast<BYTE*>(shellMalloc().Alloc(cb + 2));
    if (!bytes)
        return nullptr;
    bytes[0] = static_cast<BYTE>(cb & 0xFF);
    bytes[1] = static_cast<BYTE>(cb >> 8);
    std::memcpy(bytes + 2, ItemTag, sizeof ItemTag);
    std::memcpy(bytes + 2 + sizeof ItemTag, path.c_str(), path.size() + 1);
    bytes[cb] = 0;
    bytes[cb + 1] = 0;
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// Item lists, CoTaskMemAlloc blocks and blocks from SHGetMalloc are counted together, since all
// share one allocator.
std::size_t outstandingShellAllocations() { return shellMalloc().outstanding(); }
std::size_t liveShellLinks() { return g_liveLinks; }

}  // namespace corvane::shell
