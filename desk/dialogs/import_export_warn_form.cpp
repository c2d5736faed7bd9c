#include "desk/dialogs/import_export_warn_form.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "desk/dialogs/client_dialog.h"
#include "desk/screens/form_utilities.h"
#include "platform/qt/qt_message_handler.h"

namespace desk {

rt::Integer g_intWarnAnswer = 0;

namespace {

std::string warn_text(rt::Integer offset, const std::string& text) {
    return dialog_text("Import/Export", offset, text);
}

}  // namespace

ImportExportWarnForm::ImportExportWarnForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ImportExportWarnForm");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(plat::qt::to_q(warn_text(12, "Warning !")));
    setFixedSize(5895 / 15, 2430 / 15);
    name_ = new QLabel(this);
    name_->setObjectName("ClientName");
    name_->setAlignment(Qt::AlignCenter);
    QFont big = name_->font();
    big.setPointSizeF(12);
    name_->setFont(big);
    name_->setGeometry(360 / 15, 240 / 15, 5295 / 15, 375 / 15);
    auto* message = new QLabel(plat::qt::to_q(warn_text(
        7, "Warning!  The client already exists in the destination directory you specified.  "
           "Do you want to overwrite the client's file?")), this);
    message->setObjectName("WarnMess");
    // here: a word-wrapped label stands for the designed disabled text box without a border,
    // which serves only as a label of several lines.
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The desktop's font is taller than the designed one: the text has the room down to the
    // buttons.
    message->setGeometry(1200 / 15, 840 / 15, 3495 / 15, (1920 - 840) / 15);
    const struct {
        const char* name;
        const char* caption;
        rt::Integer answer;
    } buttons[] = {{"Yes", "&Yes", kWarnYes}, {"All", "Yes to &All", kWarnAll},
                   {"No", "&No", kWarnNo},    {"Cancel", "&Cancel", kWarnCancel}};
    for (int k = 0; k < 4; ++k) {
        auto* b = new QPushButton(plat::qt::to_q(warn_text(8 + k, buttons[k].caption)), this);
        b->setObjectName(buttons[k].name);
        const rt::Integer value = buttons[k].answer;
        connect(b, &QPushButton::clicked, this, [this, value] { answer(value); });
        b->setGeometry((480 + 1260 * k) / 15, 1980 / 15, 1140 / 15, 360 / 15);
        if (k == 0) b->setDefault(true);
    }
}

void ImportExportWarnForm::answer(rt::Integer value) {
    g_intWarnAnswer = value;
    accept();
}

rt::Integer ImportExportWarnForm::ask(const std::string& client) {
    name_->setText(plat::qt::to_q(client));
    g_intWarnAnswer = kWarnCancel;
    // The copy shows the hourglass; the question wants the ordinary pointer.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    CenterAndShowForm(this, 1);
    QApplication::restoreOverrideCursor();
    return g_intWarnAnswer;
}

}  // namespace desk
