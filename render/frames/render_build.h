#pragma once
// The four builds of the rendering library share one code base; what sets them
// apart is held here and handed to each class when the build creates it.
#include <string>
#include <string_view>

#include "libs/util/error/cls_error.h"

namespace KestBSKObject2 {

struct RenderBuild {
    // The library name that starts every error source ("KestUISKObject.clsText.ShowParagraph()").
    std::string_view library;
    // The newer builds keep one device state and draw PDF output themselves; the
    // older ones decide printer or web output per frame and never draw into a PDF.
    bool newer = true;
    // KestUISKObject2: the PDF page border and stamps on the first pass of a PDF frame.
    bool pdf_page_border = false;
    // KestUISKObject: PDF texts are collected for the caller instead of drawn.
    bool pdf_text_collector = false;
    // KestBSKObject: no device state at all, and DrawFrame2 besides DrawFrame.
    bool stateless = false;
    // KestUISKObject2: a flat graph of one point spaces its axis for that one point (the
    // others for two at least).
    bool one_point_axis = false;
    // How the build's error objects number a record that fails: KestUISKObject counts in
    // tens, KestUISKObject2 not at all.
    KestError::StepNumbers steps = KestError::StepNumbers::standard;

    std::string source(std::string_view cls, std::string_view routine) const {
        return std::string(library) + "." + std::string(cls) + "." + std::string(routine) + "()";
    }
};

inline constexpr RenderBuild kBSKObject2{"KestBSKObject2", true, false, false, false};
inline constexpr RenderBuild kUISKObject2{"KestUISKObject2", true, true, false, false, true, KestError::StepNumbers::none};
inline constexpr RenderBuild kUISKObject{"KestUISKObject", false, false, true, false, false, KestError::StepNumbers::tens};
inline constexpr RenderBuild kBSKObject{"KestBSKObject", false, false, false, true};

}  // namespace KestBSKObject2
