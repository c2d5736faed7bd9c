/*
 * Drives the main window's key handler and its save question by direct calls. The calculation and
 * premiums hooks only record that they ran, and message boxes take scripted answers, so a test can
 * check both what the user was told and what was carried out. Key tests turn on g_blnActuary where
 * the code word is needed. Save tests mark the client changed and queue an answer before asking,
 * then look at the cancel result, the client file and the name index.
 */
#include "desk/mainwin/window_commands.h"

#include "desk/mainwin/window_test_fixture.h"

namespace desk {
namespace {

using testing::WindowTest;

class WindowKeysTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        inst.use_company();
        pages.install();
        inst.write(inst.company + "/Help/index.html", "contents");
        inst.write(inst.company + "/Help/topic7.html", "main window");
        // These lambdas sit in a global but hold this fixture's `this`, so they may run only while
        // the test object lives.
        g_mainWindowHooks.calc_policy = [this](rt::Integer code) { requests.push_back(code); };
        g_mainWindowHooks.show_premiums = [this] { ++premiums; };
    }

    testing::OpenedPages pages;
    std::vector<rt::Integer> requests;
    int premiums = 0;
};

TEST_F(WindowKeysTest, F1OpensTopicSevenAndF8ThePremiums) {
    EXPECT_TRUE(Form_KeyDown(vbKeyF1, 0));
    ASSERT_EQ(pages.paths.size(), 1u);
    EXPECT_EQ(pages.paths[0], help_folder() + "\\topic7.html");
    EXPECT_TRUE(Form_KeyDown(vbKeyF8, 0));
    EXPECT_EQ(premiums, 1);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(WindowKeysTest, ActuaryKeysWithoutTheWordGiveTheirMessagesAndRunNothing) {
    struct Case {
        int key;
        int shift;
        const char* message;
    };
    for (const Case& c : {Case{vbKeyF12, 0, "F12 functionality not available without Actuary code word."},
                          Case{vbKeyF6, vbShiftMask, "Shift F6 functionality not available without Actuary code word."}}) {
        messages->clear();
        // A refused key is reported as not consumed: actuary_key shows its message and returns
        // false before it reaches the calc_policy hook.
        EXPECT_FALSE(Form_KeyDown(c.key, c.shift)) << c.message;
        ASSERT_EQ(messages->shown().size(), 1u) << c.message;
        EXPECT_EQ(messages->shown()[0].prompt, c.message);
        EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    }
    EXPECT_TRUE(requests.empty());
}

TEST_F(WindowKeysTest, ActuaryKeysInActuaryModeRunTheActuaryRequest) {
    g_blnActuary = true;
    EXPECT_TRUE(Form_KeyDown(vbKeyF12, 0));
    EXPECT_TRUE(Form_KeyDown(vbKeyF6, vbShiftMask));
    EXPECT_EQ(requests, (std::vector<rt::Integer>{-11, -11}));
}

TEST_F(WindowKeysTest, OtherKeysAndF6WithoutShiftAloneAreLeftAlone) {
    g_blnActuary = true;
    EXPECT_FALSE(Form_KeyDown(vbKeyF6, 0));
    // The shift state is compared as a whole: Shift with Ctrl is 1 | 2 = 3, not 1, so F6 is left
    // alone even in actuary mode.
    EXPECT_FALSE(Form_KeyDown(vbKeyF6, vbShiftMask | vbCtrlMask));
    EXPECT_FALSE(Form_KeyDown(vbKeyF1 + 1, 0));
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(messages->shown().empty());
}

class AskToSaveTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        inst.use_company();
        UserDir = inst.prog;
        g_aryData(1) = "Doe, Jane";
        g_aryData(8) = "Larkspur Flex UL";
    }

    bool ask() {
        bool cancel = false;
        Ask2Save(cancel);
        return cancel;
    }
    bool saved() const { return rt::file_exists(client_file_path(1)); }
};

TEST_F(AskToSaveTest, AnUnchangedClientAsksNothing) {
    EXPECT_FALSE(ask());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(AskToSaveTest, CancelStopsTheCommandAndNoSavesNothing) {
    g_blnClientChanged = true;
    messages->answer_msg_box(plat::vbCancel);
    EXPECT_TRUE(ask());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Do you wish to save the current client's changes?");
    EXPECT_EQ(messages->shown()[0].style, plat::vbQuestion + plat::vbYesNoCancel);
    messages->answer_msg_box(plat::vbNo);
    // "No" leaves cancel false, so the command that asked goes on; ForgetUnsavedClient runs in
    // place of a save.
    EXPECT_FALSE(ask());
    EXPECT_FALSE(saved());
}

TEST_F(AskToSaveTest, YesCopiesTheScreenAndSavesTheClientWithItsIndex) {
    g_blnClientChanged = true;
    int copies = 0;
    g_mainWindowHooks.update_dsp = [&] { ++copies; };
    messages->answer_msg_box(plat::vbYes);
    EXPECT_FALSE(ask());
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(saved());
    EXPECT_EQ(g_aryClientNames(1), "Doe, Jane");
    // Ask2Save never clears the flag itself, so this relies on the save having done it.
    EXPECT_FALSE(g_blnClientChanged);
}

TEST_F(AskToSaveTest, YesForAClientWithoutANameAsksForOneAndCancellingItStopsTheCommand) {
    g_blnClientChanged = true;
    g_aryData(1) = "  ";
    messages->answer_msg_box(plat::vbYes);
    // No text stands for a cancelled input box; the name stays blank and save_client sets cancel
    // before it tries to save.
    messages->answer_text(std::nullopt);
    EXPECT_TRUE(ask());
    EXPECT_FALSE(saved());
    EXPECT_EQ(messages->shown().back().kind, plat::ScriptedMessageHandler::Kind::input_box);

    // The stopped attempt left the client changed and nameless, so the same question and name
    // prompt come again.
    messages->answer_msg_box(plat::vbYes);
    messages->answer_text("Roe, Richard");
    EXPECT_FALSE(ask());
    EXPECT_TRUE(saved());
    EXPECT_EQ(g_aryClientNames(1), "Roe, Richard");
}

TEST_F(AskToSaveTest, LanguageTextsAskInTheCompanysLanguage) {
    inst.write(inst.company + "/InputScr.spa", "[Main Menu]\r\nUno\r\nDos\r\nTres\r\nCuatro\r\nCinco\r\n");
    g_Language = true;
    ReadLanguageText();
    g_blnClientChanged = true;
    messages->answer_msg_box(plat::vbNo);
    ask();
    EXPECT_EQ(messages->shown()[0].prompt, TranslateText("Main Menu", 4));
    // The check above compares two results of the same lookup and would also pass if both were
    // empty.
    EXPECT_FALSE(messages->shown()[0].prompt.empty());
}

}  // namespace
}  // namespace desk
