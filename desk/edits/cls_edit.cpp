/*
 * Runs the edits for a caller without letting them work on the caller's own array. Edit copies the
 * client data, narrows the concept field for the run, passes the copy to EditData and then writes
 * it back, flagging a difference as a change. Face limits, product number and change flag stay in
 * the object, while the error getters read program-wide values, so a run of another object can
 * replace what they return.
 */
#include "desk/edits/cls_edit.h"

#include "desk/edits/edit_globals.h"
#include "desk/support/setup_errors.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_errors.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The concept field may carry the concept among other comma-separated parts; the edits
// see the third part.
std::string concept_seen_by_edits(const std::string& concept_name) {
    // "a,b,KEY EXECUTIVE" gives KEY EXECUTIVE; "a,b" has just two parts and is passed whole.
    const std::vector<std::string> parts = rt::Split(concept_name, ",");
    return parts.size() > 2 ? parts[2] : concept_name;
}

}  // namespace

rt::Long clsEdit::ErrorNumber() const { return g_lngErrorNumber; }
std::string clsEdit::ErrorDescription() const { return g_strErrorDescription; }
std::string clsEdit::ErrorBoxCaption() const { return g_strErrorBoxCaption; }
std::string clsEdit::ErrorSource() const { return g_strErrorSource; }
std::string clsEdit::RoutineName() const { return g_strRoutineName; }

bool clsEdit::Edit(const std::string& p_strAlmaDirectory, rt::Array<std::string>& p_aryData,
                   rt::Array2<rt::Single>& p_aryValues, rt::Integer p_intCompanyNumber, bool p_Language,
                   bool p_SkipInitRead, rt::Integer, const std::string&, bool) {
    engine::g_intEngineError = 0;
    rt::Array<std::string> copy(0, p_aryData.ubound());
    for (rt::Long i = p_aryData.lbound(); i <= p_aryData.ubound(); ++i)
        if (i >= 0) copy(i) = p_aryData(i);
    const bool has_concept = copy.ubound() >= cf::ConceptName;
    const std::string concept_name = has_concept ? copy(cf::ConceptName) : std::string();
    if (!concept_name.empty()) copy(cf::ConceptName) = concept_seen_by_edits(concept_name);
    const bool result = EditData(p_strAlmaDirectory, copy, p_aryValues, outputs_, p_intCompanyNumber, p_Language,
                                 p_SkipInitRead);
    // Must come before the loop below, or the shortened concept would overwrite the caller's field
    // and count as a change.
    if (has_concept) copy(cf::ConceptName) = concept_name;
    for (rt::Long i = std::max<rt::Long>(0, p_aryData.lbound()); i <= copy.ubound(); ++i) {
        // The flag is raised here but not lowered, so a change the edits reported themselves still
        // stands when the texts are equal.
        if (copy(i) != p_aryData(i)) outputs_.data_changed = true;
        p_aryData(i) = copy(i);
    }
    return result;
}

std::unique_ptr<EditObject> CreateEditObject() { return std::make_unique<clsEdit>(); }

}  // namespace desk
