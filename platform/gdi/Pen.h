#pragma once
// A cosmetic pen: solid or null. Wider pens draw one pixel wide; dashed styles
// draw solid (nothing in the programs asks for them).

#include "platform/gdi/Color.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/GdiObject.h"

namespace corvane::gdi {

class Pen final : public GdiObject {
public:
    Pen(int style, int width, Color color) : m_style(style), m_width(width), m_color(color) {}
    ObjectKind kind() const override { return ObjectKind::Pen; }
    int describe(int size, void* out) const override;

    bool isNull() const { return m_style == kNullStyle; }
    Color color() const { return m_color; }
    int style() const { return m_style; }
    int width() const { return m_width; }

    static constexpr int kNullStyle = PS_NULL;

private:
    int m_style;
    int m_width;
    Color m_color;
};

}  // namespace corvane::gdi
