#pragma once
// What one step of a step group collects from its attributes before it is finished and
// written: the step record of the step language.
#include <string>
#include <vector>

#include "libs/dataexchange/xmlmapper/cls_xml.h"
#include "runtime/dates.h"

namespace KestBMSXML {

struct clsXML::Step {
    enum class Array { none, data, agent, contn };
    struct Operand {
        std::string text;   // the comparison text
        std::string start;  // read as a whole number when evaluated
        rt::Long length;
    };

    std::string name;  // trimmed and upper-cased
    bool evaluate = false, write_node = false;
    std::string part;  // the part selector (PREFIX .. DIALNUMBER), or empty
    bool holding_id = false, party_id = false, relation_id = false;
    bool show_holding_id = false, show_party_id = false;
    bool numeric_tc = false;
    std::string table;
    bool lookup = false;
    bool show_tc = true, show_zero = true, close_element = true, start_tag_open = true, write_element = true;
    double date = rt::Now();
    bool date_given = false;
    std::string picture;
    bool picture_given = false;
    rt::Integer index = 0;
    bool index_found = false;
    Array array = Array::none;
    std::string value;
    std::string write_node_text;
    std::string op;
    bool op_given = false;
    std::string true_group;
    std::vector<Operand> operands;
    // The step text: attributes, the ">" that closes the start tag, content.
    std::string text;
    // The outcome of the last comparison at the step's nesting level.
    bool* evaluated_true = nullptr;
};

}  // namespace KestBMSXML
