// The dispatch on the run kind: which runs build the report list, which show the preview, and
// that a kind with no work of its own builds nothing and logs nothing.
#include "engine/allprint/print_engine.h"

#include "engine/allprint/allprint_test_fixture.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/report_text_slots.h"
#include "tests/support/row_name.h"

namespace engine::testing {
namespace {

// Counters at namespace scope, since the hooks that raise them are plain function pointers and
// their lambdas cannot capture.
int g_lists_built = 0;
int g_previews = 0;

struct DispatchCase {
    const char* name;
    Integer run_kind;
    bool lists_built, preview;
};
void PrintTo(const DispatchCase& row, std::ostream* os) { *os << row.name; }

class RunKindDispatch : public DemoReportsTest, public ::testing::WithParamInterface<DispatchCase> {
protected:
    void SetUp() override {
        DemoReportsTest::SetUp();
        g_lists_built = g_previews = 0;
        // Counts and then still builds the real list, so the run goes on as usual after the hook.
        BuildReports = [] {
            ++g_lists_built;
            BuildReportList();
        };
        // Only counts, so no window is needed. Installing it also makes a wrongly shown preview
        // visible as a count of 1.
        ShowReportPreview = [] { ++g_previews; };
        // Kinds 1 and 29 do not set the compose mode in the dispatch, so they run with whatever is
        // set here.
        ComposeMode = kComposePreview;
    }
};

TEST_P(RunKindDispatch, BuildsAndShowsOnlyWhatTheRunKindAsks) {
    const DispatchCase& c = GetParam();
    // The kind is set both in the global and as the argument, as PrintEngineMain passes it,
    // because the called routines may read the global.
    g_intRunKind = c.run_kind;
    g_intEngineError = 0;
    DispatchRunKind(c.run_kind);
    EXPECT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(g_lists_built, c.lists_built ? 1 : 0);
    EXPECT_EQ(g_previews, c.preview ? 1 : 0);
}

// Kind 29 builds the list as kind 1 does but must not show it. Kind 94 does nothing here because
// its export is called by PrintEngineMain before the dispatch, not by the dispatch itself.
INSTANTIATE_TEST_SUITE_P(
    RunKinds, RunKindDispatch,
    ::testing::Values(DispatchCase{"Preview1", 1, true, true}, DispatchCase{"ReportDefinitionsOnly29", 29, true, false},
                      DispatchCase{"Nothing4", 4, false, false}, DispatchCase{"Nothing5", 5, false, false},
                      DispatchCase{"Nothing6", 6, false, false}, DispatchCase{"Nothing9", 9, false, false},
                      DispatchCase{"Nothing11", 11, false, false}, DispatchCase{"Nothing13", 13, false, false},
                      DispatchCase{"Nothing16", 16, false, false}, DispatchCase{"Nothing17", 17, false, false},
                      DispatchCase{"Nothing0", 0, false, false}, DispatchCase{"Nothing31", 31, false, false},
                      DispatchCase{"ExportOnly94", 94, false, false}),
    kest::testing::RowName());

}  // namespace
}  // namespace engine::testing
