/*
 * Builds, for each class, a static table of message entries with a link to its base class's table,
 * and supplies the macros that fill it. BEGIN_MESSAGE_MAP opens a static GetThisMessageMap that
 * owns the entry array. Each ON_ macro adds one entry whose captureless lambda decodes wParam and
 * lParam into the named handler's arguments, and END_MESSAGE_MAP appends the End row and returns
 * the map. GetMessageMap reaches the most derived map from a CWnd*. An entry's bool says whether
 * it took the message; values for the sender go through *pResult.
 */
#pragma once
// Message maps in the framework's style. A class declares
//     DECLARE_MESSAGE_MAP()
// and defines
//     BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//         ON_WM_PAINT()
//         ON_COMMAND(ID_SAVE, OnSave)
//         ON_NOTIFY(STN_ITEMCHANGED, 101, OnItemChanged)
//     END_MESSAGE_MAP()
// Handlers are named without their class (OnSave, not &CMyWnd::OnSave) and
// keep the framework's signatures; the compiler checks each call. Each entry
// carries a small function that unpacks the message and calls the handler;
// the maps of a class and its bases are searched from the most derived up.

#include "platform/win.h"
#include "platform/user/UserApi.h"

// Only declared here. The entry functions just take and cast a CWnd*, while the macros that call
// CWnd::FromHandle or CDC::FromHandle need those classes complete wherever a map is defined.
class CWnd;

// Selects which entry fields matter when a message is matched. End is written only by
// END_MESSAGE_MAP, as the last row of every array, and marks where a walk over the entries stops.
enum class AfxEntryKind : unsigned char {
    End,
    Message,         // a window message (nMessage, or *pMessage for registered ones)
    Command,         // WM_COMMAND with notification code nCode from ids nID..nLastID
    Notify,          // WM_NOTIFY with code nCode from ids nID..nLastID
    ControlReflect,  // WM_COMMAND with code nCode, reflected back to the control that sent it
    NotifyReflect,   // WM_NOTIFY with code nCode, reflected back to the control that sent it
    CtlColorReflect  // WM_CTLCOLOR*, reflected back to the control being coloured
};

