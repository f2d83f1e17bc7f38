/*
 * Answers the progress line's terminal test with the C runtime's _isatty call.
 */
#include <io.h>

#include <cstdio>

#include "tools/zvpack/progress.h"

bool StandardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }
