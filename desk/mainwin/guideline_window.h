#pragma once
// The guideline window: the tax-law premium table of the case just calculated, and, when the
// interchange file named an output file, the same lines appended to it.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace desk {

class GuidelineMsg : public QDialog {
public:
    explicit GuidelineMsg(QWidget* parent = nullptr);

    void DisplayGuidelines() {}
    QLabel* limit_desc(int n) const { return limit_desc_[n - 1]; }
    QLabel* solve_val(int n) const { return solve_val_[n - 1]; }

private:
    void Form_Load();

    QLabel* limit_desc_[8] = {};
    QLabel* solve_val_[8] = {};
    QPushButton* save_ = nullptr;
};

// The table of the last run: labels and amounts of the columns that have a label, in order.
struct GuidelineLine {
    std::string label, amount;
};
std::vector<GuidelineLine> guideline_lines(std::string& caption);

}  // namespace desk