// Unpacks the message and calls the handler. Returns false when the handler
// declined (the _EX forms), so the search goes on.
using AfxEntryFn = bool (*)(CWnd* pWnd, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

// One row of a map, filled by the macros as an aggregate in this field order, with unused fields
// zero or null. For example, ON_COMMAND(ID_SAVE, OnSave) gives kind Command, nMessage WM_COMMAND,
// nCode 0, ID_SAVE in both nID and nLastID, and pMessage null.
struct AFX_MSGMAP_ENTRY {
    AfxEntryKind kind;
    // Zero for registered messages. Their number is known only at run time, after the static array
    // is built, so the entry keeps the address of the variable instead and sees whatever value it
    // holds when read.
    UINT nMessage;
    // The notification code for the Command, Notify and reflect kinds. ON_COMMAND and
    // ON_COMMAND_RANGE store 0 here, and Message entries leave it unused.
    UINT nCode;
    // nID and nLastID bound the accepted ids. Single-id macros store the same id in both, and the
    // reflect entries leave both 0.
    UINT nID;
    UINT nLastID;
    const UINT* pMessage;  // registered messages: the variable holding the id
    // A captureless lambda converts to this plain function pointer, which is what lets each entry
    // be a constant in a static array with no object behind it.
    AfxEntryFn pfn;
};

// Chains the maps. pfnGetBaseMap is the base class's GetThisMessageMap, so following it from the
// most derived map reaches each ancestor's entries in turn; lpEntries points at the first row of
// an End-terminated array.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Both WM_CTLCOLOR* messages reach handlers as this one message with the
// kind of control in nCtlColor (CTLCOLOR_*).
constexpr UINT WM_CTLCOLOR = 0x0019;
// The kinds of control handed to OnCtlColor and CtlColor. Both colour entries read this value from
// *pResult, not from wParam or lParam, so whatever turns a WM_CTLCOLOR* message into WM_CTLCOLOR
// must store the kind there before calling the entry. The entry then overwrites *pResult with the
// brush.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;

#define afx_msg

// The id a WM_NOTIFY is filed under: the control id of the window that sent
// it (so a tooltip, a pop-up with id 0, matches 0 whatever its tools' ids),
// or idFrom when the sender is no window.
inline UINT AfxNotifyId(const NMHDR* pNMHDR)
{
    // A sender handle that no longer names a window falls through to idFrom. Only the low word of
    // the control id is kept, so an id of 0x10065 is filed under 0x65, the width WM_COMMAND
    // carries in LOWORD(wParam).
    if (pNMHDR->hwndFrom && ::IsWindow(pNMHDR->hwndFrom))
        return LOWORD(static_cast<UINT>(::GetDlgCtrlID(pNMHDR->hwndFrom)));
    return static_cast<UINT>(pNMHDR->idFrom);
}

#ifdef __clang__
// DECLARE_MESSAGE_MAP declares GetMessageMap virtual without override, because the same macro
// serves the class that first declares it and every class that overrides it. Clang warns about
// that when other members say override, so the warning is switched off around that one declaration
// only.
#define AFX_OVERRIDE_WARNING_OFF                                                                                       \
    _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define AFX_OVERRIDE_WARNING_ON _Pragma("clang diagnostic pop")
#else
#define AFX_OVERRIDE_WARNING_OFF
#define AFX_OVERRIDE_WARNING_ON
#endif

// The entry macros are laid out by hand: each reads as one entry, its body
// on the lines under it.
// clang-format off
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const AFX_MSGMAP* GetThisMessageMap();                                                                      \
    AFX_OVERRIDE_WARNING_OFF                                                                                           \
    virtual const AFX_MSGMAP* GetMessageMap() const;                                                                   \
    AFX_OVERRIDE_WARNING_ON

// Opens the body of GetThisMessageMap, which END_MESSAGE_MAP closes. The entries written between
// them form the initializer of a function-local static array, built once on the first call, and
// the ThisClass and TheBaseClass aliases are in scope for every entry's lambda. GetThisMessageMap
// is static so that a derived map can name its base's map without an object.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                 \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass [[maybe_unused]] = theClass;                                                                   \
        using TheBaseClass = baseClass;                                                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Appends the End row, closes the array and builds the class's map.
// TheBaseClass::GetThisMessageMap is looked up through the base, so when baseClass has no map of
// its own, the nearest ancestor that has one is linked. If no ancestor declares a map, this does
// not compile.
#define END_MESSAGE_MAP()                                                                                              \
    {AfxEntryKind::End, 0, 0, 0, 0, nullptr, nullptr}                                                                  \
    }                                                                                                                  \
    ;                                                                                                                  \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};                      \
    return &messageMap;                                                                                                \
    }

// One entry whose function body is the rest of the arguments; `pThis` is
// the window as the class of the map, wParam/lParam/pResult the message.
#define AFX_MAP_ENTRY(kind, msg, code, id, lastId, pmsg, ...)                                                           \
    {kind, msg, code, id, lastId, pmsg,                                                                                \
     [](CWnd* pWnd_, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam,                                  \
        [[maybe_unused]] LRESULT* pResult) -> bool {                                                                   \
         [[maybe_unused]] ThisClass* pThis = static_cast<ThisClass*>(pWnd_);                                           \
         __VA_ARGS__                                                                                                   \
     }},

// AFX_MAP_ENTRY takes the handler code as variadic arguments, so commas inside it, such as those
// between call arguments, are not read as macro separators. It also ends every entry with a comma,
// so map bodies list macros with nothing between them. pThis comes from a static_cast, so an entry
// may only be called with a window of the map's class or a class derived from it. AFX_MSG leaves
// the code, the ids and pMessage zero, so a Message entry is matched by its message number alone.
#define AFX_MSG(msg, ...) AFX_MAP_ENTRY(AfxEntryKind::Message, msg, 0, 0, 0, nullptr, __VA_ARGS__)

