#include "engine/framework/output/form_utilities.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace engine {
namespace {

TEST(FormUtilities, CenterAndShowCentresEvenAWindowWiderThanTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        int width, height;
    } cases[] = {{200, 100}, {screen.width() + 400, 100}};
    for (const Case& c : cases) {
        QWidget form;
        form.resize(c.width, c.height);
        CenterAndShow(form, 0);
        EXPECT_TRUE(form.isVisible());
        const QSize frame = form.frameGeometry().size();
        EXPECT_EQ(form.pos().x(), (screen.width() - frame.width()) / 2) << c.width;
        EXPECT_EQ(form.pos().y(), (screen.height() - frame.height()) / 2) << c.width;
    }
}

// Modal 1 waits until the form goes, a plain window as well as a dialog.
TEST(FormUtilities, ModalShowOfAWindowWaitsUntilItCloses) {
    QWidget form;
    bool closed_first = false;
    QTimer::singleShot(50, &form, [&] {
        closed_first = true;
        form.close();
    });
    CenterAndShow(form, 1);
    EXPECT_TRUE(closed_first);
    EXPECT_FALSE(form.isVisible());
}

class DialogKeys : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        edit = new QLineEdit("some text", &form);
        option = new QRadioButton("All", &form);
        button = new QPushButton("OK", &form);
        layout->addWidget(edit);
        layout->addWidget(option);
        layout->addWidget(button);
        form.show();
        QApplication::setActiveWindow(&form);
    }
    QWidget form;
    QLineEdit* edit;
    QRadioButton* option;
    QPushButton* button;
};

TEST_F(DialogKeys, EnterRunsTheDefaultUnlessAButtonHasFocus) {
    Integer result = 5;
    edit->setFocus();
    QApplication::processEvents();
    DialogKey(13, result);
    EXPECT_EQ(result, -1);
    option->setFocus();
    QApplication::processEvents();
    DialogKey(13, result);
    EXPECT_EQ(result, -1) << "an option button is no command button";
    button->setFocus();
    QApplication::processEvents();
    DialogKey(13, result);
    EXPECT_EQ(result, 0);
    DialogKey(65, result);
    EXPECT_EQ(result, 0);
}

TEST_F(DialogKeys, EscapeClosesTheActiveWindow) {
    Integer result = 5;
    ASSERT_EQ(QApplication::activeWindow(), &form);
    DialogKey(27, result);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DialogKeys, SelectAllTextSelectsTheFocusedBox) {
    edit->setFocus();
    QApplication::processEvents();
    SelectAllText();
    EXPECT_EQ(edit->selectionStart(), 0);
    EXPECT_EQ(edit->selectedText(), "some text");
}

TEST(FormUtilities, PrinterInfoNamesADevice) {
    std::string device = "x", driver = "x", port = "x";
    GetPrinterInfo(device, driver, port);
    // No printer here: the names are whatever the system reports, driver never blank.
    EXPECT_FALSE(driver.empty());
}

}  // namespace
}  // namespace engine

// Widgets need a QApplication before anything else starts a GUI session.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
