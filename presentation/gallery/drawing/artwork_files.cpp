#include "presentation/gallery/drawing/artwork_files.h"

#include <algorithm>

#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/binary_fields.h"
#include "presentation/gallery/shell/shared_routines.h"

namespace gallery {
namespace {

using rt::Integer;
using rt::Long;

// The stream buffer's room: a longer entry is cut there.
constexpr Long kCodeRoom = 20000;

}  // namespace

Integer load_symbol_codes(const std::string& path, Integer number) {
    // Entry n's directory record: its data position P and its code count C; the codes are
    // one byte each from byte P + 1199.
    if (number < 1 || !CheckFileExists(path)) return 0;
    const BinaryFields f = BinaryFields::of_file(path);
    const Long position = f.integer_at(5 * Long{number} + 1);
    const Integer count = static_cast<Integer>(std::clamp<Long>(f.integer_at(5 * Long{number} + 3), 0, kCodeRoom));
    if (position <= 0) return 0;
    for (Integer i = 1; i <= count; ++i) ShapeCodes(i) = f.byte_at(position + 1199 + i);
    return count;
}

Integer load_vector_codes(const std::string& path) {
    // Header: the data position (from 1) and its length in bytes; the codes are 16-bit words.
    if (!CheckFileExists(path)) return 0;
    const BinaryFields f = BinaryFields::of_file(path);
    const Long position = f.integer_at(1), length = f.integer_at(3);
    const Integer count = static_cast<Integer>(std::clamp<Long>(length / 2, 0, kCodeRoom));
    for (Integer i = 1; i <= count; ++i) ShapeCodes(i) = f.integer_at(position + 2 * (Long{i} - 1));
    return count;
}

}  // namespace gallery
