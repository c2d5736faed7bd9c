#pragma once
// SkyloomViewer: the control an outside program places on its form to show and print
// presentation frames filled with a client's values, and to list a presentation
// library's concepts and pages. It draws nothing itself: the rendering library draws
// every frame, the reader library lists concepts and reads the page size. Methods never
// raise to the host: a failure is logged (except in the oldest build) and gives False.
#include <QLabel>
#include <QWidget>
#include <memory>
#include <string>

#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "presentation/components/viewer/control/show_box.h"
#include "presentation/components/viewer/viewer_bridge.h"
#include "presentation/components/viewer/control/viewer_build.h"

namespace plat {
class PrinterDevice;
}

namespace skyloom {

enum BorderType : Integer { None = 0, FixedSingle = 1 };
enum MousePointerType : Integer {
    Default = 0, Arrow = 1, Cross = 2, Hourglass = 11, ArrowAndHourglass = 13, ArrowAndQuestionMark = 14,
    SizeAll = 15, Zoom = 50, Custom = 99
};

class SkyloomViewer : public QWidget, public plat::ComObject {
public:
    explicit SkyloomViewer(const ViewerBuild& build, QWidget* parent = nullptr);
    ~SkyloomViewer() override;

    bool ViewPage(Integer p_intFrame);
    bool Refresh();
    bool PrintPage(Integer p_intFrame, Integer p_intFrame2 = 0);
    bool NetworkPrintingStart();
    bool NetworkPrintingFinish();
    // A bridge file fills the table and the arrays are not looked at; otherwise the
    // values, key values and identifiers are copied (at most p_intNumKeys keys when that
    // is above 1).
    bool SetClientInfo(const std::string& p_strBridgeFile = {}, const rt::Array2<rt::Double>* p_adblColumnValue = nullptr,
                       const rt::Array<std::string>* p_astrKeyValue = nullptr,
                       const rt::Array<std::string>* p_astrKeyID = nullptr, Integer p_intNumKeys = 0);
    // The lists come back indexed 0 to their count, filled from 1.
    bool GetConceptNames(rt::Array<std::string>& p_astrConceptList);
    bool GetConceptPages(const std::string& p_strConceptName, rt::Array<Integer>& p_aintConceptPages);
    bool GetConceptPagesByIndex(Integer p_intConceptIndex, std::string& p_strConceptPages);
    bool GetConceptPagesByIndexArray(Integer p_intConceptIndex, rt::Array<Integer>& p_aintConceptPages);
    bool GetPageSizeInches(rt::Single& p_sngPageWidth, rt::Single& p_sngPageHeight);
    bool SetBackColor(rt::Long p_lngStartColor, rt::Long p_lngEndColor = 0, Integer p_intEffect = 0);

    const std::string& ProgramDirectory() const { return program_dir_; }
    void SetProgramDirectory(const std::string& v) { program_dir_ = v; }
    const std::string& LibraryDirectory() const { return library_dir_; }
    void SetLibraryDirectory(const std::string& v) { library_dir_ = v; }
    const std::string& GraphDirectory() const { return graph_dir_; }
    void SetGraphDirectory(const std::string& v) { graph_dir_ = v; }
    const std::string& ArtworkDirectory() const { return artwork_dir_; }
    void SetArtworkDirectory(const std::string& v) { artwork_dir_ = v; }
    Integer BorderStyle() const { return border_style_; }
    void SetBorderStyle(Integer v);
    Integer PageBorder() const { return page_border_; }
    void SetPageBorder(Integer v) { page_border_ = v; }
    const std::string& PageStamp() const { return page_stamp_; }
    void SetPageStamp(const std::string& v) { page_stamp_ = v; }
    Integer GraphScalingDefault() const { return graph_scaling_; }
    void SetGraphScalingDefault(Integer v) { graph_scaling_ = v; }
    const std::string& WatermarkMetaFile() const { return watermark_; }
    void SetWatermarkMetaFile(const std::string& v) { watermark_ = v; }
    const std::string& DateStamp() const { return date_stamp_; }
    void SetDateStamp(const std::string& v) { date_stamp_ = v; }
    const std::string& CompanyName() const { return company_; }
    void SetCompanyName(const std::string& v) { company_ = v; }
    Integer MousePointer() const { return mouse_pointer_; }
    void SetMousePointer(Integer v);
    bool NetworkPrinting() const { return network_printing_; }
    void SetNetworkPrinting(bool v) { network_printing_ = v; }

    ViewerEvents& events() { return events_; }
    ShowBox& show_box() { return *show_box_; }
    const ViewerValueTable& value_table() const { return table_; }
    Integer current_frame() const { return current_frame_; }
    // The error object; none in the oldest build.
    const KestError::clsError* error_object() const { return build_.logs ? &error_ : nullptr; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs a method's body under the control's handler: a failure is logged under the
    // method's routine name and gives False.
    template <class Body>
    bool handled(const char* routine, Body&& body);
    void log_failure(const char* routine);
    std::string frames_file() const;
    plat::PrinterDevice& printer();
    bool printer_margins(rt::Long& width, rt::Long& height, rt::Long& left, rt::Long& top);
    void copy_client_arrays(const rt::Array2<rt::Double>* values, const rt::Array<std::string>* key_values,
                            const rt::Array<std::string>* key_ids, Integer num_keys);

    const ViewerBuild& build_;
    ViewerEvents events_;
    ShowBox* show_box_;
    QLabel* mouse_cursor_box_;
    KestError::clsError error_;
    ViewerErrors errors_;
    ViewerValueTable table_;
    Integer current_frame_ = 0;
    std::unique_ptr<plat::PrinterDevice> printer_;

    std::string program_dir_, library_dir_, graph_dir_, artwork_dir_;
    std::string page_stamp_, watermark_, date_stamp_, company_;
    Integer border_style_ = 0, page_border_ = 0, graph_scaling_ = 0, mouse_pointer_ = 0;
    bool network_printing_ = false;
};

template <class Body>
bool SkyloomViewer::handled(const char* routine, Body&& body) {
    try {
        return body();
    } catch (...) {
        log_failure(routine);
        return false;
    }
}

// Registers "<library>.SkyloomViewer" for a build, with the reader library and the
// rendering library build it draws with.
void register_viewer_build(const ViewerBuild& build);

}  // namespace skyloom
