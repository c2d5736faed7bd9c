#include "engine/framework/core/client_file.h"

#include <cmath>
#include <limits>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/text_items.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"

namespace engine {

namespace {
constexpr Integer kRowEnd = -99;

// Reads the run-length pairs of one row into years 1 upward of `row`, then zeroes the rest.
void read_schedule_row(ItemReader& items, rt::Array2<rt::Single>& schedules, rt::Long row) {
    const rt::Long last_year = schedules.ubound(2);
    rt::Long year = 0;
    for (;;) {
        const double value = items.number();
        const Integer count = items.integer();
        if (count < 0) break;
        if (year + count > last_year || std::fabs(value) > std::numeric_limits<float>::max())
            throw MalformedFile{kErrFileKind};
        const rt::Single v = rt::CSng(value);
        for (Integer k = 0; k < count; ++k) schedules(row, ++year) = v;
    }
    for (rt::Long y = year + 1; y <= last_year; ++y) schedules(row, y) = 0;
}

rt::Single schedule_value(const rt::Array2<rt::Single>& s, rt::Long row, rt::Long year) {
    if (!s.allocated() || row > s.ubound(1) || year > s.ubound(2)) return 0;
    return s(row, year);
}

std::string run_pair(rt::Single value, rt::Long count) {
    return rt::print_item(value) + "," + rt::print_item(rt::Long(count)) + ",";
}

// One row as runs of equal values over years 1 to the last year, closed by -99,-99.
std::string schedule_row_bytes(const rt::Array2<rt::Single>& s, rt::Long row, rt::Long last_year) {
    std::string out;
    rt::Long run = 0;
    for (rt::Long j = 2; j <= last_year + 1; ++j) {
        ++run;
        if (j <= last_year && schedule_value(s, row, j) != schedule_value(s, row, j - 1)) {
            out += run_pair(schedule_value(s, row, j - 1), run);
            run = 0;
        }
    }
    out += run_pair(schedule_value(s, row, last_year), run);
    return out + run_pair(kRowEnd, kRowEnd);
}
}  // namespace

Integer read_client_data(const std::string& path, Integer& rows, Integer& count,
                         rt::Array<std::string>& fields, rt::Array2<rt::Single>& schedules) {
    if (!FileFound(path)) return 0;
    try {
        ItemReader items(rt::read_file(path));
        const Integer n = items.integer();
        const Integer r = items.integer();
        // A count below 0 reads no field and no row.
        count = n;
        rows = r;
        if (n >= 0 && (!fields.allocated() || fields.ubound() < n)) fields.redim(0, n);
        for (Integer i = 1; i <= n; ++i) {
            std::string field = items.text();
            fields(i) = field == "_" ? std::string() : std::move(field);
        }
        if (r <= 0) return 0;
        if (!schedules.allocated()) schedules.redim(0, r, 0, kScheduleYearLast);
        else if (schedules.ubound(1) < r) schedules.redim(0, r, 0, schedules.ubound(2));
        for (Integer b = 1; b <= r; ++b) read_schedule_row(items, schedules, b);
        return 0;
    } catch (const MalformedFile& bad) {
        return bad.number;
    } catch (const rt::Error&) {
        return kErrFileMissing;
    }
}

std::string client_file_bytes(Integer count, Integer rows, const rt::Array<std::string>& fields,
                              const rt::Array2<rt::Single>& schedules) {
    std::string out = rt::CStr(rt::Long(count)) + "," + rt::CStr(rt::Long(rows)) + "\r\n";
    out.reserve(16 * 1024);
    // Inner quotes are doubled (see append_quoted_item).
    for (Integer i = 1; i <= count; ++i) {
        append_quoted_item(out, fields.allocated() && i <= fields.ubound() ? std::string_view(fields(i)) : std::string_view());
        out += ',';
    }
    const rt::Long last_year = schedules.allocated() ? schedules.ubound(2) : kScheduleYearLast;
    for (Integer row = 1; row <= rows; ++row) out += schedule_row_bytes(schedules, row, last_year);
    return out;
}

void write_client_data(const std::string& path, const rt::Array<std::string>& fields,
                       const rt::Array2<rt::Single>& schedules) {
    Integer count = fields.allocated() ? Integer(fields.ubound()) : Integer{0};
    Integer rows = schedules.allocated() ? Integer(schedules.ubound(1)) : Integer{0};
    if (FileFound(path)) {
        try {
            ItemReader items(rt::read_file(path));
            const Integer n = items.integer();
            const Integer r = items.integer();
            // Kept as they stand, negative too: the main program reads its own counts back.
            count = n;
            rows = r;
        } catch (const MalformedFile&) {
            // fault: a count line without two numbers would stop the engine with a run-time
            // error before the solved values are written back, so the arrays' own counts stand.
        }
    }
    rt::replace_file(path, client_file_bytes(count, rows, fields, schedules));
}

void ReadClientFile(Integer& rows, const std::string& path, Integer& count,
                    rt::Array<std::string>& fields) {
    Integer result = read_client_data(path, rows, count, fields, ClientSchedules);
    if (result != 0) set_file_error(result, path);
}

void WriteClientFile(const std::string& path) { write_client_data(path, ClientData, ClientSchedules); }

}  // namespace engine
