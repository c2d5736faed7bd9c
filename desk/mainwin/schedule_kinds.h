#pragma once
// How the yearly schedule grid sets itself up for a schedule kind: the kind it really
// edits, its columns, captions, headings, notes, the rows and options open, and which
// column is shown per payment, by carrier, company number, plan and product.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr rt::Integer kOpenAllRows = 0;

struct ScheduleSetup {
    rt::Integer kind = 0;  // after remapping
    bool column7 = false;  // the second column edits the repayments of column 7
    std::string mode;      // the mode text of the amounts
    std::string caption = "Generic Spreadsheet";
    std::string first_heading = "Loan";
    std::string second_heading = "Withdrawal";
    std::string note = "Please enter Annual Premium amount regardless of payment mode chosen.";
    bool note_shown = false;
    std::string status;
    bool first_shown = true;
    bool second_shown = true;
    bool scroll_moved = false;
    bool wide_second_heading = false;  // the second heading right-aligned, 108 to 305 pixels
    rt::Integer open_rows = kOpenAllRows;  // 1 for a single entry, N for the first N years
    bool options_disabled = false;
    bool duplicate_label_disabled = false;
    rt::Integer year_option = 3;   // "All"
    rt::Integer convert_column = 0;  // shown per payment while the grid is open (3 or 5)
    bool disbursement = false;       // the disbursement mode list is in use
    bool withdrawals_only = false;
    bool fill_face = false;          // kind 1 on an empty schedule
};

// The columns of the schedule arrays a kind shows; 0 for none.
rt::Integer first_schedule_column(rt::Integer kind);
rt::Integer second_schedule_column(const ScheduleSetup& setup);
// Whether the grid can edit a kind at all: both columns must lie within the arrays.
bool schedule_kind_supported(rt::Integer kind);

// The caller's kind remapped and the kind's set-up, from the current client and company.
ScheduleSetup setup_schedule(rt::Integer caller_kind, const std::string& mode);

// The product's listed name (its general text in the product list), right-trimmed, upper case.
std::string listed_product_name();

// The display format code of a kind's values.
rt::Integer schedule_display_format(rt::Integer kind);

}  // namespace desk