// ---- Generic entries ------------------------------------------------------

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) AFX_MSG(message, *pResult = pThis->memberFxn(wParam, lParam); return true;)
// `nMessageVariable` is a UINT variable holding a registered message id.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                             \
    AFX_MAP_ENTRY(AfxEntryKind::Message, 0, 0, 0, 0, &(nMessageVariable),                                              \
                  *pResult = pThis->memberFxn(wParam, lParam); return true;)

// void memberFxn()
#define ON_COMMAND(id, memberFxn)                                                                                      \
    AFX_MAP_ENTRY(AfxEntryKind::Command, WM_COMMAND, 0, id, id, nullptr, pThis->memberFxn(); return true;)
// void memberFxn(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                                        \
    AFX_MAP_ENTRY(AfxEntryKind::Command, WM_COMMAND, 0, id, idLast, nullptr,                                           \
                  pThis->memberFxn(static_cast<UINT>(LOWORD(wParam))); return true;)
// void memberFxn()
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                                         \
    AFX_MAP_ENTRY(AfxEntryKind::Command, WM_COMMAND, static_cast<UINT>(wNotifyCode), id, id, nullptr,                  \
                  pThis->memberFxn(); return true;)
// Accepts ids from id to idLast and passes the sender's id from LOWORD(wParam). With
// ON_CONTROL_RANGE(BN_CLICKED, 100, 109, OnPick), a click on button 104 that reaches this entry
// calls OnPick(104).
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                           \
    AFX_MAP_ENTRY(AfxEntryKind::Command, WM_COMMAND, static_cast<UINT>(wNotifyCode), id, idLast, nullptr,              \
                  pThis->memberFxn(static_cast<UINT>(LOWORD(wParam))); return true;)
// void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                          \
    AFX_MAP_ENTRY(AfxEntryKind::Notify, WM_NOTIFY, static_cast<UINT>(wNotifyCode), id, id, nullptr,                    \
                  pThis->memberFxn(reinterpret_cast<NMHDR*>(lParam), pResult); return true;)
// void memberFxn(UINT id, NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                            \
    AFX_MAP_ENTRY(AfxEntryKind::Notify, WM_NOTIFY, static_cast<UINT>(wNotifyCode), id, idLast, nullptr,                \
                  pThis->memberFxn(AfxNotifyId(reinterpret_cast<NMHDR*>(lParam)), reinterpret_cast<NMHDR*>(lParam),    \
                                   pResult);                                                                           \
                  return true;)
// BOOL memberFxn(UINT id, NMHDR* pNotifyStruct, LRESULT* pResult): FALSE lets the search go on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                                       \
    AFX_MAP_ENTRY(AfxEntryKind::Notify, WM_NOTIFY, static_cast<UINT>(wNotifyCode), id, id, nullptr,                    \
                  return pThis->memberFxn(AfxNotifyId(reinterpret_cast<NMHDR*>(lParam)),                               \
                                          reinterpret_cast<NMHDR*>(lParam), pResult) != FALSE;)
// The handler's BOOL decides the entry's return: FALSE makes it return false, so the search goes
// on to later entries and base maps. The id passed is the sender's, from AfxNotifyId, not either
// bound of the range.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                                         \
    AFX_MAP_ENTRY(AfxEntryKind::Notify, WM_NOTIFY, static_cast<UINT>(wNotifyCode), id, idLast, nullptr,                \
                  return pThis->memberFxn(AfxNotifyId(reinterpret_cast<NMHDR*>(lParam)),                               \
                                          reinterpret_cast<NMHDR*>(lParam), pResult) != FALSE;)

// Reflected notifications: the control that sent them handles them first.
// void memberFxn(NMHDR*, LRESULT*): the parent does not see the notification.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                                      \
    AFX_MAP_ENTRY(AfxEntryKind::NotifyReflect, WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, nullptr,               \
                  pThis->memberFxn(reinterpret_cast<NMHDR*>(lParam), pResult); return true;)
// BOOL memberFxn(NMHDR*, LRESULT*): FALSE lets the parent handle it as well.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                                   \
    AFX_MAP_ENTRY(AfxEntryKind::NotifyReflect, WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, nullptr,               \
                  return pThis->memberFxn(reinterpret_cast<NMHDR*>(lParam), pResult) != FALSE;)
