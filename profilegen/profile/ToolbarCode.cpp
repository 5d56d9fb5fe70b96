/*
 * Converts between a toolbar group's row choices and its packed decimal code: Encode adds each
 * row's digit times its weight, and Decode takes the weights off from the highest down and hands
 * each choice it finds to apply, which spreads an All digit over its rows.
 */
#include "profile/ToolbarCode.h"

namespace {

constexpr LONG kBrowserWeights[ToolbarCode::kBrowserRows] = {100000, 10000, 1000, 100, 10};
constexpr LONG kTabWeights[ToolbarCode::kTabRows] = {1000000, 100000, 10000, 1000, 100, 10};

std::span<const LONG> weightsOf(ToolbarCode::Group group)
{
    if (group == ToolbarCode::Browser)
        return kBrowserWeights;
    return kTabWeights;
}

// Any row other than 0 that lies past the end of the span is dropped without effect.
void apply(ToolbarCode::Group group, std::size_t row, ToolbarCode::Choice choice, std::span<ToolbarCode::Choice> rows)
{
    if (row != 0) {
        if (row < rows.size())
            rows[row] = choice;
        return;
    }
    // The "All" digit: every browser row, or every tab row but "All" itself.
    std::size_t first = group == ToolbarCode::Browser ? 0 : 1;
    std::size_t count = weightsOf(group).size();
    for (std::size_t i = first; i < count && i < rows.size(); ++i)
        rows[i] = choice;
}

}  // namespace

LONG ToolbarCode::Encode(Group group, std::span<const Choice> rows)
{
    auto weights = weightsOf(group);
    LONG code = 0;
    for (std::size_t i = 0; i < weights.size() && i < rows.size(); ++i) {
        if (rows[i] == Hide)
            code += 2 * weights[i];
        else if (rows[i] == Show)
            code += weights[i];
    }
    return code;
}

void ToolbarCode::Decode(Group group, LONG code, std::span<Choice> rows)
{
    if (code < 0)
        return;
    auto weights = weightsOf(group);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        LONG w = weights[i];
        // All is applied first, so later digits override it: browser code 120010 sets every row to
        // Show, then Navigation to Hide and Print to Show.
        if (code >= 2 * w) {
            code -= 2 * w;
            apply(group, i, Hide, rows);
        }
        if (code >= w) {
            code -= w;
            apply(group, i, Show, rows);
        }
    }
}
