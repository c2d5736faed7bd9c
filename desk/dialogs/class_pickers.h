#pragma once
// The pickers over the occupation and industry class tables: lists that fill a client field
// with the class or code chosen.
#include <string>
#include <vector>

#include "desk/dialogs/class_lists.h"
#include "desk/dialogs/client_dialog.h"
#include "engine/framework/core/client_fields.h"

class QLabel;

namespace desk {

// The field the pickers fill, and the field that names another one for one carrier.
inline constexpr rt::Integer kPickedClassField = cf::OccupationClass;
inline constexpr rt::Integer kClassTargetField = cf::ClassTarget;

// A picker: the list, OK, Cancel and Help (topic 7). OK without a current entry changes
// nothing.
class ClassPicker : public ClientDialog {
public:
    QListWidget* ListBox() const { return list_; }
    const std::vector<ClassEntry>& entries() const { return entries_; }
    void Save_Click();

protected:
    ClassPicker(QWidget* parent, std::vector<ClassEntry> entries);
    rt::Long help_topic() const override { return 7; }
    // Stores the chosen entry's code; false keeps the picker open.
    virtual bool store(const ClassEntry& chosen) = 0;
    void place_buttons(int left, int top);
    QListWidget* list_ = nullptr;
    std::vector<ClassEntry> entries_;
};

class OccClass : public ClassPicker {
public:
    explicit OccClass(QWidget* parent = nullptr);

protected:
    bool store(const ClassEntry& chosen) override;
};

class IndClass : public ClassPicker {
public:
    explicit IndClass(QWidget* parent = nullptr);
    // The full description of the entry clicked.
    QLabel* lblFootnote1a() const { return footnote_; }

protected:
    bool store(const ClassEntry& chosen) override;

private:
    QLabel* footnote_ = nullptr;
};

// The class goes into field 461 and the changed-field list names it alone.
void store_picked_class(rt::Integer field, const std::string& code);

}  // namespace desk
