#include "engine/framework/core/product_fields.h"

#include "engine/framework/core/product_file.h"

namespace engine {

namespace {

enum class Type { text, int16, int32, single };

// A run of code-P numbers over consecutive fields (an array's elements, or one field).
struct Run {
    Integer first_code;
    Integer count;
    std::size_t offset;
    Type type;
    std::size_t width = 0;  // texts
};

constexpr std::size_t size_of(Type t) { return t == Type::int16 ? 2 : 4; }

constexpr Run kRuns[] = {
    {1, 1, 6, Type::text, 80},     {2, 1, 86, Type::text, 3},      {3, 1, 89, Type::text, 2},
    {4, 1, 91, Type::text, 25},    {5, 1, 116, Type::text, 80},    {6, 1, 196, Type::text, 30},
    {7, 1, 226, Type::text, 25},   {8, 1, 251, Type::text, 12},    {9, 1, 263, Type::text, 30},
    {10, 1, 293, Type::text, 12},  {11, 1, 305, Type::text, 30},   {12, 1, 335, Type::int16},
    {13, 1, 337, Type::int16},     {14, 1, 339, Type::text, 5},    {15, 3, 344, Type::single},
    {18, 3, 356, Type::int16},     {21, 6, 362, Type::single},     {27, 6, 386, Type::int16},
    {33, 1, 398, Type::single},    {214, 1, 402, Type::int16},     {35, 1, 404, Type::text, 208},
    {105, 6, 612, Type::single},   {111, 6, 636, Type::int16},     {117, 1, 648, Type::int16},
    {118, 1, 650, Type::int16},    {119, 1, 652, Type::single},    {120, 1, 656, Type::int16},
    {121, 5, 658, Type::int32},    {126, 5, 678, Type::single},    {131, 5, 698, Type::int16},
    {136, 5, 708, Type::int16},    {141, 1, 718, Type::int16},     {142, 5, 720, Type::int16},
    {147, 1, 730, Type::int16},    {148, 1, 732, Type::int16},     {149, 1, 734, Type::int16},
    {150, 1, 736, Type::int16},    {151, 1, 738, Type::int16},     {152, 1, 740, Type::int16},
    {153, 1, 742, Type::int16},    {154, 1, 744, Type::int16},     {155, 1, 746, Type::single},
    {156, 8, 750, Type::single},   {164, 1, 782, Type::int16},     {165, 1, 784, Type::single},
    {166, 1, 788, Type::int16},    {167, 5, 790, Type::int16},     {172, 1, 800, Type::text, 160},
    {173, 1, 960, Type::text, 79}, {174, 1, 1039, Type::text, 79}, {175, 6, 1118, Type::int16},
    {181, 1, 1130, Type::text, 1}, {182, 1, 1131, Type::int16},    {183, 8, 1133, Type::int32},
    {191, 8, 1165, Type::int32},   {199, 1, 1197, Type::int16},    {200, 1, 1199, Type::int16},
    {201, 1, 1201, Type::int16},   {202, 1, 1203, Type::single},   {203, 1, 1207, Type::single},
    {204, 1, 1211, Type::single},  {205, 1, 1215, Type::single},   {206, 1, 1219, Type::int16},
    {207, 1, 1221, Type::int16},   {208, 1, 1223, Type::int16},    {209, 1, 1225, Type::single},
    {210, 1, 1229, Type::single},  {211, 1, 1233, Type::text, 25}, {212, 1, 1258, Type::text, 30},
    {213, 1, 1288, Type::int16},   {34, 1, 1290, Type::single},    {216, 1, 1294, Type::int16},
    {217, 1, 1296, Type::int16},   {218, 1, 1298, Type::int16},    {219, 1, 1300, Type::int16},
    {220, 1, 1302, Type::single},  {221, 1, 1306, Type::single},   {222, 5, 1310, Type::single},
    {227, 5, 1334, Type::single},  {215, 1, 1358, Type::text, 21},
};

}  // namespace

FieldValue product_field_by_code(Integer code_p) {
    for (const Run& r : kRuns) {
        if (code_p < r.first_code || code_p >= r.first_code + r.count) continue;
        const std::size_t at = r.offset + (code_p - r.first_code) * size_of(r.type);
        switch (r.type) {
            case Type::text: return FieldValue::of_text(ProductRecord.text_at(r.offset, r.width));
            case Type::int16: return FieldValue::of(ProductRecord.integer_at(at));
            case Type::int32: return FieldValue::of(ProductRecord.long_at(at));
            case Type::single: return FieldValue::of(ProductRecord.single_at(at));
        }
    }
    return {};
}

}  // namespace engine
