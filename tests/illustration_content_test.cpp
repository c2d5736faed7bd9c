// What a reader of each demo client's illustration needs (the UX clients Alice and Brian and
// the UL client Carla alike), read from the PDF the batch road prints with pdftotext and
// checked against the case's bridge file: the narrative summary, the statement that
// non-guaranteed values are not guaranteed (under the Tabular Detail ledger too), the
// numeric summary, the year coverage ends on each basis, the policy form and the date on
// every page, the signature page, footnotes that follow the case under one heading, loans
// in their columns on supplemental pages that send the reader to the basic illustration,
// and the typography (bold headings, a header inside the printable area, one outline entry
// a page, separate footer lines, one disclaimer on the cover, the totals line). Page
// pictures are kept as artefacts.
//
// The statements the illustration regulation asks for: the basic illustration says that
// non-guaranteed values are not guaranteed and that actual results may be more or less
// favorable; a supplemental illustration says so too and refers the reader to the basic
// illustration for the guaranteed elements.
//
// Independent of the print engine: every figure is taken from the bridge file (read with
// the project's bridge reader) or worked out here from its ledger columns, and formatted
// here the way the footnotes' masks print it (whole dollars or cents, halves up, commas).
// The reference's assumptions, besides the ledger's own columns:
// - The age the ledger shows for a policy year is the age at its end: issue age + year.
// - The face changes in the years whose face (1Y, whole dollars) differs from the year
//   before's; the first three are named, with the face from them.
// - The premium outlay (4P, whole dollars; year 1's less the lump sum at issue, case value
//   11) is paid up to its last year above 0; the first two changes within those years are
//   named, with the outlay from them.
// Besides the three demo clients, two clients come from interchange files as an outside
// program writes them: a man of 45 with a face of 400,000 and 6,000 a year to 65 who takes
// a loan of 25,000 in year 12, and a woman of 40 with a face of 250,000 whose premium of
// 2,500 a year becomes 3,500 in year 23 and 1,500 in year 33, to 100.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/product_file.h"
#include "platform/output/tool_run.h"
#include "runtime/convert.h"
#include "runtime/strings.h"
#include "tests/runnable_tree_copy.h"

namespace {

namespace fs = std::filesystem;

struct DemoClient {
    const char* first_name;  // the name of the case's pictures
    const char* client;      // its [CLIENT] lines of the interchange file
    const char* mode;        // the client's premium mode, as the footnotes name it
    bool riders;             // the case carries riders
    bool loans;              // the case takes loans (the loans ledger follows)
    const char* kind;        // the product's description (data/demo/carrier/products.ini)
    bool indexed;            // an indexed UL: its index account, its alternate scale
};

void PrintTo(const DemoClient& c, std::ostream* os) { *os << c.first_name; }

// The value of a ledger column at a policy year (1 = the issue year).
double at_year(const char* code, int year, int issue_age) {
    return engine::LedgerMatrix(engine::ColumnByCode(code), issue_age + year - 1);
}

// A number as the footnotes print it: "###,###,###,##0" or with two decimals, halves up.
std::string grouped(double v, int decimals = 0) {
    const double power = decimals == 2 ? 100 : 1;
    const double r = std::floor(power * v + 0.5) / power;
    const bool negative = r < 0;
    const long long whole = static_cast<long long>(std::floor(std::abs(r)));
    std::string digits = std::to_string(whole);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(std::size_t(i), ",");
    if (decimals == 2) {
        const long long cents = std::llround((std::abs(r) - double(whole)) * 100);
        digits += (cents < 10 ? ".0" : ".") + std::to_string(cents);
    }
    return (negative ? "-" : "") + digits;
}
std::string dollars(double v, int decimals = 0) { return "$" + grouped(v, decimals); }

std::vector<std::string> lines_of_page(const std::string& page) { return rt::Split(page, "\n"); }

// The amounts of a line, in order ("$1,234", "$0").
std::vector<std::string> amounts(const std::string& line) {
    std::vector<std::string> out;
    const std::regex amount(R"(\$[0-9][0-9,]*(\.[0-9]+)?)");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), amount); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

std::string all_text(const std::vector<std::string>& pages) {
    std::string all;
    for (const std::string& p : pages) all += p + "\f";
    return all;
}

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A printed ledger row: year, age, then amounts.
const std::regex& ledger_row() {
    static const std::regex row(R"(^\s*(\d+)\s+(\d+)\s+(\$.*)$)");
    return row;
}

// The statement of the basic illustration that the non-guaranteed values are not guaranteed.
const char* const kNotGuaranteed =
    "Non-guaranteed values assume the current crediting rate and current charges; they are not guaranteed.";
const char* const kMayDiffer = "This is not likely to occur, and actual results may be more or less favorable than those shown.";

// The two clients an outside program keys into interchange files (the agent named by his
// client field, as the sample clients name him).
const char* const kLoanClient =
    "ClientFirstName=Lee\r\nClientLastName=Loan\r\nClientAge=45\r\nClientSex=Male\r\nFaceAmount=400000\r\n"
    "FIELD(37)=6000\r\nPremiumDetail=6000,20\r\nFIELD(38)=A65\r\nFIELD(11)=Loan\r\nFIELD(13)=Yes\r\n"
    "LoanDetail=0,11,25000,1\r\nFIELD(65)=Sample Agent\r\n";
const char* const kStepsClient =
    "ClientFirstName=Paula\r\nClientLastName=Steps\r\nClientAge=40\r\nClientSex=Female\r\nFaceAmount=250000\r\n"
    "FIELD(37)=2500\r\nPremiumDetail=2500,22,3500,10,1500,28\r\nFIELD(38)=A100\r\nFIELD(65)=Sample Agent\r\n";

