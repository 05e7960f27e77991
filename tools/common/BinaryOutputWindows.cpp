/*
 * Switches the C runtime's stdout from text to binary mode.
 */
#include "common/BinaryOutput.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace zimbalo::tools {

void UseBinaryStandardOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
}

} // namespace zimbalo::tools
