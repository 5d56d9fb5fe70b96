/*
 * Decides from two environment variables whether a test that lacks an input fails or skips.
 */
#include "RequiredInput.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace corvane::testing {

namespace {

bool listed(const char* list, const char* name)
{
    if (!list || !name)
        return false;
    std::istringstream items(list);
    std::string item;
    // Only exact matches between commas count, with no trimming of spaces.
    while (std::getline(items, item, ','))
        if (item == name)
            return true;
    return false;
}

}  // namespace

bool missingInputFails(const char* name)
{
    const char* require = std::getenv("CORVANE_REQUIRE_ALL");
    // Unset, empty or "0" all mean skipping is allowed.
    if (!require || !*require || std::string(require) == "0")
        return false;
    return !listed(std::getenv("CORVANE_ALLOW_SKIP"), name);
}

}  // namespace corvane::testing
