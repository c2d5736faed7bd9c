#pragma once
// The program's small windows: Go To, Preferences, View Options, 3-D Rotate Options, Show
// Concept, the Arial Narrow warning and About. Each is a fixed dialog shown centred; its
// texts come from the language texts when the company has them.
#include <QDialog>
#include <array>
#include <vector>

#include "runtime/basic_types.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPainter;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWidget;

namespace gallery {

using rt::Integer;

class JumpForm : public QDialog {
public:
    JumpForm();
    void ConceptList_Click();
    void SaveCmd_Click();

    QLabel* HelpLabel;
    QListWidget* ConceptList;
    QPushButton *SaveCmd, *CancelCmd, *HelpCmd;
    Integer target = -1;
};

class PreferencesForm : public QDialog {
public:
    PreferencesForm();
    void SaveCmd_Click();

    QComboBox* ToolBarList;
    QCheckBox *PrintAllCmd, *UsePencilCmd, *TradeshowCmd;
    std::array<QRadioButton*, 2> GraphUnits{};
    std::array<QLabel*, 7> PrefsLabel{};
    QPushButton *SaveCmd, *CancelCmd, *AboutCmd, *HelpCmd;

protected:
    void showEvent(QShowEvent* event) override;
    // Each activation stops the slide show, as its showing does.
    bool event(QEvent* event) override;
};

class OptionsForm : public QDialog {
public:
    OptionsForm();
    void OptionCmd_Click(int index);

    std::array<QPushButton*, 4> OptionCmd{};

protected:
    void showEvent(QShowEvent* event) override;
    // Each activation stops the slide show, as its showing does.
    bool event(QEvent* event) override;
};

class RotateForm : public QDialog {
public:
    RotateForm();
    void SaveCmd_Click();
    void DrawRotatePreview();

    QLabel* RotateLabel;
    QLabel* PreviewArea;
    QScrollBar *xScroll, *yScroll;
    QPushButton *SaveCmd, *CancelCmd;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class SelectConceptForm : public QDialog {
public:
    SelectConceptForm();
    void ShowCmd_Click(int index);
    void SelectCmd_Click();
    void CancelCmd_Click();

    QListWidget* ConceptList;
    std::array<QPushButton*, 2> ShowCmd{};
    QPushButton *CancelCmd, *SelectCmd, *HelpCmd;
    std::vector<Integer> entry_concept;  // the concept each entry stands for
    bool select_all = false;

    // Esc and the close box are the Cancel button: the program ends with its first window.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Each activation stops the slide show, as its showing does.
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

class MessageForm : public QDialog {
public:
    MessageForm();
    void OKCmd_Click();

    QLabel* HelpLabel;
    QCheckBox* FontCheck;
    QPushButton* OKCmd;
};

class AboutForm : public QDialog {
public:
    AboutForm();
    QLabel *CompanyLine, *InfoLine1, *InfoLine2;
    QFrame *Separator = nullptr, *LowerPanel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFrame* lower_panel();
};

void show_go_to();
void show_preferences();
void show_view_options();
void show_rotate_options();
void show_about(bool modal);
void show_font_warning();
// The Show Concept window of the run, while it is loaded.
SelectConceptForm* concept_choice();

// Centres the window on the screen and shows it, modal (1) or not (0).
void ShowFormCentered(QDialog& form, int modal);
// A sunken 3-D frame round the control, drawn with the form's painter: rings 1 for depth 0,
// 2 for depth 1, else depth; dark top and left edges, light bottom and right ones.
void DrawSunkenFrame(QPainter& form, const QWidget& control, Integer depth);
// A button's caption from the block's language text at the offset, when the company has them.
void SetLanguageCaption(QAbstractButton* control, Integer block, Integer offset);

}  // namespace gallery
