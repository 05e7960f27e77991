#pragma once
// Where a piece of code lies, for the start-up report (Platform::Locate): the
// file name of the module that holds it (dladdr) and the offset from its start;
// the program's own file name with offset 0 when `code` is null or in no module.

#include "widgets/Platform.h"

namespace zimbalo {

CodeLocation LocateCode(const void* code);

} // namespace zimbalo
