#pragma once
// The program's window icon (assets/icon/zimbalo-48.png), decoded when the program
// is built. The image shares constant data: copy it before changing it.

#include <QImage>

namespace zimbalo {

QImage ProgramIconImage();

} // namespace zimbalo
