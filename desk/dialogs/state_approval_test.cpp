// Approval codes and the state approval file. The codes are checked against zlib's CRC-32:
// the code is the reflected CRC-32 (polynomial 0xEDB88320) started from 0 without the final
// XOR, read as a signed 32-bit number, and its remainder by 1,000,000 keeping the sign;
// zlib's crc32 starts from and ends with an all-ones XOR, so the register started from 0 is
// ~crc32(0xFFFFFFFF, text).
#include "desk/dialogs/state_approval.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <regex>
#include <thread>

#include "desk/core/company_options.h"
#include "desk/core/ledger_text_printing.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/ledger_viewer.h"
#include "desk/dialogs/state_approval_form.h"
#include "platform/output/printer_device.h"
#include "platform/output/tool_run.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

rt::Long zlib_code(const std::string& text) {
    const auto raw = ~static_cast<std::uint32_t>(
        crc32(0xFFFFFFFFul, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    // A register with its top bit set becomes negative, and the C++ remainder takes the sign of
    // the dividend. Codes therefore lie between -999999 and 999999, as -310214 below shows.
    return static_cast<rt::Long>(raw) % 1000000;
}

// A record: the state's code and name, approvals 251 but for product 2 (176) and product 9
// (185, kept by the bulk update).
std::string state_record(const std::string& code, int number, int records) {
    // Unset bytes stay zero. The code is at 6, the name at 8 to 27, the record number at 52 and
    // the approvals at 53 to 202, which is the record's last byte.
    std::string r(kStateNamRecord, '\0');
    // Only the first record carries the three header numbers, the last being the file's size in
    // bytes: 3 records of 203 give 609.
    if (number == 1) {
        const rt::Integer header[3] = {1000, 1, rt::Integer(records * kStateNamRecord)};
        std::memcpy(r.data(), header, sizeof header);
    }
    r.replace(6, 2, code);
    // The name is padded to exactly 20 characters, 8 of text and 12 spaces for a two-letter code,
    // so the replacement does not change the record's length.
    r.replace(8, 20, (code + " State").append(20 - code.size() - 6, ' '));
    r[52] = char(number);
    for (int p = 1; p <= 150; ++p) r[std::size_t(52 + p)] = char(p == 2 ? 176 : p == 9 ? 185 : 251);
    return r;
}

// The order matters: tests rely on OH being the third and last record, starting at byte 406, and
// on AL being first in the window's list.
const std::vector<std::string> kStates = {"AL", "NY", "OH"};

// Gives each test a new three-state file and keeps its bytes in `original`, so a test can show
// that a refused update left the whole file alone.
class StateApprovalTest : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        reset_state_approval();
        g_udtCompanyOptions = testing::larkspur_options();
        // This 7 is the number expected at the start of the listing's heading.
        g_udtCompanyOptions.CompanyCategory = 7;
        std::string file;
        for (std::size_t i = 0; i < kStates.size(); ++i) file += state_record(kStates[i], int(i + 1), int(kStates.size()));
        rt::write_file(path(), file);
        original = file;
    }
    static std::string path() { return ProgDir + "/State.nam"; }
    // Reads the file again on each call, so it sees what was really saved. OH's product 2 is at
    // 406 + 52 + 2 = 460. An unknown state gives 0, which is none of the approval values used
    // here.
    static unsigned char byte(const std::string& state, int product) {
        const std::string bytes = rt::read_file(path());
        for (std::size_t at = 0; at + kStateNamRecord <= bytes.size(); at += kStateNamRecord)
            if (bytes.substr(at + 6, 2) == state) return static_cast<unsigned char>(bytes[at + 52 + std::size_t(product)]);
        return 0;
    }
    rt::Long code(const std::string& state, int product, const std::string& type) {
        // ApprovalCode takes the type by non-const reference, so it needs a variable of its own
        // even in mode 0.
        std::string t = type;
        return approval.ApprovalCode(state, rt::Integer(product), 0, t, 0);
    }
    rt::Long apply(const std::string& state, int product, rt::Long given) {
        // The type starts empty because mode 1 has to find it from the code; the update succeeded
        // when the result equals `given`.
        std::string t;
        return approval.ApprovalCode(state, rt::Integer(product), given, t, 1);
    }
    StateApproval approval;
    std::string original;
};

