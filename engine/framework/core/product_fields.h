#pragma once
// The case's product record read by the numbers the report field code P prints its fields by.
#include "engine/framework/core/field_codes.h"

namespace engine {

// The field of ProductRecord with this code-P number, texts as stored (padding included);
// Kind::none for a number the record does not list (36 to 104, above 231, 0 or below).
FieldValue product_field_by_code(Integer code_p);

}  // namespace engine
