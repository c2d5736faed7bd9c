#pragma once
// The state approval file State.nam (203-byte records, one per state, an approval byte for
// each of products 1 to 150) and the approval codes that change its bytes: a keyed checksum
// of the company's home-office key, the state, the product and the approval type. The
// listing writes every state's codes of one type into the ledger text file, seven products a
// page.
#include <functional>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace desk {

inline constexpr rt::Long kStateNamRecord = 203;
inline constexpr rt::Long kApprovalOffset = 52;  // product p's byte at 52 + p
inline constexpr rt::Integer kFirstApprovalProduct = -1;
inline constexpr rt::Integer kLastApprovalProduct = 150;
// Approval type "1" (not available) is stored as 251; any other type as 128 + its code.
inline constexpr unsigned char kNotAvailableByte = 251;

// The approval types offered in the window, one a character; "012" once the window loads.
extern std::string g_strApprovalTypeList;

// <ProgDir>\State.nam
std::string state_approval_path();

// Continues the checksum in `value` over the characters of `text`.
void ApprovalChecksum(const std::string& text, rt::Long& value);

// The approval byte a type is stored as.
unsigned char approval_byte(char type);

class StateApproval {
public:
    // Mode 0: finds the state's record (exact, case-sensitive code), leaving it in the
    // record buffer; `record` becomes its number, -1 when none. Mode 1: writes the buffer
    // back at `record`, replacing the whole file in one step.
    void ReadWriteStateRecord(const std::string& state, rt::Long& record, rt::Integer mode);

    // Mode 0: the code of `type` (-1 state not found, -3 a type that is not one of the
    // ten). Mode 1: finds the type whose code is `code`, sets it in `type` and applies it to
    // the file; returns `code` on success and another number otherwise.
    rt::Long ApprovalCode(const std::string& state, rt::Integer product, rt::Long code, std::string& type,
                          rt::Integer mode);

    // The listing of every state's codes of `type` for products -1 to 150.
    void WriteApprovalListing(const std::string& path, const std::string& type);

    const std::string m_strApprovalTypes = "0123456789";
    const rt::Long m_lngCodeRange = 1000000;

    // Called with done and total while the listing is written.
    std::function<void(rt::Long, rt::Long)> progress;
    // Lines "Duplicate: <position> <code>" for codes that collided and were moved on.
    std::vector<std::string> duplicates;
    // Told each such line as the collision happens.
    std::function<void(const std::string&)> on_duplicate;

private:
    std::string WriteApprovalPage(const std::string& type, rt::Integer first, rt::Integer last,
                                  const std::string& number_mask, const std::string& state_mask);
    std::string base_text(rt::Integer product) const;

    std::string record_;  // the record buffer, 203 bytes when a record was found
};

void reset_state_approval();

}  // namespace desk
