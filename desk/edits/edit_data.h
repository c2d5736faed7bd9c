#pragma once
// The frame of the product edits: the set-up, the normalisation, the edits in the order of
// their numbers over their client fields, and how a finding is reported.
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// What one run hands back besides its result and the error values.
struct EditOutputs {
    double minimum_face = 0;
    double maximum_face = 0;
    rt::Integer product_number = 0;
    std::string generic_product_name;
    bool data_changed = false;
};

inline constexpr rt::Long kEditError = 50001;
inline constexpr rt::Long kEditNotice = 50002;
inline constexpr rt::Integer kEditCount = 45;

// The client fields an edit checks, "005" or "132 141 150 159 168"; "" past the last edit.
std::string edit_field_list(rt::Integer edit_number);
// The fields of a list in their order.
std::vector<rt::Integer> edit_fields(const std::string& list);

// Prepares what the edits read; false (with the error values set) when the program folder
// is missing or a set-up reader fails.
bool EditSetup(const std::string& p_strDirectory, rt::Integer p_intCompanyNumber, rt::Integer p_Language,
               bool p_SkipInitRead);

// Normalises the case and runs the edits. False when an edit found an error or the run
// failed; the error values say why.
bool EditData(const std::string& p_strDirectory, rt::Array<std::string>& p_aryData,
              rt::Array2<rt::Single>& p_aryValues, EditOutputs& outputs, rt::Integer p_intCompanyNumber,
              bool p_Language, bool p_SkipInitRead);

}  // namespace desk
