#include "libs/util/error/error_constants.h"

#include <array>

namespace KestError::modErrorConstants {
namespace {

// Message n of the table is error 50000 + n.
constexpr std::array<std::string_view, kLastNumber - kFirstNumber + 1> kTexts = {
    "No input connection string was found.",  // 50001
    "No input company id was found.",  // 50002
    "No input agent id was found.",  // 50003
    "No input client id was found.",  // 50004
    "No input ledger id was found.",  // 50005
    "That agent id was not found.",  // 50006
    "That input array is not empty, it has already been dimensioned.",  // 50007
    "No input password was found.",  // 50008
    "The agent id/password combination was not found.",  // 50009
    "The input old password was not found.",  // 50010
    "The input new password was not found.",  // 50011
    "The old password is the same as the new password.",  // 50012
    "The new password must be at least 2 characters long.",  // 50013
    "The last company number is zero.",  // 50014
    "No input application id was found.",  // 50015
    "No input array id was found.",  // 50016
    "That array id was not found.",  // 50017
    "The input array is NOT defined as an array.",  // 50018
    "The requested row count is NOT greater than the current row count.",  // 50019
    "That client id was not found.",  // 50020
    "No clients were found for that agent.",  // 50021
    "No input file name was found.",  // 50022
    "The file name was not found.",  // 50023
    "No input INI file name was found.",  // 50024
    "No input temporary directory was found.",  // 50025
    "No input session id was found.",  // 50026
    "The number of fields is zero.",  // 50027
    "That company id was not found.",  // 50028
    "No companies were found.",  // 50029
    "The company number is zero.",  // 50030
    "That company number was not found.",  // 50031
    "No company numbers were found for that agent id.",  // 50032
    "No input paperlyn screen id was found.",  // 50033
    "No Paperlyn data for that client was found.",  // 50034
    "No Paperlyn screen data file was found.",  // 50035
    "No input directory name was found.",  // 50036
    "No input directory structure was found.",  // 50037
    "The extension on that file is invalid.",  // 50038
    "The ASP file was not found.",  // 50039
    "The HTML file was not found.",  // 50040
    "No input string was found.",  // 50041
    "No input file extension was found.",  // 50042
    "The file output mode is invalid.",  // 50043
    "CoCreateGuid API call failed.",  // 50044
    "No export URL was found.",  // 50045
    "No export file was found.",  // 50046
    "No import file was found.",  // 50047
    "No input [SECTION] was found.",  // 50048
    "No input KEY was found.",  // 50049
    "No input base directory was found.",  // 50050
    "No input Alma directory was found.",  // 50051
    "No installed companies were found.",  // 50052
    "You must first execute the READ method, update any properties, then execute the SAVE method.",  // 50053
    "No input plan name was found.",  // 50054
    "No products were found for that plan.",  // 50055
    "That plan name was not found.",  // 50056
    "That ledger id was not found.",  // 50057
    "No input stored procedure was found.",  // 50058
    "No ledgers were found for that client.",  // 50059
    "No input description was found.",  // 50060
    "No input ledger file name was found.",  // 50061
    "The input list line number cannot be zero.",  // 50062
    "There were no values found for that line in the list.",  // 50063
    "Password cannot be less than 2 characters long and can only contain letters and numbers.",  // 50064
    "No input queue id was found.",  // 50065
    "No queue records were found.",  // 50066
    "No screen control and/or data file was found.",  // 50067
    "The control list number is invalid.",  // 50068
    "The screen number is invalid.",  // 50069
    "No session was found for that user.",  // 50070
    "No input SQL statement was found.",  // 50071
    "No rows were found.",  // 50072
    "No input file directory was found.",  // 50073
    "No input URL directory was found.",  // 50074
    "No input caption was found.",  // 50075
    "No drive letter was found on that path.",  // 50076
    "No file tag was found in the HTTP header. Make sure the FILE input object name is filename1.",  // 50077
    "No session id was either created or found.",  // 50078
    "No input ledger file directory name was found.",  // 50079
    "No input data array id was found.",  // 50080
    "No input values array id was found.",  // 50081
    "No input bridge file name was found.",  // 50082
    "The input Paperlyn object is not a valid object.",  // 50083
    "No input stored procedure name was found.",  // 50084
    "No input activity id was found.",  // 50085
    "Invalid file name format. Must contain a drive letter and at least one back-slash.",  // 50086
    "No input URL was found.",  // 50087
    "No input client ids were found.",  // 50088
    "No input Alma interest rate id was found.",  // 50089
    "No input Alma interest rate description was found.",  // 50090
    "That Alma interest rate was not found.",  // 50091
    "No Alma interest rates were found.",  // 50092
    "No input group id was found.",  // 50093
    "No input form id was found.",  // 50094
    "No input sequence number was found.",  // 50095
    "No input writing agent id was found.",  // 50096
    "The input array has incorrect dimensions.",  // 50097
    "The input parameter should be dimensioned as a variant but is dimensioned as an array.",  // 50098
    "That writing agent id was not found.",  // 50099
    "No input share agent id was found.",  // 50100
    "The Concept ID does not exist in the library.",  // 50101
};

}  // namespace

std::string_view message_text(rt::Long number) {
    if (number < kFirstNumber || number > kLastNumber) return {};
    return kTexts[static_cast<std::size_t>(number - kFirstNumber)];
}

rt::Long message_number(std::string_view text) {
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (kTexts[i] == text) return kFirstNumber + static_cast<rt::Long>(i);
    return 0;
}

}  // namespace KestError::modErrorConstants
