/*
 * Runs the reset of one module after another, so that state left in globals by one presentation or
 * test does not reach the next. Each module clears its own variables; Dispatch is the exception
 * and is replaced here by a fresh JobDispatch. A module that gains a reset function must be added
 * to this list to take part.
 */
#include "presentation/gallery/shell/gallery_state.h"

#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/start_up.h"

namespace gallery {

void reset_gallery_state() {
    reset_start_up_state();
    reset_data_folders_state();
    reset_settings_state();
    reset_bridge_values_state();
    reset_concept_lists_state();
    reset_page_definitions_state();
    reset_navigation_state();
    reset_printing_state();
    reset_surface_state();
    reset_item_state();
    reset_text_field_state();
    reset_font_state();
    reset_graph_state();
    Dispatch = JobDispatch{};
}

}  // namespace gallery
