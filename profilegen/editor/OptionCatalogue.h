#pragma once
// The fixed vocabulary of the profile editor: eleven categories and their
// option rows, with labels, descriptions, editor kinds and start values, as
// the main window puts them into its setting tree. Nothing is added or
// removed later; loads, saves and clears only change the rows' values.

#include "editor/ProfileRow.h"
#include "editor/ProfileRows.h"

#include "settingtree/CSettingTree.h"

#include <optional>
#include <span>

class OptionCatalogue {
public:
    enum class Kind {
        Edit,        // single-line text
        Color,       // colour picker
        CheckBox,    // check mark
        Toolbar,     // drop-down of "Default", "Hide", "Show"
        BlockLevel,  // drop-down of "0" to "3"
        Blank,       // an empty line with no editor, bound to nothing
    };

    struct Option {
        LPCSTR label;
        Kind kind;
        LPCSTR info;  // null: no description
        std::optional<ProfileRow> row;
    };

    struct Category {
        LPCSTR label;
        LPCSTR info;
        std::span<const Option> options;
    };

    static std::span<const Category> Categories();

    // Start values of the rows, before any profile is loaded.
    static constexpr COLORREF kStartColor = RGB(0, 0, 255);
    static constexpr COLORREF kAutomaticColor = RGB(0, 0, 0);
    static constexpr LPCSTR kToolbarStartChoice = "Default";
    static constexpr LPCSTR kBlockLevelStartChoice = "2";

    // Inserts every category and row into `tree` in table order and records
    // the references of the rows that hold a value in `rows`. An editor that
    // cannot be made leaves its row listed without a value.
    static void Build(CSettingTree& tree, ProfileRows& rows);
};
