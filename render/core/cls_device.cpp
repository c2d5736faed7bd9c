#include "render/core/cls_device.h"

#include "libs/util/error/cls_error.h"
#include "platform/output/pdf_document.h"
#include "render/core/guarded.h"

namespace KestBSKObject2 {

std::unique_ptr<clsDevice> g_objDevice;

namespace {

KestError::clsError& class_error() {
    static KestError::clsError error;
    return error;
}

}  // namespace

std::vector<std::string>& clsDevice::images() {
    if (!images_) images_.emplace();
    return *images_;
}

bool clsDevice::AddPDFBitmap(std::string_view p_strFileName) {
    try {
        images().emplace_back(p_strFileName);
        return true;
    } catch (...) {
        KestError::log_and_raise_current(class_error(), library_source("clsDevice", "AddPDFBitmap"));
    }
}

Integer clsDevice::GetPDFBitmapIndex(std::string_view p_strFileName) {
    try {
        const std::vector<std::string>& list = images();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == p_strFileName) return rt::to_integer(static_cast<Long>(i));
        return -1;
    } catch (...) {
        KestError::log_and_raise_current(class_error(), library_source("clsDevice", "GetPDFBitmapIndex"));
    }
}

bool clsDevice::FinishPDFDocument(plat::PdfDocument& p_objDevice) {
    try {
        if (!images_) return true;
        for (std::size_t i = 0; i < images_->size(); ++i) p_objDevice.close_image(static_cast<int>(i));
        images_.reset();
        return true;
    } catch (...) {
        KestError::log_and_raise_current(class_error(), library_source("clsDevice", "FinishPDFDocument"));
    }
}

void clsDevice::SetOutputType(enmOutput v) {
    output_type_ = v;
    pdf_output_ = v == PDF;
    printing_ = v != View;
}

clsDevice& EnsureDeviceState() {
    if (!g_objDevice) g_objDevice = std::make_unique<clsDevice>();
    return *g_objDevice;
}

clsDevice& DeviceState() {
    if (!g_objDevice) rt::raise(91, "KestBSKObject2", "Object variable or With block variable not set");
    return *g_objDevice;
}

void reset_device_state() { g_objDevice.reset(); }

}  // namespace KestBSKObject2
