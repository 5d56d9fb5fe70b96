/*
 * Keeps one process-wide table of GDI objects behind HGDIOBJ values and builds the stock objects
 * lazily on first request. A function-local static Store holds the table together with cached
 * handles for the numbered stock objects, the system-colour brushes, the default bitmap and the
 * halftone brush. Each cached handle is rebuilt whenever it no longer resolves in the table.
 * Objects are marked stock so that destroy keeps them, and destroy also refuses objects that a
 * device context still uses. Stock fonts come only from a factory that the text layer installs
 * through setStockFontFactory.
 */
#include "platform/gdi/GdiObjects.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SysColors.h"

#include <array>

namespace corvane::gdi {

namespace {

constexpr std::uint8_t kGdiTag = 0x47;

// Process-wide state: the handle table that owns the GDI objects, plus handle caches that the
// accessors fill on demand and check against the table before reuse.
struct Store {
    HandleTable<GdiObject> table{kGdiTag};
    std::array<HGDIOBJ, 20> stock{};
    std::array<HGDIOBJ, SysColors::kCount> sysBrushes{};
    HGDIOBJ defaultBitmap = nullptr;
    HGDIOBJ halftone = nullptr;
    GdiObjects::StockFontFactory fontFactory;
};

// A function-local static is built on first call, so the store exists whenever any accessor runs,
// whatever the initialisation order of other translation units.
Store& store()
{
    static Store s;
    return s;
}

HGDIOBJ toHandle(std::uintptr_t v) { return reinterpret_cast<HGDIOBJ>(v); }

// Marks the object before it gets a handle. A null object, such as a failed Brush::solid result,
// yields a null handle, so the caller's cache slot stays empty and the next request tries again.
HGDIOBJ addStock(std::unique_ptr<GdiObject> o)
{
    if (!o)
        return nullptr;
    o->markStock();
    return GdiObjects::add(std::move(o));
}

}  // namespace

HGDIOBJ GdiObjects::add(std::unique_ptr<GdiObject> object) { return toHandle(store().table.add(std::move(object))); }

GdiObject* GdiObjects::get(HGDIOBJ handle) { return store().table.get(reinterpret_cast<std::uintptr_t>(handle)); }

// Returns false for an unknown handle or an object still in use by a device context; removal from
// the table is the step that releases the object.
bool GdiObjects::destroy(HGDIOBJ handle)
{
    GdiObject* o = get(handle);
    if (!o)
        return false;
    if (o->isStock())
        return true;
    // A bitmap answers through its own flag, while pens and brushes are checked by asking
    // DeviceContext below.
    if (o->kind() == ObjectKind::Bitmap && static_cast<Bitmap*>(o)->isSelected())
        return false;  // still selected into a DC
    // So is a pen or brush: deleting it would leave the DC drawing with the
    // stock object while GetCurrentObject still named the dead handle. The
    // caller selects it out first.
    if ((o->kind() == ObjectKind::Pen || o->kind() == ObjectKind::Brush) && DeviceContext::anySelects(handle))
        return false;
    store().table.remove(reinterpret_cast<std::uintptr_t>(handle));
    return true;
}

HGDIOBJ GdiObjects::stock(int index)
{
    Store& s = store();
    if (index < 0 || index >= int(s.stock.size()))
        return nullptr;
    HGDIOBJ& slot = s.stock[std::size_t(index)];
    // A cached handle is reused only while it still resolves; otherwise the object is built again
    // and the slot is overwritten.
    if (slot && get(slot))
        return slot;
    switch (index) {
    case WHITE_BRUSH: slot = addStock(Brush::solid(Color(255, 255, 255))); break;
    case LTGRAY_BRUSH: slot = addStock(Brush::solid(Color(192, 192, 192))); break;
    case GRAY_BRUSH: slot = addStock(Brush::solid(Color(128, 128, 128))); break;
    case DKGRAY_BRUSH: slot = addStock(Brush::solid(Color(64, 64, 64))); break;
    case BLACK_BRUSH: slot = addStock(Brush::solid(Color(0, 0, 0))); break;
    case NULL_BRUSH: slot = addStock(Brush::null()); break;
    case WHITE_PEN: slot = addStock(std::make_unique<Pen>(PS_SOLID, 0, Color(255, 255, 255))); break;
    case BLACK_PEN: slot = addStock(std::make_unique<Pen>(PS_SOLID, 0, Color(0, 0, 0))); break;
    case NULL_PEN: slot = addStock(std::make_unique<Pen>(PS_NULL, 0, Color())); break;
    case DEFAULT_PALETTE: {
        // The 20 static colours' corners are enough for GetObject callers.
        std::vector<std::uint32_t> entries = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                              0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                              0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
        slot = addStock(std::make_unique<Palette>(std::move(entries)));
        break;
    }
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT:
        // The factory returns a handle that is already in the table, and it is marked stock
        // afterwards through get. Without a factory the slot is left as it was, which is null on a
        // first request.
        if (s.fontFactory) {
            slot = s.fontFactory(index);
            if (GdiObject* f = get(slot))
                f->markStock();
        }
        break;
    default: break;
    }
    return slot;
}

// Builds a 1 x 1 monochrome surface on demand; if creation fails the cache stays null and the next
// call tries again.
HBITMAP GdiObjects::defaultBitmap()
{
    Store& s = store();
    if (!s.defaultBitmap || !get(s.defaultBitmap)) {
        auto surface = Surface::create(1, 1, Surface::Format::Monochrome);
        s.defaultBitmap = surface ? addStock(std::make_unique<Bitmap>(surface, false)) : nullptr;
    }
    return static_cast<HBITMAP>(s.defaultBitmap);
}

// isValid bounds the index before it is used on the sysBrushes array.
HBRUSH GdiObjects::sysColorBrush(int index)
{
    if (!SysColors::isValid(index))
        return nullptr;
    HGDIOBJ& slot = store().sysBrushes[std::size_t(index)];
    if (!slot || !get(slot))
        slot = addStock(Brush::solid(SysColors::get(index)));
    return static_cast<HBRUSH>(slot);
}

HBRUSH GdiObjects::halftoneBrush()
{
    Store& s = store();
    if (!s.halftone || !get(s.halftone)) {
        auto pattern = Surface::create(8, 8, Surface::Format::Monochrome);
        if (!pattern)
            return nullptr;
        // Odd x + y gives white and even gives black, so pixel (0,0) is black and (1,0) white, and
        // row 1 starts with white.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pattern->setPixel(x, y, ((x + y) & 1) ? Color(0xffffff) : Color(0));  // 0x55, 0xAA rows
        s.halftone = addStock(Brush::pattern(*pattern));
    }
    return static_cast<HBRUSH>(s.halftone);
}

void GdiObjects::setStockFontFactory(StockFontFactory factory) { store().fontFactory = std::move(factory); }

std::size_t GdiObjects::liveCount() { return store().table.size(); }

// Recolours the existing brushes in place, so handles already handed out keep working and show the
// new colour. Slots that do not resolve to a brush, such as ones never requested, are skipped.
void GdiObjects::refreshSysColorBrushes()
{
    Store& s = store();
    for (int i = 0; i < SysColors::kCount; ++i)
        if (auto* b = getAs<Brush>(s.sysBrushes[std::size_t(i)], ObjectKind::Brush))
            b->recolorSolid(SysColors::get(i));
}

}  // namespace corvane::gdi
