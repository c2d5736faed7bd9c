#pragma once
// The viewer control as a host form holds it: created by name from one of its builds,
// pointed at the demo kit's concept library and its client, pictures kept as artefacts.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/class_factory.h"
#include "platform/qt/widget_test_app.h"
#include "presentation/components/viewer/control/skyloom_viewer.h"
#include "presentation/components/viewer/control/viewer_builds.h"
#include "render/core/cls_device.h"
#include "runtime/expect_error.h"

namespace skyloom::testing {

inline const std::string kKit = std::string(KEST_BASE_DIR) + "/concepts";

inline std::string artefacts() {
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/skyloom";
    std::filesystem::create_directories(folder);
    return folder;
}

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::RegisterClasses();
        KestUISkyloom::RegisterClasses();
        KestUISKViewer::RegisterClasses();
        KestSKViewer::RegisterClasses();
        KestBSKObject2::reset_device_state();
    }
    void TearDown() override { KestBSKObject2::reset_device_state(); }

    // A control of the build, 720 by 960 pixels (7.5 by 10 inches at 96 to the inch),
    // its folders those of the kit.
    static std::unique_ptr<SkyloomViewer> make(const std::string& library = "KestUISkyloom") {
        auto viewer = plat::CreateObjectAs<SkyloomViewer>(library + ".SkyloomViewer");
        viewer->resize(720, 960);
        viewer->show();
        viewer->SetProgramDirectory(kKit);
        viewer->SetLibraryDirectory(kKit + "/Library");
        viewer->SetGraphDirectory(kKit + "/Library");
        viewer->SetArtworkDirectory(kKit + "/artwork");
        return viewer;
    }
    static void keep(QWidget& widget, const std::string& name) {
        EXPECT_TRUE(widget.grab().save(QString::fromStdString(artefacts() + "/" + name + ".png"), "PNG"));
    }
    static QImage shown(QWidget& widget) { return widget.grab().toImage(); }
};

}  // namespace skyloom::testing