class IllustrationContent : public kest_testing::RunnableTreeCopy, public ::testing::WithParamInterface<DemoClient> {
protected:
    void SetUp() override {
        RunnableTreeCopy::SetUp();
        pdf = base + "/Illustration.pdf";
        const DemoClient& c = GetParam();
        rt::write_file(base + "/KestApps.dat", std::string("[SYSTEM]\r\nFileCreatedBy=IllustrationContent\r\n") +
                                                   "CompanyNumber=9\r\nAction=PDF\r\nOutputFile=" + pdf +
                                                   "\r\n[CLIENT]\r\n" + c.client);
        ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
        ASSERT_TRUE(fs::exists(pdf)) << rt::Join(lines_of(base + "/KestApps.log"), "\n");
        engine::ControlText.redim(1, engine::kMinControlTexts);
        engine::g_intEngineError = 0;
        engine::LoadBridgeFile(company + "/Control.Prt");
        ASSERT_EQ(engine::g_intEngineError, 0) << engine::ReportText(231);
        pages = plat::pdf_page_texts(pdf);
        ASSERT_GE(pages.size(), 5u);
        issue_age = int(rt::Val(engine::ReportText(2)));
        maturity_age = engine::ProductRecord.MaturityAge();
    }

    // The page that holds a text, or -1.
    int page_with(const std::string& text) const {
        for (std::size_t k = 0; k < pages.size(); ++k)
            if (pages[k].find(text) != std::string::npos) return int(k);
        return -1;
    }
    // Every page that holds a text.
    std::vector<int> pages_with(const std::string& text) const {
        std::vector<int> out;
        for (std::size_t k = 0; k < pages.size(); ++k)
            if (pages[k].find(text) != std::string::npos) out.push_back(int(k));
        return out;
    }

    // The first policy year whose death benefit on basis k is 0: the year the basis lapses.
    int lapse_year(int k) const {
        const std::string code = std::to_string(k) + "X";
        for (int y = 1; y <= maturity_age - issue_age + 1; ++y)
            if (at_year(code.c_str(), y, issue_age) == 0) return y;
        return 0;
    }

    // The last policy year of a premium outlay (4P, year 1's less the lump sum at issue).
    int premium_years() const {
        int paid = 0;
        for (int y = 1; y <= maturity_age - issue_age + 1; ++y)
            if (std::round(at_year("4P", y, issue_age) - (y == 1 ? engine::CaseValues(11) : 0)) > 0) paid = y;
        return paid;
    }

    // What each check reads on the pages (one printed illustration a test: the road is slow).
    void narrative_summary_states_the_policy() const;
    void coverage_ends_on_each_basis_in_words() const;
    void graph_shows_the_values_to_the_lapse() const;
    void graph_places_each_value_at_its_year() const;
    void notes_state_the_tax_test_cost_indexes_and_timing() const;
    void document_information_names_the_illustration() const;
    void numeric_summary_holds_the_ledgers_values() const;
    void every_page_carries_the_form_the_date_and_its_outline_entry() const;
    void signature_page_has_both_lines_and_the_certification() const;
    void footnotes_follow_the_case() const;
    void loans_and_the_loan_balance_stand_in_their_columns() const;
    void ledger_shows_the_lapse_years() const;
    void title_and_index_account() const;
    void tabular_detail_says_its_non_guaranteed_values_are_not_guaranteed() const;
    void supplemental_pages_refer_to_the_basic_illustration() const;
    void supplemental_footnotes_carry_no_heading() const;
    void typography_of_the_pages() const;
    void page_pictures_are_kept() const;

    std::string pdf;
    std::vector<std::string> pages;
    int issue_age = 0, maturity_age = 0;
};

void IllustrationContent::narrative_summary_states_the_policy() const {
    const DemoClient& c = GetParam();
    const int narrative = page_with("Narrative Summary");
    ASSERT_GE(narrative, 1);
    const std::string& p = pages[std::size_t(narrative)];
    const auto has = [&](const std::string& s) { EXPECT_NE(p.find(s), std::string::npos) << s << "\n" << p; };
    has("Initial face amount: " + dollars(at_year("1Y", 1, issue_age)) + ".");
    const int years = maturity_age - issue_age + 1;
    int named = 0;
    for (int y = 2; y <= years; ++y) {
        const double face = std::round(at_year("1Y", y, issue_age));
        if (face <= 0 || face == std::round(at_year("1Y", y - 1, issue_age))) continue;
        if (++named <= 3) has("From policy year " + std::to_string(y) + " the face amount is " + dollars(face) + ".");
    }
    if (named == 0) EXPECT_EQ(p.find("the face amount is $"), std::string::npos) << p;
    const auto outlay = [&](int y) {
        return std::round(at_year("4P", y, issue_age) - (y == 1 ? engine::CaseValues(11) : 0));
    };
    named = 0;
    for (int y = 2; y <= premium_years(); ++y)
        if (outlay(y) != outlay(y - 1) && ++named <= 2)
            has("From policy year " + std::to_string(y) +
                (outlay(y) > 0 ? " the premium outlay is " + dollars(outlay(y)) + " a year." : " no premium is paid."));
    if (named == 0) EXPECT_EQ(p.find("the premium outlay is $"), std::string::npos) << p;
    if (named == 0) EXPECT_EQ(p.find("no premium is paid."), std::string::npos) << p;
    if (c.loans) has("Loan interest of " + grouped(engine::CaseValues(176), 2) + "% a year is not paid as it falls due");
    has(engine::ReportText(184) == "Yes" ? "Death benefit option 2 (increasing)" : "Death benefit option 1 (level)");
    has("Planned premium: " + dollars(engine::CaseValues(21), 2) + " on the " + std::string(c.mode) + " premium mode.");
    has(engine::CaseValues(11) > 0 ? "Lump sums paid at issue: " + dollars(engine::CaseValues(11)) + "."
                                   : "No lump sum is paid at issue.");
    has("Crediting rates: guaranteed " + grouped(engine::CaseValues(14), 2) + "%");
    has("Policy form " + rt::Trim(engine::ReportText(140)) + ".");
    // Riders in words with their amounts; the slot's rider record holds thousands.
    const auto rider_amount = [&](int slot) {
        return double(engine::RiderRecords(engine::RiderOrder(slot)).Amount) * 1000;
    };
    if (!c.riders) {
        has("Riders: none.");
    } else {
        // Each rider with its policy form (the lookup table's sections 586 to 588).
        has("Accidental Death Benefit Rider (form " + rt::Trim(engine::ReportText(387)) + "): " + dollars(rider_amount(35)) +
            " of additional death benefit");
        // The waiver's charge is a percentage of the premium: it pays the premium, not the
        // monthly deductions.
        has("Waiver of Premium Rider (form " + rt::Trim(engine::ReportText(386)) +
            "): if the insured becomes totally disabled by age " +
            grouped(engine::RiderRecords(engine::RiderOrder(25)).ToAge) + ", the company pays");
        has("Children's Benefit Rider (form " + rt::Trim(engine::ReportText(388)) + "): " + dollars(rider_amount(45)) +
            " of term insurance on each covered child");
    }
    has("This is not likely to occur, and actual results may be more or less favorable than those shown.");
    has("Prepared by " + rt::Trim(engine::ReportText(65)) + ", " + rt::Trim(engine::AgentData(3)) + ", " +
        rt::Trim(engine::AgentData(4)) + ", " + rt::Trim(engine::AgentData(5)) + ".");
    EXPECT_EQ(p.find("Loans and withdrawals: this illustration takes policy loans or withdrawals") != std::string::npos,
              c.loans)
        << p;
}

