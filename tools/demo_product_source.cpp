#include "tools/demo_product_source.h"

#include "engine/framework/core/product_file_writer.h"
#include "runtime/strings.h"
#include "tools/demo_source_text.h"

namespace demo {

namespace {

enum class Kind { Text, Int16, Int32, Single };

struct Field {
    const char* name;
    std::size_t offset;
    Kind kind;
    std::size_t count;  // elements, or the width of a text
};

// The fields the products use, by their names in the engines; every other byte is zero.
constexpr Field kFields[] = {
    {"Title", 6, Kind::Text, 80},
    {"ProductGroup", 86, Kind::Text, 3},
    {"ProductCode", 89, Kind::Text, 2},
    {"ProductName", 91, Kind::Text, 25},
    {"ProductText", 116, Kind::Text, 80},
    {"ProductSearchName", 196, Kind::Text, 30},
    {"PolicyForm", 226, Kind::Text, 25},
    {"RateFileName", 251, Kind::Text, 12},
    {"RateName", 263, Kind::Text, 30},
    {"RateFileName2", 293, Kind::Text, 12},
    {"RateName2", 305, Kind::Text, 30},
    {"LastIncreaseAge", 337, Kind::Int16, 1},
    {"UlCoiRecords", 356, Kind::Int16, 3},
    {"SpreadRates", 362, Kind::Single, 6},
    {"SpreadYears", 386, Kind::Int16, 6},
    {"BonusRate", 398, Kind::Single, 1},
    {"GuaranteedRates", 612, Kind::Single, 6},
    {"GuaranteedYears", 636, Kind::Int16, 6},
    {"SecondRunRate", 652, Kind::Single, 1},
    {"BandCount", 656, Kind::Int16, 1},
    {"BandMinimum", 658, Kind::Int32, 5},
    {"BandFactor", 678, Kind::Single, 5},
    {"BandCodes", 698, Kind::Int16, 5},
    {"BandSegmentCodes", 708, Kind::Int16, 5},
    {"BandRiderCodes", 720, Kind::Int16, 5},
    {"RateSourceCode", 730, Kind::Int16, 1},
    {"CoverageAgeLimit", 736, Kind::Int16, 1},
    {"MaturityAge", 738, Kind::Int16, 1},
    {"CvatAgeOffset", 742, Kind::Int16, 1},
    {"TableStep", 746, Kind::Single, 1},
    {"ModalFactors", 750, Kind::Single, 8},
    {"GuidelineRateOverride", 784, Kind::Single, 1},
    {"RateShiftYears", 788, Kind::Int16, 1},
    {"ProductStates", 800, Kind::Text, 160},
    {"InsuredKind", 1130, Kind::Text, 1},
    {"MinModalPremiumYears", 1131, Kind::Int16, 1},
    {"MinModalPremiumEarly", 1133, Kind::Int32, 8},
    {"MinModalPremiumLate", 1165, Kind::Int32, 8},
    {"TaxTestCode", 1201, Kind::Int16, 1},
    {"RatingText", 1233, Kind::Text, 25},
    {"PremiumLimitFactor", 1288, Kind::Int16, 1},
    {"BonusThreshold", 1290, Kind::Single, 1},
};
constexpr std::size_t kSlotOffset = 1379;
constexpr std::string_view kSlot = "SLOT ";

std::size_t element_size(Kind k) { return k == Kind::Int16 ? 2 : 4; }
std::size_t field_size(const Field& f) { return f.kind == Kind::Text ? f.count : f.count * element_size(f.kind); }

const Field* field_named(const std::string& name) {
    for (const Field& f : kFields)
        if (rt::UCase(f.name) == rt::UCase(name)) return &f;
    return nullptr;
}

void set_element(engine::ProductFileRecord& r, const Field& f, std::size_t i, double v) {
    const std::size_t at = f.offset + i * element_size(f.kind);
    if (f.kind == Kind::Int16) r.set_integer(at, rt::Integer(v));
    else if (f.kind == Kind::Int32) r.set_long(at, rt::Long(v));
    else r.set_single(at, rt::Single(v));
}

double element(const engine::ProductFileRecord& r, const Field& f, std::size_t i) {
    const std::size_t at = f.offset + i * element_size(f.kind);
    if (f.kind == Kind::Int16) return r.integer_at(at);
    if (f.kind == Kind::Int32) return r.long_at(at);
    return r.single_at(at);
}

bool is_whole_in(double v, Kind k) {
    const double lo = k == Kind::Int16 ? -32768.0 : -2147483648.0, hi = k == Kind::Int16 ? 32767.0 : 2147483647.0;
    return v == static_cast<double>(static_cast<long long>(v)) && v >= lo && v <= hi;
}

void set_field(engine::ProductFileRecord& r, const Field& f, const SourceSection& s, const SourceEntry& e) {
    if (f.kind == Kind::Text) {
        if (e.value.size() > f.count) s.fail(e.line, std::string(f.name) + " holds at most " + std::to_string(f.count) + " characters");
        r.set_text(f.offset, f.count, e.value);
        return;
    }
    const std::vector<double> values = number_list(e.value, s, e.line);
    if (values.size() > f.count) s.fail(e.line, std::string(f.name) + " holds " + std::to_string(f.count) + " values");
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (f.kind != Kind::Single && !is_whole_in(values[i], f.kind)) s.fail(e.line, std::string(f.name) + " takes whole numbers");
        set_element(r, f, i, values[i]);
    }
}

void set_slot(engine::ProductFileRecord& r, const SourceSection& s, const SourceEntry& e) {
    const double slot = source_number(e.key.substr(kSlot.size()), s, e.line);
    const double record = source_number(e.value, s, e.line);
    if (slot < 0 || slot > engine::kRiderSlotListLast || !is_whole_in(slot, Kind::Int16) || !is_whole_in(record, Kind::Int16))
        s.fail(e.line, "Slot k = n takes a slot 0 to 212 and a record number");
    r.set_RiderSlot(static_cast<int>(slot), rt::Integer(record));
}

std::string field_text(const engine::ProductFileRecord& r, const Field& f) {
    if (f.kind == Kind::Text) {
        std::string t = r.text_at(f.offset, f.count);
        return t.substr(0, t.find_last_not_of(std::string(" \0", 2)) + 1);
    }
    std::size_t used = f.count;
    while (used > 0 && element(r, f, used - 1) == 0) --used;
    std::string out;
    for (std::size_t i = 0; i < used; ++i) {
        const double v = element(r, f, i);
        out += (i ? ", " : "") + (f.kind == Kind::Single ? single_text(float(v)) : std::to_string(static_cast<long long>(v)));
    }
    return out;
}

// The bytes that no named field covers and that are not zero: the dump notes them.
std::vector<std::pair<std::size_t, std::string>> unnamed_bytes(const std::string& bytes) {
    std::vector<bool> named(bytes.size(), false);
    for (std::size_t i = 0; i < 6; ++i) named[i] = true;
    for (const Field& f : kFields)
        for (std::size_t i = 0; i < field_size(f); ++i) named[f.offset + i] = true;
    for (std::size_t i = kSlotOffset; i < bytes.size(); ++i) named[i] = true;
    std::vector<std::pair<std::size_t, std::string>> out;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!named[i] && bytes[i] != '\0') out.emplace_back(i, bytes.substr(i, 1));
    return out;
}

}  // namespace