// void memberFxn(): the parent does not see the notification.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    AFX_MAP_ENTRY(AfxEntryKind::ControlReflect, WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, nullptr,             \
                  pThis->memberFxn(); return true;)
// BOOL memberFxn(): FALSE lets the parent handle it as well.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                                  \
    AFX_MAP_ENTRY(AfxEntryKind::ControlReflect, WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, nullptr,             \
                  return pThis->memberFxn() != FALSE;)
// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor): a null brush lets the parent colour it.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    AFX_MAP_ENTRY(AfxEntryKind::CtlColorReflect, WM_CTLCOLOR, 0, 0, 0, nullptr,                                        \
                  HBRUSH b_ = pThis->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                          \
                                              static_cast<UINT>(*pResult));                                            \
                  *pResult = reinterpret_cast<LRESULT>(b_); return b_ != nullptr;)

// Control notifications by name (the codes come with the controls).
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Each named form is ON_CONTROL with that notification code, so it matches WM_COMMAND from a
// single id only; a range of controls takes ON_CONTROL_RANGE with the same code.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---- Window messages with the framework's handler signatures --------------

#define AFX_MOUSE_ENTRY(msg, fn) AFX_MSG(msg, pThis->fn(static_cast<UINT>(wParam), CPoint(lParam)); return true;)
// Unpacks exactly as AFX_MOUSE_ENTRY does. For non-client messages, Win32 puts the hit-test code
// in wParam, so the handler's UINT is that code, not key-state flags.
#define AFX_NCMOUSE_ENTRY(msg, fn) AFX_MSG(msg, pThis->fn(static_cast<UINT>(wParam), CPoint(lParam)); return true;)
// Passes wParam as nChar, lParam's low word as nRepCnt and its high word as nFlags; for example,
// lParam 0x001E0001 gives nRepCnt 1 and nFlags 0x001E. Going through ULONG_PTR first splits the
// raw bits whatever the sign of LPARAM.
#define AFX_KEY_ENTRY(msg, fn)                                                                                         \
    AFX_MSG(msg, pThis->fn(static_cast<UINT>(wParam), static_cast<UINT>(LOWORD(static_cast<ULONG_PTR>(lParam))),       \
                           static_cast<UINT>(HIWORD(static_cast<ULONG_PTR>(lParam))));                                 \
            return true;)

// OnCreate's int becomes the result; by the Win32 rule, a result of -1 makes window creation fail.
#define ON_WM_CREATE() AFX_MSG(WM_CREATE, *pResult = pThis->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return true;)
// Every entry in this section returns true, so the first matching Message entry ends the search.
// Handlers returning void leave *pResult as it came in.
#define ON_WM_DESTROY() AFX_MSG(WM_DESTROY, pThis->OnDestroy(); return true;)
#define ON_WM_NCDESTROY() AFX_MSG(WM_NCDESTROY, pThis->OnNcDestroy(); return true;)
#define ON_WM_CLOSE() AFX_MSG(WM_CLOSE, pThis->OnClose(); return true;)
#define ON_WM_PAINT() AFX_MSG(WM_PAINT, pThis->OnPaint(); return true;)
// A nonzero result tells the sender that the background is erased. The DC arrives in wParam and
// reaches the handler as a CDC* from CDC::FromHandle.
#define ON_WM_ERASEBKGND()                                                                                             \
    AFX_MSG(WM_ERASEBKGND, *pResult = pThis->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return true;)
// wParam is the kind of resize (SIZE_RESTORED, SIZE_MINIMIZED and the rest). lParam packs the
// client width in its low word and the height in its high word, read unsigned, so 0x01E00280 gives
// 640 by 480.
#define ON_WM_SIZE()                                                                                                   \
    AFX_MSG(WM_SIZE, pThis->OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<ULONG_PTR>(lParam)),                  \
                                   HIWORD(static_cast<ULONG_PTR>(lParam)));                                            \
            return true;)
