/*
 * Redoes all twelve products one by one, overwriting whatever cent held.
 */
#include "engine/ux/cent_rounding.h"

namespace engine::ux {

void round_products_by_rule(double rate, const double* amount, double* cent) {
    for (int i = 0; i < 12; ++i) cent[i] = round_to_cent(rate * amount[i]);
}

}  // namespace engine::ux
