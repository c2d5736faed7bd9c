/*
 * Puts the engine's global state back to a known start, so that a result depends on the current
 * input. The resets run first, then the program and user folders are emptied and their globals
 * set, and only then are the case arrays allocated again. The folders lie in the scratch folder,
 * so a harness may write under ProgDir or UserDir once fresh_engine has returned.
 */
#include "fuzz/engine_case.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/lookup_keys.h"
#include "engine/framework/core/lookup_trace.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/testing_options.h"
#include "fuzz/fuzz_support.h"
#include "runtime/paths.h"

namespace fuzz {

void fresh_engine() {
    engine::reset_case_arrays();
    engine::reset_engine_globals();
    engine::reset_engine_errors();
    engine::reset_control_file();
    engine::reset_company_options();
    engine::reset_lookup_keys();
    engine::reset_lookup_trace();
    engine::reset_testing_options();
    engine::reset_field_codes();
    engine::reset_ledger_columns();
    engine::reset_product_file();
    engine::reset_rate_files();
    engine::reset_rider_order();
    engine::reset_premium_allocation();
    engine::ProgDir = fresh_folder("prog");
    engine::UserDir = fresh_folder("user");
    // Ends in a separator, unlike ProgDir and UserDir, whose users add their own.
    engine::RatesDir = engine::ProgDir + "\\RATES\\";
    rt::mkdir_all(engine::RatesDir);
    engine::allocate_case_arrays();
}

}  // namespace fuzz
