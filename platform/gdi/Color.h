#pragma once
// A 32-bit pixel value as surfaces store it: 0xAARRGGBB (bytes B, G, R, A in
// memory, the layout of a 32-bit DIB). The alpha byte is ignored when a surface
// is shown; only icons with per-pixel alpha give it meaning.

#include "platform/base/WinTypes.h"

#include <cstdint>

namespace corvane::gdi {

class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t argb) : m_value(argb) {}
    constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 0)
        : m_value((std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b)
    {
    }

    // COLORREF keeps red in the low byte; palette-index and palette-relative
    // forms (high byte 0x01 / 0x02) are taken as their RGB part.
    static constexpr Color fromColorRef(COLORREF c) { return Color(GetRValue(c), GetGValue(c), GetBValue(c)); }
    constexpr COLORREF toColorRef() const { return RGB(red(), green(), blue()); }

    constexpr std::uint32_t value() const { return m_value; }
    constexpr std::uint32_t rgb() const { return m_value & 0xffffff; }
    constexpr std::uint8_t red() const { return std::uint8_t(m_value >> 16); }
    constexpr std::uint8_t green() const { return std::uint8_t(m_value >> 8); }
    constexpr std::uint8_t blue() const { return std::uint8_t(m_value); }
    constexpr std::uint8_t alpha() const { return std::uint8_t(m_value >> 24); }

    // Black or white for a one-bit surface: brighter colours become white.
    constexpr Color toMonochrome() const
    {
        unsigned level = (30u * red() + 59u * green() + 11u * blue()) / 100u;
        return level >= 128 ? Color(0xffffff) : Color(0);
    }

    friend constexpr bool operator==(Color a, Color b) { return a.m_value == b.m_value; }

private:
    std::uint32_t m_value = 0;
};

}  // namespace corvane::gdi
