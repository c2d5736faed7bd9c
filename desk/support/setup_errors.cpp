#include "desk/support/setup_errors.h"

#include "runtime/basic_types.h"

namespace desk {

std::string g_strRoutineName;
rt::Long g_lngErrorNumber = 0;
std::string g_strErrorDescription;
std::string g_strErrorSource;

void record_setup_error(const rt::Error& e, const std::string& step) {
    g_lngErrorNumber = e.number;
    g_strErrorDescription = step.empty() ? e.description : e.description + ":" + step;
    g_strErrorSource = e.source.empty() ? g_strRoutineName : e.source;
}

void record_setup_error(rt::Long number, const std::string& description,
                        const std::string& source) {
    g_lngErrorNumber = number;
    g_strErrorDescription = description;
    g_strErrorSource = source;
}

void reset_setup_errors() {
    g_strRoutineName.clear();
    g_lngErrorNumber = 0;
    g_strErrorDescription.clear();
    g_strErrorSource.clear();
}

}  // namespace desk
