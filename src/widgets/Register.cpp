/*
 * Registration is explicit: a further control kind needs its header above and its own
 * RegisterClass line.
 */
#include "widgets/Register.h"

#include "toolkit/ClassRegistry.h"
#include "widgets/Image.h"
#include "widgets/Label.h"
#include "widgets/SpeedButton.h"

namespace zimbalo {

void RegisterWidgetClasses()
{
    RegisterClass<TImage>();
    RegisterClass<TSpeedButton>();
    RegisterClass<TLabel>();
}

} // namespace zimbalo
