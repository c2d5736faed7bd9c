// Each compiled file lists back (demo_dump) as its source says, and a listing compiles back
// to the same bytes; faults in a source are reported with the file and line.
#include <algorithm>
#include <functional>

#include "data/demo/carrier/carrier_test_fixture.h"
#include "engine/framework/core/rate_file_writer.h"
#include "tools/demo_carrier_dump.h"
#include "tools/demo_client_source.h"
#include "tools/demo_fund_source.h"
#include "tools/demo_product_source.h"
#include "tools/demo_rate_tables.h"
#include "tools/demo_rider_source.h"
#include "tools/demo_source_text.h"
#include "tools/table_text.h"

namespace demo::testing {
namespace {

std::string source_text(const std::string& name) { return rt::read_file(carrier_source(name)); }

// Every non-empty entry of every source section appears in the listing's section of the
// same name with the same value (numbers compared as numbers, "0.10" = "0.1").
void expect_listed(const std::string& source, const std::string& listing) {
    const std::vector<SourceSection> want = parse_sections(source, "source");
    const std::vector<SourceSection> got = parse_sections(listing, "listing");
    for (const SourceSection& s : want) {
        const SourceSection* g = find_section(got, s.name);
        ASSERT_NE(g, nullptr) << "[" << s.name << "] is not listed";
        for (const SourceEntry& e : s.entries) {
            if (e.value.empty()) continue;
            const std::string* v = g->find(e.key);
            ASSERT_NE(v, nullptr) << "[" << s.name << "] " << e.key << " is not listed";
            try {
                EXPECT_EQ(number_list(*v, *g, 0), number_list(e.value, s, 0)) << "[" << s.name << "] " << e.key;
            } catch (const SourceError&) {
                EXPECT_EQ(*v, e.value) << "[" << s.name << "] " << e.key;
            }
        }
    }
}

std::vector<std::vector<std::string>> csv_rows(const std::string& text, std::string_view heading) {
    std::vector<std::vector<std::string>> rows;
    for (const CsvRow& r : parse_csv(text, "csv", heading)) rows.push_back(r.cells);
    return rows;
}

TEST_F(CarrierTest, ProductsListAsTheirSourceAndCompileBack) {
    const std::string bytes = rt::read_file(engine::RatesDir + "Products.dat");
    const std::string listing = dump_carrier_file(engine::RatesDir + "Products.dat");
    expect_listed(source_text("products.ini"), listing);
    EXPECT_EQ(products_file_from_source(listing, "listing"), bytes);
    EXPECT_EQ(listing.find("outside the named fields"), std::string::npos);
}

TEST_F(CarrierTest, RiderRecordsListAsTheirSourceAndCompileBack) {
    const std::string bytes = rt::read_file(engine::RatesDir + "Rider.dat");
    const std::string listing = dump_carrier_file(engine::RatesDir + "Rider.dat");
    const std::string heading = "record,description,code,option,years,kind,control,segments";
    EXPECT_EQ(csv_rows(listing, heading), csv_rows(source_text("riders.csv"), heading));
    EXPECT_EQ(riders_file_from_source(listing, "listing"), bytes);
}

TEST_F(CarrierTest, FundFilesListAsTheirSourceAndCompileBack) {
    const std::string listing = dump_carrier_file(company("PremAl.Ali"));
    expect_listed(source_text("funds.ini"), listing);
    EXPECT_EQ(funds_file_bytes(compile_funds(listing, "listing")), rt::read_file(company("PremAl.Ali")));

    std::string rates;
    for (const char* name : {"Rovo.rat", "VLHist.rat"}) {
        const std::string l = dump_carrier_file(company(name));
        rates += l.substr(l.find('\n') + 1);
    }
    EXPECT_EQ(csv_rows(std::string(kFundRatesHeading) + "\n" + rates, kFundRatesHeading),
              csv_rows(source_text("fund_rates.csv"), kFundRatesHeading));
}

TEST_F(CarrierTest, ClientsAndAgentListAsTheirSource) {
    const std::vector<SourceSection> sections = parse_sections(source_text("clients.ini"), "clients.ini");
    const SourceSection* common = find_section(sections, "common");
    for (const SourceSection& s : sections) {
        if (&s == common) continue;
        SCOPED_TRACE(s.name);
        const bool agent = s.name.rfind("Agent", 0) == 0;
        const std::string path = agent ? base("Agent/" + s.name + ".Acd") : company(s.name + ".ACD");
        std::string source = "[" + s.name + "]\n";
        for (const SourceSection* part : {agent ? nullptr : common, &s})
            if (part)
                for (const SourceEntry& e : part->entries) source += e.key + " = " + e.value + "\n";
        expect_listed(source, "[" + s.name + "]\n" + dump_carrier_file(path));
    }
    EXPECT_EQ(dump_carrier_file(company("Client.KEY")),
              "count 3\nnode 1: Demo, Alice (left 0, right 2)\nnode 2: Demo, Brian (left 0, right 3)\n"
              "node 3: Demo, Carla (left 0, right 0)\n");
}

// A rate file lists its header, then its blocks (one per class and sex, band, ...) with
// each line headed by the index of its first value; durational files one index a line.
TEST(RateFileListing, ShowsHeaderBlocksAndIndexes) {
    struct Case {
        std::vector<rt::Single> header, values;
        const char* listing;
    };
    const Case cases[] = {
        {{0, 1}, {1.5f, 2}, "header H1..H3: 3 0 1\nblock 0 (record 4)\n  0: 1.5 2\n"},
        // issue ages 0 and 1, two durations each: four records a block
        {{0, 3, 2}, {1, 2, 3, 4, 5, 6, 7, 8},
         "header H1..H4: 4 0 3 2\nblock 0 (record 5)\n  0: 1 2\n  1: 3 4\nblock 1 (record 9)\n  0: 5 6\n  1: 7 8\n"},
        // blocks of 12 values never share a line
        {{5, 16, 0, 12},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         "header H1..H5: 5 5 16 0 12\nblock 0 (record 6)\n  5: 0 1 2 3 4 5 6 7 8 9\n  15: 10 11\nblock 1 (record 18)\n  5: 12 13\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(rate_file_text(engine::rate_file_bytes(c.header, c.values)), c.listing);
}

TEST_F(CarrierTest, TargetPremiumsListByClassAndSexBlock) {
    const std::string listing = dump_carrier_file(engine::RatesDir + "LFXTGT.RAT");
    // Block 2 is Non-Tobacco male; its line for ages 40 to 49 holds the listed 45: 12.10.
    const std::size_t block = listing.find("block 2 (record 207)\n");
    ASSERT_NE(block, std::string::npos);
    EXPECT_NE(listing.find("  40: 9.4 9.94 10.48 11.02 11.56 12.1 12.8 13.5 14.2 14.9\n", block), std::string::npos);
}

TEST_F(CarrierTest, TableListsAsItsSourceAndCompilesBack) {
    const std::string bytes = rt::read_file(prog("table.itf"));
    EXPECT_EQ(tools::compile_table_text(dump_carrier_file(prog("table.itf"))), bytes);
    EXPECT_EQ(tools::compile_table_text(source_text("table.txt")), bytes);
}

TEST_F(CarrierTest, WholeTreeListingNamesEveryCompiledFile) {
    const std::string all = dump_carrier(engine::ProgDir, base_);
    for (const char* name : {"table.itf", "Products.dat", "Rider.dat", "LFXCOIC.RAT", "LIXCOIS.RAT", "PremAl.Ali",
                             "Rovo.rat", "VLHist.rat", "Prop3.ACD", "Client.KEY", "Agent.KEY", "Agent1.Acd", "premalloc.ini"})
        EXPECT_NE(all.find(std::string(name) + "\n"), std::string::npos) << name;
}

// The fund grid layout as the allocation views need it: twelve fields a column, exactly one
// editable column showing the client's allocation (DSP), the fund number in the last.
TEST_F(CarrierTest, FundGridLayoutHasTheColumnsTheAllocationViewsNeed) {
    const std::vector<SourceSection> ini = parse_sections(rt::read_file(company("premalloc.ini")), "premalloc.ini");
    const SourceSection* s = find_section(ini, "LARKSPUR");
    ASSERT_NE(s, nullptr);
    const int columns = std::stoi(s->get("NUMBER_COLUMNS"));
    ASSERT_GT(columns, 0);
    int editable = 0;
    std::string last_field;
    for (int c = 1; c <= columns; ++c) {
        const std::vector<std::string> f = rt::Split(s->get("COL" + std::to_string(c)), "|");
        ASSERT_EQ(f.size(), 12u) << "COL" << c;
        EXPECT_NO_THROW((void)std::stoi(f[8])) << "COL" << c << " alignment";
        if (rt::UCase(f[7]) == "TRUE") {
            ++editable;
            EXPECT_EQ(rt::UCase(f[1]), "DSP");
        }
        last_field = rt::UCase(f[1]);
    }
    EXPECT_EQ(editable, 1);
    EXPECT_EQ(last_field, "INDEX");
    EXPECT_FALSE(s->get("FORM_CAPTION").empty());
}

// The start-up files list back as their sources too (company options, state approvals).
TEST_F(InstallationTest, StartUpFilesListAsTheirSources) {
    expect_listed(rt::read_file(startup("company.ini")), dump_carrier_file(prog("CMP.OPT")));

    // States: the same codes and names in order, the same approvals.
    const auto words = [](const std::string& text) {
        std::vector<std::string> lines;
        for (std::string line : rt::Split(text, "\n")) {
            line = rt::Trim(line);
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> w = rt::Split(line, " ");
            if (rt::Left(line, 12) == "not approved") std::sort(w.begin() + 2, w.end());
            std::string joined;
            for (const std::string& x : w) joined += x + " ";
            lines.push_back(joined);
        }
        return lines;
    };
    EXPECT_EQ(words(dump_carrier_file(prog("State.Nam"))), words(rt::read_file(startup("states.txt"))));
    EXPECT_NE(dump_carrier_file(prog("Control.txt")).find("VESTARO SERIES I"), std::string::npos);
}

// A fault in a source names its file and line; nothing is compiled around it.
TEST(CarrierSourceFaults, AreReportedWithFileAndLine) {
    struct Case {
        const char* what;
        std::function<void()> compile;
        const char* message;
    };
    const Case cases[] = {
        {"unknown product field", [] { compile_products("[Product 1]\nTitel = X\n", "p.ini"); }, "p.ini:2: unknown product field Titel"},
        {"text too long", [] { compile_products("[Product 1]\nProductCode = UXX\n", "p.ini"); }, "p.ini:2: ProductCode holds at most 2"},
        {"whole number", [] { compile_products("[Product 1]\n\nMaturityAge = 99.5\n", "p.ini"); }, "p.ini:3: MaturityAge takes whole"},
        {"record order", [] { compile_products("[Product 2]\n", "p.ini"); }, "p.ini:1: expected [Product 1]"},
        {"slot range", [] { compile_products("[Product 1]\nSlot 213 = 4\n", "p.ini"); }, "p.ini:2: Slot k = n"},
        {"rider numbering", [] { compile_riders("record,description,code,option,years,kind,control,segments\n2,x,,3,1,A,99,F/1/1/U\n", "r.csv"); }, "r.csv:2: records are numbered"},
        {"rider segment", [] { compile_riders("record,description,code,option,years,kind,control,segments\n1,x,,3,1,A,99,F/1/U\n", "r.csv"); }, "r.csv:2: a segment reads"},
        {"rider heading", [] { compile_riders("rec,desc\n", "r.csv"); }, "r.csv:1: the heading must read"},
        {"client field", [] { compile_people("[Prop1]\n1 = A\n1000 = x\n", "c.ini"); }, "c.ini:3: field numbers run from 1 to 999"},
        {"client schedule", [] { compile_people("[Prop1]\n1 = A\nschedule 1 = 5 x 101\n", "c.ini"); }, "c.ini:3: the runs cover at most 100"},
        {"client without name", [] { compile_people("[Prop1]\n2 = 45\n", "c.ini"); }, "c.ini:1: field 1 (the name) is empty"},
        {"fund field", [] { compile_funds("[Fund 1]\nnumbr = 1\n", "f.ini"); }, "f.ini:2: unknown fund field numbr"},
        {"fund rate number", [] { compile_fund_rates("file,name,date,rate,marker,maximum\nRovo.rat,A,01/01/25,4,5%,0,0\n", "fr.csv"); }, "fr.csv:2: expected"},
        {"table row", [] { tools::compile_table_text("[#592 'x]\nkeys: 1,3230,4,1,END\nrow: 12345 | too wide\n"); }, "key column 1 is wider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.compile();
            ADD_FAILURE() << "compiled";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Two sample clients of one name would share a client file: the compiler refuses them.
TEST(CarrierSourceFaults, TwoClientsOfOneNameAreRefused) {
    namespace fs = std::filesystem;
    const fs::path root = fs::current_path() / "TwoClientsOfOneName";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(DEMO_CARRIER_SOURCE, root / "source", fs::copy_options::recursive);
    rt::write_file((root / "source" / "clients.ini").string(),
                   "[Prop1]\n1 = Demo, Alice\n[Prop2]\n1 = DEMO, ALICE\n[Agent1]\n1 = Sample Agent\n");
    try {
        compile_carrier((root / "source").string(), (root / "prog").string(), (root / "base").string());
        ADD_FAILURE() << "compiled";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Client.KEY: DEMO, ALICE is filed twice");
    }
    EXPECT_EQ(dump_carrier_file((root / "prog" / "Larkspur" / "Prop1.ACD").string()).find("DEMO"), std::string::npos);
}

// A small rates source beside a copy of the mortality tables: its faults name file and line.
TEST(CarrierRateSourceFaults, AreReportedWithFileAndLine) {
    const std::filesystem::path dir = std::filesystem::current_path() / "CarrierRateSourceFaults";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::copy(carrier_source("mortality"), dir / "mortality");
    const std::string mortality = "[mortality]\nmale nonsmoker = mortality/cso2001_malbnonsmoker.csv\n"
                                  "female nonsmoker = mortality/cso2001_falbnonsmoker.csv\n"
                                  "male smoker nearest = mortality/cso2001_manbsmoker.csv\n"
                                  "female smoker nearest = mortality/cso2001_fanbsmoker.csv\n"
                                  "young male = 0: 0.0007\nyoung female = 0: 0.0006\n";  // lines 1 to 7, then a blank line
    struct Case {
        const char* section;
        const char* message;
    };
    for (const Case& c : {Case{"[A.RAT]\nlayout = class-sex\nrule = coi\nclass factor = 1, 1, 1\n", "rates.ini:12: unknown rate-file parameter class factor"},
                          Case{"[A.RAT]\nlayout = class-sex\nrule = coi\nclass factors = 1, 1\n", "rates.ini:12: class factors needs 3 values"},
                          Case{"[A.RAT]\nlayout = diagonal\n", "rates.ini:9: unknown layout diagonal"},
                          Case{"[A.RAT]\nlayout = age\npoints = 5: 1, 3: 2\n", "rates.ini:11: ages must be whole and rising"},
                          Case{"[A.RAT]\nlayout = class-sex\nrule = premium\npoints = nowhere\n", "rates.ini:12: expected age: value"}}) {
        SCOPED_TRACE(c.message);
        rt::write_file((dir / "rates.ini").string(), mortality + "\n" + c.section);
        try {
            build_rate_tables(dir.string());
            ADD_FAILURE() << "compiled";
        } catch (const SourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace demo::testing
