#pragma once
// clsControl: draws one frame of a presentation's Frames file on a printer, a
// picture or a PDF document, keeps the library's device state, puts watermarks
// on pages and closes the images of a PDF document. Also fills the text fields
// of texts (InsertVariables).
#include <memory>
#include <string>

#include "render/core/pdf_module.h"
#include "render/frames/drawer_base.h"
#include "render/frames/value_table.h"

namespace KestBSKObject2 {

class clsPDFInfo;

// The optional arguments of DrawFrame, with their defaults.
struct DrawFrameOptions {
    std::string p_strProgramDir;
    std::string p_strArtDir;
    std::string p_strGraphDir;
    Long p_lngFrameWidth = 0;
    Long p_lngFrameHeight = 0;
    Long p_lngFrameOffsetX = 0;
    Long p_lngFrameOffsetY = 0;
    std::string p_strPageStamp = "1 of 1";
    std::string p_strDateStamp;
    std::string p_strCompanyName;
    Integer p_intBorderStyle = 4;
    Integer p_intFrameNumber2 = 0;
    std::string p_strWatermarkFile;
    std::string p_strWebOutputType;
    Integer p_intDeviceColorBits = 0;
    // KestUISKObject: receives the PDF text list when given.
    std::shared_ptr<clsPDFInfo>* p_objPDF = nullptr;
};

class clsControl : public DrawerBase {
public:
    explicit clsControl(const RenderBuild& build = kBSKObject2) : DrawerBase(build, "clsControl") {}

    bool SetDeviceInformation(DeviceRef p_objDevice, const std::string& p_strWebOutputType = {},
                              Long p_lngFrameWidth = 0, Long p_lngFrameHeight = 0, Integer p_intDeviceColorBits = 0);
    bool DrawFrame(DeviceRef p_objDevice, const std::string& p_strChartFile, Integer p_intFrameNumber,
                   const BridgeValueTable& table, const DrawFrameOptions& options = {});
    // KestBSKObject only: DrawFrame that stops with 50002 to 50006 when a graph,
    // artwork, line, text or variable item reports failure.
    bool DrawFrame2(DeviceRef p_objDevice, const std::string& p_strChartFile, Integer p_intFrameNumber,
                    const BridgeValueTable& table, const DrawFrameOptions& options = {});
    bool DisplayWatermark(DeviceRef p_objDevice, const std::string& p_strTextOrFileName);
    bool FinishPDFDocument(DeviceRef p_objDevice);
    bool InsertVariables(std::string& p_strText, const BridgeValueTable& table, Integer p_intAgeAdvancedFlag = 1);

    // The client's age the last frame pass read from the value table.
    Integer client_age() const { return client_age_; }

    // The frame pass's readings, each under its own name: the artwork name a variable
    // artwork item names, and the status file's age offset.
    std::string CheckForVariableArtwork(Integer position, const BridgeValueTable& table);
    Integer GetAgeFlag(const std::string& status_file);

private:
    bool draw_frame(DeviceRef device, const std::string& file, Integer frame, const BridgeValueTable& table,
                    const DrawFrameOptions& options, bool strict);
    void newer_member() const;
    void set_older_device(DeviceRef device, const DrawFrameOptions& options);

    Integer client_age_ = 0;
};

}  // namespace KestBSKObject2
