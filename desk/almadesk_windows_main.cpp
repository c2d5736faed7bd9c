// AlmaDeskWindows: the workbench with its windows, to which AlmaDesk hands a start with a
// display and a start for automation. The program starts, sets up the company, runs a batch
// or hands over to a running copy; with a display it then opens its main window, without one
// it reports that it is ready and quits through the ordinary quit sequence. Started by an
// outside caller ("/Automation <topic>" ahead of its own arguments) it serves that caller's
// objects on the topic's socket instead, with its window or without one.
#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "desk/core/automation/automation_client.h"
#include "desk/core/automation_server.h"
#include "desk/core/batch_run.h"
#include "desk/core/client_database.h"
#include "desk/core/cls_alma.h"
#include "desk/core/desk_globals.h"
#include "desk/core/expired_rate_products.h"
#include "desk/core/program_end.h"
#include "desk/core/program_startup.h"
#include "desk/core/single_instance.h"
#include "desk/core/field_lists.h"
#include "desk/core/startup_files.h"
#include "desk/core/workbench_start.h"
#include "desk/exchange/cls_internet.h"
#include "desk/exchange/web_settings.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/fund_grid.h"
#include "desk/mainwin/about_box.h"
#include "desk/mainwin/automation_window.h"
#include "desk/mainwin/dde_revise.h"
#include "desk/mainwin/main_window.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/product_lists.h"
#include "libs/desktop/email/cls_email.h"
#include "platform/class_factory.h"
#include "platform/message_box.h"
#include "platform/output/qt_image_file.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace {

// The hourglass shows from the start until the window has read its rate files.
bool g_waiting = false;

void show_wait_pointer() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_waiting = true;
}

void restore_pointer() {
    if (!g_waiting) return;
    QApplication::restoreOverrideCursor();
    g_waiting = false;
}

struct WaitPointerEnd {
    ~WaitPointerEnd() { restore_pointer(); }
};

// The window shows centred and maximised; it lives until its close asks nothing more and
// saves the state. The revise topic is the interactive copy's: an automation start leaves it
// alone.
int run_window(QCoreApplication& app, desk::AutomationServer* server) {
    desk::MainMenu window;
    window.Form_Load();
    desk::ReviseLink revise_link(window, rt::app_path());
    if (server) desk::drive_window_from_automation(window, *server);
    else revise_link.listen();
    desk::CenterAndShowForm(&window, 0);
    window.showMaximized();
    desk::StartupChecks();
    restore_pointer();
    const int code = desk::RunAutomationLoop(app);
    if (server) desk::release_window_from_automation(*server);
    return code;
}

// The automation switch and its topic, when they lead the arguments.
std::string automation_topic(int argc, char** argv) {
    return argc >= 3 && std::string(argv[1]) == desk::automation::kAutomationSwitch ? argv[2] : std::string();
}

// The caller's objects are served on the topic's socket; a web session's batch shows no box.
std::unique_ptr<desk::AutomationServer> serve_automation(const std::string& topic) {
    auto server = std::make_unique<desk::AutomationServer>();
    server->created = [](const std::string& class_id) {
        if (rt::UCase(class_id) == rt::UCase(desk::automation::kInternetClass))
            plat::set_message_handler(desk::batch_log_messages());
    };
    server->caller_gone = [] { desk::EndAutomationServer(0); };
    if (!server->listen(desk::automation_socket_path(topic))) {
        std::cerr << "AlmaDesk: cannot listen for the automation caller on topic '" << topic << "'." << std::endl;
        return nullptr;
    }
    return server;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (desk::display_present()) {
        app = std::make_unique<QApplication>(argc, argv);
        plat::qt::install_qt_message_handler();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    desk::SingleInstance instance("AlmaDesk", rt::app_path());
    desk::g_startupHooks.activate_running_copy = [&instance] {
        // Without a folder of the user's own the program runs, but nothing can reach it.
        if (!instance.folder_problem().empty()) plat::MsgBox(instance.folder_problem(), plat::vbExclamation);
        return instance.activate_running_copy();
    };
    desk::install_workbench_start();
    desk::register_fund_grid_classes();
    desk::register_allocation_library();
    desk::register_exchange_libraries();
    desk::register_alma_class();
    desk::register_internet_class();
    KestUIDMSEmail::RegisterClasses();  // the PDF ledgers are mailed through it
    plat::use_qt_image_reader();
    const bool windowed = dynamic_cast<QApplication*>(app.get()) != nullptr;
    if (windowed) desk::g_startupHooks.show_splash = [] {
        desk::ShowSplash();
        QCoreApplication::processEvents();
    };

    const std::string topic = automation_topic(argc, argv);
    desk::StartupOptions options;
    options.program_folder = rt::app_path();
    options.command_line = desk::joined_arguments(argc, argv, topic.empty() ? 1 : 3);
    options.automation = !topic.empty();
    options.windowed = windowed;
    if (windowed) show_wait_pointer();
    const WaitPointerEnd pointer_end;  // the batch, the second copy and a failed start end it too
    return desk::guarded_start([&] {
        switch (desk::RunStartup(options)) {
            case desk::StartupOutcome::batch_done:
                if (windowed) desk::CloseSplash();
                return desk::batch_exit_status();
            case desk::StartupOutcome::second_copy:
                if (windowed) desk::CloseSplash();
                return 0;
            case desk::StartupOutcome::ready:
                break;
        }
        if (options.automation) {
            std::unique_ptr<desk::AutomationServer> server = serve_automation(topic);
            if (!server) return 1;
            return windowed ? run_window(*app, server.get()) : desk::RunAutomationLoop(*app);
        }
        instance.listen({});
        if (windowed) return run_window(*app, nullptr);
        desk::report_ready();
        return 0;
    });
}
