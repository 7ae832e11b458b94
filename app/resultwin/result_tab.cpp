/*
 * Keeps its own record of the page in front, so each Switch report names the page left and the
 * page entered; requests for pages out of range or switched off are dropped before Qt sees them.
 */
#include "app/resultwin/result_tab.h"

namespace tarvo {

ResultTab::ResultTab(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this](int entered) {
        // The record starts at -1, so the first page change reports -1 as the page left.
        const int left = current_;
        current_ = entered;
        if (left != entered) emit Switch(left, entered);
    });
}

void ResultTab::setCurrTab(int page) {
    if (page < 0 || page >= count() || !isTabEnabled(page)) return;
    setCurrentIndex(page);
}

void ResultTab::setTabEnabled(int page, bool enabled) {
    if (page < 0 || page >= count()) return;
    QTabWidget::setTabEnabled(page, enabled);
}

}  // namespace tarvo
