// The tab control of the result windows: two pages (0 the chart page, 1 the
// data page), the page in front, pages switched off, and a Switch report
// that names both the page left and the page entered.
#pragma once

#include <QTabWidget>

namespace tarvo {

class ResultTab : public QTabWidget {
    Q_OBJECT
public:
    explicit ResultTab(QWidget* parent = nullptr);

    int CurrTab() const { return currentIndex(); }
    // Brings a page to the front; a page that does not exist or is switched
    // off is not brought.
    void setCurrTab(int page);
    bool TabEnabled(int page) const { return isTabEnabled(page); }
    void setTabEnabled(int page, bool enabled);

signals:
    void Switch(int pageLeft, int pageEntered);

private:
    int current_ = -1;
};

}  // namespace tarvo
