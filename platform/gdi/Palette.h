#pragma once
// An HPALETTE. Surfaces are 32-bit, so a palette only keeps its entries for
// GetObject; palette-relative colours draw as their RGB part.

#include "platform/gdi/GdiObject.h"

#include <cstdint>
#include <vector>

namespace corvane::gdi {

class Palette final : public GdiObject {
public:
    explicit Palette(std::vector<std::uint32_t> entries) : m_entries(std::move(entries)) {}
    ObjectKind kind() const override { return ObjectKind::Palette; }
    int describe(int size, void* out) const override;
    const std::vector<std::uint32_t>& entries() const { return m_entries; }

private:
    std::vector<std::uint32_t> m_entries;
};

}  // namespace corvane::gdi
