#include "engine/framework/core/product_file.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace engine {

ProductFileRecord ProductRecord;
Integer g_intProductRecord = 0;

namespace {
std::string case_state_code() { return ReportText.allocated() ? ReportText(rpt::State) : std::string(); }

// 0 when the record is not of the product, 1 when it is, 2 when it also names the state.
int product_match(const ProductFileRecord& r, const std::string& key, const std::string& state) {
    if (rt::UCase(rt::Trim(r.ProductName())) != key) return 0;
    return rt::InStr(rt::UCase(r.StateList()), state) > 0 ? 2 : 1;
}
}  // namespace

rt::Long find_product_record(const std::string& path, const std::string& product_name, const std::string& state,
                             ProductFileRecord& record) {
    const std::string key = rt::UCase(rt::Left(product_name, 30));
    rt::RecordFile file(path, rt::FileMode::read);
    const rt::Long count = file.record_count(kProductRecordSize);
    rt::Long found = 0;
    for (rt::Long n = 1; n <= count; ++n) {
        ProductFileRecord r;
        r.assign(file.get_record(n, kProductRecordSize));
        const int match = product_match(r, key, state);
        if (match == 0) continue;
        if (found == 0 || rt::Trim(r.StateList()).empty() || match == 2) {
            found = n;
            record = r;
        }
        if (match == 2) break;
    }
    return found;
}

void FindProduct(const std::string& file_name, const std::string& product_name, Integer& record_number) {
    const std::string path = RatesDir + file_name;
    CheckFileHeader(path, kProductFileId, kProductVersionLimit);
    if (g_intEngineError > 0) return;
    ProductFileRecord chosen;
    const rt::Long found = find_product_record(path, product_name, case_state_code(), chosen);
    if (found == 0) {
        g_intEngineError = 99;
        return;
    }
    ProductRecord = chosen;
    record_number = rt::to_integer(found);
}

void reset_product_file() {
    ProductRecord = ProductFileRecord();
    g_intProductRecord = 0;
}

}  // namespace engine
