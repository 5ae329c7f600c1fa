#include "core/rounding.h"

namespace modDataOps {

double MinutesToHours(int32_t minutes) {
    if (minutes <= 6)
        return 0.0;
    // Worked on whole minutes, so the user's decimal separator plays no part.
    const int32_t whole = minutes / 60;
    const int32_t rest = minutes % 60;
    double fraction = 0.0;
    if (rest >= 53)
        fraction = 1.0;
    else if (rest >= 38)
        fraction = 0.75;
    else if (rest >= 23)
        fraction = 0.5;
    else if (rest >= 7)
        fraction = 0.25;
    return whole + fraction;
}

} // namespace modDataOps