// The graph of the guaranteed and current values: its amount scale reaching every value it
// plots, its years 1, then every fifth, to the year the policy lapses on current assumptions
// (or to the ledger's end), and a note that says so; no cash surrender value under the account
// value.
void IllustrationContent::graph_shows_the_values_to_the_lapse() const {
    const int page = page_with("Illustrated Values");
    ASSERT_GE(page, 1);
    const std::string& p = pages[std::size_t(page)];
    for (const char* name : {"Guaranteed Account Value", "Current Account Value", "Current Death Benefit"})
        EXPECT_NE(p.find(name), std::string::npos) << name << "\n" << p;
    EXPECT_EQ(p.find("Current Cash Surrender Value"), std::string::npos) << p;
    double top = 0;
    std::string years;
    for (const std::string& line : lines_of_page(p)) {
        if (std::regex_match(line, std::regex(R"(\s*[0-9]{1,3}(,[0-9]{3})+\s*)")))
            top = std::max(top, rt::Val(rt::Replace(rt::Trim(line), ",", "")));
        if (std::regex_match(line, std::regex(R"(\s*1(\s+[0-9]+)+\s*)"))) years = rt::Trim(line);
    }
    // The graph's years are its x points: year 1, then every fifth year up to the lapse (or
    // the ledger's end), below the year of age 99.
    const int lapse = lapse_year(1), last = lapse > 0 ? lapse : maturity_age - issue_age + 1;
    const int shown = std::min(last, 99 - issue_age);
    std::vector<int> points = {1};
    for (int y = 5; y <= shown; y += 5) points.push_back(y);
    double highest = 0;
    for (int y : points)
        for (const char* code : {"3C", "1C", "1X"}) highest = std::max(highest, at_year(code, y, issue_age));
    EXPECT_GE(top, highest) << "no value the graph plots lies above its amount axis";
    std::string expected;
    for (int y : points) expected += (expected.empty() ? "" : " ") + std::to_string(y);
    EXPECT_EQ(std::regex_replace(years, std::regex("\\s+"), " "), expected) << p;
    if (lapse > 0) {
        EXPECT_NE(p.find("The graph shows policy year 1 and every fifth year up to the lapse on current assumptions, "
                         "in policy year " + std::to_string(lapse) + "."),
                  std::string::npos)
            << p;
    }
}

// A word of a page as `pdftotext -bbox` places it, in points from the page's top left.
struct Word {
    double x0, y0, x1, y1;
    std::string text;
    double x() const { return (x0 + x1) / 2; }
    double y() const { return (y0 + y1) / 2; }
};

