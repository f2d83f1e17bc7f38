// Raising a picture failure: std::runtime_error with the code's text.
#pragma once

#include <stdexcept>

#include "support/error_codes.h"

[[noreturn]] inline void ThrowImageError(ErrorCode code) { throw std::runtime_error(ErrorText(code)); }
