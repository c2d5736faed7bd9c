// Mailing the PDF ledger: the options string's keys, and the hand-over of an existing file
// to the desktop's mail program (a stand-in script that records its arguments).
#include "engine/framework/output/report_preview_email.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/output/test_scratch.h"
#include "runtime/expect_error.h"

namespace engine {
namespace {

TEST(EmailOptions, KeysOfTheOptionsString) {
    const EmailOptions o = read_email_options("YES:SUBJECT=Quarterly review::INTRO=Hello::BENAMT=2500:hideAgency", 100,
                                              "DEMO", "UL");
    EXPECT_EQ(o.Subject, "Quarterly review");
    EXPECT_EQ(o.Intro, "Hello");
    EXPECT_DOUBLE_EQ(o.BenefitAmount, 2500);
    EXPECT_TRUE(o.HideAgency);
    EXPECT_FALSE(o.HideAddress);

    const EmailOptions open_ended = read_email_options("YES:SUBJECT=Quarterly review::INTRO=Hello", 100, "DEMO", "UL");
    EXPECT_EQ(open_ended.Intro, "");
    EXPECT_DOUBLE_EQ(open_ended.BenefitAmount, 100);
    EXPECT_DOUBLE_EQ(read_email_options(":BENAMT=lots:", 100, "DEMO", "UL").BenefitAmount, 100);
    EXPECT_EQ(read_email_options(":SUBJECT=x:belmorand", 0, "DEMO", "UL").Subject, "Belmorand Illustration");
}

TEST(EmailOptions, BeltranoHidesTheClassOfAnnuitiesOnly) {
    EXPECT_FALSE(read_email_options("HIDECLASS", 0, "Beltrano", "Universal Life").HideClass);
    EXPECT_TRUE(read_email_options("", 0, "BELTRANO", "Fixed Annuity").HideClass);
    EXPECT_TRUE(read_email_options("HIDECLASS", 0, "DEMO", "Universal Life").HideClass);
}

class MailProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string script = (scratch.path() / "mailer").string();
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        saved = KestUIDMSEmail::clsEmail::mail_program;
        KestUIDMSEmail::clsEmail::mail_program = script;
        client = {"", "Demo, Alice", "", "1 Main St; Springfield", "", "", "", "UX Universal Life"};
        agent = {"", "Pat Agent", "Demo Agency", "", "", "555-0100"};
    }
    void TearDown() override { KestUIDMSEmail::clsEmail::mail_program = saved; }

    std::string recorded() const {
        std::ifstream in(scratch.path() / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    plat::ScratchFolder scratch;
    std::string saved;
    std::vector<std::string> client, agent;
};

TEST_F(MailProgramTest, HandsTheExistingPdfToTheMailProgram) {
    const std::string pdf = (scratch.path() / "ledger; rm -rf x.pdf").string();
    std::ofstream(pdf) << "%PDF-1.4";
    EmailOptions o;
    o.HidePhone = true;
    o.BenefitName = "Death Benefit";
    o.BenefitAmount = 250000;
    KestUIDMSEmail::clsEmail mail;
    mail.MAPIEmail(client, agent, pdf, o);
    const std::string args = recorded();
    EXPECT_NE(args.find("--attach\n" + pdf + "\n"), std::string::npos) << args;
    EXPECT_NE(args.find("--subject\nIllustration for Demo, Alice\n"), std::string::npos) << args;
    EXPECT_NE(args.find("Death Benefit $250,000.00"), std::string::npos) << args;
    EXPECT_NE(args.find("Demo Agency"), std::string::npos);
    EXPECT_EQ(args.find("555-0100"), std::string::npos);
}

TEST_F(MailProgramTest, OnlyAFileThatExistsAndAMailProgramThatRuns) {
    KestUIDMSEmail::clsEmail mail;
    EXPECT_BASIC_ERROR(53, mail.MAPIEmail(client, agent, (scratch.path() / "none.pdf").string(), {}));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "args"));
    std::ofstream(scratch.path() / "a.pdf") << "%PDF-1.4";
    KestUIDMSEmail::clsEmail::mail_program = (scratch.path() / "no-such-mailer").string();
    EXPECT_BASIC_ERROR(429, mail.MAPIEmail(client, agent, (scratch.path() / "a.pdf").string(), {}));
}

}  // namespace
}  // namespace engine