TEST_F(StateApprovalTest, CodesAreTheKeyedCrcOfKeyStateProductAndType) {
    EXPECT_EQ(code("OH", 2, "0"), -310214) << "\"LARKTEST  OH020\"";
    EXPECT_EQ(zlib_code("LARKTEST  OH020"), -310214);
    struct Row { const char* state; int product; const char* type; const char* text; };
    // The rows show how the product enters the text: as its last two digits, so 2 gives 02, 112
    // gives 12 and 150 gives 50, while -1 stays -1. The type follows as the final character.
    for (const Row& r : {Row{"OH", 2, "1", "LARKTEST  OH021"}, Row{"AL", 0, "2", "LARKTEST  AL002"},
                         Row{"NY", -1, "9", "LARKTEST  NY-19"}, Row{"OH", 112, "0", "LARKTEST  OH120"},
                         Row{"AL", 150, "5", "LARKTEST  AL505"}, Row{"NY", 7, "3", "LARKTEST  NY073"}})
        EXPECT_EQ(code(r.state, r.product, r.type), zlib_code(r.text)) << r.text;
    // A code moved on after a collision would no longer equal the plain checksum, so the
    // comparisons above hold only while no collision occurs.
    EXPECT_TRUE(approval.duplicates.empty());
}

TEST_F(StateApprovalTest, AStateOrTypeThatIsNotKnownGivesNoCode) {
    EXPECT_EQ(code("TX", 2, "0"), -1);
    // ApprovalCode does not fold case itself; in the window, StateFld_LostFocus makes the letters
    // capitals before the code is looked up.
    EXPECT_EQ(code("oh", 2, "0"), -1) << "codes are compared exactly";
    EXPECT_EQ(code("OHIO", 2, "0"), -1);
    EXPECT_EQ(code("OH", 2, "A"), -3);
    EXPECT_EQ(code("OH", 2, ""), -3);
}

