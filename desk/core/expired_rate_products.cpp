/*
 * Collects the entries of interest rate files whose date has passed and turns them into product
 * names. GetExpiredProds walks the file list, add_expired_entries judges each file by its last
 * date record, and a clsProducts object made through the class factory then renames the collected
 * entries in place. Dates are compared as single numbers from MonthIndex. The list and its highest
 * index travel together through the steps, with -1 standing for an empty list.
 */
#include "desk/core/expired_rate_products.h"

#include <vector>

#include "desk/support/utility_routines.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr std::size_t kRateRecordBytes = 40;
constexpr std::size_t kProductRecordBytes = 1805;
// Either value in an entry's marker makes it a date record; the two are treated alike.
constexpr rt::Single kDateMarkerA = -101, kDateMarkerB = -102;

struct RateEntry {
    std::string name;  // 20 characters, blanks kept
    std::string date;
    rt::Single marker = 0;
};

std::vector<RateEntry> read_rate_entries(const std::string& path) {
    const std::string bytes = rt::read_file(path);
    const rt::Long count = rt::CLng(double(bytes.size()) / kRateRecordBytes);
    std::vector<RateEntry> entries;
    for (rt::Long i = 0; i < count; ++i) {
        // The std::min keeps substr from throwing when a record would start past the end of the
        // file, and the resize fills a short last record with zero bytes so that its fields can
        // still be read.
        std::string record = bytes.substr(std::min(bytes.size(), std::size_t(i) * kRateRecordBytes), kRateRecordBytes);
        record.resize(kRateRecordBytes, '\0');
        rt::ByteReader r(record);
        RateEntry e;
        e.name = r.get_fixed(20);
        e.date = r.get_fixed(8);
        r.skip(4);
        r.get(e.marker);
        entries.push_back(e);
    }
    return entries;
}

// year * 12 + month + day / 100 of a "mm/dd/yyyy" date.
double date_number(std::string date) {
    rt::Integer month = 0, day = 0, year = 0, invalid = 0;
    double elapsed = 0;
    DateTest(date, date, month, day, year, invalid, elapsed, rt::Integer(-1));
    return MonthIndex(month, day, year);
}

// On the same scale as date_number, so the two compare directly: 15 March 2024 is 2024 * 12 + 3 +
// 0.15 = 24291.15. The day adds less than 1, so it never outweighs a month.
double today_number() {
    const rt::Date today = rt::Today();
    return MonthIndex(rt::Integer(rt::Month(today)), rt::Integer(rt::Day(today)), rt::Integer(rt::Year(today)));
}

// A date of five characters or fewer gives -1, which is below today's number, so a blank date
// record counts as passed.
double record_date_number(const RateEntry& e) {
    const std::string date = rt::RTrim(e.date);
    return date.size() > 5 ? date_number(ExpandY2KDate(date)) : -1;
}

// `max` is the last index in use, not a count; it goes up before the store, so from -1 the first
// entry lands in element 0.
void append(rt::Array<std::string>& list, rt::Long& max, const std::string& entry) {
    ++max;
    if (max > list.ubound()) list.redim_preserve(0, max);
    list(max) = entry;
}

// The entries before the file's last date record, last first, when that date has passed.
void add_expired_entries(const std::string& path, double today, rt::Array<std::string>& expired, rt::Long& max) {
    const std::vector<RateEntry> entries = read_rate_entries(path);
    // Only the last date record decides. With entries A, B, date, C and a passed date, B and then
    // A are added; C is left out because it follows the date. A date equal to today has not
    // passed, and a file without a date record adds nothing.
    for (std::size_t d = entries.size(); d-- > 0;) {
        if (entries[d].marker != kDateMarkerA && entries[d].marker != kDateMarkerB) continue;
        if (record_date_number(entries[d]) < today)
            for (std::size_t k = d; k-- > 0;) append(expired, max, entries[k].name);
        return;
    }
}

struct ProductNames {
    std::string name, rate_entry;  // trimmed; the entry upper-cased
};