// Read signed, unlike ON_WM_SIZE, because a window may sit left of or above the origin: a low word
// of 0xFFF6 gives x = -10 rather than 65526.
#define ON_WM_MOVE() AFX_MSG(WM_MOVE, pThis->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return true;)
// wParam names the window that lost the focus; lParam is not passed.
#define ON_WM_SETFOCUS()                                                                                               \
    AFX_MSG(WM_SETFOCUS, pThis->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return true;)
#define ON_WM_KILLFOCUS()                                                                                              \
    AFX_MSG(WM_KILLFOCUS, pThis->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return true;)
// wParam holds the MK_* key and button state, and lParam holds the cursor point in client
// coordinates.
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) -- pt in screen coordinates
#define ON_WM_MOUSEWHEEL()                                                                                             \
    AFX_MSG(WM_MOUSEWHEEL,                                                                                             \
            *pResult = pThis->OnMouseWheel(static_cast<UINT>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam)),      \
                                           CPoint(lParam));                                                            \
            return true;)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
// WM_CHAR and WM_SYSCHAR reuse the key layout, but nChar is then a character code, not a
// virtual-key code.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
// The DLGC_* flags that OnGetDlgCode returns become the result, which a dialog reads to learn
// which keys the control keeps for itself.
#define ON_WM_GETDLGCODE() AFX_MSG(WM_GETDLGCODE, *pResult = static_cast<LRESULT>(pThis->OnGetDlgCode()); return true;)
// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR()                                                                                              \
    AFX_MSG(WM_SETCURSOR,                                                                                              \
            *pResult = pThis->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),                            \
                                          static_cast<UINT>(static_cast<short>(LOWORD(static_cast<ULONG_PTR>(lParam)))), \
                                          static_cast<UINT>(HIWORD(static_cast<ULONG_PTR>(lParam))));                  \
            return true;)
// void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp)
#define ON_WM_NCCALCSIZE()                                                                                             \
    AFX_MSG(WM_NCCALCSIZE, pThis->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); \
            return true;)
// LRESULT OnNcHitTest(CPoint point) -- screen coordinates
#define ON_WM_NCHITTEST() AFX_MSG(WM_NCHITTEST, *pResult = static_cast<LRESULT>(pThis->OnNcHitTest(CPoint(lParam))); return true;)
#define ON_WM_NCPAINT() AFX_MSG(WM_NCPAINT, pThis->OnNcPaint(); return true;)
// wParam says whether the caption is to be drawn active. The handler's BOOL becomes the result,
// and by the Win32 rule FALSE refuses the deactivation.
#define ON_WM_NCACTIVATE() AFX_MSG(WM_NCACTIVATE, *pResult = pThis->OnNcActivate(static_cast<BOOL>(wParam)); return true;)
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
// void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
#define ON_WM_VSCROLL()                                                                                                \
    AFX_MSG(WM_VSCROLL, pThis->OnVScroll(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)),         \
                                         reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); \
            return true;)
// wParam packs the scroll code in its low word and, for thumb codes, the position in its high
// word, so positions beyond 65535 do not fit. lParam is the scroll bar control, or null for the
// window's own bar.
#define ON_WM_HSCROLL()                                                                                                \
    AFX_MSG(WM_HSCROLL, pThis->OnHScroll(static_cast<UINT>(LOWORD(wParam)), static_cast<UINT>(HIWORD(wParam)),         \
                                         reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); \
            return true;)
#define ON_WM_TIMER() AFX_MSG(WM_TIMER, pThis->OnTimer(static_cast<UINT_PTR>(wParam)); return true;)
// Unlike the focus messages, the other window is in lParam here: it is the one taking the mouse
// capture.
#define ON_WM_CAPTURECHANGED()                                                                                         \
    AFX_MSG(WM_CAPTURECHANGED, pThis->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); return true;)
// wParam is the window that got the click, possibly a child of this one; the point from lParam is
// in screen coordinates.
#define ON_WM_CONTEXTMENU()                                                                                            \
    AFX_MSG(WM_CONTEXTMENU, pThis->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));    \
            return true;)
