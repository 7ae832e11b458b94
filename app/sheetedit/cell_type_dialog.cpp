/*
 * Builds the cell-type dialog. A type combo (number, currency, text) picks one of three tab pages,
 * and only the chosen page is enabled. Spin boxes set the decimal places and mirror their value
 * into read-only boxes beside them. On OK, chosenSettings turns the controls into
 * grid::CellTypeSettings and targetRange turns the sheet's selection into a cell range.
 * setCellType runs only when both give a usable answer; the dialog closes as accepted either way.
 */
#include "app/sheetedit/cell_type_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>
#include <tuple>
#include <utility>

#include "app/sheetedit/sheet_targets.h"
#include "app/shell/tarvo_doc.h"
#include "platform/grid/sheet.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/twips.h"

namespace tarvo {

namespace {

// Pages of CellTab, in the order of the type list.
enum Page { kNumberPage = 0, kCurrencyPage = 1, kTextPage = 2 };

// The symbol written into currency settings. It is fixed here, and the Text3 box that shows it is
// disabled.
const char* const kCurrencySymbol = "$";

}  // namespace

CellType::CellType(TarvoMainMDI& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("CellType"));
    setWindowTitle(QStringLiteral("셀 속성"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(px(5535), px(3960));

    place(new QLabel(QStringLiteral("셀 타입 :"), this), "Label1", twips(360, 240, 720, 180));
    comCellType_ = place(new QComboBox(this), "ComCellType", twips(1320, 240, 2535, 300));
    comCellType_->addItems(
        {QStringLiteral("숫자"), QStringLiteral("통화"), QStringLiteral("텍스트")});

    // The combo index is used directly as the tab index, so pages must be added in the order of
    // the Page enum and the combo's items.
    cellTab_ = place(new QTabWidget(this), "CellTab", twips(120, 720, 5295, 2655));
    auto* numberPage = new QWidget;
    auto* currencyPage = new QWidget;
    auto* textPage = new QWidget;
    // All three tabs carry the same title; which one is usable is decided by setTabEnabled.
    for (QWidget* page : {numberPage, currencyPage, textPage})
        cellTab_->addTab(page, QStringLiteral("속성"));

    place(new QLabel(QStringLiteral("소수점 자리수 : "), numberPage), "Label2",
          twips(120, 480, 1320, 180));
    // Shows the spin box's value; read-only, so the spin box is the only way to change it.
    txtCellNumber_ = place(new QLineEdit(QStringLiteral("0"), numberPage), "TxtCellNumber",
                           twips(1680, 240, 1335, 495));
    upDown1_ = place(new QSpinBox(numberPage), "UpDown1", twips(3000, 240, 255, 495));
    cheNumSeparator_ = place(new QCheckBox(QStringLiteral("자리 구분자 보임/숨김"), numberPage),
                             "CheNumSeparator", twips(120, 1200, 2295, 375));
    // Shows the separator character. It is disabled and never read back into the settings.
    auto* text1 =
        place(new QLineEdit(QStringLiteral(","), numberPage), "Text1", twips(2520, 1200, 495, 360));

    place(new QLabel(QStringLiteral("소수점 자리수 : "), currencyPage), "Label3",
          twips(120, 480, 1320, 180));
    txtCellCurrency_ = place(new QLineEdit(QStringLiteral("0"), currencyPage), "TxtCellCurrency",
                             twips(1680, 240, 1335, 495));
    upDown2_ = place(new QSpinBox(currencyPage), "UpDown2", twips(3000, 240, 255, 495));
    cheCurrSeparator_ = place(new QCheckBox(QStringLiteral("자리 구분자 보임/숨김"), currencyPage),
                              "CheCurrSeparator", twips(120, 1080, 2295, 495));
    auto* text2 = place(new QLineEdit(QStringLiteral(","), currencyPage), "Text2",
                        twips(2520, 1200, 495, 375));
    cheCurrSymbol_ = place(new QCheckBox(QStringLiteral("통화 심볼 보임/숨김"), currencyPage),
                           "CheCurrSymbol", twips(120, 1680, 2055, 495));
    auto* text3 = place(new QLineEdit(QStringLiteral("$"), currencyPage), "Text3",
                        twips(2520, 1800, 495, 375));

    place(new QLabel(QStringLiteral("Character :"), textPage), "Label5", twips(120, 480, 945, 180));
    // A list only: the character set is one of the four, never a typed text.
    comTxtChar_ = place(new QComboBox(textPage), "ComTxtChar", twips(1200, 360, 2415, 300));
    comTxtChar_->addItems({QStringLiteral("ASCII"), QStringLiteral("Alpha"),
                           QStringLiteral("Alphanumeric"), QStringLiteral("Numeric")});

    auto* ok =
        place(new QPushButton(QStringLiteral("확인"), this), "OkCell", twips(1500, 3480, 975, 375));
    auto* cancel = place(new QPushButton(QStringLiteral("취소"), this), "CancleCell",
                         twips(3060, 3480, 975, 375));

    // Read-only mirrors: OK reads the spin boxes, not these texts.
    for (QLineEdit* box : {txtCellNumber_, txtCellCurrency_}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
    }
    for (QLineEdit* box : {text1, text2}) box->setFont(QFont(QStringLiteral("굴림"), 12));
    for (QLineEdit* box : {text1, text2, text3}) box->setEnabled(false);
    for (QSpinBox* spin : {upDown1_, upDown2_}) {
        // Decimal places run from 0 to grid::kMaxTypeDecPlaces; the spin box clamps typed values
        // into that range.
        spin->setRange(0, grid::kMaxTypeDecPlaces);
        spin->setSingleStep(1);
        spin->setValue(0);
    }
    // Connected after setValue(0), so the initial "0" in the boxes comes from their constructor
    // text, not from this lambda.
    connect(upDown1_, &QSpinBox::valueChanged, this,
            [this](int v) { txtCellNumber_->setText(QString::number(v)); });
    connect(upDown2_, &QSpinBox::valueChanged, this,
            [this](int v) { txtCellCurrency_->setText(QString::number(v)); });
    // Separators and the currency symbol are shown by default.
    for (QCheckBox* box : {cheNumSeparator_, cheCurrSeparator_, cheCurrSymbol_})
        box->setChecked(true);

    connect(comCellType_, &QComboBox::currentIndexChanged, this, &CellType::ComCellType_Click);
    connect(ok, &QPushButton::clicked, this, &CellType::OkCell_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::answerKeys(*this, ok, cancel);

    // addItems already made index 0 current before the signal was connected, so this may emit
    // nothing.
    comCellType_->setCurrentIndex(kNumberPage);
    comTxtChar_->setCurrentIndex(0);
    // That is why the page state is set by this direct call.
    ComCellType_Click(kNumberPage);
}

void CellType::ComCellType_Click(int index) {
    // Ignores -1 (an empty or cleared combo) and any index without a page.
    if (index < 0 || index >= cellTab_->count()) return;
    // Disables every other page so only the chosen type's options can be edited.
    for (int page = 0; page < cellTab_->count(); ++page)
        cellTab_->setTabEnabled(page, page == index);
    cellTab_->setCurrentIndex(index);
}

// Only the fields of the chosen type are written; the rest of out keeps whatever it held.
bool CellType::chosenSettings(grid::CellTypeSettings& out) const {
    switch (comCellType_->currentIndex()) {
        case kNumberPage:
            out.CellType = grid::kCellTypeNumber;
            out.DecPlaces = upDown1_->value();
            out.ShowSep = cheNumSeparator_->isChecked();
            return true;
        case kCurrencyPage:
            out.CellType = grid::kCellTypeCurrency;
            out.DecPlaces = upDown2_->value();
            out.Symbol = kCurrencySymbol;
            out.ShowSep = cheCurrSeparator_->isChecked();
            out.ShowSymbol = cheCurrSymbol_->isChecked();
            return true;
        case kTextPage: {
            const int charSet = comTxtChar_->currentIndex();
            // A text type needs one of the listed character sets; -1 from an empty combo fails
            // here, and OK then changes nothing.
            if (charSet < grid::kCharSetAscii || charSet > grid::kCharSetNumeric) return false;
            out.CellType = grid::kCellTypeEdit;
            out.EditCharSet = charSet;
            return true;
        }
        default:
            return false;
    }
}

// Worked example: a block dragged from column 4 back to column 2 with DataColCnt 3 gives columns
// 2..3. A block starting past the data, columns 5..7, gives 5..3, which holds no cell.
CellType::Range CellType::targetRange(const grid::Sheet& s) {
    Range r;
    // No block and no selection: just the active cell.
    if (!s.IsBlockSelected() && s.SelectionCount() == 0) {
        r.col1 = r.col2 = s.ActiveCol();
        r.row1 = r.row2 = s.ActiveRow();
        return r;
    }
    // A corner equal to kAll on either end marks the whole direction.
    const bool allCols = s.SelBlockCol() == grid::kAll || s.SelBlockCol2() == grid::kAll;
    const bool allRows = s.SelBlockRow() == grid::kAll || s.SelBlockRow2() == grid::kAll;
    // One direction: "all" is 1 .. the data count; corners in either order;
    // a block (neither direction "all") stops at the data, whole columns or
    // rows keep every selected one.
    const auto span = [](int a, int b, bool all, bool block, int dataCount) {
        if (all) return std::pair{1, dataCount};
        const int hi = std::max(a, b);
        // Only a true block is cut at the data. With whole columns selected, the chosen columns
        // are kept as dragged, e.g. 7..9 even with 3 data columns, and the rows run over
        // 1..DataRowCnt.
        return std::pair{std::min(a, b), block ? std::min(hi, dataCount) : hi};
    };
    const bool block = !allCols && !allRows;
    std::tie(r.col1, r.col2) =
        span(s.SelBlockCol(), s.SelBlockCol2(), allCols, block, s.DataColCnt());
    std::tie(r.row1, r.row2) =
        span(s.SelBlockRow(), s.SelBlockRow2(), allRows, block, s.DataRowCnt());
    return r;
}

void CellType::OkCell_Click() {
    grid::CellTypeSettings settings;
    TarvoDoc* doc = targetWorkSheet(main_);
    if (doc && chosenSettings(settings)) {
        grid::Sheet& sheet = doc->sheet();
        const Range r = targetRange(sheet);
        // Rejects empty ranges, e.g. rows 1..0 when the sheet has no data rows, and anything
        // starting below 1.
        if (r.col1 >= 1 && r.row1 >= 1 && r.col2 >= r.col1 && r.row2 >= r.row1)
            sheet.setCellType(r.col1, r.row1, r.col2, r.row2, settings);
    }
    // Closes as accepted even when no worksheet, settings or range allowed a change.
    accept();
}

}  // namespace tarvo
