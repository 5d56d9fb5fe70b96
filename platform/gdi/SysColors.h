#pragma once
// The classic 3-D colour scheme.

#include "platform/gdi/Color.h"

namespace corvane::gdi {

class SysColors {
public:
    static constexpr int kCount = 31;
    static bool isValid(int index) { return index >= 0 && index < kCount && index != 25; }
    // Black for an unknown index.
    static Color get(int index);
    static void set(int index, Color c);
    static void resetToClassic();
};

}  // namespace corvane::gdi
