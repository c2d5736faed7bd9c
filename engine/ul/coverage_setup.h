#pragma once
// The insureds' coverage records of a UL case (age, sex, class, rating, amount, last age)
// from the client fields, with the covered amounts totalled into one rider's units.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// kind -1: the base insured into record 0; -2 into record 1; -4 the joint insured into
// record 5; 0 and -6 base into 1 then joint into 5; any other: family insureds 1 to 3 into
// records 1 to 3. `rider` receives the amounts' total as its units; a coverage's last age
// counts its years from `first_age`, at most `years` of them.
void SetupRider(Integer kind, Integer rider, Integer first_age, Integer years);

}  // namespace engine::ul
