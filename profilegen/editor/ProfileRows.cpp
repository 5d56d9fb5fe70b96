/*
 * Reports whether every row has a reference; std::monostate marks an unset row.
 */
#include "editor/ProfileRows.h"

BOOL ProfileRows::IsComplete() const
{
    for (const Ref& ref : m_refs)
        if (std::holds_alternative<std::monostate>(ref))
            return FALSE;
    return TRUE;
}
