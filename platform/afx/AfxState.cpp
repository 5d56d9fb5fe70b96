#include "platform/afx/AfxState.h"

namespace corvane::afx {

AfxState& state()
{
    static AfxState s;
    return s;
}

} // namespace corvane::afx
