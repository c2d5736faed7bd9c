#pragma once
// The conversion settings of the data extract: the company abbreviation that chooses the
// data dictionary's company rows, how death-benefit options are written (0: 1 and 2, 16: A
// and B) and the data dictionary file. OK puts the first two into the company options held
// in memory and leaves the file for the run that asked.
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;

namespace desk {

// Where the data dictionary is looked for first and second.
extern std::string g_strDataDictionaryFile;
extern std::string g_strDataDictionaryFile2;

class NetParms : public QDialog {
public:
    explicit NetParms(QWidget* parent = nullptr);

    QLineEdit* txtCmpAbbrev() const { return abbreviation_; }
    QComboBox* lstOptionSw() const { return option_; }
    QLineEdit* txtDSPMapFile() const { return map_file_; }

    void cmdDSPMapFile_Click();
    void cmdOK_Click();
    // The file chosen with OK, trimmed and in capitals; empty until then.
    const std::string& map_file() const { return chosen_; }

private:
    QLineEdit* abbreviation_ = nullptr;
    QComboBox* option_ = nullptr;
    QLineEdit* map_file_ = nullptr;
    std::string chosen_;
};

void reset_net_parms();

}  // namespace desk
