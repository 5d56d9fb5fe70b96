#pragma once
// The main window's non-owning references to the option rows, one per
// ProfileRow, typed by the row's kind. The tree owns the rows; a reference
// asked for with the wrong kind, or before the catalogue was built, is null.

#include "editor/ProfileRow.h"

#include "settingtree/CSettingItemCheckBox.h"
#include "settingtree/CSettingItemColor.h"
#include "settingtree/CSettingItemComboBox.h"
#include "settingtree/CSettingItemEdit.h"

#include <array>
#include <variant>

class ProfileRows {
public:
    using Ref = std::variant<std::monostate, CSettingItemEdit*, CSettingItemColor*, CSettingItemCheckBox*,
                             CSettingItemComboBox*>;

    void Set(ProfileRow row, Ref ref) { m_refs[Index(row)] = ref; }
    // Forgets every reference (the tree deleted its rows).
    void Reset() { m_refs.fill(std::monostate{}); }
    // TRUE once every row has its reference.
    BOOL IsComplete() const;

    CSettingItemEdit* Edit(ProfileRow row) const { return Get<CSettingItemEdit*>(row); }
    CSettingItemColor* Color(ProfileRow row) const { return Get<CSettingItemColor*>(row); }
    CSettingItemCheckBox* CheckBox(ProfileRow row) const { return Get<CSettingItemCheckBox*>(row); }
    CSettingItemComboBox* ComboBox(ProfileRow row) const { return Get<CSettingItemComboBox*>(row); }

private:
    static std::size_t Index(ProfileRow row) { return static_cast<std::size_t>(row); }
    template <class T>
    T Get(ProfileRow row) const
    {
        const std::size_t i = Index(row);
        if (i >= m_refs.size())
            return nullptr;
        const T* p = std::get_if<T>(&m_refs[i]);
        return p ? *p : nullptr;
    }

    std::array<Ref, kProfileRowCount> m_refs{};
};
