#pragma once
// The table of GDI objects (HGDIOBJ values), stock objects included.

#include "platform/base/HandleTable.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiObject.h"

#include <functional>
#include <memory>

namespace corvane::gdi {

class Bitmap;
class Brush;
class Pen;

class GdiObjects {
public:
    // Stores a new object; returns its handle, or null when the table is full.
    static HGDIOBJ add(std::unique_ptr<GdiObject> object);
    static GdiObject* get(HGDIOBJ handle);
    // The object when it is of the given kind, else null.
    template <typename T>
    static T* getAs(HGDIOBJ handle, ObjectKind kind)
    {
        GdiObject* o = get(handle);
        return (o && o->kind() == kind) ? static_cast<T*>(o) : nullptr;
    }
    // Frees a non-stock object. Stock objects stay and report success.
    static bool destroy(HGDIOBJ handle);

    // Stock objects by GetStockObject index; fonts come from the font hook.
    static HGDIOBJ stock(int index);
    // The one-pixel monochrome bitmap every memory DC starts with.
    static HBITMAP defaultBitmap();
    // The brush of a system colour (GetSysColorBrush); null for an unknown index.
    static HBRUSH sysColorBrush(int index);
    // The 8 x 8 checkerboard brush (alternate pixels set, rows alternating):
    // the framework's halftone brush. Shared; never deleted by callers.
    static HBRUSH halftoneBrush();

    // The text part of the layer makes the stock fonts (OEM_FIXED_FONT ..
    // DEFAULT_GUI_FONT); it installs a factory here, called once per index.
    using StockFontFactory = std::function<HGDIOBJ(int index)>;
    static void setStockFontFactory(StockFontFactory factory);

    static std::size_t liveCount();

    // Called when the system colours change: the colour brushes follow.
    static void refreshSysColorBrushes();
};

}  // namespace corvane::gdi
