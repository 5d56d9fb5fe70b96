#pragma once
// The demonstration dialog that tests show on any host: a caption with an
// icon and a title, a bordered child that takes the focus, keys, clicks and
// dropped files, a client-edge child and a client-edge child with a vertical
// scroll bar. The headless snapshot test and the end-to-end test under X look
// at this one dialog, so a picture taken on one host can be compared with the
// other.
//
// What reaches the children (button presses, keys, characters, dropped files)
// and the commands the dialog gets are kept in a message log the test reads.

#include "platform/user/UserApi.h"

#include <string>
#include <vector>

namespace corvane::testing {

class DemoDialog {
public:
    // Control ids of the children.
    static constexpr int kBorderedId = 10;    // WS_BORDER, tab stop, accepts files
    static constexpr int kClientEdgeId = 11;  // WS_EX_CLIENTEDGE
    static constexpr int kScrollingId = 12;   // WS_EX_CLIENTEDGE and WS_VSCROLL
    static constexpr const char* kChildClass = "DemoChild";

    struct Message {
        HWND hwnd;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> paths;  // WM_DROPFILES: the files, in order
        POINT dropPoint{};               // WM_DROPFILES: client point of the drop
    };

    DemoDialog();
    ~DemoDialog();
    DemoDialog(const DemoDialog&) = delete;
    DemoDialog& operator=(const DemoDialog&) = delete;

    static const DLGTEMPLATE& dialogTemplate();
    // The caption's small icon: an orange disc on transparency, 16 x 16.
    HICON icon() const { return m_icon; }

    // Runs the dialog modally on the current host; any command (Enter,
    // Escape) ends it with 1.
    INT_PTR runModal(HWND owner = nullptr);
    // Creates the dialog modeless and visible; commands are only logged.
    HWND create(HWND owner = nullptr);

    const std::vector<Message>& messages() const { return m_messages; }
    // The first logged `msg`, sent to `hwnd` when one is given.
    const Message* find(UINT msg, HWND hwnd = nullptr) const;
    void clearMessages() { m_messages.clear(); }

private:
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK childProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The dialog object behind a dialog window; null before WM_INITDIALOG.
    static DemoDialog* of(HWND dialog);
    // Classes go with the window manager, which tests reset: registered
    // again before each dialog (a second registration is refused harmlessly).
    static void registerChildClass();

    HICON m_icon = nullptr;
    bool m_modal = false;
    std::vector<Message> m_messages;
};

}  // namespace corvane::testing
