#include "desk/core/face_schedule.h"

#include <algorithm>

#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"

namespace desk {

void follow_face_schedule(const std::string& face_before) {
    constexpr rt::Long kFaces = 1, kScheduleYears = 120;
    if (!g_aryValues.allocated() || g_aryValues.ubound(1) < kFaces) return;
    const rt::Single before = rt::Single(rt::Val(face_before));
    const rt::Single face = rt::Single(rt::Val(g_aryData(cf::FaceAmount)));
    if (face == before || before == 0) return;
    const rt::Long last = std::min<rt::Long>(kScheduleYears, g_aryValues.ubound(2));
    for (rt::Long y = 1; y <= last && g_aryValues(kFaces, y) == before; ++y) g_aryValues(kFaces, y) = face;
}

}  // namespace desk
