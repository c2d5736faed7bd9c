#pragma once
// For the tests of the rendering library's builds: the four builds registered under their
// names, the sample colour tables, and a clean device state before and after.
#include <gtest/gtest.h>

#include "render/builds/render_builds.h"
#include "render/core/cls_device.h"
#include "render/frames/presentation_readers.h"
#include "render/frames/sample_color_tables.h"

namespace KestBSKObject2 {

class BuildsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KestBSKObject2::RegisterClasses();
        KestUISKObject2::RegisterClasses();
        KestUISKObject::RegisterClasses();
        KestBSKObject::RegisterClasses();
        install_sample_readers();
        reset_device_state();
    }
    void TearDown() override {
        reset_device_state();
        reset_presentation_readers();
    }
};

}  // namespace KestBSKObject2
