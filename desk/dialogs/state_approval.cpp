/*
 * Computes the approval code of a state, product and approval type, and records approved types in
 * the state file. A code is a CRC-32 over the company's key, the state, the product and the type,
 * moved on when it collides with an earlier type's code. ReadWriteStateRecord keeps the state's
 * record in record_, which base_text and the later write both use, so a successful read has to
 * come first. The listing methods print the codes of one type for the states in the file, a few
 * products to a page.
 */
#include "desk/dialogs/state_approval.h"

#include <cstdint>

#include "desk/core/company_options.h"
#include "desk/core/desk_globals.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

std::string g_strApprovalTypeList;

namespace {

constexpr rt::Long kHomeOfficeKeyWidth = 10;
constexpr rt::Long kStateCodeOffset = 6;
constexpr int kPageProducts = 7;
constexpr int kCellWidth = 10;
// Moves a code that collides with an earlier type's code on to another value.
const char* const kCollisionSuffix = "LMK";
const char* const kNumberMask = " ########0";
// Five characters wide, to match a two-letter state code and the three spaces after it.
const char* const kStateMask = "\\   \\";
const char* const kEndOfLine = "\r\n";

// The reflected CRC-32 table of the polynomial 0xEDB88320.
struct CrcTable {
    std::uint32_t entry[256];
    // Each entry is its index after eight shift steps. Index 128 shifts down to 1 in seven of
    // them, and the eighth turns it into the polynomial itself, 0xEDB88320.
    CrcTable() {
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entry[n] = c;
        }
    }
};

const CrcTable& crc_table() {
    static const CrcTable table;
    return table;
}

std::string state_code_of(const std::string& record) { return record.substr(std::size_t(kStateCodeOffset), 2); }

// A missing file reads as empty, so it holds no records and no state is found in it.
std::string file_bytes() {
    const std::string path = state_approval_path();
    return rt::file_exists(path) ? rt::read_file(path) : std::string();
}

// A cell of the listing: the number through the mask, right-aligned in ten characters.
std::string listing_cell(rt::Long n, const std::string& mask) {
    std::string cell(kCellWidth, ' ');
    rt::RSet(cell, rt::Format(n, mask));
    return cell;
}

}  // namespace

std::string state_approval_path() { return ProgDir + "\\State.nam"; }

