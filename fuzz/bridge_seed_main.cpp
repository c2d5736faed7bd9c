// Writes a small bridge file (every section present, a few values set) as the bridge file
// harness's seed: the demo carrier ships none, and one the fuzzer had to find byte by byte
// would keep it at the header.
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"

using namespace engine;

namespace {

void small_case() {
    allocate_case_arrays();
    ReportText.redim(0, 6);
    ReportText(rpt::ClientFile) = "Demo, Alice";
    ReportText(rpt::State) = "TX";
    LedgerMatrix.redim(-2, 3, -1, 2);
    LedgerMatrix(1, 0) = 1000.5f;
    LedgerMatrix(3, 2) = -2.25f;
    CaseValues.redim(0, 4);
    CaseValues(cv::DeathBenefitAtIssue) = 45;
    CaseValues(cv::FirstOutlay) = 250000;
    CoverageRecords.redim(-1, 0);
    BenefitRecords.redim(1, 1);
    g_intRiderRecordBound = 0;
    g_intRiderRateRows = 1;
    RiderRecords.redim(0, 0);
    RiderRateMatrix.redim(0, 1, 0, 2);
    RiderRateMatrix(1, 1) = 0.5f;
    ProductRecord.set_ProductName("LARKSPUR FLEX UL");
    ClientData.redim(0, 3);
    ClientData(cf::ClientName) = "Demo, Alice";
    ClientData(cf::IssueAge) = "45";
    AgentData.redim(0, 1);
    AgentData(af::Name) = "Sample Agent";
    ClientSchedules.redim(0, 1, 0, 3);
    ClientSchedules(1, 1) = 5000;
    g_strCompanyID = "LARKSPUR";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    small_case();
    WriteBridgeFile(argv[1]);
    return g_intEngineError == 0 ? 0 : 1;
}
