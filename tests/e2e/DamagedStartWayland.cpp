// The program's own entry sequence on the native Wayland back end given a
// damaged window definition (DamagedDefinition.h), as a process of its own:
//   zimbalo-damaged-start-wayland   the definition cut short.

#include "DamagedDefinition.h"
#include "app/Shell.h"
#include "platform/wayland/WaylandStart.h"

int main()
{
    const auto platform = zimbalo::StartWaylandPlatform();
    if (!platform) {
        return 2;
    }
    return zimbalo::ZimbaloMain(zimbalo::CutShortDefinition());
}
