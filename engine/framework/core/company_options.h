#pragma once
// The carrier's record in CMP.OPT: 2048-byte records, record n for company number n.
// The main program and every engine read it through this one reader.
#include <string>
#include <string_view>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

inline constexpr rt::Long kCompanyRecordSize = 2048;
inline constexpr rt::Long kCompanyRecordUsed = 1391;
inline constexpr Integer kCompanyFileId = 200;
inline constexpr Integer kCompanyVersionLimit = 50;

// Texts are kept as stored, blank-padded to their width.
struct CompanyOptionsRecord {
    Integer FileId = 0;
    Integer FileVersion = 0;
    Integer FileLength = 0;
    Integer OptionLabelBase = 0;
    std::string CompanyCode;          // 8
    std::string VersionSuffix;        // 3
    std::string ActuaryCodeWord;      // 10
    std::string CompanyAbbreviation;  // 2
    rt::Array<Integer> EngineOptions{1, 13};
    std::string PennoricLibrary;      // 40
    std::string QuorvexFolder;        // 40
    rt::Single EngineRate = 0;
    Integer FootnoteOption = 0;
    rt::Array<Integer> ScenarioFlags{1, 2};
    std::string TestCodeWord;         // 10
    rt::Long EngineAmount = 0;
    Integer CompanyCategory = 0;
    std::string CompanyName;          // 80
    std::string CompanyText144;       // 80
    std::string CompanyText145;       // 80
    std::string CompanyText143;       // 80
    std::string CompanyFolder;        // 40, stored with one trailing backslash
    std::string CompanyFileName;      // 8
    std::string CompanyText324;       // 80
    std::string CompanyText322;       // 80

    Integer AgeOffset() const { return EngineOptions(7); }
    Integer FaceUnit() const { return EngineOptions(8); }
    Integer MinimumIncome() const { return EngineOptions(10); }
};

// One record's bytes (at least the used 1391) into the record; short input raises 62.
CompanyOptionsRecord decode_company_options(std::string_view bytes);
// A full 2048-byte record; unused and reserved bytes are blanks or zeros.
std::string encode_company_options(const CompanyOptionsRecord& record);

// Reads record `company_number` of the file; raises rt::Error (53 missing, 63 a number
// below 1, 62 a file too short for the record). The header is not checked here.
CompanyOptionsRecord read_company_record(const std::string& path, Integer company_number);

// What the main program derives, trailing blanks removed.
struct CompanyNames {
    std::string dir;        // "\" & folder, or empty
    std::string id;         // company code
    std::string file_name;  // base name of the setup files
    std::string name;
};
CompanyNames company_names(const CompanyOptionsRecord& record);

// The label of face-amount option k (1 or 2): "1"/"2", or "A"/"B" with base 16.
std::string option_label(const CompanyOptionsRecord& record, int k);

// The engine's copy, read at start-up; the product modules may change option words in it.
extern CompanyOptionsRecord CompanyOptions;

// The engines' read at start-up: checks the header of <ProgDir>\CMP.OPT (id 200, versions
// below 50), reads record g_intCompanyNumber into CompanyOptions and takes g_strCompanyID.
// 955 to 958 when the file cannot be used (955 also for a record past its end).
void load_engine_company_options();

void reset_company_options();

}  // namespace engine
