#include "iconswap/pathfield/ShortcutPath.h"

#include "platform/win.h"

#include <cctype>
#include <vector>

namespace corvane::pathfield {

namespace {

// Room for the link's answer. The link cuts a longer target on a character
// boundary, so one that comes within a character of filling it may have been
// cut and counts as unresolved.
constexpr int kTargetBufferSize = 8192;

// Releases an interface pointer at scope end.
template <class T>
struct Released {
    T* p = nullptr;
    ~Released()
    {
        if (p)
            p->Release();
    }
};

}  // namespace

bool IsShortcutName(std::string_view path)
{
    if (path.size() < 4)
        return false;
    std::string tail(path.substr(path.size() - 4));
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".lnk" || tail == ".pif";
}

std::string ResolveShortcut(const std::string& path)
{
    if (path.empty() || path.front() != '/')
        return path;
    const HRESULT init = ::CoInitialize(nullptr);
    std::string result = path;
    {
        Released<IShellLinkA> link;
        Released<IPersistFile> file;
        if (SUCCEEDED(init) &&
            SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                         reinterpret_cast<void**>(&link.p))) &&
            SUCCEEDED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p)))) {
            const int wideSize = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
            std::vector<WCHAR> wide(static_cast<std::size_t>(wideSize > 0 ? wideSize : 1), L'\0');
            std::vector<char> target(kTargetBufferSize, '\0');
            if (wideSize > 0 && ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), wideSize) == wideSize &&
                SUCCEEDED(file.p->Load(wide.data(), STGM_READ)) &&
                SUCCEEDED(link.p->GetPath(target.data(), kTargetBufferSize, nullptr, 0))) {
                const std::string answer(target.data());
                if (!answer.empty() && answer.front() == '/' &&
                    answer.size() + 4 < static_cast<std::size_t>(kTargetBufferSize))
                    result = answer;
            }
        }
    }
    // Only a successful initialise is balanced.
    if (SUCCEEDED(init))
        ::CoUninitialize();
    return result;
}

}  // namespace corvane::pathfield