std::vector<Word> page_words(const std::string& pdf, int page) {
    const std::string n = std::to_string(page + 1);
    const std::string xml = plat::tool_output("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf + "' -");
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back({rt::Val((*it)[1].str()), rt::Val((*it)[2].str()), rt::Val((*it)[3].str()), rt::Val((*it)[4].str()),
                       (*it)[5].str()});
    return out;
}

// The graph read off its page picture: the death benefit of each labelled year stands at its
// label and height (the line joins those years), and the guaranteed curve lies on the floor
// after that basis lapses. Where a year lies comes from its label, and the height of a value
// from the amount labels, as a reader would take them; the colour of a curve from its legend
// box.
void IllustrationContent::graph_places_each_value_at_its_year() const {
    const int page = page_with("Illustrated Values");
    ASSERT_GE(page, 1);
    const std::vector<Word> words = page_words(pdf, page);
    std::map<double, std::map<int, double>> integer_rows;  // y: label -> x
    std::map<double, double> amounts;                      // value -> y
    for (const Word& w : words) {
        if (std::regex_match(w.text, std::regex("[0-9]+"))) integer_rows[w.y0][int(rt::Val(w.text))] = w.x();
        if (std::regex_match(w.text, std::regex(R"([0-9]{1,3}(,[0-9]{3})+)")))
            amounts[rt::Val(rt::Replace(w.text, ",", ""))] = w.y();
    }
    std::map<int, double> years;
    for (const auto& [y, row] : integer_rows)
        if (row.size() > years.size()) years = row;
    ASSERT_TRUE(years.count(10) && years.rbegin()->first >= 15 && years.rbegin()->first < 100) << "the year labels";
    ASSERT_GE(amounts.size(), 2u);
    const auto [v0, y0] = *amounts.begin();
    const auto [v1, y1] = *amounts.rbegin();
    const double dpi = 100, px = dpi / 72;
    const std::string picture = pdf + ".graph";
    ASSERT_EQ(plat::run_tool("pdftoppm -r 100 -png -singlefile -f " + std::to_string(page + 1) + " -l " +
                             std::to_string(page + 1) + " '" + pdf + "' '" + picture + "'")
                  .rc,
              0);
    const QImage image(QString::fromStdString(picture + ".png"));
    ASSERT_FALSE(image.isNull());
    const auto pixel = [&](double x, double y) { return image.pixel(int(std::lround(x * px)), int(std::lround(y * px))); };
    // The legend's box ends half a box before the name it colours (the box is 0.7 of a text line).
    const auto legend_colour = [&](const std::string& first, const std::string& second) {
        for (std::size_t k = words.size() - 1; k-- > 0;)
            if (words[k].text == first && words[k + 1].text == second) return pixel(words[k].x0 - 8, words[k].y());
        ADD_FAILURE() << "no legend entry " << first << " " << second;
        return QRgb{};
    };
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 24 && std::abs(qGreen(a) - qGreen(b)) < 24 && std::abs(qBlue(a) - qBlue(b)) < 24;
    };
    // The text's box of a label is centred on its point.
    const auto y_of = [&](double v) { return y0 + (v - v0) * (y1 - y0) / (v1 - v0); };
    const QRgb death_benefit = legend_colour("Current", "Death"), guaranteed = legend_colour("Guaranteed", "Account");
    const int lapse = lapse_year(1), last = lapse > 0 ? lapse : maturity_age - issue_age + 1;
    // The first and last points stand on the plot's edges, over its frame.
    for (const auto& [year, x] : years) {
        // Near the lapse the line turns down steeply to it: the labels of the last step are not read.
        if (year >= last - 5 || year == years.begin()->first || year == years.rbegin()->first) continue;
        const double v = at_year("1X", year, issue_age);
        // Where the corridor lifts the death benefit to the account value the two curves meet,
        // the account value's drawn over it.
        if (std::abs(y_of(v) - y_of(at_year("1C", year, issue_age))) * px < 12) continue;
        // A value at the scale's top lies on the plot's frame.
        if (std::abs(y_of(v) - y1) * px < 4) continue;
        EXPECT_TRUE(close(pixel(x, y_of(v)), death_benefit))
            << "the death benefit of year " << year << ", " << dollars(v) << ", at its label and height";
    }
    const int guaranteed_lapse = lapse_year(3);
    if (guaranteed_lapse > 0)
        for (const auto& [year, x] : years)
            if (year > guaranteed_lapse && year < last - 1 && year < years.rbegin()->first) {
                bool on_floor = false;
                for (double y = y_of(0) - 3; y <= y_of(0); y += 0.5) on_floor = on_floor || close(pixel(x, y), guaranteed);
                EXPECT_TRUE(on_floor) << "the guaranteed curve on the floor in year " << year << " after its lapse in "
                                      << guaranteed_lapse;
                break;
            }
}

// What the supplemental footnotes say besides the ledger: the tax test with the guideline
// premiums, the cost indexes where the engine works them out (the UX engine), when death
// benefits are taken to be paid and for how long the planned premium is paid.
// The document information is the writer's own.
void IllustrationContent::document_information_names_the_illustration() const {
    const std::string info = plat::tool_output("pdfinfo '" + pdf + "'");
    EXPECT_NE(info.find("Title:           PDF CREATOR\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         RUVAVAD.DLL\n"), std::string::npos) << info;
}

void IllustrationContent::notes_state_the_tax_test_cost_indexes_and_timing() const {
    const std::string all = all_text(pages);
    const auto has = [&](const std::string& s) { EXPECT_NE(all.find(s), std::string::npos) << s; };
    ASSERT_EQ(rt::Trim(engine::ReportText(353)), "GL");
    has("Tax test: guideline premium test (GPT); guideline single premium " + dollars(engine::CaseValues(17), 2) +
        ", guideline level premium " + dollars(engine::CaseValues(18), 2) + ".");
    if (!rt::Trim(engine::ReportText(403)).empty()) {
        const auto t = [](int n) { return rt::Trim(engine::ReportText(n)); };
        has("Surrender cost index: 10 years " + t(404) + " guaranteed, " + t(406) + " current; 20 years " + t(408) +
            " guaranteed, " + t(410) + " current.");
        has("Net payment cost index: 10 years " + t(403) + " guaranteed, " + t(405) + " current; 20 years " + t(407) +
            " guaranteed, " + t(409) + " current.");
    }
    has("Death benefits are assumed paid at the end of the policy year");
    // The premium period in the ledger's years and ages, not as the code the client keys.
    has("The planned premium is assumed paid for " + std::to_string(premium_years()) +
        " policy years, through the year that ends at age " + std::to_string(issue_age + premium_years()) + "; the");
    EXPECT_EQ(all.find("(A and the age it is paid to"), std::string::npos);
    if (GetParam().indexed) {
        has("current charges: they show how");
        has("the policy could perform if index credits fall short.");
    }
}

void IllustrationContent::coverage_ends_on_each_basis_in_words() const {
    const std::string all = all_text(pages);
    const struct {
        const char* basis;
        int scenario;
        engine::Long lapse_value;
    } bases[] = {{"guaranteed", 3, 62}, {"midpoint", 6, 58}, {"current", 1, 60}};
    for (const auto& b : bases) {
        SCOPED_TRACE(b.basis);
        const int year = lapse_year(b.scenario);
        if (year > 0) {
            EXPECT_EQ(year, engine::CaseValues(b.lapse_value));
            EXPECT_NE(all.find("On " + std::string(b.basis) + " assumptions the policy lapses in policy year " +
                               std::to_string(year) + ", the year that ends at age " +
                               std::to_string(issue_age + year) + "."),
                      std::string::npos);
        } else {
            EXPECT_NE(all.find("On " + std::string(b.basis) + " assumptions the policy stays in force to age " +
                               std::to_string(maturity_age + 1) + "."),
                      std::string::npos);
        }
    }
}

