#pragma once
// The loan collateral table: for nine kinds of assets the amount the client holds and the
// percentage of it allowed as collateral, their nets, and the weighted average rate. OK
// keeps the amounts in schedule column 7, the rates in column 8 (years 1 to 9) and the
// average's text in client field 372.
#include <QDialog>
#include <string>

#include "engine/framework/core/client_fields.h"
#include "runtime/basic_types.h"

class QLineEdit;
class QPushButton;

namespace desk {

class FlexGrid;

inline constexpr rt::Integer kCollateralAverageField = cf::CollateralAverage;

class LoanCollateralForm : public QDialog {
public:
    explicit LoanCollateralForm(QWidget* parent = nullptr);

    FlexGrid* grdMSHFlexGrid1() const { return grid_; }
    QLineEdit* txtTxtEdit() const { return editor_; }

    // The value of a cell's text: amounts (columns 1 and 3) and rates in percent (column 2).
    static double ParseCollateralCell(const std::string& text, int col);
    // The text of a value; a rate above 100 is refused with a warning naming the row's item.
    std::string FormatCollateralCell(double value, int col, int row) const;
    void RecalcCollateral();
    void cmdSave_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lay_out_grid();
    void load_values();
    void start_edit(int key_code);
    void commit();
    bool editor_takes(const QString& typed) const;
    bool editor_key_down(int key);
    void keep_cursor_editable();
    void move_cursor(int rows);

    FlexGrid* grid_ = nullptr;
    QLineEdit* editor_ = nullptr;
    int edit_row_ = 0, edit_col_ = 0;
    bool moving_ = false;
};

}  // namespace desk
