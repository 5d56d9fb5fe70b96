#pragma once
// Shared by the editor's tests: a headless session with profilegen's
// resources, a program folder of its own on disk, and a main window whose
// program folder (and tree creation) the test chooses.

#include "editor/CProfilegenDlg.h"
#include "editor/ProfileRow.h"
#include "res/ProfilegenResources.h"
#include "res/Resource.h"

#include "platform/afx/AfxResources.h"
#include "platform/gdi/EmbeddedImages.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/Surface.h"
#include "platform/testing/UiSession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace editor_test {

namespace fs = std::filesystem;

class TestProfilegenDlg : public CProfilegenDlg {
public:
    CString folder;
    BOOL failTree = FALSE;

    using CProfilegenDlg::m_hIcon;

protected:
    CString GetProgramFolder() const override { return folder; }
    BOOL CreateSettingTree(const CRect& rect) override
    {
        return failTree ? FALSE : CProfilegenDlg::CreateSettingTree(rect);
    }
};

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Profile text with LF line ends, as tests write it, in the CR LF the file has.
inline std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A file dialog leaves the working folder where the user chose a file;
        // a test before may have chosen one in a folder that is gone now.
        ASSERT_EQ(::chdir(CORVANE_BINARY_DIR), 0);
        profilegen::res::RegisterResources();
        char tmpl[] = "/tmp/profilegen-editorXXXXXX";
        ASSERT_TRUE(::mkdtemp(tmpl));
        root = tmpl;
        folder = root / "browser";
        fs::create_directories(folder);
    }

    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd())
            dlg->DestroyWindow();
        dlg.reset();
        AfxDeleteTempObjects();
        AfxClearResources();
        corvane::gdi::EmbeddedImages::clear();
        fs::remove_all(root);
    }

    fs::path defaultProfile() const { return folder / "config" / "preload.txt"; }
    std::string programFolder() const { return folder.string() + "/"; }

    // The main window, modeless, on the program folder (after any files the
    // test put there).
    TestProfilegenDlg& open(BOOL failTree = FALSE)
    {
        dlg = std::make_unique<TestProfilegenDlg>();
        dlg->folder = programFolder().c_str();
        dlg->failTree = failTree;
        dlg->Create(IDD_PROFILEGEN_DIALOG);
        session.pump();
        return *dlg;
    }

    // Chooses the File menu's entry at `index` among its commands (Open
    // Settings 0, Save 1, Save As 2, Refresh 3, Clear Settings 4) with the
    // keyboard, after a right-click on the grid; `inDialog` then runs in the
    // file dialog the command opens.
    void fileMenu(int index, std::function<void()> inDialog = {})
    {
        for (int i = 0; i <= index; ++i)
            session.then([this] { session.key(VK_DOWN); });
        session.then([this] { session.key(VK_RETURN); });
        if (inDialog)
            session.then(std::move(inDialog));
        rightClickGrid();
    }
    // A right-click below the rows (or on the window when it has no grid).
    void rightClickGrid()
    {
        HWND target = dlg->GetTree().GetSafeHwnd() ? dlg->GetTree().GetListPane()->GetSafeHwnd() : dlg->GetSafeHwnd();
        session.clickAt(target, 60, 300, corvane::host::MouseButton::Right);
        session.pump();
    }

    // Steps for the file dialog: type a path and accept it, or cancel.
    std::function<void()> answerFileDialog(const std::string& path)
    {
        return [this, path] {
            HWND dialog = ::GetActiveWindow();
            ::SetFocus(::GetDlgItem(dialog, edt1));
            ::SetWindowTextA(::GetDlgItem(dialog, edt1), path.c_str());
            session.key(VK_RETURN);
        };
    }
    std::function<void()> cancelFileDialog()
    {
        return [this] {
            HWND cancel = ::GetDlgItem(::GetActiveWindow(), IDCANCEL);
            RECT r;
            ::GetClientRect(cancel, &r);
            session.clickAt(cancel, r.right / 2, r.bottom / 2);
        };
    }

    CString text(ProfileRow row) const
    {
        CString s;
        if (CSettingItemEdit* edit = dlg->GetRows().Edit(row))
            edit->GetWindowText(s);
        return s;
    }
    void setText(ProfileRow row, const char* value) { dlg->GetRows().Edit(row)->SetWindowText(value); }
    CString choice(ProfileRow row) const
    {
        CString s;
        if (CSettingItemComboBox* combo = dlg->GetRows().ComboBox(row))
            combo->GetWindowText(s);
        return s;
    }
    CString title() const
    {
        CString s;
        dlg->GetWindowText(s);
        return s;
    }

    // A part of the virtual screen as PNG, for people to look at.
    bool snapshotScreen(const RECT& r, const std::string& name) const
    {
        auto surface = corvane::gdi::Surface::create(r.right - r.left, r.bottom - r.top);
        if (!surface)
            return false;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                surface->setPixel(x - r.left, y - r.top, corvane::gdi::Color::fromColorRef(session.screenPixel(x, y)));
        return corvane::gdi::PngFile::write(*surface, std::string(CORVANE_SNAPSHOT_DIR) + "/" + name);
    }

    corvane::testing::UiSession session;
    fs::path root;
    fs::path folder;
    std::unique_ptr<TestProfilegenDlg> dlg;
};

}  // namespace editor_test