// The numeric summary's rows in the order of their years (age 70 is policy year 70 - issue
// age); a basis that has lapsed by a row's year reads "Lapsed" there, its premium outlay still
// shown; no row past the ledger's end.
void IllustrationContent::numeric_summary_holds_the_ledgers_values() const {
    const int summary = page_with("Numeric Summary");
    ASSERT_GE(summary, 1);
    const std::vector<std::string> lines = lines_of_page(pages[std::size_t(summary)]);
    const struct {
        const char* heading;
        int scenario;
    } bases[] = {{"Guaranteed Values", 3}, {"Midpoint Values", 6}, {"Current Values", 1}};
    std::vector<std::pair<std::string, int>> rows = {{"Year 5", 5}, {"Year 10", 10}};
    if (issue_age + 20 <= maturity_age + 1) rows.push_back({"Year 20", 20});
    if (issue_age < 70) rows.push_back({"Age 70", 70 - issue_age});  // the row whose ledger age is 70
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& b : bases) {
        SCOPED_TRACE(b.heading);
        std::size_t at = 0;
        while (at < lines.size() && lines[at].find(b.heading) == std::string::npos) ++at;
        ASSERT_LT(at, lines.size());
        const int lapse = lapse_year(b.scenario);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string& line = lines[at + 1 + r];
            ASSERT_NE(line.find(rows[r].first), std::string::npos) << line;
            const int y = rows[r].second;
            const std::string k = std::to_string(b.scenario);
            if (lapse > 0 && lapse <= y) {
                EXPECT_EQ(amounts(line), std::vector<std::string>{dollars(at_year("4P", y, issue_age))}) << line;
                EXPECT_EQ(count_of(line, "Lapsed"), 3) << line;
                continue;
            }
            const std::vector<std::string> expected = {
                dollars(at_year("4P", y, issue_age)), dollars(at_year((k + "C").c_str(), y, issue_age)),
                dollars(at_year((k + "S").c_str(), y, issue_age)), dollars(at_year((k + "X").c_str(), y, issue_age))};
            EXPECT_EQ(amounts(line), expected) << line;
        }
    }
}

