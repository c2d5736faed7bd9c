#include "desk/dialogs/import_export_warn_form.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "desk/dialogs/dialog_test_fixture.h"

namespace desk {
namespace {

class WarnFormTest : public testing::ClientFolderTest {};

// Closing the question from its title bar answers nothing: the copy stops there, whatever
// the question before it was answered.
TEST_F(WarnFormTest, ClosingTheWindowCountsAsCancelAfterAnyEarlierAnswer) {
    ImportExportWarnForm form;
    for (const char* earlier : {"Yes", "No", "All"}) {
        testing::when_shown<ImportExportWarnForm>([earlier](ImportExportWarnForm* f) {
            f->findChild<QPushButton*>(earlier)->click();
        });
        const rt::Integer first = form.ask("Doe, Ann");
        EXPECT_NE(first, kWarnCancel) << earlier;
        testing::when_shown<ImportExportWarnForm>([](ImportExportWarnForm* f) { f->close(); });
        EXPECT_EQ(form.ask("Roe, Bob"), kWarnCancel) << "after " << earlier;
        EXPECT_EQ(g_intWarnAnswer, kWarnCancel);
        EXPECT_EQ(form.ClientName()->text(), "Roe, Bob");
    }
}

}  // namespace
}  // namespace desk
