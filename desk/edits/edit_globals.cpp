/*
 * Defines the state the product edits share across the program; reset_edit_globals puts all five
 * back to empty, the caption included.
 */
#include "desk/edits/edit_globals.h"

namespace desk {

rt::Integer g_intStateIndex = 0;
EditStateRecord g_udtCurrentState;
std::string g_strGenericProductName;
std::string g_strErrorBoxCaption;
rt::Integer g_intIssueAge = 0;

void reset_edit_globals() {
    g_intStateIndex = 0;
    g_udtCurrentState = {};
    g_strGenericProductName.clear();
    g_strErrorBoxCaption.clear();
    g_intIssueAge = 0;
}

}  // namespace desk