void IllustrationContent::every_page_carries_the_form_the_date_and_its_outline_entry() const {
    const std::string form = "Policy form " + rt::Trim(engine::ReportText(140));
    const std::string date = "Date prepared: " + rt::Trim(engine::ReportText(185));
    for (std::size_t k = 0; k < pages.size(); ++k) {
        EXPECT_NE(pages[k].find(form), std::string::npos) << "page " << k + 1;
        EXPECT_NE(pages[k].find(date), std::string::npos) << "page " << k + 1;
    }
    // One outline entry a report and the reports that continue it, on its first page, under
    // its caption.
    const std::string json = plat::tool_output("qpdf --json --json-key=outlines '" + pdf + "'");
    std::vector<std::string> titles;
    const std::regex title("\"title\": \"([^\"]*)\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), title); it != std::sregex_iterator(); ++it)
        titles.push_back((*it)[1]);
    EXPECT_LE(titles.size(), pages.size()) << json;
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Cover Page");
    for (const char* t : {"Narrative Summary", "Tabular Detail"})
        EXPECT_NE(std::find(titles.begin(), titles.end(), t), titles.end()) << t << "\n" << json;
    // The supplemental footnotes are titled for variable life only; no demo client is.
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Supplemental Footnotes"), titles.end()) << json;
    for (const std::string& t : titles) EXPECT_EQ(t.find("(page"), std::string::npos) << t;
    // The header names the client as the narrative does, first name first.
    const std::string name = rt::Trim(engine::ReportText(190));
    for (std::size_t k = 1; k < pages.size(); ++k)
        EXPECT_NE(pages[k].find("Prepared for: " + name), std::string::npos) << "page " << k + 1;
    EXPECT_NE(pages[0].find(name), std::string::npos);
}

// The statements and signatures follow the numeric summary; the agent's address and license
// stand under the agent's signature, as on the cover.
void IllustrationContent::signature_page_has_both_lines_and_the_certification() const {
    const int page = page_with("Statements and Signatures");
    ASSERT_GE(page, 1);
    const std::string& p = pages[std::size_t(page)];
    for (const char* s : {"Applicant's statement", "Applicant's signature", "Agent's signature",
                          "I certify that this illustration has been presented to the applicant", "Date ____"})
        EXPECT_NE(p.find(s), std::string::npos) << s << "\n" << p;
    EXPECT_EQ(count_of(p, "Date ____"), 2);
    const std::string license = "License number " + rt::Trim(engine::AgentData(28));
    for (const std::string& s : {"Agent: " + rt::Trim(engine::ReportText(65)) + ", " + rt::Trim(engine::AgentData(3)),
                                 rt::Trim(engine::AgentData(4)) + ", " + rt::Trim(engine::AgentData(5)) +
                                     "; telephone " + rt::Trim(engine::AgentData(6)),
                                 license}) {
        EXPECT_NE(p.find(s), std::string::npos) << s << "\n" << p;
        EXPECT_NE(pages[0].find(rt::Trim(engine::AgentData(4))), std::string::npos) << pages[0];
    }
    EXPECT_NE(pages[0].find("license number " + rt::Trim(engine::AgentData(28))), std::string::npos) << pages[0];
    const int summary = page_with("Numeric Summary");
    EXPECT_EQ(page, summary) << "the signatures under the numeric summary";
    EXPECT_LT(p.find("Numeric Summary"), p.find("Statements and Signatures"));
}

void IllustrationContent::footnotes_follow_the_case() const {
    const DemoClient& c = GetParam();
    const std::string all = all_text(pages);
    // The ages as the ledger prints them: the age at the end of each policy year.
    EXPECT_NE(all.find("The issue age is the insured's age at the last birthday before issue. The age shown for each "
                       "policy year is the"),
              std::string::npos);
    EXPECT_NE(all.find("insured's age at the end of that year: the issue age plus the policy year."), std::string::npos);
    EXPECT_EQ(all.find("The insured's age is the age at the insured's last birthday."), std::string::npos);
    EXPECT_EQ(all.find("nearest birthday"), std::string::npos);
    EXPECT_NE(all.find("Premiums are assumed to be paid on the " + std::string(c.mode) + " premium mode"),
              std::string::npos);
    EXPECT_EQ(all.find("The riders on this policy and their charges are included") != std::string::npos, c.riders);
}

void IllustrationContent::loans_and_the_loan_balance_stand_in_their_columns() const {
    const DemoClient& c = GetParam();
    const int page = page_with("Supplemental Illustrations-Loans/Withdrawals-Current Assumptions");
    ASSERT_EQ(page >= 0, c.loans);
    if (!c.loans) return;
    // Each printed row: year, age, outlay, loan, withdrawal, loan balance, then the values.
    const std::regex& row = ledger_row();
    int rows = 0, loan_rows = 0;
    for (int k = page; k < int(pages.size()); ++k) {
        if (pages[std::size_t(k)].find("Loans/Withdrawals") == std::string::npos) continue;
        for (const std::string& line : lines_of_page(pages[std::size_t(k)])) {
            std::smatch m;
            if (!std::regex_match(line, m, row)) continue;
            const int year = std::stoi(m[1]);
            const std::vector<std::string> a = amounts(m[3]);
            ASSERT_GE(a.size(), 4u) << line;
            EXPECT_EQ(a[1], dollars(at_year("1L", year, issue_age))) << line;
            EXPECT_EQ(a[2], dollars(at_year("2L", year, issue_age))) << line;
            EXPECT_EQ(a[3], dollars(at_year("3L", year, issue_age))) << line;
            ++rows;
            loan_rows += at_year("3L", year, issue_age) > 0;
        }
    }
    EXPECT_GT(rows, 10);
    EXPECT_GT(loan_rows, 0) << "the loan balance shows once loans are taken";
    // Every year that takes a loan has its row: the rows add up to the loans taken.
    std::set<int> printed;
    for (int k = page; k < int(pages.size()); ++k)
        for (const std::string& line : lines_of_page(pages[std::size_t(k)])) {
            std::smatch m;
            if (pages[std::size_t(k)].find("Loans/Withdrawals") != std::string::npos && std::regex_match(line, m, row))
                printed.insert(std::stoi(m[1]));
        }
    for (int y = 1; y <= maturity_age - issue_age + 1; ++y)
        if (at_year("1L", y, issue_age) != 0 || at_year("2L", y, issue_age) != 0) {
            EXPECT_TRUE(printed.count(y)) << "the loan or withdrawal of year " << y;
        }
}

// The title names the kind of policy; an indexed UL's illustration carries its index account
// (the index, the crediting method with its participation rate, cap and floor), the basis and
// limit of its illustrated rate, and the lower alternate scale (the midpoint basis), whose
// values the Tabular Detail shows between the guaranteed and the illustrated ones.
void IllustrationContent::title_and_index_account() const {
    const DemoClient& c = GetParam();
    const std::string title = std::string(c.kind) + " Illustration";
    for (std::size_t k = 0; k < pages.size(); ++k) EXPECT_NE(pages[k].find(title), std::string::npos) << "page " << k + 1;
    const std::string all = all_text(pages);
    EXPECT_EQ(all.find("Index account") != std::string::npos, c.indexed);
    if (!c.indexed) return;
    const double illustrated = engine::CaseValues(13), guaranteed = engine::CaseValues(14);
    const std::string alternate = grouped((illustrated + guaranteed) / 2, 2);
    for (const std::string& s : {std::string("Participation rate: 100% (guaranteed never to be lower)."),
                                 std::string("Cap: 10.00% a year (the company may lower it, but never below 3.00%)."),
                                 std::string("Floor: 2.00% a year (guaranteed)"),
                                 std::string("Crediting method: one-year point-to-point."),
                                 "Illustrated rate: " + grouped(illustrated, 2) + "% a year, the company's maximum illustrated rate",
                                 std::string("65 years (6.24%) and the company's limit for the account (5.00%)."),
                                 "Alternate scale: the midpoint values of this illustration credit " + alternate + "% a year"})
        EXPECT_NE(all.find(s), std::string::npos) << s;
    const std::vector<int> ledger = pages_with("Tabular Detail");
    ASSERT_FALSE(ledger.empty());
    const std::string& first = pages[std::size_t(ledger.front())];
    for (const std::string& s : {"Guaranteed at " + grouped(guaranteed, 2) + "%",
                                 "Non-Guaranteed: Alternate Scale " + alternate + "%, Illustrated " +
                                     grouped(illustrated, 2) + "%"})
        EXPECT_NE(first.find(s), std::string::npos) << s << "\n" << first;
    // Each non-guaranteed column names its basis over its heading.
    const std::string headings = first.substr(0, first.find(" 1 "));
    EXPECT_EQ(count_of(headings, "Alternate"), 4) << headings;
    EXPECT_EQ(count_of(headings, "Illustrated"), 4) << headings;
    int rows = 0;
    for (int k : ledger)
        for (const std::string& line : lines_of_page(pages[std::size_t(k)])) {
            std::smatch m;
            if (!std::regex_match(line, m, ledger_row())) continue;
            const int y = std::stoi(m[1]);
            std::vector<std::string> expected;
            for (const char* code : {"4P", "3C", "3S", "3X", "6C", "6S", "6X", "1C", "1S", "1X"})
                expected.push_back(dollars(at_year(code, y, issue_age)));
            EXPECT_EQ(amounts(m[3]), expected) << line;
            ++rows;
        }
    EXPECT_GT(rows, 20);
}

// The Tabular Detail's rows hold the year each basis lapses, whatever years the client chose.
void IllustrationContent::ledger_shows_the_lapse_years() const {
    std::set<int> printed;
    for (int k : pages_with("Tabular Detail"))
        for (const std::string& line : lines_of_page(pages[std::size_t(k)])) {
            std::smatch m;
            if (std::regex_match(line, m, ledger_row())) printed.insert(std::stoi(m[1]));
        }
    for (int scenario : {3, 1}) {
        const int lapse = lapse_year(scenario);
        if (lapse > 0) {
            EXPECT_TRUE(printed.count(lapse)) << "scenario " << scenario << " lapses in year " << lapse;
        }
    }
}

// Under the ledger's last row, UX and UL alike: the ledger shows non-guaranteed values, so
// it says they are not guaranteed and may turn out better or worse.
void IllustrationContent::tabular_detail_says_its_non_guaranteed_values_are_not_guaranteed() const {
    const std::vector<int> ledger = pages_with("Tabular Detail");
    ASSERT_FALSE(ledger.empty());
    const std::vector<std::string> lines = lines_of_page(pages[std::size_t(ledger.back())]);
    std::size_t last_row = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (std::regex_match(lines[i], ledger_row())) last_row = i;
    ASSERT_GT(last_row, 0u) << pages[std::size_t(ledger.back())];
    for (const char* statement :
         {"Guaranteed values assume the guaranteed crediting rate and the maximum charges.", kNotGuaranteed,
          "This illustration assumes that the currently illustrated non-guaranteed elements will continue unchanged",
          kMayDiffer}) {
        std::size_t at = last_row;
        while (at < lines.size() && lines[at].find(statement) == std::string::npos) ++at;
        EXPECT_LT(at, lines.size()) << statement << " under the last row\n" << pages[std::size_t(ledger.back())];
    }
    // Each basis with its account value, cash surrender value and death benefit; one heading
    // over the guaranteed basis and one that says the others are not guaranteed.
    const std::string& first = pages[std::size_t(ledger.front())];
    const std::string headings = first.substr(0, first.find(" 1 "));
    const int bases = GetParam().indexed ? 3 : 2;
    EXPECT_EQ(count_of(headings, "Surrender"), bases) << headings;
    EXPECT_EQ(count_of(headings, "Non-Guaranteed"), 1) << headings;
    // Only the ledger's pages carry it (the UL page footer keys it on the ledger's title).
    for (int k : pages_with("Guaranteed values assume the guaranteed crediting rate and the maximum charges."))
        EXPECT_NE(std::find(ledger.begin(), ledger.end(), k), ledger.end()) << "page " << k + 1;
}

// Every page of a ledger that shows only non-guaranteed values says that it is supplemental,
// where the guaranteed elements are, and that its values are not guaranteed.
void IllustrationContent::supplemental_pages_refer_to_the_basic_illustration() const {
    const std::vector<int> supplemental = pages_with("Supplemental Illustrations-");
    EXPECT_EQ(!supplemental.empty(), GetParam().loans);
    for (int k : supplemental) {
        const std::string& p = pages[std::size_t(k)];
        for (const char* s : {"This is a supplemental illustration.",
                              "See the basic illustration for the guaranteed elements and other important information.",
                              kNotGuaranteed})
            EXPECT_NE(p.find(s), std::string::npos) << s << "\npage " << k + 1 << ":\n" << p;
    }
}

// The supplemental footnotes page of a product other than variable life carries no heading
// of its own; no demo client is variable life.
void IllustrationContent::supplemental_footnotes_carry_no_heading() const {
    EXPECT_TRUE(pages_with("Supplemental Footnotes").empty());
}

void IllustrationContent::typography_of_the_pages() const {
    // The document is well formed by a standard tool's reading.
    const plat::ToolRun check = plat::run_tool("qpdf --check '" + pdf + "'");
    EXPECT_EQ(check.rc, 0) << check.out;
    // Headings marked bold reach the PDF in a bold face.
    const std::string fonts = plat::tool_output("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
    // The footer's texts are lines of their own; the cover carries its disclaimer once.
    const std::string form = rt::Trim(engine::ReportText(322));
    for (std::size_t k = 0; k < pages.size(); ++k)
        for (const std::string& line : lines_of_page(pages[k]))
            if (line.find(form) != std::string::npos) {
                EXPECT_EQ(line.find("Values marked"), std::string::npos) << line;
            }
    EXPECT_EQ(count_of(pages[0], rt::Trim(engine::ReportText(145))), 1) << pages[0];
    // No amount stands on a line of its own: an unlabelled total reads as the sum of the rows
    // above it. The mark of a lapsed value is explained on the ledgers, which carry it, only.
    const std::regex alone(R"(\s*\$[0-9][0-9,]*\s*)");
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const bool ledger = pages[k].find("Tabular Detail") != std::string::npos ||
                            pages[k].find("Supplemental Illustrations-") != std::string::npos;
        EXPECT_EQ(pages[k].find("Values marked * are zero") != std::string::npos, ledger) << "page " << k + 1;
        if (!ledger) continue;
        for (const std::string& line : lines_of_page(pages[k]))
            EXPECT_FALSE(std::regex_match(line, alone)) << "page " << k + 1 << ": " << line;
    }
}

// Page pictures a person can look at, kept with the build.
void IllustrationContent::page_pictures_are_kept() const {
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/illustrations";
    fs::create_directories(folder);
    const std::string prefix = folder + "/" + GetParam().first_name;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(GetParam().first_name, 0) == 0) fs::remove(e.path());
    ASSERT_EQ(plat::run_tool("pdftoppm -r 72 -png '" + pdf + "' '" + prefix + "'").rc, 0);
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(folder))
        pictures += e.path().filename().string().rfind(GetParam().first_name, 0) == 0;
    EXPECT_EQ(pictures, int(pages.size()));
    fs::copy_file(pdf, prefix + ".pdf", fs::copy_options::overwrite_existing);
    // At 72 dpi a pixel is a point: every page's first ink lies well below the top edge, inside
    // what a printer prints.
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(GetParam().first_name, 0) != 0 || e.path().extension() != ".png") continue;
        const QImage page(QString::fromStdString(e.path().string()));
        ASSERT_FALSE(page.isNull()) << name;
        int top = page.height();
        for (int y = 0; y < page.height() && top == page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 192) {
                    top = y;
                    break;
                }
        EXPECT_GE(top, 28) << name;
        // The left and right margins alike, within a few points.
        int left = page.width(), right = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 192) left = std::min(left, x), right = std::max(right, x);
        EXPECT_GE(left, 36) << name;
        EXPECT_NEAR(left, page.width() - 1 - right, 8) << name << ": left " << left << ", right " << page.width() - 1 - right;
    }
}

