/*
 * Output bytes already pass unchanged here, so there is nothing to switch.
 */
#include "common/BinaryOutput.h"

namespace zimbalo::tools {

void UseBinaryStandardOutput() {}

} // namespace zimbalo::tools