std::vector<engine::ProductFileRecord> compile_products(std::string_view text, const std::string& source) {
    std::vector<engine::ProductFileRecord> records;
    for (const SourceSection& s : parse_sections(text, source)) {
        if (rt::UCase(s.name) != "PRODUCT " + std::to_string(records.size() + 1))
            s.fail(s.line, "expected [Product " + std::to_string(records.size() + 1) + "]");
        engine::ProductFileRecord r;
        for (const Field& f : kFields)
            if (f.kind == Kind::Text) r.set_text(f.offset, f.count, "");
        for (const SourceEntry& e : s.entries) {
            if (rt::UCase(e.key).rfind(kSlot, 0) == 0) set_slot(r, s, e);
            else if (const Field* f = field_named(e.key)) set_field(r, *f, s, e);
            else s.fail(e.line, "unknown product field " + e.key);
        }
        records.push_back(r);
    }
    if (records.empty()) throw SourceError(source, 0, "no [Product 1]");
    return records;
}

std::string products_file_from_source(std::string_view text, const std::string& source) {
    return engine::products_file_bytes(compile_products(text, source));
}

std::string products_source_text(std::string_view file) {
    std::string out = "# Products.dat: " + std::to_string(file.size() / engine::kProductRecordSize) + " records of " +
                      std::to_string(engine::kProductRecordSize) + " bytes\n";
    for (std::size_t n = 0; (n + 1) * engine::kProductRecordSize <= file.size(); ++n) {
        engine::ProductFileRecord r;
        r.assign(file.substr(n * engine::kProductRecordSize, engine::kProductRecordSize));
        out += "\n[Product " + std::to_string(n + 1) + "]\n";
        if (n == 0) out += "# header " + std::to_string(r.integer_at(0)) + ", " + std::to_string(r.integer_at(2)) + ", " +
                           std::to_string(r.integer_at(4)) + "\n";
        for (const Field& f : kFields) {
            const std::string v = field_text(r, f);
            if (!v.empty()) out += std::string(f.name) + " = " + v + "\n";
        }
        for (int k = 0; k <= engine::kRiderSlotListLast; ++k)
            if (r.RiderSlot(k) != 0) out += "Slot " + std::to_string(k) + " = " + std::to_string(r.RiderSlot(k)) + "\n";
        for (const auto& [at, byte] : unnamed_bytes(r.bytes()))
            out += "# byte " + std::to_string(at) + " outside the named fields is " + std::to_string(int(static_cast<unsigned char>(byte[0]))) + "\n";
    }
    return out;
}

}  // namespace demo
