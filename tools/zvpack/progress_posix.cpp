/*
 * Answers the progress line's terminal test with the POSIX isatty call.
 */
#include <unistd.h>

#include "tools/zvpack/progress.h"

bool StandardErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }
