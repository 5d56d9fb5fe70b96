#pragma once
// A malformed image or a refused layout. The message starts with the table that
// failed ("section table: ...", "resource directory: ...").

#include <stdexcept>
#include <string>

namespace corvane::pe {

class PeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace corvane::pe