// Continues the checksum from the value passed in, so calls can be chained. It does not invert the
// bits at start or end as the common CRC-32 does; a library routine would give other codes.
void ApprovalChecksum(const std::string& text, rt::Long& value) {
    std::uint32_t crc = static_cast<std::uint32_t>(value);
    for (const char ch : text)
        crc = crc_table().entry[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    value = static_cast<rt::Long>(crc);
}

// Type '1' has its own byte; another type is its character code plus 128, so 'A' (65) is stored as
// 193.
unsigned char approval_byte(char type) {
    return type == '1' ? kNotAvailableByte : static_cast<unsigned char>(128 + static_cast<unsigned char>(type));
}

// Mode 1 writes record_ back at the given number; otherwise the state's record is looked up and
// its number returned in record, counting from 1. A failed lookup gives -1 and leaves record_
// empty.
void StateApproval::ReadWriteStateRecord(const std::string& state, rt::Long& record, rt::Integer mode) {
    std::string bytes = file_bytes();
    if (mode == 1) {
        const std::size_t at = std::size_t(record - 1) * std::size_t(kStateNamRecord);
        // The write replaces bytes of an existing record and must not change the file's length, so
        // a missing, wrongly sized or out-of-range record raises an error first.
        if (record < 1 || record_.size() != std::size_t(kStateNamRecord) || at + record_.size() > bytes.size())
            rt::raise(63, "ReadWriteStateRecord", shown_path(state_approval_path()) + ": no record " + std::to_string(record));
        bytes.replace(at, record_.size(), record_);
        rt::replace_file(state_approval_path(), bytes);
        return;
    }
    record = -1;
    record_.clear();
    // The division drops an incomplete record at the end of the file.
    const std::size_t count = bytes.size() / std::size_t(kStateNamRecord);
    for (std::size_t n = 0; n < count; ++n) {
        const std::string r = bytes.substr(n * std::size_t(kStateNamRecord), std::size_t(kStateNamRecord));
        if (state.size() != 2 || state_code_of(r) != state) continue;
        record_ = r;
        record = rt::Long(n + 1);
        return;
    }
}

// Builds 14 characters for a one- or two-digit product: the key cut or padded to ten, the state
// code and the product, with 7 written as "07". Fixed widths keep each part at the same place in
// the checksum.
std::string StateApproval::base_text(rt::Integer product) const {
    std::string key = g_udtCompanyOptions.TestCodeWord.substr(0, std::size_t(kHomeOfficeKeyWidth));
    key.resize(std::size_t(kHomeOfficeKeyWidth), ' ');
    return key + state_code_of(record_) + rt::Right("00" + std::to_string(product), 2);
}

// Mode 0 returns the code of the given type, -1 for an unknown state or -3 for an unknown type,
// and writes nothing. Mode 1 finds the type that belongs to code, returns it in type, marks the
// product as approved and returns code itself. Its failures are code - 1 for an unknown state and
// code - 2 when no type fits, so the caller can compare the result with the code.
rt::Long StateApproval::ApprovalCode(const std::string& state, rt::Integer product, rt::Long code, std::string& type,
                                     rt::Integer mode) {
    rt::Long n = 0;
    ReadWriteStateRecord(state, n, 0);
    if (mode == 0) {
        if (n < 0) return -1;
        if (type.size() != 1 || m_strApprovalTypes.find(type) == std::string::npos) return -3;
    } else {
        type.clear();
        if (n < 0) return code - 1;
    }
    rt::Long result = code - 2;
    const std::string base = base_text(product);
    std::vector<rt::Long> codes;
    // Goes through the types in order even when one is wanted, because a code depends on the codes
    // of the types before it.
    for (std::size_t i = 0; i < m_strApprovalTypes.size(); ++i) {
        const std::string t(1, m_strApprovalTypes[i]);
        rt::Long value = 0;
        ApprovalChecksum(base + t, value);
        value %= m_lngCodeRange;
        // The first type has no earlier codes and is compared with 0, so a zero code is moved on
        // too.
        const std::vector<rt::Long> earlier = i == 0 ? std::vector<rt::Long>{0} : codes;
        for (std::size_t j = 0; j < earlier.size(); ++j) {
            if (value != earlier[j]) continue;
            ApprovalChecksum(t + kCollisionSuffix, value);
            duplicates.push_back("Duplicate: " + std::to_string(i + 1) + " " + std::to_string(earlier[j]));
            if (on_duplicate) on_duplicate(duplicates.back());
            // The loop's increment wraps this to 0; the new value may equal a code that was
            // already passed.
            j = std::size_t(-1);  // compare again from the first
        }
        codes.push_back(value);
        if (mode == 1 && value == code) {
            type = t;
            result = value;
            break;
        }
        if (mode == 0 && t == type) return value;
    }
    // Beyond this point a type has matched in mode 1, and record_ still holds the state's record.
    if (mode == 0 || type.empty()) return result;
    const unsigned char byte = approval_byte(type[0]);
    for (rt::Integer p = 1; p <= kLastApprovalProduct; ++p) {
        unsigned char& b = reinterpret_cast<unsigned char&>(record_[std::size_t(kApprovalOffset + p)]);
        // Product 0 means all products except those holding one of these two bytes; -1 overwrites
        // all without exception, and a positive number changes that product alone.
        const bool kept = product == 0 && (b == kNotAvailableByte || b == 185);
        if (product == p || product == -1 || (product == 0 && !kept)) b = byte;
    }
    ReadWriteStateRecord(state, n, 1);
    return result;
}

// One row for each state record and one column for each product from first to last. ApprovalCode
// reads the file again for each cell and leaves record_ at the last state looked up.
std::string StateApproval::WriteApprovalPage(const std::string& type, rt::Integer first, rt::Integer last,
                                             const std::string& number_mask, const std::string& state_mask) {
    const std::string bytes = file_bytes();
    const std::size_t count = bytes.size() / std::size_t(kStateNamRecord);
    std::string page = rt::Str(rt::Long(g_udtCompanyOptions.CompanyCategory)) + "  " +
                       rt::RTrim(g_udtCompanyOptions.CompanyName) + "  Approval Type: '" + type + "'" + kEndOfLine +
                       kEndOfLine;
    page += rt::Format("State", state_mask);
    for (rt::Integer p = first; p <= last; ++p) page += listing_cell(p, number_mask);
    page += kEndOfLine;
    for (std::size_t n = 0; n < count; ++n) {
        const std::string code = rt::UCase(rt::Trim(state_code_of(bytes.substr(n * std::size_t(kStateNamRecord)))));
        page += code + "   ";
        for (rt::Integer p = first; p <= last; ++p) {
            // ApprovalCode takes the type by a reference it may change, so it gets a copy.
            std::string t = type;
            page += listing_cell(ApprovalCode(code, p, 0, t, 0), number_mask);
        }
        page += kEndOfLine;
    }
    return page + "\f" + kEndOfLine;
}

void StateApproval::WriteApprovalListing(const std::string& path, const std::string& type) {
    std::string text;
    for (rt::Integer first = kFirstApprovalProduct; first <= kLastApprovalProduct; first += kPageProducts) {
        if (progress) progress(first + kPageProducts - 1, kLastApprovalProduct);
        // The last page is cut off at the last product when fewer than seven remain.
        const rt::Integer last = std::min<rt::Integer>(first + kPageProducts - 1, kLastApprovalProduct);
        text += WriteApprovalPage(type, first, last, kNumberMask, kStateMask);
    }
    if (progress) progress(0, kLastApprovalProduct);
    // Written once, after all pages are built, so an error on the way leaves an earlier listing as
    // it was.
    rt::replace_file(path, text);
}

void reset_state_approval() { g_strApprovalTypeList.clear(); }

}  // namespace desk
