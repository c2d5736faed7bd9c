#include "desk/core/cls_alma.h"

#include "desk/core/automation/automation_client.h"
#include "desk/core/automation_server.h"
#include "desk/core/client_database.h"
#include "desk/core/interchange_file.h"
#include "desk/core/program_startup.h"
#include "runtime/convert.h"

namespace desk {

AlmaHooks g_almaHooks;

namespace {

void run_hook(const std::function<void()>& hook) {
    if (hook) hook();
}

// The caller's rows: a 2-dimensional array whose columns hold 1 (key) and 2 (value).
rt::Array2<std::string> rows_of(const rt::Variant& v) {
    const rt::VarArray& a = v.array();
    if (a.dimensions() != 2 || a.lbound(2) > 1 || a.ubound(2) < 2) rt::raise(rt::err::subscript);
    rt::Array2<std::string> rows;
    automation::array_to_rows(a, rows);
    return rows;
}

// Column 2 goes back into the caller's array as its element type takes it.
void values_back(const rt::Array2<std::string>& rows, rt::Variant& v) {
    rt::VarArray& a = v.array();
    for (rt::Long r = rows.lbound(1); r <= rows.ubound(1); ++r) a.set({r, 2}, rows(r, 2));
}

rt::Integer integer_of(const rt::Variant& v) { return v.is_empty() ? 0 : rt::CInt(v.number()); }

}  // namespace

// The reader leaves the client data at the defaults while the client it stored becomes the
// current one. fault: the window went on showing another client, and the GetClientData after
// it stored that client's screen over the file of the client sent. The client is loaded and
// shown, as the start-up does after its interchange file, once the window's own changed client
// was offered for saving (Cancel keeps it, and the client sent only reaches the database).
void Alma::SendClientData(rt::Array2<std::string>& OLEClientData) {
    const bool keep = g_almaHooks.keep_window_client && g_almaHooks.keep_window_client();
    std::string mode = "READOLE";
    ReadWriteInterchange(mode, &OLEClientData);
    if (keep || g_intCurrentClient < 1 || g_strInterchangeClient.empty()) return;
    g_strClientName = g_strInterchangeClient;
    rt::Integer load = 0;
    LoadClientFile(load);
    run_hook(g_almaHooks.show_client_data);
}

// The window's input first, then the client, so that the values returned are those shown.
void Alma::GetClientData(rt::Array2<std::string>& OLEClientData) {
    run_hook(g_almaHooks.update_dsp);
    rt::Integer refused = 0;
    SaveClientAndIndex(refused);
    std::string mode = "SAVEOLE";
    ReadWriteInterchange(mode, &OLEClientData);
}

void Alma::HideClient(rt::Integer&) { run_hook(g_almaHooks.hide_window); }

void Alma::ShowClient(rt::Integer&, rt::Integer&, rt::Integer&, rt::Integer&, rt::Integer&) {
    run_hook(g_almaHooks.show_window);
}

void Alma::EndClient(rt::Integer&) {
    if (g_almaHooks.end_client) {
        g_almaHooks.end_client();
        return;
    }
    SaveStateOnQuit();
    EndAutomationServer();
}

rt::Variant Alma::Invoke(std::string_view member, automation::CallKind kind, std::vector<rt::Variant>& args) {
    using automation::argument;
    const std::string name = automation::member_key(member);
    if (kind != automation::CallKind::method) plat::raise_not_supported(member);
    if (name == "SENDCLIENTDATA" || name == "GETCLIENTDATA") {
        rt::Variant& array = argument(args, 0);
        rt::Array2<std::string> rows = rows_of(array);
        if (name == "SENDCLIENTDATA") SendClientData(rows);
        else GetClientData(rows);
        values_back(rows, array);
        return {};
    }
    const std::size_t count = name == "SHOWCLIENT" ? 5 : 1;
    if (name != "HIDECLIENT" && name != "SHOWCLIENT" && name != "ENDCLIENT") plat::raise_not_supported(member);
    // The window type and the rectangle are taken, as the class's interface has them, and unused.
    std::vector<rt::Integer> numbers;
    for (std::size_t i = 0; i < count; ++i) numbers.push_back(integer_of(argument(args, i)));
    if (name == "HIDECLIENT") HideClient(numbers[0]);
    else if (name == "SHOWCLIENT") ShowClient(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]);
    else EndClient(numbers[0]);
    return {};
}

void register_alma_class() { plat::RegisterClassOf<Alma>(automation::kAlmaClass); }

void reset_cls_alma() { g_almaHooks = {}; }

}  // namespace desk