struct Update {
    const char* name;
    int product;
    const char* type;
    std::vector<std::pair<int, unsigned char>> bytes;  // product -> byte after the update
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure, so it
// must stay in the namespace of Update.
void PrintTo(const Update& u, std::ostream* os) { *os << u.name; }

class ApprovalUpdate : public StateApprovalTest, public ::testing::WithParamInterface<Update> {};

TEST_P(ApprovalUpdate, TheMatchingTypeIsWrittenIntoTheStatesBytes) {
    const Update& u = GetParam();
    const rt::Long given = code("OH", u.product, u.type);
    // Left empty on purpose: the update must work out the type from the code alone and hand it
    // back.
    std::string type;
    EXPECT_EQ(approval.ApprovalCode("OH", rt::Integer(u.product), given, type, 1), given);
    EXPECT_EQ(type, u.type);
    for (const auto& [product, expected] : u.bytes) EXPECT_EQ(byte("OH", product), expected) << "product " << product;
    EXPECT_EQ(byte("NY", 2), 176) << "other states keep their bytes";
    const std::string now = rt::read_file(path());
    ASSERT_EQ(now.size(), original.size());
    // OH is the last record, so comparing everything before its product 1 byte, at 406 + 53 = 459,
    // covers both other records and OH's own code, name and number.
    const std::size_t oh = 2 * kStateNamRecord;
    EXPECT_EQ(now.substr(0, oh + 53), original.substr(0, oh + 53)) << "only approval bytes change";
}

// Expected bytes are 128 plus the character code: '0' is 48 and gives 176, '2' gives 178, '9'
// gives 185; type 1 is 251 instead. Product 0 changes product 2 from 176 to 178 but keeps bytes of
// 251 and 185, while product -1 overwrites those too.
INSTANTIATE_TEST_SUITE_P(
    Products, ApprovalUpdate,
    ::testing::Values(Update{"type1_is_251", 2, "1", {{2, 251}, {1, 251}, {3, 251}}},
                      Update{"type0_is_176", 7, "0", {{7, 176}, {6, 251}, {8, 251}, {2, 176}}},
                      Update{"type2_is_178", 150, "2", {{150, 178}, {149, 251}}},
                      Update{"type9_is_185", 1, "9", {{1, 185}}},
                      Update{"product0_keeps_251_and_185", 0, "2", {{1, 251}, {2, 178}, {9, 185}, {150, 251}}},
                      Update{"product_minus1_sets_every_byte", -1, "0", {{1, 176}, {2, 176}, {9, 176}, {150, 176}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateApprovalTest, AWrongCodeOrStateChangesNothing) {
    const rt::Long right = code("OH", 2, "1");
    // A refusal is any number other than the one passed in, so each check compares with its own
    // argument and not with a fixed error value.
    EXPECT_NE(apply("OH", 2, right + 1), right + 1);
    EXPECT_NE(apply("OH", 3, right), right) << "the code of another product";
    EXPECT_NE(apply("NY", 2, right), right) << "the code of another state";
    EXPECT_NE(apply("TX", 2, right), right);
    EXPECT_EQ(rt::read_file(path()), original);
}

TEST_F(StateApprovalTest, TheListingHasSevenProductsAPageOverTwentyTwoPages) {
    const std::string listing = inst.root + "/listing.asc";
    std::vector<rt::Long> progress;
    approval.progress = [&progress](rt::Long done, rt::Long) { progress.push_back(done); };
    approval.WriteApprovalListing(listing, "1");
    const std::string text = rt::read_file(listing);
    std::vector<std::string> pages;
    // Each form feed closes a page, so the line end after the last feed is not counted as one.
    // Products -1 to 150 are 152 in number, and at seven a page they need 22 pages.
    for (std::size_t from = 0, ff; (ff = text.find('\f', from)) != std::string::npos; from = ff + 1)
        pages.push_back(text.substr(from, ff - from));
    ASSERT_EQ(pages.size(), 22u);
    EXPECT_EQ(text.substr(text.size() - 3), "\f\r\n");
    EXPECT_EQ(pages[0].substr(0, pages[0].find("\r\n")),
              " 7  Larkspur Mutual Life Insurance Company  Approval Type: '1'");
    const std::vector<std::string> first = rt::Split(pages[0], "\r\n");
    EXPECT_EQ(first[1], "");
    EXPECT_EQ(first[2], "State       - 1         0         1         2         3         4         5");
    // The states follow the column heading in file order, which puts OH in the third row.
    EXPECT_EQ(first[5].substr(0, 5), "OH   ");
    // The state label takes 5 characters and each product 10. Product 2 is the fourth column after
    // -1, 0 and 1, so its code starts at 5 + 30 = 35. Trimming both sides leaves the alignment out
    // of the comparison.
    EXPECT_EQ(rt::Trim(first[5].substr(5 + 3 * 10, 10)), rt::Trim(rt::Format(code("OH", 2, "1"), " ########0")));
    const std::vector<std::string> last = rt::Split(pages[21], "\r\n");
    // The heading is at index 3 here and at 2 on the first page, because a later page begins with
    // the line end that follows the previous form feed. This page holds only the remaining five
    // products.
    EXPECT_EQ(last[3], "State       146       147       148       149       150");
    // Progress gives the last product of each page, 5 for the first. After the 22 pages one more
    // call with 0 empties the bar, which makes 23.
    EXPECT_EQ(progress.front(), 5);
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(progress.size(), 23u);
}

TEST_F(StateApprovalTest, AKilledSaveLeavesTheOldOrTheNewFile) {
    const std::string before = rt::read_file(path());
    // Product -1 rewrites all of OH's approval bytes, so the two codes produce two whole files
    // that are easy to tell apart.
    const rt::Long to0 = code("OH", -1, "0"), to1 = code("OH", -1, "1");
    apply("OH", -1, to0);
    const std::string all0 = rt::read_file(path());
    apply("OH", -1, to1);
    const std::string all1 = rt::read_file(path());
    // If both files were equal, the check after each kill could not show which save had finished.
    ASSERT_NE(all0, all1);
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StateApproval writer;
            // The child alternates the two updates without end and never returns into the test
            // framework; only the parent's kill stops it.
            for (int i = 0;; ++i) {
                std::string t;
                writer.ApprovalCode("OH", -1, i % 2 ? to1 : to0, t, 1);
            }
        }
        // The wait grows from 30 to 98 milliseconds over the rounds, so the kill lands at
        // different points of a save.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string now = rt::read_file(path());
        EXPECT_TRUE(now == all0 || now == all1) << "round " << round << ": " << now.size() << " bytes";
    }
    (void)before;
}

// The window, as the user works it.
class StateAppWindow : public StateApprovalTest {
protected:
    std::unique_ptr<StateAppForm> open(bool test_mode) {
        // The flag must be set before the form is constructed, because load reads it to decide
        // which controls to hide.
        g_blnTestMode = test_mode;
        auto form = std::make_unique<StateAppForm>();
        form->show();
        QApplication::processEvents();
        return form;
    }
    static void fill(StateAppForm& f, const std::string& state, const std::string& product, const std::string& code) {
        f.StateFld->setEditText(QString::fromStdString(state));
        f.Fld[0]->setText(QString::fromStdString(product));
        f.Fld[1]->setText(QString::fromStdString(code));
    }
    std::string last_message() const { return messages->shown().empty() ? "" : messages->shown().back().prompt; }
};

TEST_F(StateAppWindow, OutsideTestModeTheCodeIsTypedAndThereIsNoListing) {
    auto form = open(false);
    testing::keep_screenshot(form.get(), "state_approval");
    EXPECT_FALSE(form->ViewCmd->isVisible());
    EXPECT_FALSE(form->PrintCmd->isVisible());
    EXPECT_FALSE(form->ApproveType->isVisible());
    EXPECT_EQ(form->HelpCmd->pos(), form->ViewCmd->pos());
    EXPECT_EQ(form->StateFld->count(), 3);
    EXPECT_EQ(form->StateFld->currentText(), "AL");
    fill(*form, "oh", "2", std::to_string(code("OH", 2, "1")));
    // Setting the text from code does not make it upper case. Focus has to enter the state field
    // and leave it again to trigger the conversion.
    testing::focus(form->StateFld);
    testing::focus(form->Fld[0]);
    EXPECT_EQ(form->StateFld->currentText(), "OH") << "upper-cased when left";
    form->SaveCmd_Click();
    EXPECT_EQ(last_message(), "File Successfully Updated!");
    EXPECT_EQ(messages->shown().back().title, "Approval status");
    EXPECT_EQ(byte("OH", 2), 251);
    fill(*form, "OH", "2", "12345");
    form->SaveCmd_Click();
    EXPECT_EQ(last_message(), "File not updated!\rReCheck State, Product, and Approval Code");
}

TEST_F(StateAppWindow, TestModeFillsInTheCodeAndSavesIt) {
    auto form = open(true);
    EXPECT_TRUE(form->ViewCmd->isVisible());
    ASSERT_EQ(form->ApproveType->count(), 3);
    // Entry 1 of the list "012" is type 1, whose byte is 251; the file starts with 176 for this
    // product, so the last check proves a change.
    form->ApproveType->setCurrentIndex(1);
    fill(*form, "OH", "2", "");
    form->SaveCmd_Click();
    testing::keep_screenshot(form.get(), "state_approval_test_mode");
    EXPECT_EQ(form->Fld[1]->text().toStdString(), std::to_string(code("OH", 2, "1")));
    EXPECT_EQ(last_message(), "File Successfully Updated!");
    EXPECT_EQ(byte("OH", 2), 251);
    // The -1 for an unknown state lands in the code field and is passed on in mode 1. That call
    // must return something other than -1, or the window would report success.
    fill(*form, "TX", "2", "");
    form->SaveCmd_Click();
    EXPECT_EQ(form->Fld[1]->text().toStdString(), "-1");
    EXPECT_EQ(last_message(), "File not updated!\rReCheck State, Product, and Approval Code");
}

TEST_F(StateAppWindow, ProductsWithoutAnApprovalByteAreRefused) {
    auto form = open(true);
    for (const char* product : {"151", "-2", "500", "-40000"}) {
        messages->clear();
        fill(*form, "OH", product, "");
        form->SaveCmd_Click();
        EXPECT_EQ(last_message(), "File not updated!\rThe product must be -1, 0 or a product number from 1 to 150.")
            << product;
        // The product is checked before the code is computed, so the code field is still blank
        // after a refusal.
        EXPECT_EQ(form->Fld[1]->text().toStdString(), "") << product;
    }
    EXPECT_EQ(rt::read_file(path()), original);
    // 1000 is above the field limit and turns into product 0. The bulk update then keeps product 1
    // at 251 and changes product 2 from 176 to 178.
    fill(*form, "OH", "1000", "");
    form->ApproveType->setCurrentIndex(2);
    form->SaveCmd_Click();
    EXPECT_EQ(last_message(), "File Successfully Updated!") << "above 999 is the bulk update of product 0";
    EXPECT_EQ(byte("OH", 1), 251);
    EXPECT_EQ(byte("OH", 2), 178);
}

TEST_F(StateAppWindow, ACodeBeyondThirtyTwoBitsOrAMissingFileIsNotUpdated) {
    auto form = open(false);
    fill(*form, "OH", "2", "99999999999");
    form->SaveCmd_Click();
    EXPECT_EQ(last_message(), "File not updated!\rReCheck State, Product, and Approval Code");
    EXPECT_EQ(rt::read_file(path()), original);
    fs::remove(path());
    fill(*form, "OH", "2", std::to_string(code("OH", 2, "1")));
    form->SaveCmd_Click();
    EXPECT_NE(last_message().find("not found!"), std::string::npos) << last_message();
    EXPECT_FALSE(fs::exists(path())) << "a save never makes an empty file";
}

TEST_F(StateAppWindow, PrintPrintsTheTwentyTwoPagesOfTheListing) {
    const std::string pdf = fs::absolute(inst.root + "/approvals.pdf").string();
    // Output goes to a PDF file and the print dialog is suppressed, so the test needs neither a
    // printer nor a user.
    g_makeLedgerPrinter = [pdf] { return plat::PrinterDevice::to_pdf_file(pdf); };
    g_blnNoPrintDialog = true;
    auto form = open(true);
    form->PrintCmd_Click();
    EXPECT_FALSE(g_blnToPrinter);
    const std::string info = plat::tool_output("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+22\n)"))) << info;
    const std::string text = plat::tool_output("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Approval Type: '0'"), std::string::npos);
    // The first character is dropped because this code, -310214, is negative; only its digits are
    // searched for in the extracted text.
    EXPECT_NE(text.find(std::to_string(code("OH", 2, "0")).substr(1)), std::string::npos);
    reset_ledger_text_printing();
}

