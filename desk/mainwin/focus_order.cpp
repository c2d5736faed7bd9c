#include "desk/mainwin/focus_order.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <vector>

#include "desk/mainwin/main_window.h"

namespace desk {

namespace {

constexpr int kWorkAreaViews = 3;

// A control the Tab key stops at; a page's scroll area only carries it.
bool takes_tab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && !qobject_cast<const QScrollArea*>(w);
}

// A list's drop-down is a window of its own, outside the chain.
std::vector<QWidget*> controls_of(QWidget* page) {
    std::vector<QWidget*> out;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (takes_tab(w) && w->window() == page->window()) out.push_back(w);
    return out;
}

}  // namespace

// From the tabs down to the work area, then the toolbar, the task panel and the agent box;
// from the agent box the window's chain comes round to the tabs again.
void order_focus_chain(MainMenu& window) {
    QTabWidget& tabs = *window.input_tab();
    // The pages' scroll areas only carry their fields: the keys go to the fields.
    for (QScrollArea* area : tabs.findChildren<QScrollArea*>()) area->setFocusPolicy(Qt::NoFocus);
    std::vector<QWidget*> chain{tabs.tabBar()};
    for (int t = 0; t < tabs.count(); ++t)
        for (QWidget* w : controls_of(window.show_box(t))) chain.push_back(w);
    for (int i = 0; i < kWorkAreaViews; ++i) chain.push_back(window.calc_area_radio(i));
    for (const char* name : {"RecalcCmd", "CalcMenu"})
        if (auto* button = window.findChild<QAbstractButton*>(name)) chain.push_back(button);
    // The grids' cells are walked with the arrows; Tab leaves them.
    for (int i = 0; i < 2; ++i) {
        window.calc_area(i)->setTabKeyNavigation(false);
        chain.push_back(window.calc_area(i));
    }
    for (QToolButton* b : window.action_boxes()) chain.push_back(b);
    for (QToolButton* b : window.special_tasks()) chain.push_back(b);
    chain.push_back(window.agent_name());
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

bool focus_first_field(MainMenu& window, int tab) {
    QWidget* page = window.show_box(tab);
    for (QWidget* w : controls_of(page))
        if (w->isVisibleTo(page) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    return false;
}

bool focus_on_tab(MainMenu& window, int tab) {
    const QWidget* focus = window.focusWidget();
    return focus && window.show_box(tab)->isAncestorOf(focus);
}

void step_tab(MainMenu& window, int direction) {
    QTabWidget& tabs = *window.input_tab();
    const int n = tabs.count();
    for (int k = 1; k < n; ++k) {
        const int t = ((tabs.currentIndex() + direction * k) % n + n) % n;
        if (!tabs.isTabVisible(t) || !tabs.isTabEnabled(t)) continue;
        // The field left is left before its page goes, not for a control in between.
        if (QWidget* f = window.focusWidget(); f && tabs.isAncestorOf(f)) f->clearFocus();
        tabs.setCurrentIndex(t);
        focus_first_field(window, t);
        return;
    }
}

}  // namespace desk