#define ON_WM_DROPFILES() AFX_MSG(WM_DROPFILES, pThis->OnDropFiles(reinterpret_cast<HDROP>(wParam)); return true;)
// By the Win32 rule the system uses the low four bits of wParam, so handlers compare nID & 0xFFF0
// with the SC_* codes.
#define ON_WM_SYSCOMMAND() AFX_MSG(WM_SYSCOMMAND, pThis->OnSysCommand(static_cast<UINT>(wParam), lParam); return true;)
#define ON_WM_QUERYDRAGICON()                                                                                          \
    AFX_MSG(WM_QUERYDRAGICON, *pResult = reinterpret_cast<LRESULT>(pThis->OnQueryDragIcon()); return true;)
// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
#define ON_WM_ACTIVATE()                                                                                               \
    AFX_MSG(WM_ACTIVATE, pThis->OnActivate(static_cast<UINT>(LOWORD(wParam)),                                          \
                                           CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),                           \
                                           static_cast<BOOL>(HIWORD(wParam)));                                         \
            return true;)
#define ON_WM_ACTIVATEAPP()                                                                                            \
    AFX_MSG(WM_ACTIVATEAPP, pThis->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return true;)
// The hit-test code goes through short before UINT so that negative codes keep their sign, as in
// ON_WM_SETCURSOR: HTERROR, which is -2, arrives as 0xFFFFFFFE rather than 0xFFFE. The handler's
// MA_* value becomes the result and decides whether the click activates the window.
#define ON_WM_MOUSEACTIVATE()                                                                                          \
    AFX_MSG(WM_MOUSEACTIVATE,                                                                                          \
            *pResult = pThis->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),                        \
                                              static_cast<UINT>(static_cast<short>(LOWORD(static_cast<ULONG_PTR>(lParam)))), \
                                              static_cast<UINT>(HIWORD(static_cast<ULONG_PTR>(lParam))));              \
            return true;)
#define ON_WM_ENABLE() AFX_MSG(WM_ENABLE, pThis->OnEnable(static_cast<BOOL>(wParam)); return true;)
#define ON_WM_SHOWWINDOW()                                                                                             \
    AFX_MSG(WM_SHOWWINDOW, pThis->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return true;)
#define ON_WM_CANCELMODE() AFX_MSG(WM_CANCELMODE, pThis->OnCancelMode(); return true;)
#define ON_WM_SYSCOLORCHANGE() AFX_MSG(WM_SYSCOLORCHANGE, pThis->OnSysColorChange(); return true;)
#define ON_WM_SETTINGCHANGE()                                                                                          \
    AFX_MSG(WM_SETTINGCHANGE, pThis->OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam)); return true;)
// The handler may change the pending position, size or z-order by editing the WINDOWPOS in place,
// since it gets the sender's structure through the pointer.
#define ON_WM_WINDOWPOSCHANGING()                                                                                      \
    AFX_MSG(WM_WINDOWPOSCHANGING, pThis->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return true;)
#define ON_WM_WINDOWPOSCHANGED()                                                                                       \
    AFX_MSG(WM_WINDOWPOSCHANGED, pThis->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return true;)
// The handler sets size and position limits by editing the MINMAXINFO that the sender passed.
#define ON_WM_GETMINMAXINFO()                                                                                          \
    AFX_MSG(WM_GETMINMAXINFO, pThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return true;)
// wParam is the window that changed the palette, which may be this one, so a handler compares it
// with itself before realizing its palette again.
#define ON_WM_PALETTECHANGED()                                                                                         \
    AFX_MSG(WM_PALETTECHANGED, pThis->OnPaletteChanged(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return true;)
#define ON_WM_QUERYNEWPALETTE() AFX_MSG(WM_QUERYNEWPALETTE, *pResult = pThis->OnQueryNewPalette(); return true;)
// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor), for every WM_CTLCOLOR* message
#define ON_WM_CTLCOLOR()                                                                                               \
    AFX_MSG(WM_CTLCOLOR,                                                                                               \
            *pResult = reinterpret_cast<LRESULT>(pThis->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),     \
                                                                   CWnd::FromHandle(reinterpret_cast<HWND>(lParam)),   \
                                                                   static_cast<UINT>(*pResult)));                      \
            return true;)
// clang-format on
