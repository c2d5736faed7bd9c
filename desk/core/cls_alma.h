#pragma once
// The public class Alma: an outside program hands the workbench a client as key and value
// rows, has its window shown or hidden, reads the client's values back and ends it.
#include <functional>
#include <string>

#include "desk/core/automation/automation_object.h"
#include "runtime/bounded_array.h"

namespace desk {

// The main window's part; without a window a missing hook is skipped.
struct AlmaHooks {
    std::function<void()> update_dsp;   // the input tab into the client data
    // Offers to save the window's changed client before another takes its place; true when
    // the user keeps it (Cancel).
    std::function<bool()> keep_window_client;
    std::function<void()> show_client_data;  // the input tab laid out for the client in memory
    std::function<void()> hide_window;
    std::function<void()> show_window;  // centred, not modal
    // Unloads the window (it may ask to save; Cancel keeps it) and ends the program.
    std::function<void()> end_client;
};
extern AlmaHooks g_almaHooks;

class Alma : public automation::AutomationObject {
public:
    // Stores the client the rows name; it becomes the client in memory and on screen.
    void SendClientData(rt::Array2<std::string>& OLEClientData);
    void GetClientData(rt::Array2<std::string>& OLEClientData);
    void HideClient(rt::Integer& WindowType);
    void ShowClient(rt::Integer& WindowType, rt::Integer& x1, rt::Integer& Y1, rt::Integer& X2, rt::Integer& Y2);
    void EndClient(rt::Integer& WindowType);

    rt::Variant Invoke(std::string_view member, automation::CallKind kind, std::vector<rt::Variant>& args) override;
};

// Registers VelorUSAV3730C.Alma.
void register_alma_class();

void reset_cls_alma();

}  // namespace desk
