/*
 * Keeps a list of texts with their boxes and fonts, and gives them back by number. AddText fills
 * omitted font values from the current ones and then makes its own values current, so the order of
 * calls decides what later texts inherit.
 */
#include "render/frames/cls_pdf_info.h"

namespace KestBSKObject2 {

std::shared_ptr<clsPDFInfo> g_objPDFInfo;

bool clsPDFInfo::AddText(const std::string& text, Long x1, Long y1, Long x2, Long y2, std::optional<Long> color,
                         std::optional<Integer> face, std::optional<Integer> size, Integer alignment) {
    try {
        // An omitted value may still be empty after this, when nothing was ever set; it is stored
        // empty.
        if (!color) color = font_color_;
        if (!face) face = type_face_;
        if (!size) size = font_size_;
        items_.push_back({text, x1, y1, x2, y2, color, face, size, alignment});
        font_color_ = color;
        type_face_ = face;
        font_size_ = size;
        return true;
    } catch (...) {
        KestError::log_and_raise_current(error_, "KestUISKObject.clsPDFInfo.AddText()");
    }
}

bool clsPDFInfo::GetTextInfo(Integer index, std::string& text, Long& x1, Long& y1, Long& x2, Long& y2, Long& color,
                             Integer& face, Integer& size, Integer& alignment) {
    try {
        // Numbers start at 1, so on an empty list even 1 raises.
        if (index < 1 || index > NumTextItems()) rt::raise(rt::err::subscript);
        const Item& item = items_[static_cast<std::size_t>(index - 1)];
        text = item.text;
        x1 = item.x1;
        y1 = item.y1;
        x2 = item.x2;
        y2 = item.y2;
        // Callers get plain numbers, so an empty value turns into 0 here.
        color = item.color.value_or(0);
        face = item.face.value_or(0);
        size = item.size.value_or(0);
        alignment = item.alignment;
        return true;
    } catch (...) {
        KestError::log_and_raise_current(error_, "KestUISKObject.clsPDFInfo.GetTextInfo()");
    }
}

}  // namespace KestBSKObject2
