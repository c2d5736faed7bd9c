// AlmaDesk: the workbench. The program starts, sets up the company, runs a batch or hands
// over to a running copy; with a display it then opens its main window, without one it
// reports that it is ready and quits through the ordinary quit sequence.
#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/expired_rate_products.h"
#include "desk/core/program_end.h"
#include "desk/core/program_startup.h"
#include "desk/core/single_instance.h"
#include "desk/core/field_lists.h"
#include "desk/core/startup_files.h"
#include "desk/exchange/web_settings.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/fund_grid.h"
#include "desk/mainwin/about_box.h"
#include "desk/mainwin/dde_revise.h"
#include "desk/mainwin/main_window.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/product_lists.h"
#include "platform/class_factory.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"

namespace {

bool has_display() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    return qpa && *qpa;
}

void report_ready() {
    std::vector<std::string> states;
    desk::FillStateList(states);
    std::cout << desk::g_strProductTitle << " " << desk::g_strVersion << " ready: company "
              << desk::g_intCompanyNumber << " " << desk::g_strCompanyName << ", user folder "
              << desk::shown_path(desk::UserDir) << ", " << desk::g_intPlanCount << " plans, "
              << desk::g_intListCount << " choice lists, " << desk::g_intFieldCount
              << " default fields, " << states.size() << " states" << std::endl;
    desk::SaveStateOnQuit();
}

// The window shows centred and maximised unless an outside program drives this start; it
// lives until its close asks nothing more and saves the state.
int run_window(QCoreApplication& app) {
    desk::MainMenu window;
    window.Form_Load();
    desk::ReviseLink revise_link(window);
    revise_link.listen();
    if (desk::g_intInterchangeAction == 0) {
        desk::CenterAndShowForm(&window, 0);
        window.showMaximized();
    }
    desk::StartupChecks();
    return app.exec();
}

std::string joined_arguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (has_display()) {
        app = std::make_unique<QApplication>(argc, argv);
        plat::qt::install_qt_message_handler();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    desk::SingleInstance instance("AlmaDesk");
    desk::g_startupHooks.activate_running_copy = [&instance] {
        // Without a folder of the user's own the program runs, but nothing can reach it.
        if (!instance.folder_problem().empty()) plat::MsgBox(instance.folder_problem(), plat::vbExclamation);
        return instance.activate_running_copy();
    };
    desk::g_startupHooks.load_client_index = desk::LoadClientIndex;
    desk::g_startupHooks.load_client = [](rt::Integer number) {
        desk::g_intCurrentClient = number;
        rt::Integer mode = 0;
        desk::LoadClientFile(mode);
    };
    desk::install_batch_hooks();
    desk::register_expired_rate_classes();
    desk::register_fund_grid_classes();
    desk::register_allocation_library();
    desk::register_ini_library();
    desk::register_exchange_libraries();
    plat::RegisterClasses();  // the libraries log their errors through the central logger
    const bool windowed = dynamic_cast<QApplication*>(app.get()) != nullptr;
    if (windowed) desk::g_startupHooks.show_splash = [] {
        desk::ShowSplash();
        QCoreApplication::processEvents();
    };

    desk::StartupOptions options;
    options.program_folder = rt::app_path();
    options.command_line = joined_arguments(argc, argv);
    try {
        switch (desk::RunStartup(options)) {
            case desk::StartupOutcome::batch_done:
            case desk::StartupOutcome::second_copy:
                if (windowed) desk::CloseSplash();
                return 0;
            case desk::StartupOutcome::ready:
                break;
        }
        instance.listen({});
        if (windowed) return run_window(*app);
        report_ready();
    } catch (const desk::ProgramEnd& end) {
        return end.exit_code;
    } catch (const rt::Error& e) {
        // A failure nobody handled ends the program with its run-time message, never a crash.
        plat::MsgBox("Run-time error '" + std::to_string(e.number) + "':" + desk::g_strLineBreak + e.description,
                     plat::vbCritical);
        return 1;
    }
    return 0;
}
