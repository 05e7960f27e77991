#pragma once
// UseBinaryStandardOutput(): standard output passes bytes through unchanged, so a
// tool's answers are the same bytes on every platform. (The Windows C runtime
// writes "\r\n" for "\n" unless told otherwise; elsewhere this does nothing.)
// Call it before the first write. One implementation per platform, chosen by the build.

namespace zimbalo::tools {

void UseBinaryStandardOutput();

} // namespace zimbalo::tools
