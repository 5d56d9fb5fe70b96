#pragma once
// A table of objects reached through opaque handle values.
//
// A handle encodes a table tag, a slot index and the slot's generation:
//   bits 0-19 slot + 1, bits 20-39 generation, bits 40-47 tag.
// Freeing a slot bumps its generation, so a stale handle (or one from another
// table, or a made-up number) is refused by lookup instead of reaching a
// different object. The layer is single-threaded; the table takes no locks.

#include <cstdint>
#include <memory>
#include <vector>

namespace corvane {

template <typename T>
class HandleTable {
public:
    // `firstGeneration` lets two tables of the same kind that live at once (two
    // window managers) hand out different values for the same slot.
    explicit HandleTable(std::uint8_t tag, std::uint64_t firstGeneration = 1)
        : m_tag(tag), m_firstGeneration(firstGeneration & kGenerationMask ? firstGeneration & kGenerationMask : 1)
    {
    }
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // Stores the object and returns its handle value; 0 when the table is full
    // or the object is null.
    std::uintptr_t add(std::unique_ptr<T> object)
    {
        if (!object)
            return 0;
        std::size_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else {
            if (m_slots.size() >= kMaxSlots)
                return 0;
            slot = m_slots.size();
            m_slots.emplace_back();
            m_slots[slot].generation = m_firstGeneration;
        }
        m_slots[slot].object = std::move(object);
        ++m_count;
        return encode(slot, m_slots[slot].generation);
    }

    // The object behind a handle, or null for a stale, foreign or invalid one.
    T* get(std::uintptr_t handle) const
    {
        std::size_t slot;
        if (!decode(handle, slot))
            return nullptr;
        return m_slots[slot].object.get();
    }

    // Takes the object out of the table; its handle becomes stale.
    std::unique_ptr<T> remove(std::uintptr_t handle)
    {
        std::size_t slot;
        if (!decode(handle, slot) || !m_slots[slot].object)
            return nullptr;
        std::unique_ptr<T> object = std::move(m_slots[slot].object);
        m_slots[slot].generation = (m_slots[slot].generation + 1) & kGenerationMask;
        m_free.push_back(slot);
        --m_count;
        return object;
    }

    std::size_t size() const { return m_count; }

    template <typename F>
    void forEach(F&& f) const
    {
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].object)
                f(encode(i, m_slots[i].generation), *m_slots[i].object);
    }

private:
    static constexpr std::size_t kMaxSlots = (1u << 20) - 1;
    static constexpr std::uint64_t kGenerationMask = (1u << 20) - 1;
    static_assert(sizeof(std::uintptr_t) >= 8, "handle encoding needs 64-bit pointers");

    struct Slot {
        std::unique_ptr<T> object;
        std::uint64_t generation = 1;
    };

    std::uintptr_t encode(std::size_t slot, std::uint64_t generation) const
    {
        return static_cast<std::uintptr_t>((std::uint64_t(m_tag) << 40) | (generation << 20) | (slot + 1));
    }

    bool decode(std::uintptr_t handle, std::size_t& slot) const
    {
        std::uint64_t v = handle;
        if ((v >> 48) != 0 || ((v >> 40) & 0xff) != m_tag)
            return false;
        std::uint64_t index = v & ((1u << 20) - 1);
        if (index == 0 || index > m_slots.size())
            return false;
        slot = static_cast<std::size_t>(index - 1);
        return m_slots[slot].generation == ((v >> 20) & kGenerationMask);
    }

    std::uint8_t m_tag;
    std::uint64_t m_firstGeneration;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
    std::size_t m_count = 0;
};

}  // namespace corvane
