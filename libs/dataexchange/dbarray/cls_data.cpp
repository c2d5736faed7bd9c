/*
 * Writes a list, counted from 1, as quoted fields that each end in a comma, and fills a list again
 * from such a string. Writing joins the elements in a string builder, while reading takes the
 * fields in order from a ReadBackFile made from the string. Both run inside guarded, which gets
 * the object's error object and the routine name.
 */
#include "libs/dataexchange/dbarray/cls_data.h"

#include "libs/dataexchange/dbarray/read_back_file.h"
#include "libs/desktop/dimensions/count_dimensions.h"
#include "libs/util/string/string_builder.h"
#include "platform/event_pump.h"

namespace KestDBArray {

std::string clsData::ConvertArrayToString(const rt::Variant& p_astrArray) {
    return guarded(m_objError, "KestDBArray.clsData.ConvertArrayToString()", [&] {
        const rt::VarArray& a = p_astrArray.array();
        const rt::Long n = a.ubound(1);
        // Element 0 is not data, so a list from 0 to 0 gives an empty string.
        if (n < 1) return std::string();
        auto builder = plat::CreateObjectAs<KestBMSString::clsString>("KestBMSString.clsString");
        for (rt::Long i = 1; i <= n; ++i) {
            builder->BuildString("\"" + a(i).text() + "\",", n * 4, 1000);
            plat::DoEvents();
        }
        return builder->Output();
    });
}

bool clsData::ConvertStringToArray(const std::string& p_strString, rt::Integer p_intFields, rt::Variant& p_astrArray,
                                   const std::string& p_strTempDirectory, const std::string& p_strSessionID) {
    return guarded(m_objError, "KestDBArray.clsData.ConvertStringToArray()", [&] {
        ReadBackFile file(p_strTempDirectory, p_strSessionID, kDataSuffix, p_strString);
        // The fields are texts: a list of texts stays one, any other array is re-created as
        // a list of Variants holding them.
        const bool texts = p_astrArray.is_array() && p_astrArray.array().element_type() == rt::VarType::String;
        // The element type had to be read before this line, which discards the caller's array.
        p_astrArray = rt::VarArray(texts ? rt::VarType::String : rt::VarType::Variant, {{0, p_intFields}});
        rt::VarArray& a = p_astrArray.array();
        for (rt::Long i = 1; i <= p_intFields; ++i) {
            // The argument stands in once the text runs out: "a", read as 3 fields gives a and two
            // empty texts.
            a.set({i}, file.next_field(""));
            plat::DoEvents();
        }
        return true;
    });
}

rt::Integer clsRoutines::CountDimensions(const rt::Variant& p_astrArray) {
    return guarded(m_objError, "KestDBArray.clsRoutines.CountDimensions()",
                   [&] { return modCountDimensions::dimension_count(p_astrArray); });
}

}  // namespace KestDBArray
