#include "engine/framework/output/form_utilities.h"

#include <QEvent>
#include <QEventLoop>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include "platform/output/printer_device.h"
#include "platform/qt/window_placement.h"

namespace engine {

void CenterAndShow(QWidget& form, Integer modal) {
    plat::qt::centre_on_screen(form);
    if (modal == 0) {
        form.show();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(&form)) {
        dialog->exec();
        return;
    }
    // Any other form waits, modal, until it is hidden or closed.
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    QEventLoop wait;
    struct Watch : QObject {
        QEventLoop& loop;
        explicit Watch(QEventLoop& l) : loop(l) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Hide || event->type() == QEvent::Close) loop.quit();
            return false;
        }
    } watch(wait);
    form.installEventFilter(&watch);
    if (form.isVisible()) wait.exec();
    form.removeEventFilter(&watch);
}

void DialogKey(Integer key_code, Integer& result) {
    result = 0;
    if (key_code == 13) {
        // Only a command button takes Enter itself; on an option or check box it runs the default.
        if (qobject_cast<QPushButton*>(QApplication::focusWidget()) == nullptr) result = -1;
    } else if (key_code == 27) {
        if (QWidget* active = QApplication::activeWindow()) active->close();
    }
}

void SelectAllText() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) line->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) plain->selectAll();
    else if (auto* rich = qobject_cast<QTextEdit*>(focus)) rich->selectAll();
}

void GetPrinterInfo(std::string& device_name, std::string& driver_name, std::string& port) {
    plat::PrinterDevice printer;
    device_name = printer.DeviceName();
    driver_name = printer.DriverName();
    port = printer.Port();
}

}  // namespace engine
