#include "store/RatioText.h"

#include "extended/Extended.h"
#include "numtext/NumberText.h"

namespace zimbalo {

std::string RatioText(std::int32_t size, std::int32_t original)
{
    if (original == 0) {
        return "100%";
    }
    // Every 32-bit integer is a double and so widens exactly; the masked
    // environment cannot fail here, and a non-zero divisor gives a finite quotient.
    unsigned flags = 0;
    const Extended quotient = masked::Div(WidenDouble(size), WidenDouble(original), flags);
    const Extended percent = masked::Mul(quotient, WidenDouble(100.0), flags);
    return FormatTwoDecimals(percent) + "%";
}

} // namespace zimbalo
