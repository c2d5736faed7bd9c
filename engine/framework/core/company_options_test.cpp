#include "engine/framework/core/company_options.h"

#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/data_file_checks.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

#include <cstring>

namespace engine::testing {
namespace {

using CompanyOptionsTest = CoreTest;

// A record laid out by hand at the documented offsets, independent of the codec.
std::string hand_made_record(const std::string& code) {
    std::string r(kCompanyRecordSize, ' ');
    auto int16_at = [&](std::size_t at, int v) {
        r[at] = char(v & 0xff);
        r[at + 1] = char((v >> 8) & 0xff);
    };
    auto text_at = [&](std::size_t at, const std::string& s) { r.replace(at, s.size(), s); };
    int16_at(0, 200);
    int16_at(2, 7);
    int16_at(4, 2048);
    int16_at(6, 16);
    text_at(70, code);
    text_at(78, "b");
    text_at(193, "ACTUARY");
    text_at(203, "RV");
    for (int k = 1; k <= 13; ++k) int16_at(205 + 2 * (k - 1), 100 + k);
    text_at(471, "PENNLIB");
    text_at(591, "QVX");
    const float rate = 0.25f;
    std::memcpy(&r[631], &rate, 4);
    int16_at(635, -3);
    int16_at(637, 11);
    int16_at(639, 12);
    text_at(722, "TESTWORD");
    const std::int32_t amount = 70000;
    std::memcpy(&r[732], &amount, 4);
    int16_at(840, 5);
    text_at(842, "Rovo Life");
    text_at(922, "Heading 144");
    text_at(1002, "Heading 145");
    text_at(1082, "Distributor");
    text_at(1162, "ROVO\\");
    text_at(1202, "ROVOSET");
    text_at(1213, "Text 324");
    text_at(1293, "Text 322");
    return r;
}

TEST_F(CompanyOptionsTest, FieldsAreReadFromTheirOffsets) {
    const CompanyOptionsRecord r = decode_company_options(hand_made_record("ROVO"));
    EXPECT_EQ(r.FileId, 200);
    EXPECT_EQ(r.FileVersion, 7);
    EXPECT_EQ(r.FileLength, 2048);
    EXPECT_EQ(r.OptionLabelBase, 16);
    EXPECT_EQ(r.CompanyCode, "ROVO    ");
    EXPECT_EQ(r.VersionSuffix, "b  ");
    EXPECT_EQ(rt::RTrim(r.ActuaryCodeWord), "ACTUARY");
    EXPECT_EQ(r.CompanyAbbreviation, "RV");
    EXPECT_EQ(r.EngineOptions(1), 101);
    EXPECT_EQ(r.AgeOffset(), 107);
    EXPECT_EQ(r.FaceUnit(), 108);
    EXPECT_EQ(r.MinimumIncome(), 110);
    EXPECT_EQ(r.EngineOptions(13), 113);
    EXPECT_EQ(rt::RTrim(r.PennoricLibrary), "PENNLIB");
    EXPECT_EQ(rt::RTrim(r.QuorvexFolder), "QVX");
    EXPECT_EQ(r.EngineRate, 0.25f);
    EXPECT_EQ(r.FootnoteOption, -3);
    EXPECT_EQ(r.ScenarioFlags(1), 11);
    EXPECT_EQ(r.ScenarioFlags(2), 12);
    EXPECT_EQ(rt::RTrim(r.TestCodeWord), "TESTWORD");
    EXPECT_EQ(r.EngineAmount, 70000);
    EXPECT_EQ(r.CompanyCategory, 5);
    EXPECT_EQ(rt::RTrim(r.CompanyName), "Rovo Life");
    EXPECT_EQ(rt::RTrim(r.CompanyText144), "Heading 144");
    EXPECT_EQ(rt::RTrim(r.CompanyText145), "Heading 145");
    EXPECT_EQ(rt::RTrim(r.CompanyText143), "Distributor");
    EXPECT_EQ(rt::RTrim(r.CompanyFolder), "ROVO\\");
    EXPECT_EQ(rt::RTrim(r.CompanyFileName), "ROVOSET");
    EXPECT_EQ(rt::RTrim(r.CompanyText324), "Text 324");
    EXPECT_EQ(rt::RTrim(r.CompanyText322), "Text 322");

    // The encoder puts every field back where the hand-made record has it.
    const std::string encoded = encode_company_options(r);
    ASSERT_EQ(encoded.size(), std::size_t(kCompanyRecordSize));
    const std::string hand = hand_made_record("ROVO");
    for (auto [at, width] : {std::pair{0, 8}, {70, 11}, {193, 38}, {471, 40}, {591, 50}, {722, 14},
                             {840, 370}, {1213, 160}})
        EXPECT_EQ(encoded.substr(at, width), hand.substr(at, width)) << "offset " << at;
}

TEST_F(CompanyOptionsTest, CompanyNumberChoosesTheRecord) {
    std::string file;
    for (const char* code : {"FIRST", "SECOND", "THIRD"}) file += hand_made_record(code);
    put(prog("CMP.OPT"), file);
    EXPECT_EQ(read_company_record(prog("cmp.opt"), 3).CompanyCode, "THIRD   ");
    EXPECT_EQ(read_company_record(prog("CMP.OPT"), 1).CompanyCode, "FIRST   ");

    // The last record needs only its used bytes.
    put(prog("CMP.OPT"), file.substr(0, 2 * kCompanyRecordSize + kCompanyRecordUsed));
    EXPECT_EQ(read_company_record(prog("CMP.OPT"), 3).CompanyCode, "THIRD   ");
    put(prog("CMP.OPT"), file.substr(0, 2 * kCompanyRecordSize + kCompanyRecordUsed - 1));
    struct Case {
        std::string path;
        Integer number;
        rt::Long error;
    } failures[] = {{prog("CMP.OPT"), 3, rt::err::input_past_end},
                    {prog("CMP.OPT"), 4, rt::err::input_past_end},
                    {prog("CMP.OPT"), 0, rt::err::bad_record_number},
                    {prog("NONE.OPT"), 1, rt::err::file_not_found}};
    for (const Case& c : failures) {
        try {
            read_company_record(c.path, c.number);
            ADD_FAILURE() << c.number;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, c.error) << c.number;
        }
    }
}

TEST_F(CompanyOptionsTest, DerivedNames) {
    struct Case {
        const char* folder;
        const char* dir;
    } cases[] = {{"ROVO\\   ", "\\ROVO"}, {"        ", ""}, {"\\", "\\"}, {"A\\B\\", "\\A\\B"}};
    for (const Case& c : cases) {
        CompanyOptionsRecord r;
        r.CompanyFolder = c.folder;
        r.CompanyCode = "ROVO    ";
        r.CompanyName = "Rovo Life   ";
        r.CompanyFileName = "ROVOSET ";
        const CompanyNames names = company_names(r);
        EXPECT_EQ(names.dir, c.dir) << c.folder;
        EXPECT_EQ(names.id, "ROVO");
        EXPECT_EQ(names.name, "Rovo Life");
        EXPECT_EQ(names.file_name, "ROVOSET");
    }
}

TEST_F(CompanyOptionsTest, OptionLabels) {
    CompanyOptionsRecord r;
    EXPECT_EQ(option_label(r, 1) + option_label(r, 2), "12");
    r.OptionLabelBase = 16;
    EXPECT_EQ(option_label(r, 1) + option_label(r, 2), "AB");
}

TEST_F(CompanyOptionsTest, EnginesCheckTheHeaderFirst) {
    std::string record = hand_made_record("ROVO");
    for (auto [version, error] : {std::pair{49, 0}, {50, 958}}) {
        record[2] = char(version);
        put(prog("CMP.OPT"), record);
        EXPECT_EQ(file_header_error(ProgDir + "\\CMP.OPT", kCompanyFileId, kCompanyVersionLimit), error);
    }
}

TEST_F(CompanyOptionsTest, EnginesReadTheRecordOfTheControlFilesCompany) {
    put(prog("cmp.opt"), hand_made_record("FIRST") + hand_made_record("GALVERN"));
    g_intCompanyNumber = 2;
    load_engine_company_options();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_strCompanyID, "GALVERN");
    EXPECT_EQ(CompanyOptions.AgeOffset(), 107);

    struct Case {
        Integer company;
        std::string bytes;
        Integer error;
    } cases[] = {{3, hand_made_record("A") + hand_made_record("B"), kErrFileShort},
                 {0, hand_made_record("A"), kErrFileShort},
                 {1, "", kErrFileMissing},
                 {1, hand_made_record("A").replace(0, 1, 1, char(201)), kErrFileKind},
                 {1, hand_made_record("A").replace(2, 1, 1, char(50)), kErrFileVersion}};
    for (const Case& c : cases) {
        reset_company_options();
        g_strCompanyID = "before";
        g_intEngineError = 0;
        g_intCompanyNumber = c.company;
        put(prog("cmp.opt"), c.bytes);
        load_engine_company_options();
        EXPECT_EQ(g_intEngineError, c.error) << c.company;
        EXPECT_EQ(g_strCompanyID, "before");
    }
}

}  // namespace
}  // namespace engine::testing
