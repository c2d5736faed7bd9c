// The PDF text list of the older interface build.
#include "render/frames/cls_pdf_info.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

namespace KestBSKObject2 {
namespace {

// Numbers start at -1, so a field that GetTextInfo left untouched would not pass for a real 0.
struct Item {
    std::string text;
    Long x1 = 0, y1 = 0, x2 = 0, y2 = 0, color = -1;
    Integer face = -1, size = -1, alignment = -1;
};

Item item(clsPDFInfo& list, Integer index) {
    Item i;
    list.GetTextInfo(index, i.text, i.x1, i.y1, i.x2, i.y2, i.color, i.face, i.size, i.alignment);
    return i;
}

TEST(PdfTextList, LaterTextsRepeatTheLastFont) {
    clsPDFInfo list;
    EXPECT_EQ(list.NumTextItems(), 0);
    list.AddText("A", 1, 2, 3, 4, 255, 1, 12);
    // No font arguments here: colour 255, face 1 and size 12 must come from the first text.
    list.AddText("B", 5, 6, 7, 8);
    ASSERT_EQ(list.NumTextItems(), 2);
    const Item b = item(list, 2);
    EXPECT_EQ(b.text, "B");
    EXPECT_EQ(b.x2, 7);
    EXPECT_EQ(b.color, 255);
    EXPECT_EQ(b.face, 1);
    EXPECT_EQ(b.size, 12);
    EXPECT_EQ(b.alignment, 0);
}

TEST(PdfTextList, CurrentValuesAndTheirAbsence) {
    clsPDFInfo list;
    // Only the size is given a current value; colour and face stay empty through AddText.
    list.SetFontSize(10);
    list.AddText("A", 0, 0, 1, 1);
    const Item a = item(list, 1);
    EXPECT_EQ(a.size, 10);
    EXPECT_EQ(a.color, 0) << "a colour never set reads 0";
    // Index 0 lies just below the first valid number, so it must raise although the list holds an
    // item.
    const rt::Error e = rt::testing::error_of([&] { item(list, 0); });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "KestUISKObject.clsPDFInfo.GetTextInfo()");
}

}  // namespace
}  // namespace KestBSKObject2
