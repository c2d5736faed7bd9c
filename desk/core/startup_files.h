#pragma once
// The small files read when the company is set up: system settings, the remembered
// current client, the choice lists, the company's default client, the state list and the
// last-used clients.
#include <string>
#include <vector>

#include "desk/core/system_settings.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// The company's default client: how many fields client files hold, the default texts
// and the default schedules (columns 1-15, years 1-120).
extern rt::Integer g_intFieldCount;
extern rt::Array<std::string> g_aryDefaultData;     // 1 to 999
extern rt::Array2<rt::Single> g_aryDefaultValues;   // 0..15 by 0..120

// The five clients used last, entry 1 the most recent.
extern rt::Array<std::string> g_aryLastUsed;        // 1 to 5

// Value lists that convert field values between the two languages: the texts (first the
// company's, then the English ones from text n + 1 on), the groups' first and last text,
// and each field's group (0: the field is not converted).
extern rt::Array<std::string> g_aryValueListTexts;  // 1 to 1000
extern rt::Array<rt::Integer> g_aryValueListFirst;  // 1 to 200
extern rt::Array<rt::Integer> g_aryValueListLast;   // 1 to 200
extern rt::Integer g_intValueListCompanyTexts;      // n
extern rt::Array<rt::Integer> g_aryFieldValueGroup; // 0 to 999

void ReadSystemFiles();
void ReadDefaultFile();
// The state codes: those of ProgDir\State.NAM, each once, or the built-in list.
void FillStateList(std::vector<std::string>& list);
// "READ" reads AlmaPref.dat, anything else writes it.
void ReadWritePreferences(const std::string& mode);
// Converts field values through the value lists (direction 1: English to the company's).
void ApplyFieldOverrides(rt::Integer direction, const std::string* field = nullptr,
                         std::string* output = nullptr);

// UserDir + company folder + "\" + name.
std::string user_company_file(const std::string& name);

void reset_startup_files();

}  // namespace desk