TEST_P(IllustrationContent, NarrativeStatesThePolicyAndWhenCoverageEndsOnEachBasis) {
    narrative_summary_states_the_policy();
    coverage_ends_on_each_basis_in_words();
    graph_shows_the_values_to_the_lapse();
    graph_places_each_value_at_its_year();
}

TEST_P(IllustrationContent, NumericSummaryAndLoanColumnsHoldTheBridgesValues) {
    numeric_summary_holds_the_ledgers_values();
    loans_and_the_loan_balance_stand_in_their_columns();
    ledger_shows_the_lapse_years();
    title_and_index_account();
}

TEST_P(IllustrationContent, LedgersSayTheirNonGuaranteedValuesAreNotGuaranteedAndSupplementalOnesReferToTheBasic) {
    tabular_detail_says_its_non_guaranteed_values_are_not_guaranteed();
    supplemental_pages_refer_to_the_basic_illustration();
}

TEST_P(IllustrationContent, PagesCarryTheFormTheDateTheirOutlineEntrySignaturesAndTheCasesFootnotes) {
    every_page_carries_the_form_the_date_and_its_outline_entry();
    signature_page_has_both_lines_and_the_certification();
    footnotes_follow_the_case();
    supplemental_footnotes_carry_no_heading();
    notes_state_the_tax_test_cost_indexes_and_timing();
    document_information_names_the_illustration();
}

