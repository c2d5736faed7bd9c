// The report preview of a print run with one linked report: it clicks the heading of the
// column whose command the command line gives, so the command goes to the workbench over
// the revise link as a user's click sends it, and ends once the link has answered.
//   preview_revise_click <command> <bridge file>
// Prints "redisplayed" when the bridge file changed meanwhile.
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/preview_fake_engine.h"
#include "engine/framework/output/preview_keys.h"
#include "engine/framework/output/report_preview.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: preview_revise_click <command> <bridge file>\n";
        return 2;
    }
    QApplication app(argc, argv);
    using namespace engine;
    reset_testing_keys();
    ControlText.redim(1, 25);
    ControlText(8) = argv[2];
    g_intRunKind = 1;
    g_intTestingFlag = 0;
    // The maker's test company is the one whose linked reports send their columns' commands.
    g_strCompanyID = "KESTWDEV";
    g_strProductCode = "UX";
    testing::FakeEngine run;
    run.list = {{"Cover Page", 0, 0, 0}, {"Tabular Detail", 0, 0, -1}};
    // One column, x 10 to 50, headings down to y 40.
    run.headings = {{10, 50}, {0, std::atoi(argv[1])}, 0, 40};
    WinReport preview(run);
    preview.set_zoom(100);  // the headings' pixels as given
    preview.show();
    preview.report_list().setCurrentIndex(1);
    QWidget* page = preview.picture_widget();
    const QPointF at(30, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, page->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(page, &press);
    if (run.regenerated > 0) std::cout << "redisplayed" << std::endl;
    return 0;
}
