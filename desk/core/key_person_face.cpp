#include "desk/core/key_person_face.h"

#include <cmath>

#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

double field(rt::Long n) { return rt::Val(g_aryData(n)); }

rt::Single method_w() { return rt::CSng(field(cf::KeyPersonSalaryW) * field(cf::KeyPersonMultipleW)); }

// Capitalised earnings: what remains of the base after the deduction, at the given percentage,
// divided by the capitalisation rate.
rt::Single method_c() {
    rt::Single remainder =
        rt::CSng((field(cf::KeyPersonBaseC) - field(cf::KeyPersonPartC) * field(cf::KeyPersonPercentC) / 100) *
                 field(cf::KeyPersonRemainC) / 100);
    // Rounded halves to even; a rate too large for a whole number is simply out of range.
    double rate = std::nearbyint(field(cf::KeyPersonRateC));
    if (rate < 1 || rate > 100) {
        remainder = 0;
        rate = 5;
    }
    return rt::CSng((100.0 / rate) * remainder);
}

rt::Single method_m() {
    const rt::Single sum =
        rt::CSng(field(cf::KeyPersonFirstM) + field(cf::KeyPersonSecondM) + field(cf::KeyPersonThirdM));
    return rt::CSng(sum * field(cf::KeyPersonMultipleM));
}

rt::Single whole_thousands(rt::Single result) { return rt::Int(result / 1000.0f) * 1000.0f; }

}  // namespace

void KeyPersonFaceAmount(rt::Single& amount) {
    const rt::Long chosen = rt::InStr("WCM", rt::Left(g_aryData(cf::KeyPersonMethod), 1));
    rt::Single (*const methods[3])() = {method_w, method_c, method_m};
    if (chosen > 0 && !g_aryData(cf::KeyPersonMethod).empty()) {
        amount = whole_thousands(methods[chosen - 1]());
        return;
    }
    rt::Single sum = 0;
    int positive = 0;
    for (auto* method : methods) {
        const rt::Single result = method();
        if (result > 0) sum += result, ++positive;
    }
    amount = whole_thousands(rt::CSng(sum / (positive > 0 ? positive : 1)));
}

}  // namespace desk
