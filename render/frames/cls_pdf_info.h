#pragma once
// clsPDFInfo: the text list of the KestUISKObject build. While a frame is drawn
// for PDF in that build, its texts are recorded here with their boxes, colours,
// faces, sizes and alignments instead of being drawn, and the caller lays them
// over the page picture in its own PDF document.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"
#include "libs/util/error/cls_error.h"

namespace KestBSKObject2 {

using rt::Integer;
using rt::Long;

class clsPDFInfo : public plat::ComObject {
public:
    // The current values; a value never set reads as empty (nullopt) and converts to 0.
    std::optional<Long> FontColor() const { return font_color_; }
    void SetFontColor(Long v) { font_color_ = v; }
    std::optional<Integer> FontSize() const { return font_size_; }
    void SetFontSize(Integer v) { font_size_ = v; }
    std::optional<Integer> TypeFace() const { return type_face_; }
    void SetTypeFace(Integer v) { type_face_ = v; }
    Long NumTextItems() const { return static_cast<Long>(items_.size()); }

    bool AddText(const std::string& p_strText, Long p_lngX1, Long p_lngY1, Long p_lngX2, Long p_lngY2,
                 std::optional<Long> p_lngFontColor = {}, std::optional<Integer> p_intTypeFace = {},
                 std::optional<Integer> p_intFontSize = {}, Integer p_intAlignment = 0);
    // Item 1 to NumTextItems; another index raises 9.
    bool GetTextInfo(Integer p_intIndex, std::string& p_strText, Long& p_lngX1, Long& p_lngY1, Long& p_lngX2,
                     Long& p_lngY2, Long& p_lngFontColor, Integer& p_intTypeFace, Integer& p_intFontSize,
                     Integer& p_intAlignment);

private:
    struct Item {
        std::string text;
        Long x1, y1, x2, y2;
        std::optional<Long> color;
        std::optional<Integer> face, size;
        Integer alignment;
    };
    std::optional<Long> font_color_;
    std::optional<Integer> font_size_, type_face_;
    std::vector<Item> items_;
    KestError::clsError error_{KestError::Version::one, KestError::StepNumbers::tens};  // as its build numbers them
};

// The list being filled while a frame is drawn for PDF in that build; empty otherwise.
extern std::shared_ptr<clsPDFInfo> g_objPDFInfo;

}  // namespace KestBSKObject2