TEST_P(IllustrationContent, TypographyOfThePagesAndTheirPicturesKept) {
    typography_of_the_pages();
    page_pictures_are_kept();
}

// A client whose interchange file gives loans by year without the case taking loans (client
// field 13 stays "No"): the loans are not illustrated, and neither the batch log nor the
// illustration is silent about it.
class DroppedSchedule : public kest_testing::RunnableTreeCopy {};

TEST_F(DroppedSchedule, ALoanScheduleTheCaseDoesNotTakeIsSaidInTheLogAndTheNarrative) {
    const std::string pdf = base + "/Dropped.pdf";
    rt::write_file(base + "/KestApps.dat",
                   "[SYSTEM]\r\nFileCreatedBy=IllustrationContent\r\nCompanyNumber=9\r\nAction=PDF\r\nOutputFile=" + pdf +
                       "\r\n[CLIENT]\r\nClientFirstName=Dora\r\nClientLastName=Drop\r\nClientAge=45\r\nClientSex=Male\r\n"
                       "FaceAmount=400000\r\nFIELD(37)=6000\r\nPremiumDetail=6000,20\r\nFIELD(38)=A65\r\n"
                       "LoanDetail=0,11,25000,1\r\nFIELD(65)=Sample Agent\r\n");
    ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
    const std::string log = rt::Join(lines_of(base + "/KestApps.log"), "\n");
    ASSERT_TRUE(fs::exists(pdf)) << log;
    EXPECT_NE(log.find("'Drop, Dora' - **ERROR** - Loans or withdrawals by year were entered, but the case does not take "
                       "loans or withdrawals, so none is illustrated"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("'Drop, Dora' - ledger printed."), std::string::npos) << log;
    const std::string all = all_text(plat::pdf_page_texts(pdf));
    EXPECT_NE(all.find("Loans or withdrawals were entered by year, but this case does not take loans or withdrawals: "
                       "none of them is"),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("Supplemental Illustrations-Loans/Withdrawals"), std::string::npos) << "no loan is illustrated";
    EXPECT_EQ(all.find("Loans and withdrawals: this illustration takes"), std::string::npos);
    // The same client taking loans says nothing of the kind.
    const std::string taking = base + "/Taken.pdf";
    rt::write_file(base + "/KestApps.dat",
                   "[SYSTEM]\r\nFileCreatedBy=IllustrationContent\r\nCompanyNumber=9\r\nAction=PDF\r\nOutputFile=" + taking +
                       "\r\n[CLIENT]\r\nClientFirstName=Dora\r\nClientLastName=Drop\r\nFIELD(11)=Loan\r\nFIELD(13)=Yes\r\n");
    ASSERT_EQ(run(prog + "/AlmaDesk"), 0);
    const std::vector<std::string> lines = lines_of(base + "/KestApps.log");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "'Drop, Dora' - ledger printed.");
    EXPECT_EQ(rt::Join(lines, "\n").rfind("does not take loans"), log.rfind("does not take loans")) << "no new warning";
    const std::string taken = all_text(plat::pdf_page_texts(taking));
    EXPECT_EQ(taken.find("entered by year, but this case does not take"), std::string::npos);
    EXPECT_NE(taken.find("Supplemental Illustrations-Loans/Withdrawals"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(DemoClients, IllustrationContent,
                         ::testing::Values(
                             DemoClient{"Alice", "ClientFirstName=Alice\r\nClientLastName=Demo\r\n", "Annual", false, false,
                                        "Flexible Premium Adjustable Life Insurance", false},
                             DemoClient{"Brian", "ClientFirstName=Brian\r\nClientLastName=Demo\r\n", "Monthly", true, true,
                                        "Flexible Premium Adjustable Life Insurance", false},
                             DemoClient{"Carla", "ClientFirstName=Carla\r\nClientLastName=Demo\r\n", "Annual", false, false,
                                        "Flexible Premium Indexed Universal Life Insurance", true},
                             DemoClient{"Loan", kLoanClient, "Annual", false, true, "Flexible Premium Adjustable Life Insurance",
                                        false},
                             DemoClient{"Steps", kStepsClient, "Annual", false, false,
                                        "Flexible Premium Adjustable Life Insurance", false}),
                         [](const ::testing::TestParamInfo<DemoClient>& i) { return std::string(i.param.first_name); });

}  // namespace
