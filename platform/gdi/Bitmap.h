#pragma once
// An HBITMAP: a surface (colour or monochrome) plus how it was made, which
// GetObject reports back (a DIB section exposes its bits pointer).

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Surface.h"

#include <memory>

namespace corvane::gdi {

class Bitmap final : public GdiObject {
public:
    Bitmap(std::shared_ptr<Surface> surface, bool dibSection) : m_surface(std::move(surface)), m_dib(dibSection) {}
    ObjectKind kind() const override { return ObjectKind::Bitmap; }
    int describe(int size, void* out) const override;

    Surface& surface() { return *m_surface; }
    const Surface& surface() const { return *m_surface; }
    const std::shared_ptr<Surface>& sharedSurface() const { return m_surface; }
    bool isDibSection() const { return m_dib; }
    int bitsPerPixel() const { return m_surface->isMonochrome() ? 1 : 32; }

    // A bitmap is selected into at most one memory DC; it can't be deleted then.
    bool isSelected() const { return m_selected; }
    void setSelected(bool s) { m_selected = s; }

private:
    std::shared_ptr<Surface> m_surface;
    bool m_dib;
    bool m_selected = false;
};

}  // namespace corvane::gdi
