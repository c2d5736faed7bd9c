#pragma once
// The record of a client added to the client database from an exchanged client's data
// array: its ids, name parts, and the fields of its product.
#include <functional>
#include <string>

#include "libs/importexport/shared/application_flags.h"
#include "platform/database/client_tables.h"
#include "runtime/variant.h"

namespace importexport {

struct NameParts {
    std::string prefix, first, middle, last, suffix, notes;
};

struct ClientKey {
    std::string company, agent, client;
};

// The record in the order the database takes it. Its defaults change the data array (1 on)
// as well: an age (field 2) that is no number becomes 35, and for WAYFARN a plan or review
// date (fields 58, 59) that is no date becomes today. `log` receives the note of the age.
KestDBClient::Record client_record(const ApplicationFlags& flags, const ClientKey& key, const NameParts& name,
                                   rt::VarArray& data, const rt::Variant& values,
                                   const std::function<void(const std::string&)>& log);

// Field n of a values list, or of the first row of a values table.
std::string values_field(const rt::Variant& values, rt::Long n);

}  // namespace importexport
