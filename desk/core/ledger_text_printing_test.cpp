// The ledger text routine on a recording device: what each piece of a line is drawn as, in
// which style, when a page is viewed or the file printed.
#include "desk/core/ledger_text_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desk/core/desk_test_fixture.h"
#include "platform/output/device_settings.h"
#include "runtime/paths.h"

namespace desk {
namespace {

struct Piece {
    std::string text;
    bool bold;
    int page;
};

class RecordingDevice : public plat::DeviceSettings {
public:
    explicit RecordingDevice(std::vector<Piece>* kept = nullptr) : DeviceSettings("Arial"), kept_(kept) {}
    ~RecordingDevice() override {
        if (kept_) *kept_ = pieces;
    }
    plat::DeviceKind kind() const override { return plat::DeviceKind::printer; }
    std::string_view class_name() const override { return "Printer"; }
    rt::Integer ScaleMode() const override { return 1; }
    void SetScaleMode(rt::Integer) override {}
    double ScaleWidth() const override { return 12240; }
    double ScaleHeight() const override { return 15840; }
    double TextWidth(std::string_view text) override { return 120.0 * double(text.size()); }
    double TextHeight(std::string_view) override { return 240; }
    void Print(std::string_view text) override { pieces.push_back({std::string(text), FontBold(), page}); }
    void Cls() override { pieces.clear(); }
    void NewPage() override { ++page; }
    void EndDoc() override {}

    std::vector<Piece> pieces;
    int page = 1;

private:
    std::vector<Piece>* kept_;
};

// MOSTRA with printer 1, whose bold codes are ESC "B1__" and ESC "B0__".
class LedgerTextRoutine : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        reset_ledger_text_printing();
        inst.use_company();
        UserDir = inst.prog;
        g_strCompanyID = "MOSTRA";
        std::string record(30, ' ');
        record.replace(10, 10, "\x1b" "B1__" "\x1b" "B0__");
        inst.write(inst.prog + "/Printer.dat", record);
        std::string colstat(10, '\0');
        colstat[6] = 1;
        inst.write(inst.prog + "/Colstat.gra", colstat);
        g_ledgerViewArea = &area;
        g_makeLedgerPrinter = [this] { return std::make_unique<RecordingDevice>(&printed); };
    }
    void TearDown() override {
        reset_ledger_text_printing();
        WorkbenchTest::TearDown();
    }
    void ledger(const std::string& text) const { inst.write(inst.company + "/Disk.Asc", text); }
    void view(rt::Integer page) {
        g_blnToPrinter = false;
        PrintAsciiLedger(page);
    }

    RecordingDevice area;
    std::vector<Piece> printed;  // what the printer drew, once its job ended
};

TEST_F(LedgerTextRoutine, TheLineAFormFeedEndsThePageWithIsViewedAsItStands) {
    ledger("a \x1b" "B1__bold\x1b" "B0__\r\nend \x1b" "B1__x\f\r\npage two\r\n");
    view(1);
    ASSERT_EQ(area.pieces.size(), 3u);
    EXPECT_EQ(area.pieces[0].text, "a ");
    EXPECT_EQ(area.pieces[1].text, "bold");
    EXPECT_TRUE(area.pieces[1].bold);
    EXPECT_EQ(area.pieces[2].text, "end \x1b" "B1__x ") << "codes kept, the form feed a blank";
    EXPECT_FALSE(area.pieces[2].bold);
    view(2);
    ASSERT_EQ(area.pieces.size(), 1u);
    EXPECT_EQ(area.pieces[0].text, "page two");
}

TEST_F(LedgerTextRoutine, ABoldCodeHoldsOnTheNextPageWhenPrinting) {
    ledger("one \x1b" "B1__bold\r\n\ftwo\r\nthree\x1b" "B0__ plain\r\n");
    g_blnToPrinter = true;
    rt::Integer page = 1;
    PrintAsciiLedger(page);
    ASSERT_FALSE(printed.empty());
    std::vector<std::string> bold, plain;
    for (const Piece& p : printed) (p.bold ? bold : plain).push_back(p.text);
    EXPECT_EQ(bold, (std::vector<std::string>{"bold", " two", "three"}));
    EXPECT_EQ(plain, (std::vector<std::string>{"one ", " plain"}));
    EXPECT_EQ(printed.back().page, 2);
}

// A status file too short to hold the number reads it as 0, as a read past its end gives:
// printer 0, no codes, and CMP.TXT is not asked.
TEST_F(LedgerTextRoutine, AShortStatusFileMeansPrinterNought) {
    inst.write(inst.prog + "/Colstat.gra", std::string(4, '\0'));
    std::string cmp(30, '\0');
    cmp[24] = 1;
    inst.write(inst.prog + "/CMP.TXT", cmp);
    EXPECT_EQ(ledger_style_codes(), LedgerStyleCodes{});
    inst.write(inst.prog + "/Colstat.gra", std::string(7, '\x28'));  // 40: out of range
    EXPECT_EQ(ledger_style_codes()[2], "\x1b" "B1__") << "an out-of-range number is read from CMP.TXT";
}

}  // namespace
}  // namespace desk
