#pragma once
// The records of the premium allocation file PremAl.Ali: the header, the fund records and
// the index records, as the main program writes them and every engine reads them. Lists
// that the file numbers from 1 keep element 1 at [0].
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/record_file.h"

namespace engine {

using rt::Integer;
using rt::Long;
using rt::Single;

inline constexpr Integer kPremAlFileId = 900;
inline constexpr Integer kPremAlVersionLimit = 10;
// Least bytes on disk, every text empty.
inline constexpr std::size_t kFundHeaderMinBytes = 632;
inline constexpr std::size_t kFundRecordMinBytes = 826 + 29 * 2;
inline constexpr std::size_t kFundIndexRecordBytes = 94;

struct FundFileHeader {
    Integer FileId = 0, Version = 0, Length = 0;
    Integer FundCount = 0;                    // N: fund records 0 to N follow
    Integer ModelCount = 0, SortCount = 0;
    std::array<std::string, 20> ModelNames;   // field 7, models 1 to 20
    std::array<std::string, 30> Texts8;
    std::array<std::string, 20> SortTexts;    // field 9
    std::array<std::string, 30> Texts10;
    rt::Double Value11 = 0;
    Integer Number12 = 0, Number13 = 0, Number14 = 0;
    std::string Fixed15;                      // 10 characters
    std::array<Integer, 3> Numbers16{};
    std::string Fixed17;                      // 380 characters
    std::array<std::string, 5> Texts18;       // 0 to 4
};

struct FundRecord {
    Long FundNumber = 0;                      // field 1, the client's key
    std::string Code;                         // field 2, 1 character
    std::string Text3;
    std::string FundName;                     // field 4
    std::string Text5;
    Single Value6 = 0;                        // resolved
    std::array<Single, 7> Values7{};          // fields 7 to 13
    std::array<Single, 3> Values14{};         // field 14, elements 1 to 3; resolved
    Single Total15 = 0;                       // sum of field 14
    Long Number16 = 0;
    std::string Text17;
    std::array<Single, 3> Values18{};         // fields 18 to 20
    std::string DisplayName;                  // field 21
    std::array<std::string, 4> Texts22;       // fields 22 to 25
    std::array<Single, 5> Values26{};         // field 26, elements 0 to 4; resolved
    std::array<Single, 5> Values27{};         // fields 27 to 31
    std::array<std::string, 5> Texts32;       // field 32, elements 0 to 4
    Single Value33 = 0;                       // resolved
    std::array<Single, 3> Values34{}, Values35{}, Values36{};  // elements 1 to 3
    Integer Weight37 = 0;
    std::string Fixed38;                      // 8 characters
    std::array<std::string, 5> Texts39;
    Long Number40 = 0;
    std::array<Single, 51> Values41{};        // elements 0 to 50
    std::string Fixed42;                      // 125 characters
    std::array<std::string, 5> Texts43;
    Single AllocationPercent = 0;             // field 44, the client's percentage
    std::array<Single, 20> ModelPercents{};   // field 45, models 1 to 20
    std::string Fixed46;                      // 250 characters
    std::array<std::string, 5> Texts47;
};

// A stored fund order: the fund number that stands at this record's place in each of the
// orders 1 to 20 (0: none).
struct FundIndexRecord {
    // conflict: one description reads this first field as a text of any length; the file's own
    // layout gives a 4-byte field, which holds: it fixes the record at 94 bytes, and a key of two
    // characters (length and text) is the same 4 bytes either way.
    std::string Field1;                       // 4 bytes as stored: a text of a 2-character key
    std::array<Integer, 20> Positions{};      // fund numbers in orders 1 to 20
    std::string Label;                        // 50 characters
};

struct PremAlContents {
    FundFileHeader header;
    std::vector<FundRecord> funds;        // records 0 to N
    std::vector<FundIndexRecord> index;   // records 0 to N, when asked for
};

// The records of a whole file's bytes. A fund count below -1 raises 63; a count the bytes
// cannot hold, or a text that runs past the end, 62, before anything is kept.
PremAlContents read_premium_allocation(std::string_view bytes, bool with_index);

void put_record(rt::ByteWriter& w, const FundFileHeader& h);
void put_record(rt::ByteWriter& w, const FundRecord& f);
void put_record(rt::ByteWriter& w, const FundIndexRecord& x);
void get_record(rt::ByteReader& in, FundFileHeader& h);
void get_record(rt::ByteReader& in, FundRecord& f);
void get_record(rt::ByteReader& in, FundIndexRecord& x);

}  // namespace engine
