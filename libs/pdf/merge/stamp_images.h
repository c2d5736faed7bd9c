#pragma once
// The pictures the merge lays on pages: signatures, signing dates and header lines.
// They are made in memory and never written to disk.
#include <string>

#include "libs/pdf/merge/pdf_files.h"
#include "platform/class_factory.h"

namespace KestBMSMergePDF {

// here: the signature pad control is a Windows component with a format of its own and no
// Linux counterpart; this class stands in for it, and its picture goes into the page or
// image field directly, with no image file written and deleted on the way. The pad's own
// format cannot be decoded, so a signature string that is a Base64 image (PNG, JPEG, BMP)
// is that picture, and any other string is drawn as text on a 500 by 100 picture, as the
// pad's image size was set.
class SignaturePad : public plat::ComObject {
public:
    StampImage SignatureImage(const std::string& signature) const;
};

// A line of text (Windows-1252) drawn black on a white picture of `width` by `height`
// pixels, at `size` points, its baseline at `baseline` pixels from the top. The font is
// the TrueType file named when it exists (through the path layer), else the built-in
// one: the fixed-pitch face when `fixed_pitch`, the plain face otherwise.
StampImage text_image(const std::string& text, int width, int height, int size, int baseline,
                      const std::string& font_file, bool fixed_pitch);

}  // namespace KestBMSMergePDF
