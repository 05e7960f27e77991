#pragma once
// Makes the control kinds known to the window-definition reader: TImage,
// TSpeedButton and TLabel. Call once before a definition naming them is read;
// calling again does no harm.

namespace zimbalo {

void RegisterWidgetClasses();

} // namespace zimbalo
