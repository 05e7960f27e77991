/*
 * Gives persistent objects their defaults: Assign hands the copy to the source, whose AssignTo
 * raises an error unless overridden, and the base publishes and defines nothing.
 */
#include "toolkit/Object.h"

#include "base/Errors.h"
#include "toolkit/Published.h"

namespace zimbalo {

void TPersistent::Assign(TPersistent* source)
{
    if (source == nullptr) {
        throw AssignError("nil", ClassName());
    }
    source->AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& destination)
{
    throw AssignError(ClassName(), destination.ClassName());
}

const PropertyTable& TPersistent::Published() const
{
    return StaticPublished();
}

const PropertyTable& TPersistent::StaticPublished()
{
    // Built on the first call, then shared by later callers.
    static const PropertyTable table;
    return table;
}

void TPersistent::DefineProperties(TFiler& /*filer*/) {}

} // namespace zimbalo
