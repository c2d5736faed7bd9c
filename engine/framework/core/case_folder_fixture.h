#pragma once
// A complete small case folder for tests of the driver and of the engine programs: CMP.OPT,
// Rider.dat, Products.dat and State.Nam in the program folder, the session's control file,
// an empty lookup table, a client file and an agent file in the user folder.
#include <string>

#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/product_file_writer.h"
#include "engine/framework/core/rate_file_writer.h"
#include "runtime/paths.h"
#include "tools/table_text.h"

namespace engine::testing {

struct CaseFolder {
    std::string prog, user, session = "Case7";
    std::string product_name = "LARKSPUR FLEX UL";
    std::string product_code = "UX";
    std::string state = "TX";
    std::string company_code = "LARKSPUR";
    std::string plan_series = "FLX";
    Integer run_kind = 1;
    Integer client_update_code = 0;
    Integer company_version = 1;

    std::string control_path() const { return user + "/" + session + ".Txt"; }
    std::string error_path() const { return user + "/" + session + ".ERR"; }
    std::string bridge_path() const { return user + "/Control.Prt"; }

    void write_control() const {
        ControlFileData d;
        d.company_number = 1;
        d.company_label = "Larkspur";
        d.run_kind = run_kind;
        d.client_update_code = client_update_code;
        d.text(3) = "Prop1.ACD";
        d.text(4) = user + "/Agent1.Acd";
        d.text(8) = bridge_path();
        d.text(9) = product_name;
        for (int i = 1; i <= d.values.ubound(); ++i) d.values(i) = -i;  // the main program's numbers
        write_control_data(control_path(), d);
    }

    void write_all() const {
        rt::mkdir_all(prog + "/RATES");
        rt::mkdir_all(user);
        CompanyOptionsRecord company;
        company.FileId = kCompanyFileId;
        company.FileVersion = company_version;
        company.FileLength = 2048;
        company.CompanyCode = company_code;
        rt::write_file(prog + "/CMP.OPT", encode_company_options(company));

        RiderFileRecord rider;
        rider.Description = "Base policy";
        rt::write_file(prog + "/RATES/Rider.dat", rider_file_bytes({rider}));

        ProductFileRecord product;
        product.set_ProductName(product_name);
        product.set_ProductCode(product_code);
        product.set_PlanSeries(plan_series);
        product.set_MaturityAge(99);
        if (product_code == "UL") product.set_PlanKind("S");  // the UL engine runs single-life plans
        rt::write_file(prog + "/RATES/Products.dat", products_file_bytes({product}));
        rt::write_file(prog + "/State.Nam", state_file_bytes({{"AL", "Alabama", 1}, {"TX", "Texas", 44}}));
        // The UL engine's product values that Products.dat has no place for.
        rt::write_file(prog + "/RATES/ULProducts.ini",
                       "[UL ENGINE]\r\nBandLimit2Products=\r\nStateCoverageProduct=\r\n[" + product_name +
                           "]\r\nYearBlockFlag=0\r\nYearBlockLength=0\r\nBandRateTables=1,1,1,1,1\r\nBandRiderSwitch=0\r\n"
                           "RiderSwitches=0,0,0,0,0\r\nRiderFlags=0,0\r\nNoLapseFlag=0\r\nProductSwitch=0\r\n"
                           "UnitChargeMode=0\r\nUnitCharge=0\r\nEarlyUnitCharge=0\r\nEarlyChargeYears=0\r\n"
                           "CurrentInterestRate=0\r\nGuaranteedInterestRate=0\r\nInterestBonus=0\r\n"
                           "BonusThreshold=0\r\nTierThreshold=0\r\nRateShiftYears=0\r\nCorridorAgeShift=0\r\n"
                           "MonthlyPolicyFee=0,0\r\nAnnualPolicyFee=0\r\nDbOptionChangeFlags=1,1\r\n"
                           "SurrenderCharges=0\r\nWithdrawalFee=0\r\nMaxLoanPercent=0\r\nMinimumWithdrawal=0\r\n"
                           "LoanType=0\r\nLoanCreditRate=0\r\nRegularLoanRate=0\r\nPreferredLoanRate=0\r\n"
                           "LoanInterestInAdvance=0\r\nGuidelineDigits=2\r\nRatingMethodFlag=0\r\n");
        if (!rt::file_exists(prog + "/table.itf"))  // a test's own table stays
            rt::write_file(prog + "/table.itf", tools::compile_table_text(""));

        rt::Array<std::string> fields(0, 300);
        fields(cf::ClientName) = "Doe, Jane";
        fields(cf::IssueAge) = "45";
        fields(cf::State) = state;
        fields(cf::AvoidMec) = "NO";
        fields(cf::YearsInForce) = "0";
        rt::Array2<rt::Single> rows(0, 1, 0, 120);
        rt::write_file(user + "/Prop1.ACD", client_file_bytes(300, 1, fields, rows));
        rt::Array<std::string> agent(0, af::LastField);
        agent(af::Name) = "Smith, Ann";
        rt::write_file(user + "/Agent1.Acd", client_file_bytes(50, 0, agent, rows));
        write_control();
    }
};

}  // namespace engine::testing