std::vector<ProductNames> read_products(const std::string& path) {
    // fault: opening a missing product table for random access would leave an empty one in
    // the carrier's folder, which every later reader would take for a table without products
    // instead of a missing one; a missing file reads as no records and is not created.
    if (!rt::file_exists(path)) return {};
    const std::string bytes = rt::read_file(path);
    std::vector<ProductNames> products;
    for (std::size_t at = 0; at < bytes.size(); at += kProductRecordBytes) {
        std::string record = bytes.substr(at, kProductRecordBytes);
        // A short last record is padded to full length, as the substr calls at 196 and 263 would
        // throw on a record ending before them.
        record.resize(kProductRecordBytes, '\0');
        products.push_back({rt::Trim(record.substr(196, 30)), rt::UCase(rt::Trim(record.substr(263, 30)))});
    }
    return products;
}

}  // namespace

void clsProducts::GetProducts(const std::string& file_name, rt::Array<std::string>& products, rt::Long max_products) {
    // One flag for each index from 0 to max_products. A flagged entry already holds a product name
    // and must not be compared as a rate entry again.
    std::vector<bool> found(std::size_t(std::max<rt::Long>(max_products + 1, 0)), false);
    const std::vector<ProductNames> records = read_products(file_name);
    const auto key = [&](rt::Long i) { return rt::UCase(rt::Trim(products(i))); };
    // Exact matches go first so that a shorter rate entry cannot claim another product's entry:
    // "UL" is found in "UL 5", but a product whose rate entry is "UL 5" gets it here. Each record
    // renames at most one entry per pass.
    for (const ProductNames& p : records)
        for (rt::Long i = 0; i <= max_products; ++i)
            if (!found[i] && key(i) == p.rate_entry) {
                found[i] = true;
                products(i) = p.name;
                break;
            }
    for (const ProductNames& p : records)
        for (rt::Long i = 0; i <= max_products; ++i)
            if (!found[i] && key(i).find(p.rate_entry) != std::string::npos) {
                products(i) = p.name;
                break;
            }
}

bool clsIntRates::CreateProductObj(std::unique_ptr<clsProducts>& created) {
    try {
        created = plat::CreateObjectAs<clsProducts>(kProductsClass);
        // A factory error becomes false here, so the caller can report it as a message instead of
        // letting it escape.
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

void clsIntRates::GetExpiredProds(const std::string& file_names, rt::Array<std::string>& expired, rt::Long& max_expired,
                                  std::string& error_message, const std::string& product_file_name) {
    max_expired = -1;
    expired.redim(0, 0);
    // Taken once, so that all files are measured against the same day even if midnight passes
    // during the run.
    const double today = today_number();
    std::size_t from = 0;
    // A path counts only when a comma follows it: "a,b," gives both files, "a,b" only the first.
    for (std::size_t comma; (comma = file_names.find(',', from)) != std::string::npos; from = comma + 1) {
        const std::string path = file_names.substr(from, comma - from);
        if (!rt::file_exists(path)) {
            // Entries from earlier files stay in the list under their rate entry names, since the
            // renaming comes last. On success error_message is not touched, so the caller has to
            // clear it beforehand.
            error_message = "The interest rate file '" + path + "' could not be found.";
            return;
        }
        add_expired_entries(path, today, expired, max_expired);
    }
    if (max_expired == -1) return;
    std::unique_ptr<clsProducts> products;
    if (!CreateProductObj(products)) {
        error_message = "Unable to call Product module\rCould not create 'KestBALIntRates.clsProducts'";
        return;
    }
    products->GetProducts(product_file_name, expired, max_expired);
}

// Has to run before GetExpiredProds, which has the factory make clsProducts by its registered
// name.
void register_expired_rate_classes() {
    plat::RegisterClassOf<clsIntRates>(kIntRatesClass);
    plat::RegisterClassOf<clsProducts>(kProductsClass);
}

}  // namespace desk
