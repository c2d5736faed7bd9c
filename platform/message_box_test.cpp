#include "platform/message_box.h"

#include <gtest/gtest.h>

#include "platform/test_scratch.h"

namespace {

using namespace plat;

TEST(MessageBox, DefaultAnswerFollowsButtonsAndDefaultButton) {
    const struct {
        int style;
        int answer;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel + vbQuestion, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbYesNo + vbExclamation, vbYes},
        {vbYesNo + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton2 + vbCritical, vbRetry},
        {vbRetryCancel + vbDefaultButton3, vbRetry},
    };
    for (const auto& c : cases) EXPECT_EQ(msgbox_default_answer(c.style), c.answer) << c.style;
    EXPECT_EQ(msgbox_icon(vbYesNo + vbInformation + vbDefaultButton2), vbInformation);
    EXPECT_EQ(msgbox_buttons(vbYesNo + vbInformation + vbDefaultButton2), vbYesNo);
}

TEST(MessageBox, ScriptedAnswersAreUsedInOrderAndEveryMessageIsRecorded) {
    plat::testing::ScratchFolder dir;  // puts the headless handler back afterwards
    auto script = use_scripted_messages();
    script->answer_msg_box(vbNo);
    script->answer_text("typed");
    script->answer_text(std::nullopt);
    script->answer_text("/tmp/chosen.pdf");

    EXPECT_EQ(MsgBox("Save changes?", vbYesNo + vbQuestion, "AlmaDesk"), vbNo);
    EXPECT_EQ(MsgBox("Done.", vbOKOnly), vbOK) << "an empty queue takes the default answer";
    EXPECT_EQ(InputBox("Name?", "Client", "Smith"), "typed");
    EXPECT_EQ(InputBox("Again?", "Client", "Smith"), "") << "cancel gives an empty text";
    FileDialogOptions save;
    save.title = "Save PDF";
    save.file_name = "ledger.pdf";
    EXPECT_EQ(ShowSave(save), "/tmp/chosen.pdf");
    EXPECT_EQ(ShowOpen({}), std::nullopt);
    EXPECT_EQ(InputBox("Default?", "", "kept"), "kept");

    const auto& shown = script->shown();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0].kind, ScriptedMessageHandler::Kind::msg_box);
    EXPECT_EQ(shown[0].prompt, "Save changes?");
    EXPECT_EQ(shown[0].title, "AlmaDesk");
    EXPECT_EQ(shown[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(shown[2].kind, ScriptedMessageHandler::Kind::input_box);
    EXPECT_EQ(shown[2].default_text, "Smith");
    EXPECT_EQ(shown[4].kind, ScriptedMessageHandler::Kind::save_file);
    EXPECT_EQ(shown[4].default_text, "ledger.pdf");
}

TEST(MessageBox, HeadlessHandlerWritesToStderrAndTakesDefaults) {
    set_message_handler(nullptr);
    ::testing::internal::CaptureStderr();
    const int answer = MsgBox("No printer selected!", vbOKCancel + vbDefaultButton2, "AlmaDesk");
    const std::string text = InputBox("Name?", "Client", "Smith");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, vbCancel);
    EXPECT_EQ(text, "Smith");
    EXPECT_NE(err.find("No printer selected!"), std::string::npos);
    EXPECT_EQ(BrowseForFolder("Pick"), std::nullopt);
}

}  // namespace
