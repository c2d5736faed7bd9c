#include "desk/mainwin/revise_request.h"

#include "runtime/convert.h"

namespace desk {

// fault: a number past an Integer's range would raise an overflow in the link's handler,
// and a number past a Double's a run-time error of its own: both are refused as 0.
rt::Integer revise_request_number(const std::string& line) {
    double n = 0;
    try {
        n = rt::Val(line);
    } catch (const rt::Error&) {
        return 0;
    }
    if (n < -32768.5 || n >= 32767.5) return 0;
    return rt::CInt(n);
}

bool revisable_detail(rt::Integer n) { return (n >= 1 && n <= 100) || (n >= 2000 && n <= 3000); }

}  // namespace desk
