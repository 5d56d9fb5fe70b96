#pragma once
// The order in which the file dialog and folder browser list names: by
// character, not by byte, so that "Émile" sits among the E's; letters without
// regard to case or accents first; runs of digits by their value, so that
// "v2" comes before "v10". Names equal on those terms fall back to a
// case-and-accent-aware comparison and then to their bytes, so the order is
// total and repeatable.

#include <string_view>

namespace corvane::commdlg {

class NameOrder {
public:
    // <0, 0 or >0; 0 only for identical bytes.
    static int compare(std::string_view a, std::string_view b);
    static bool less(std::string_view a, std::string_view b) { return compare(a, b) < 0; }
    // Whether `name` begins with `prefix` on the same terms (case and
    // accents aside): what typing the first letters of a name finds.
    static bool startsWith(std::string_view name, std::string_view prefix);
};

}  // namespace corvane::commdlg
