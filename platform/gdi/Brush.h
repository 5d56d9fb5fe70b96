#pragma once
// A brush: a solid colour, nothing (the null brush), or a pattern image tiled
// from the DC's brush origin. A pattern made from a one-bit bitmap takes its
// colours when it is used: 0 bits paint in the DC's text colour, 1 bits in its
// background colour, as the platform does.

#include "platform/gdi/Color.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <memory>

namespace corvane::gdi {

class Brush final : public GdiObject {
public:
    enum class Style { Solid, Null, Pattern };

    static std::unique_ptr<Brush> solid(Color c);
    static std::unique_ptr<Brush> null();
    // The pattern is copied; a null image gives a null pointer.
    static std::unique_ptr<Brush> pattern(const Surface& image);

    ObjectKind kind() const override { return ObjectKind::Brush; }
    int describe(int size, void* out) const override;

    Style style() const { return m_style; }
    Color color() const { return m_color; }
    const Surface* patternImage() const { return m_pattern.get(); }
    // Only the system-colour brushes change colour, when the scheme changes.
    void recolorSolid(Color c)
    {
        if (m_style == Style::Solid)
            m_color = Color(c.rgb());
    }

private:
    Brush(Style s, Color c, std::shared_ptr<Surface> p) : m_style(s), m_color(c), m_pattern(std::move(p)) {}
    Style m_style;
    Color m_color;
    std::shared_ptr<Surface> m_pattern;
};

// A brush made ready for one drawing: resolved colours and origin.
struct BrushPaint {
    const Brush* brush = nullptr;
    Color textColor;        // 0 bits of a monochrome pattern
    Color backgroundColor;  // 1 bits of a monochrome pattern
    Point origin;           // pattern origin in device (surface) coordinates
    bool monochromeTarget = false;

    bool isNull() const { return !brush || brush->style() == Brush::Style::Null; }
    // Pattern values for device pixels (x0 .. x0 + count - 1, y).
    void row(int x0, int y, int count, std::uint32_t* out) const;
};

}  // namespace corvane::gdi
