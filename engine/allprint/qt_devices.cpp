#include "engine/allprint/qt_devices.h"

#include "engine/allprint/print_run.h"
#include "engine/allprint/xml_export.h"
#include "engine/framework/output/xml_result.h"
#include "platform/output/gui_session.h"
#include "platform/output/picture_device.h"
#include "platform/output/printer_device.h"
#include "platform/output/printer_list.h"
#include "platform/output/qt_image_file.h"

namespace engine {

void install_qt_devices() {
    // The list always holds the PDF printer; the message stays for a list that has none.
    PrinterInstalled = [] { return !plat::printer_names().empty(); };
    // Nothing when the PDF printer's file was not named.
    MakePrinterDevice = [](int, int) -> std::unique_ptr<plat::OutputDevice> {
        auto printer = std::make_unique<plat::PrinterDevice>();
        if (!printer->choose_file()) return nullptr;
        return printer;
    };
    MakeLayoutDevice = [](int width, int height) -> std::unique_ptr<plat::OutputDevice> {
        return std::make_unique<plat::PictureDevice>(width, height);
    };
    plat::use_qt_image_reader();
    ExportCalcData = ExportCalcDataXml;
    WriteXmlResultFile = WriteXmlResult;
}

}  // namespace engine