TEST_F(StateAppWindow, ViewShowsTheListingInTheLedgerViewer) {
    auto form = open(true);
    form->ViewCmd_Click();
    QApplication::processEvents();
    // The viewer can be found as a child because ViewCmd_Click passes the form as its parent.
    LedgerViewer* viewer = form->findChild<LedgerViewer*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    testing::keep_screenshot(viewer, "state_approval_listing");
    const std::string listing = rt::read_file(ledger_text_path());
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\f'), 22);
    viewer->close();
    reset_ledger_text_printing();
}

TEST_F(StateAppWindow, AListingThatCannotBeWrittenIsReportedAndTheWindowGoesOn) {
    auto form = open(true);
    fs::create_directories(rt::resolve_path(ledger_text_path()));  // nothing can be renamed over a folder
    messages->clear();
    // The button is clicked rather than the handler called, because only the button's connection
    // goes through run_guarded; a direct call would throw into the test.
    form->ViewCmd->click();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt.rfind("Run-time error '", 0), 0u) << messages->shown()[0].prompt;
    // The listing throws before ViewCmd_Click reaches the line that creates the viewer.
    EXPECT_EQ(form->findChild<LedgerViewer*>(), nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    form->PrintCmd->click();
    EXPECT_FALSE(g_blnToPrinter);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    fs::remove(rt::resolve_path(ledger_text_path()));
}

}  // namespace
}  // namespace desk
