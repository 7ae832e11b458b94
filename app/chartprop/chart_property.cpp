/*
 * The chart property dialog. build creates nested tab widgets and keeps their widgets in member
 * arrays indexed by slot constants, and all values pass in and out as one PropertyValues through
 * setValues and values. Form_Load resolves the target chart, lets readChart fill the values, shows
 * them and records them as loaded_. apply reads the widgets back, holds them to ranges and writes
 * them through applyChart against loaded_, then shows and records the result. List clicks load a
 * single entry from the chart, while pickers, size boxes and colour labels change only the preview
 * charts. The updating_ flag keeps handlers quiet while values are being set from code.
 */
#include "app/chartprop/chart_property.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "app/chartprop/chart_color.h"
#include "app/chartprop/property_reader.h"
#include "app/chartprop/property_writer.h"
#include "app/chartprop/style_previews.h"
#include "app/shell/numtext_qt.h"
#include "app/shell/tarvo_main_mdi.h"
#include "platform/chart/chart_view.h"
#include "platform/ui/ui.h"

namespace tarvo::chartprop {

// A label that shows a colour as its background and opens the palette when clicked.
class ColorLabel : public QLabel {
public:
    // The label keeps its own copy of the colour and paints it through the palette's Window role.
    // It starts white until setValues gives it a colour.
    ColorLabel(int colorTarget, std::function<void(int)> onClick, QWidget* parent)
        : QLabel(parent), target_(colorTarget), onClick_(std::move(onClick)) {
        setAutoFillBackground(true);
        setFrameShape(QFrame::Box);
        setMinimumSize(70, 20);
        setCursor(Qt::PointingHandCursor);
        setColor(QColor(255, 255, 255));
    }
    QColor color() const { return color_; }
    // autoFillBackground paints the Window role, so changing that role is what shows the colour.
    void setColor(const QColor& c) {
        color_ = c;
        QPalette p = palette();
        p.setColor(QPalette::Window, c);
        setPalette(p);
    }
    int colorTarget() const { return target_; }

protected:
    // The callback runs after the base handling, on every release the label receives, and receives
    // the label's target code.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (onClick_) onClick_(target_);
    }

private:
    int target_;
    std::function<void(int)> onClick_;
    QColor color_;
};

namespace {

const QString kInputTitle = QStringLiteral("입력확인");
const QString kCancelLine = QStringLiteral("변수 선택이 취소되었습니다");

constexpr int kEnterKey = 13;
const QSize kPreviewSize(150, 80);
const QSize kAreaPreviewSize(170, 150);

// Builds the indexed object names the widgets carry; for example, arrayName("LineSize", 2) gives
// "LineSize(2)".
QString arrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Returns the same widget with its type intact, so creation, naming and assignment fit in one
// expression.
template <typename W>
W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

QGroupBox* frame(const QString& caption, QLayout* content, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    box->setLayout(content);
    return box;
}

QFormLayout* formLayout() {
    auto* f = new QFormLayout;
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return f;
}

// The box is editable, and with NoInsert a typed text never becomes a new item. The items come
// from numberList over from to to, and the edit text starts at text.
QComboBox* sizeBox(const QString& name, int from, int to, const QString& text, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(numberList(from, to));
    box->setEditText(text);
    return box;
}

// Position p goes in at index p - 1, with the key of that position stored as the item data, so
// positionOf and choosePosition can convert by adding or subtracting 1.
QComboBox* linePicker(const QString& name, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setIconSize(QSize(64, 16));
    for (int p = 1; p <= kLinePatternCount; ++p)
        box->addItem(lineIcon(p), QString(), lineKeyOfPosition(p));
    return box;
}

QComboBox* markerPicker(const QString& name, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setIconSize(QSize(20, 16));
    for (int p = 1; p <= kMarkerShapeCount; ++p)
        box->addItem(markerIcon(p),
                     QString::fromUtf8(MarkerShapeTable[static_cast<std::size_t>(p - 1)].text),
                     markerKeyOfPosition(p));
    return box;
}

// With index -1 no pattern shows until setFillText picks one by its text.
QComboBox* fillBox(const QString& name, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    for (const FillPattern& f : FillPatternTable) box->addItem(QString::fromUtf8(f.text));
    box->setCurrentIndex(-1);
    return box;
}

// A picker's position (1 based, 0 none) and back.
int positionOf(const QComboBox* box) { return box->currentIndex() + 1; }
// Position 0 sets index -1, which clears the picker.
void choosePosition(QComboBox* box, int position) { box->setCurrentIndex(position - 1); }

// The list is rebuilt only when the count or any entry text differs, so an unchanged list keeps
// its items and only the current row moves. Because of the short-circuit, items are compared only
// once the counts agree.
void setList(QListWidget* list, const ListValue& value) {
    if (list->count() != value.entries.size() || [&] {
            for (int i = 0; i < value.entries.size(); ++i)
                if (list->item(i)->text() != value.entries.at(i)) return true;
            return false;
        }()) {
        list->clear();
        list->addItems(value.entries);
    }
    // This may emit currentRowChanged. The list handlers ignore it because setValues holds
    // updating_.
    list->setCurrentRow(value.index);
}

// currentRow is -1 when no row is chosen, and that index is passed on as is.
ListValue listOf(const QListWidget* list) {
    ListValue v;
    for (int i = 0; i < list->count(); ++i) v.entries << list->item(i)->text();
    v.index = list->currentRow();
    return v;
}

// Rebuilds the items only when they differ. The edit text is saved first and put back, because
// clear() would wipe it.
void setItems(QComboBox* box, const QStringList& items) {
    QStringList now;
    for (int i = 0; i < box->count(); ++i) now << box->itemText(i);
    if (now == items) return;
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(text);
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// findText returns -1 for a text not in the list, which leaves the box showing nothing.
void setFillText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

// The key of a key event as the size boxes judge it: 13 for Enter, else the character; 0 for
// a key that types nothing.
int keyCode(const QKeyEvent& e) {
    // Both the main Return key and the keypad Enter count as Enter.
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return kEnterKey;
    if (e.text().isEmpty()) return 0;
    // Only the first UTF-16 unit of the typed text is used.
    return e.text().at(0).unicode();
}

// Rounds the leading number half to even; a leading 2.5 gives 2, and 3.5 gives 4.
int wholeNumber(const QString& text) {
    return static_cast<int>(numtext::roundHalfEven(leadingNumber(text), 0));
}

}  // namespace

// build must run before setValues, because setValues dereferences every widget pointer that build
// creates. Filling fonts_ first gives every font slot a defined entry.
ChartProperty::ChartProperty(TarvoMainMDI& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      main_(main) {
    setObjectName(QStringLiteral("ChartProperty"));
    setWindowTitle(QStringLiteral("속성 창"));
    fonts_.fill(FontEntry{QStringLiteral("굴림"), 9.0});
    build();
    // An empty PropertyValues sets every widget to the same defaults that values() would read
    // back.
    setValues(PropertyValues{});
}

ChartProperty::~ChartProperty() = default;

// ---------------------------------------------------------------------------------------------
// Building

ColorLabel* ChartProperty::colorLabel(const QString& name, int colorTarget) {
    // The lambda sends the click to ColorLabel_Click with the label's target code, which the label
    // hands back.
    auto* label = new ColorLabel(
        colorTarget, [this](int target) { ColorLabel_Click(target); }, this);
    label->setObjectName(name);
    return label;
}

// A pattern picker, a width box and a colour label with a preview: a series line (index 0 to
// 3 of the line groups) or an axis line or grid (index 0 to 3 of the axis elements).
QWidget* ChartProperty::lineGroup(const QString& caption, int index, bool axis) {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    pageLayout->addLayout(row);
    auto* form = formLayout();
    const auto i = static_cast<std::size_t>(index);
    QComboBox* picker = linePicker(arrayName(axis ? "AxisShape" : "ComboLine", index), page);
    QComboBox* width =
        sizeBox(arrayName(axis ? "AxisSize" : "LineSize", index), 1, 20, QStringLiteral("1"), page);
    // Axis elements 0 to 3 get codes 5 to 8. Series-line groups add their index to
    // kTargetSeriesLine (index 1 gives 3), except the auxiliary-line group, which gets
    // kTargetAuxLines because that code does not follow the others.
    const int target = axis ? kTargetXAxisLine + index
                            : (index == kAuxLines ? kTargetAuxLines : kTargetSeriesLine + index);
    ColorLabel* color =
        colorLabel(arrayName(axis ? "AxisBackColor" : "LineBackColor", index), target);
    form->addRow(QStringLiteral("모양(&M) :"), picker);
    form->addRow(QStringLiteral("크기(&S) :"), width);
    auto* colorCaption = new QLabel(QStringLiteral("채움색(&F) :"), page);
    colorCaption->setBuddy(color);
    form->addRow(colorCaption, color);
    chart::ChartView* preview =
        makePreview(PreviewKind::Line, arrayName(axis ? "AxisLine" : "SymbolLine", index), page);
    preview->setFixedSize(kPreviewSize);

    // The widgets are stored by index in the axis or line arrays that setValues, values and the
    // click handlers walk.
    if (axis) {
        axisShape_[i] = picker;
        axisSize_[i] = width;
        axisBackColor_[i] = color;
        axisLine_[i] = preview;
        connect(picker, &QComboBox::activated, this, [this, index] { AxisShape_Click(index); });
        connect(width, &QComboBox::activated, this, [this, index] { AxisSize_Click(index); });
    } else {
        comboLine_[i] = picker;
        lineSize_[i] = width;
        lineBackColor_[i] = color;
        symbolLine_[i] = preview;
        connect(picker, &QComboBox::activated, this, [this, index] { ComboLine_Click(index); });
        connect(width, &QComboBox::activated, this, [this, index] { LineSize_Click(index); });
        // Only the series and control line width boxes get the key filter; the axis width boxes do
        // not.
        width->lineEdit()->installEventFilter(this);
        // Only the series-line group gets the series list and a stored colour caption. setValues
        // hides that caption together with the colour label.
        if (index == kSeriesLine) {
            lineColorCaption_ = named(colorCaption, arrayName("Label5", 1));
            seriesLineCount_ = named(new QListWidget(page), QStringLiteral("SeriesLinecount"));
            seriesLineCount_->setMinimumHeight(60);
            form->addRow(QStringLiteral("계열번호(&N) :"), seriesLineCount_);
            connect(seriesLineCount_, &QListWidget::currentRowChanged, this,
                    [this] { SeriesLinecount_Click(); });
        }
    }
    row->addWidget(frame(caption, form, page), 1);
    auto* previewBox = new QVBoxLayout;
    previewBox->addWidget(preview);
    row->addWidget(frame(QStringLiteral("보기"), previewBox, page));
    // A series line's page also holds the series list, which takes the height left.
    if (axis || index != kSeriesLine) pageLayout->addStretch();
    return page;
}

// The label shows the slot's font text, and the button opens the font dialog for the same slot.
QWidget* ChartProperty::fontGroup(int slot) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout;
    const auto i = static_cast<std::size_t>(slot);
    axisFont_[i] = named(new QLabel(QStringLiteral("굴림,9"), page), arrayName("AxisFont", slot));
    axisFont_[i]->setFrameShape(QFrame::Panel);
    axisFont_[i]->setFrameShadow(QFrame::Sunken);
    axisFont_[i]->setMinimumWidth(160);
    axisFontShow_[i] =
        named(new QPushButton(QStringLiteral("..."), page), arrayName("AxisFontShow", slot));
    axisFontShow_[i]->setAutoDefault(false);
    axisFontShow_[i]->setFixedWidth(32);
    // The axis font buttons are lettered smaller.
    if (slot == kFontX || slot == kFontY) {
        QFont small = axisFontShow_[i]->font();
        small.setPointSize(8);
        axisFontShow_[i]->setFont(small);
    }
    connect(axisFontShow_[i], &QPushButton::clicked, this,
            [this, slot] { AxisFontShow_Click(slot); });
    row->addWidget(axisFont_[i], 1);
    row->addWidget(axisFontShow_[i]);
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(frame(QStringLiteral("글꼴"), row, page));
    outer->addStretch();
    return page;
}

// The pages are added as markers, line and bars, so they are pages 0, 1 and 2 of InTab1 as the
// page switches and showPages count them.
QWidget* ChartProperty::buildSeriesPage() {
    auto* tab = named(new QTabWidget, QStringLiteral("InTab1"));
    // Storing the tab widget under its Tab slot lets showPages and values enable, show and read
    // its pages.
    tabs_[static_cast<std::size_t>(Tab::InTab1)] = tab;

    // Markers.
    auto* markerPage = new QWidget;
    auto* markerRow = new QHBoxLayout(markerPage);
    auto* markerForm = formLayout();
    comboShape_ = markerPicker(arrayName("ComboShape", 0), markerPage);
    symbolSize_ = sizeBox(arrayName("SymbolSize", 0), 2, 20, QStringLiteral("9"), markerPage);
    bColor_ = colorLabel(arrayName("BColor", 0), kTargetMarker);
    seriesCount_ = named(new QListWidget(markerPage), QStringLiteral("Seriescount"));
    seriesCount_->setMinimumHeight(60);
    markerForm->addRow(QStringLiteral("모양(&M) :"), comboShape_);
    markerForm->addRow(QStringLiteral("크기(&S) :"), symbolSize_);
    markerForm->addRow(QStringLiteral("채움색(&F) :"), bColor_);
    markerForm->addRow(QStringLiteral("계열번호(&N):"), seriesCount_);
    markerRow->addWidget(frame(QStringLiteral("표식"), markerForm, markerPage), 1);
    symBol_ = makePreview(PreviewKind::Marker, QStringLiteral("SymBol"), markerPage);
    symBol_->setFixedSize(kPreviewSize);
    auto* markerPreview = new QVBoxLayout;
    markerPreview->addWidget(symBol_);
    markerPreview->addStretch();
    markerRow->addWidget(frame(QStringLiteral("보기"), markerPreview, markerPage));
    connect(comboShape_, &QComboBox::activated, this, [this] { ComboShape_Click(); });
    connect(symbolSize_, &QComboBox::activated, this, [this] { SymbolSize_Click(); });
    // The line edit inside the box is what receives the keys, so it is filtered to pass typed keys
    // to SymbolSize_KeyPress.
    symbolSize_->lineEdit()->installEventFilter(this);
    // currentRowChanged also fires on changes made from code, which Seriescount_Click ignores
    // while updating_ is set.
    connect(seriesCount_, &QListWidget::currentRowChanged, this, [this] { Seriescount_Click(); });
    tab->addTab(markerPage, QStringLiteral(" 표식 "));

    tab->addTab(lineGroup(QStringLiteral("연결선"), kSeriesLine, false),
                QStringLiteral(" 연결선 "));

    // Bars.
    auto* barPage = new QWidget;
    auto* barRow = new QHBoxLayout(barPage);
    auto* barLeft = new QVBoxLayout;
    barBackcolor_ = colorLabel(QStringLiteral("BarBackcolor"), kTargetBars);
    auto* colorForm = formLayout();
    colorForm->addRow(QStringLiteral("배경색 :"), barBackcolor_);
    barLeft->addWidget(frame(QStringLiteral("막대 색상"), colorForm, barPage));
    barType_ = fillBox(QStringLiteral("BarType"), barPage);
    auto* fillForm = formLayout();
    fillForm->addRow(QStringLiteral("채움형식 :"), barType_);
    barLeft->addWidget(frame(QStringLiteral("막대채움형식"), fillForm, barPage));
    barLeft->addStretch();
    barRow->addLayout(barLeft, 1);
    barGraph_ = makePreview(PreviewKind::Bar, QStringLiteral("BarGraph"), barPage);
    barGraph_->setFixedSize(kPreviewSize);
    auto* barPreview = new QVBoxLayout;
    barPreview->addWidget(barGraph_);
    barPreview->addStretch();
    barRow->addWidget(frame(QStringLiteral("보기"), barPreview, barPage));
    connect(barType_, &QComboBox::activated, this, [this] { BarType_Click(); });
    tab->addTab(barPage, QStringLiteral("막대서식"));
    return tab;
}

// The three line groups become pages 0, 1 and 2 of C1Tab1: limit lines, centre line and auxiliary
// lines.
QWidget* ChartProperty::buildControlPage() {
    auto* tab = named(new QTabWidget, QStringLiteral("C1Tab1"));
    tabs_[static_cast<std::size_t>(Tab::C1Tab1)] = tab;
    tab->addTab(lineGroup(QStringLiteral("상하한선"), kLimitLines, false),
                QStringLiteral(" 상하한 "));
    tab->addTab(lineGroup(QStringLiteral("중심선"), kCentreLine, false),
                QStringLiteral(" 중심선 "));
    tab->addTab(lineGroup(QStringLiteral("보조선"), kAuxLines, false), QStringLiteral(" 보조선 "));
    return tab;
}

// One builder serves both axes. References to the member pointers, chosen by x, make each call
// fill its own axis's members. The two axes order their pages differently (X: line, font, title,
// grid, scale; Y: line, scale, font, title, grid), so a page number means different pages on
// InTab3 and InTab4.
QWidget* ChartProperty::buildAxisPage(bool x) {
    auto* tab = named(new QTabWidget, QString::fromLatin1(x ? "InTab3" : "InTab4"));
    tabs_[static_cast<std::size_t>(x ? Tab::InTab3 : Tab::InTab4)] = tab;

    QWidget* linePage = lineGroup(QStringLiteral("축모양"), x ? kXAxisLine : kYAxisLine, true);
    QWidget* gridPage = lineGroup(QStringLiteral("눈금안내선"), x ? kXGrid : kYGrid, true);
    QWidget* fontPage = fontGroup(x ? kFontX : kFontY);

    auto* titlePage = new QWidget;
    auto* titleLayout = new QVBoxLayout(titlePage);
    // A reference to the member pointer, so assigning title fills axisText_ or axisYText_.
    QLineEdit*& title = x ? axisText_ : axisYText_;
    title = named(new QLineEdit(titlePage), QString::fromLatin1(x ? "AxisText" : "AxisYText"));
    auto* titleBox = new QVBoxLayout;
    titleBox->addWidget(title);
    titleLayout->addWidget(frame(QStringLiteral("축제목"), titleBox, titlePage));
    titleLayout->addStretch();

    auto* scalePage = new QWidget;
    auto* scaleLayout = new QVBoxLayout(scalePage);
    QCheckBox*& automatic = x ? autocheckx_ : autocheck_;
    automatic = named(new QCheckBox(QStringLiteral("자동"), scalePage),
                      QString::fromLatin1(x ? "Autocheckx" : "Autocheck"));
    // The scale starts automatic, with both interval boxes disabled to match.
    automatic->setChecked(true);
    scaleLayout->addWidget(automatic);
    auto* user = formLayout();
    const int maxBox = x ? kXMax : kYMax;
    const int minBox = x ? kXMin : kYMin;
    for (int box : {maxBox, minBox}) {
        auto* edit = named(new QLineEdit(scalePage), arrayName("AxisInterval", box));
        edit->setEnabled(false);
        // The interval boxes are filtered directly, since they are plain line edits, so their
        // focus changes reach AxisInterval_GotFocus and AxisInterval_LostFocus.
        edit->installEventFilter(this);
        axisInterval_[static_cast<std::size_t>(box)] = edit;
    }
    auto* maxCaption = new QLabel(QStringLiteral("최대값: "), scalePage);
    auto* minCaption = new QLabel(QStringLiteral("최소값: "), scalePage);
    // Only the X captions are kept as members, so setValues can rewrite their texts from
    // xMaxCaption and xMinCaption.
    if (x) {
        xMax1_ = named(maxCaption, arrayName("XMax", 1));
        xMin1_ = named(minCaption, arrayName("XMin", 1));
    }
    user->addRow(maxCaption, axisInterval_[static_cast<std::size_t>(maxBox)]);
    user->addRow(minCaption, axisInterval_[static_cast<std::size_t>(minBox)]);
    scaleLayout->addWidget(frame(QStringLiteral("사용자 정의"), user, scalePage));
    scaleLayout->addStretch();
    connect(automatic, &QCheckBox::clicked, this, [this, x] {
        if (x)
            Autocheckx_Click();
        else
            Autocheck_Click();
    });

    if (x) {
        tab->addTab(linePage, QStringLiteral(" 축모양 "));
        tab->addTab(fontPage, QStringLiteral(" 글꼴 "));
        tab->addTab(titlePage, QStringLiteral(" 축제목 "));
        tab->addTab(gridPage, QStringLiteral(" 눈금안내선  "));
        tab->addTab(scalePage, QStringLiteral(" 눈금"));
    } else {
        tab->addTab(linePage, QStringLiteral(" 축모양 "));
        tab->addTab(scalePage, QStringLiteral(" 눈금 "));
        tab->addTab(fontPage, QStringLiteral(" 글꼴 "));
        tab->addTab(titlePage, QStringLiteral(" 축제목 "));
        tab->addTab(gridPage, QStringLiteral(" 눈금안내선 "));
    }
    return tab;
}

QWidget* ChartProperty::buildAreaPage() {
    auto* tab = named(new QTabWidget, QStringLiteral("InTab5"));
    tabs_[static_cast<std::size_t>(Tab::InTab5)] = tab;

    auto* colorsPage = new QWidget;
    auto* row = new QHBoxLayout(colorsPage);
    auto* left = new QVBoxLayout;
    const char* captions[] = {"챠트내영역", "배경영역", "챠트외영역"};
    for (int i = 0; i < 3; ++i) {
        // The target codes run kTargetPlotArea + i (9, 10, 11), the same offsets labelOfTarget
        // subtracts to find these labels.
        ColorLabel* label =
            colorLabel(QStringLiteral("ChartColor%1").arg(i + 1), kTargetPlotArea + i);
        chartColor_[static_cast<std::size_t>(i)] = label;
        auto* box = new QVBoxLayout;
        box->addWidget(label);
        QGroupBox* f = frame(QString::fromUtf8(captions[i]), box, colorsPage);
        // Only the plot-area frame is kept, so setValues can enable or disable it.
        if (i == 0) plotAreaFrame_ = f;
        left->addWidget(f);
    }
    left->addStretch();
    row->addLayout(left, 1);
    colorView_ = makePreview(PreviewKind::Areas, QStringLiteral("ColorView"), colorsPage);
    colorView_->setFixedSize(kAreaPreviewSize);
    auto* preview = new QVBoxLayout;
    preview->addWidget(colorView_);
    preview->addStretch();
    row->addWidget(frame(QStringLiteral("보기"), preview, colorsPage));
    tab->addTab(colorsPage, QStringLiteral("영역색상"));

    auto titlePage = [this](QLineEdit*& edit, const char* name, const char* caption, int slot) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        edit = named(new QLineEdit(page), QString::fromLatin1(name));
        auto* box = new QVBoxLayout;
        box->addWidget(edit);
        layout->addWidget(frame(QString::fromUtf8(caption), box, page));
        QWidget* font = fontGroup(slot);
        // The font group is nested inside another page, so its own margin is removed to line it up
        // under the title frame.
        font->layout()->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(font);
        return page;
    };
    tab->addTab(titlePage(chartName_, "ChartName", "챠트 상단 제목", kFontHeader),
                QStringLiteral("챠트상단제목"));
    tab->addTab(titlePage(chartNameTwo_, "ChartNametwo", "챠트 하단 제목", kFontFooter),
                QStringLiteral("챠트하단제목"));
    return tab;
}

QWidget* ChartProperty::buildLegendPage() {
    auto* tab = named(new QTabWidget, QStringLiteral("C1Tab2"));
    tabs_[static_cast<std::size_t>(Tab::C1Tab2)] = tab;

    auto* titles = new QWidget;
    auto* row = new QHBoxLayout(titles);
    subList_ = named(new QListWidget(titles), QStringLiteral("SubList"));
    subList_->setMaximumWidth(70);
    auto* listBox = new QVBoxLayout;
    listBox->addWidget(subList_);
    row->addWidget(frame(QStringLiteral("범례선택"), listBox, titles));
    auto* right = new QVBoxLayout;
    subMainTxt_ = named(new QLineEdit(titles), QStringLiteral("SubMaintxt"));
    auto* textBox = new QVBoxLayout;
    textBox->addWidget(subMainTxt_);
    right->addWidget(frame(QStringLiteral(" 범례 소제목"), textBox, titles));
    auto* middle = new QHBoxLayout;
    subBackColor_ = colorLabel(QStringLiteral("SubBackColor"), kTargetLegendItem);
    auto* colorBox = new QVBoxLayout;
    colorBox->addWidget(subBackColor_);
    frameColor_ =
        named(frame(QStringLiteral("배경색"), colorBox, titles), QStringLiteral("FrameColor"));
    middle->addWidget(frameColor_);
    barTypeGraph_ = fillBox(QStringLiteral("BarTypeGraph"), titles);
    auto* fillForm = formLayout();
    fillForm->addRow(QStringLiteral("형식 :"), barTypeGraph_);
    frameSytle_ =
        named(frame(QStringLiteral("채움형식"), fillForm, titles), QStringLiteral("FrameSytle"));
    middle->addWidget(frameSytle_);
    right->addLayout(middle);
    subMain_ = named(new QLineEdit(titles), QStringLiteral("SubMain"));
    auto* mainBox = new QVBoxLayout;
    mainBox->addWidget(subMain_);
    right->addWidget(frame(QStringLiteral("범례제목"), mainBox, titles));
    right->addStretch();
    row->addLayout(right, 1);
    connect(subList_, &QListWidget::currentRowChanged, this, [this] { SubList_Click(); });
    tab->addTab(titles, QStringLiteral("범례제목"));

    tab->addTab(fontGroup(kFontLegend), QStringLiteral("글꼴"));

    auto* spacing = new QWidget;
    auto* spacingRow = new QHBoxLayout(spacing);
    labelList_ = named(new QListWidget(spacing), QStringLiteral("Labellist"));
    labelList_->setMaximumWidth(70);
    auto* labelBox = new QVBoxLayout;
    labelBox->addWidget(labelList_);
    spacingRow->addWidget(frame(QStringLiteral("범례선택"), labelBox, spacing));
    auto* boxes = new QVBoxLayout;
    auto offsetBox = [spacing](const char* name) {
        auto* box = named(new QComboBox(spacing), QString::fromLatin1(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    chartOffset_ = offsetBox("ChartOffset");
    labelSize_ = offsetBox("Labelsize");
    labelAngle_ = offsetBox("LabelAngle");
    // The angle box starts at "0"; the offset and height boxes start empty.
    labelAngle_->setEditText(QStringLiteral("0"));
    auto* offsetForm = formLayout();
    offsetForm->addRow(QStringLiteral("크기 : "), chartOffset_);
    boxes->addWidget(frame(QStringLiteral("챠트 간격"), offsetForm, spacing));
    auto* distanceForm = formLayout();
    distanceForm->addRow(QStringLiteral("크기 :"), labelSize_);
    boxes->addWidget(frame(QStringLiteral("라벨 높이"), distanceForm, spacing));
    labelCheck_ =
        named(new QCheckBox(QStringLiteral("라벨 보이기"), spacing), QStringLiteral("Labelcheck"));
    // The label check starts checked until setValues sets it.
    labelCheck_->setChecked(true);
    auto* angleForm = formLayout();
    angleForm->addRow(QStringLiteral("각도 :"), labelAngle_);
    angleForm->addRow(labelCheck_);
    boxes->addWidget(frame(QStringLiteral("라벨 방향 | 보이기/감추기"), angleForm, spacing));
    boxes->addStretch();
    spacingRow->addLayout(boxes, 1);
    connect(labelList_, &QListWidget::currentRowChanged, this, [this] { Labellist_Click(); });
    // The offset boxes are checked when left and when applied, not at each key: a check at
    // each key turned an emptied box into its bound while "-20" or "12.5" was being typed.
    for (QComboBox* box : {chartOffset_, labelSize_, labelAngle_})
        box->lineEdit()->installEventFilter(this);
    tab->addTab(spacing, QStringLiteral("간격"));
    return tab;
}

// The order of addTab sets ChartTab's page numbers, from the series page as 0 to the legend page
// as 5, which the page switches of the layouts refer to.
void ChartProperty::build() {
    auto* outer = new QVBoxLayout(this);
    auto* chartTab = named(new QTabWidget(this), QStringLiteral("ChartTab"));
    tabs_[static_cast<std::size_t>(Tab::ChartTab)] = chartTab;
    chartTab->addTab(buildSeriesPage(), QStringLiteral("계열서식"));
    chartTab->addTab(buildControlPage(), QStringLiteral("관리서식"));
    chartTab->addTab(buildAxisPage(true), QStringLiteral("X축서식 "));
    chartTab->addTab(buildAxisPage(false), QStringLiteral("Y축서식"));
    chartTab->addTab(buildAreaPage(), QStringLiteral("영역서식"));
    chartTab->addTab(buildLegendPage(), QStringLiteral("범례서식"));
    outer->addWidget(chartTab, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [this](const char* name, const char* text) {
        auto* b = named(new QPushButton(QString::fromUtf8(text), this), QString::fromLatin1(name));
        // Enter and Esc have no dialog-wide meaning.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(80);
        return b;
    };
    QPushButton* ok = button("cmdOK", "확인");
    QPushButton* cancel = button("cmdCancle", "취소");
    QPushButton* applyButton = button("CmdApply", "적용");
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel, applyButton}) buttons->addWidget(b);
    buttons->addStretch();
    outer->addLayout(buttons);
    // The buttons are wired by lambdas to the handlers that apply, cancel or do both.
    connect(ok, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CmdCancle_Click(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { CmdApply_Click(); });
}

// ---------------------------------------------------------------------------------------------
// Values in and out

void ChartProperty::showPages(const Pages& pages) {
    for (int t = 0; t < kTabCount; ++t) {
        QTabWidget* tab = tabs_[static_cast<std::size_t>(t)];
        const TabState& s = pages.tabs[static_cast<std::size_t>(t)];
        for (int p = 0; p < tab->count() && p < static_cast<int>(s.enabled.size()); ++p)
            tab->setTabEnabled(p, s.enabled[static_cast<std::size_t>(p)]);
        tab->setCurrentIndex(s.current);
    }
}

void ChartProperty::showFont(int slot) {
    axisFont_[static_cast<std::size_t>(slot)]->setText(
        fontLabel(fonts_[static_cast<std::size_t>(slot)]));
}

void ChartProperty::setValues(const PropertyValues& v) {
    // The rollback puts back the earlier value rather than false, so a setValues run inside a
    // guarded handler keeps the outer guard.
    QScopedValueRollback guard(updating_, true);
    showPages(v.pages);

    setList(seriesCount_, v.seriesCount);
    choosePosition(comboShape_, v.marker.position);
    symbolSize_->setEditText(v.marker.size);
    bColor_->setColor(v.marker.color);
    // previewStyle gives a writable style of the preview chart, so the preview changes at once.
    previewStyle(*symBol_).SymBol = v.marker.preview;

    setList(seriesLineCount_, v.seriesLineCount);
    // All four slots of the line, axis and interval arrays are set in one loop.
    for (std::size_t k = 0; k < 4; ++k) {
        choosePosition(comboLine_[k], v.lines[k].position);
        lineSize_[k]->setEditText(v.lines[k].width);
        lineBackColor_[k]->setColor(v.lines[k].color);
        previewStyle(*symbolLine_[k]).Line = v.lines[k].preview;
        choosePosition(axisShape_[k], v.axes[k].position);
        axisSize_[k]->setEditText(v.axes[k].width);
        axisBackColor_[k]->setColor(v.axes[k].color);
        previewStyle(*axisLine_[k]).Line = v.axes[k].preview;
        axisInterval_[k]->setText(v.interval[k]);
    }
    // The flag hides or shows the series line's colour label and its caption together.
    lineBackColor_[kSeriesLine]->setVisible(v.seriesLineColorVisible);
    lineColorCaption_->setVisible(v.seriesLineColorVisible);

    setFillText(barType_, v.bar.fillText);
    barBackcolor_->setColor(v.bar.color);
    previewStyle(*barGraph_).Fill = v.bar.preview;

    // Each pair of interval boxes is enabled exactly when its axis is not automatic.
    autocheck_->setChecked(v.autoY);
    autocheckx_->setChecked(v.autoX);
    axisInterval_[kYMax]->setEnabled(!v.autoY);
    axisInterval_[kYMin]->setEnabled(!v.autoY);
    axisInterval_[kXMax]->setEnabled(!v.autoX);
    axisInterval_[kXMin]->setEnabled(!v.autoX);
    xMax1_->setText(v.xMaxCaption);
    xMin1_->setText(v.xMinCaption);
    axisText_->setText(v.axisText);
    axisYText_->setText(v.axisYText);

    for (std::size_t i = 0; i < 3; ++i) chartColor_[i]->setColor(v.areaColors[i]);
    // The colour preview takes its three backgrounds from colorView, kept apart from the label
    // colours in areaColors.
    chart::Chart2D& view = colorView_->Chart();
    view.ChartArea.PlotArea.Interior.BackgroundColor = v.colorView[kPlotArea];
    view.ChartArea.Interior.BackgroundColor = v.colorView[kChartArea];
    view.Interior.BackgroundColor = v.colorView[kWholeChart];
    plotAreaFrame_->setEnabled(v.plotAreaFrameEnabled);
    chartName_->setText(v.chartName);
    chartNameTwo_->setText(v.chartNameTwo);

    // fonts_ is replaced whole, and the labels take fontLabels as given rather than being rebuilt
    // by fontLabel.
    fonts_ = v.fonts;
    for (std::size_t i = 0; i < kFontEntries; ++i) axisFont_[i]->setText(v.fontLabels[i]);

    setList(subList_, v.subList);
    subMainTxt_->setText(v.legendItem.text);
    subBackColor_->setColor(v.legendItem.color);
    setFillText(barTypeGraph_, v.legendItem.fillText);
    subMain_->setText(v.subMain);
    frameColor_->setTitle(v.frameColorCaption);
    frameSytle_->setVisible(v.fillFrameVisible);

    setList(labelList_, v.labelList);
    setItems(chartOffset_, v.offsetItems);
    setItems(labelSize_, v.distanceItems);
    setItems(labelAngle_, v.angleItems);
    // Texts put into the offset boxes pass their checks like typed ones.
    chartOffset_->setEditText(v.slice.offset.isEmpty() ? v.slice.offset
                                                       : checkedChartOffset(v.slice.offset));
    labelSize_->setEditText(v.slice.distance.isEmpty() ? v.slice.distance
                                                       : checkedLabelSize(v.slice.distance));
    // The angle text goes in unchecked, unlike the offset and height texts above.
    labelAngle_->setEditText(v.slice.angle);
    labelCheck_->setChecked(v.labelCheck);

    // The background is stored so values() can return it, and it is applied to the marker, bar,
    // three line and four axis previews.
    previewBackground_ = v.previewBackground;
    for (chart::ChartView* p : {symBol_, symbolLine_[0], barGraph_, symbolLine_[1], symbolLine_[2],
                                axisLine_[0], axisLine_[1], axisLine_[2], axisLine_[3]})
        setPreviewBackground(*p, v.previewBackground);
}

// Mirrors setValues field by field, so setValues(values()) leaves the widgets as they were. Tab
// pages beyond either count keep the defaults of PropertyValues.
PropertyValues ChartProperty::values() const {
    PropertyValues v;
    for (int t = 0; t < kTabCount; ++t) {
        const QTabWidget* tab = tabs_[static_cast<std::size_t>(t)];
        TabState& s = v.pages.tabs[static_cast<std::size_t>(t)];
        for (int p = 0; p < tab->count() && p < static_cast<int>(s.enabled.size()); ++p)
            s.enabled[static_cast<std::size_t>(p)] = tab->isTabEnabled(p);
        s.current = tab->currentIndex();
    }

    v.seriesCount = listOf(seriesCount_);
    v.marker.position = positionOf(comboShape_);
    v.marker.size = symbolSize_->currentText();
    v.marker.color = bColor_->color();
    v.marker.preview = previewStyleOf(*symBol_).SymBol;

    v.seriesLineCount = listOf(seriesLineCount_);
    for (std::size_t k = 0; k < 4; ++k) {
        v.lines[k].position = positionOf(comboLine_[k]);
        v.lines[k].width = lineSize_[k]->currentText();
        v.lines[k].color = lineBackColor_[k]->color();
        v.lines[k].preview = previewStyleOf(*symbolLine_[k]).Line;
        v.axes[k].position = positionOf(axisShape_[k]);
        v.axes[k].width = axisSize_[k]->currentText();
        v.axes[k].color = axisBackColor_[k]->color();
        v.axes[k].preview = previewStyleOf(*axisLine_[k]).Line;
        v.interval[k] = axisInterval_[k]->text();
    }
    // isHidden reflects the flag setValues set even while the dialog itself is not shown, which
    // isVisible would not.
    v.seriesLineColorVisible = !lineBackColor_[kSeriesLine]->isHidden();

    v.bar.fillText = barType_->currentText();
    v.bar.color = barBackcolor_->color();
    v.bar.preview = previewStyleOf(*barGraph_).Fill;

    v.autoY = autocheck_->isChecked();
    v.autoX = autocheckx_->isChecked();
    v.xMaxCaption = xMax1_->text();
    v.xMinCaption = xMin1_->text();
    v.axisText = axisText_->text();
    v.axisYText = axisYText_->text();

    for (std::size_t i = 0; i < 3; ++i) v.areaColors[i] = chartColor_[i]->color();
    // as_const selects the const Chart() overload, so reading cannot change the preview.
    const chart::Chart2D& view = std::as_const(*colorView_).Chart();
    v.colorView = {view.ChartArea.PlotArea.Interior.BackgroundColor,
                   view.ChartArea.Interior.BackgroundColor, view.Interior.BackgroundColor};
    v.plotAreaFrameEnabled = plotAreaFrame_->isEnabled();
    v.chartName = chartName_->text();
    v.chartNameTwo = chartNameTwo_->text();

    v.fonts = fonts_;
    for (std::size_t i = 0; i < kFontEntries; ++i) v.fontLabels[i] = axisFont_[i]->text();

    v.subList = listOf(subList_);
    v.legendItem.text = subMainTxt_->text();
    v.legendItem.color = subBackColor_->color();
    v.legendItem.fillText = barTypeGraph_->currentText();
    v.subMain = subMain_->text();
    v.frameColorCaption = frameColor_->title();
    // isHidden is used here for the same reason as for the series line colour.
    v.fillFrameVisible = !frameSytle_->isHidden();

    v.labelList = listOf(labelList_);
    v.offsetItems = itemsOf(chartOffset_);
    v.distanceItems = itemsOf(labelSize_);
    v.angleItems = itemsOf(labelAngle_);
    v.slice.offset = chartOffset_->currentText();
    v.slice.distance = labelSize_->currentText();
    v.slice.angle = labelAngle_->currentText();
    v.labelCheck = labelCheck_->isChecked();
    v.previewBackground = previewBackground_;
    return v;
}

// ---------------------------------------------------------------------------------------------
// Loading, applying, closing

chart::ChartView* ChartProperty::targetView() const { return target_.view(); }

// The target is resolved once per load, and all later reads and writes use it.
void ChartProperty::Form_Load() {
    target_ = resolveChartTarget(main_);
    PropertyValues v;
    // The labels of the window background colour take the system's.
    const QColor windowBackground = palette().color(QPalette::Base);
    // These defaults are set before readChart, which may overwrite them from the chart.
    v.areaColors[kPlotArea] = v.areaColors[kChartArea] = windowBackground;
    v.colorView = v.areaColors;
    v.legendItem.color = windowBackground;
    chart::ChartView* view = targetView();
    // When there is no view, readChart gets a null chart and the dialog's Window colour. The
    // values it fills still reach the widgets.
    readChart(v, target_.role, target_.kind, view ? &std::as_const(*view).Chart() : nullptr,
              palette().color(QPalette::Window));
    setValues(v);
    // loaded_ is taken from the widgets rather than from v, so it records exactly what values()
    // will report before any edit.
    loaded_ = values();
}

// Returns true when there is nothing to write, false when the target view is gone, and otherwise
// whether applyChart wrote everything.
bool ChartProperty::apply() {
    // Nothing marked, or a chart of no known kind: there is nothing to write.
    if (target_.role == ChartRole::None) return true;
    chart::ChartView* view = targetView();
    if (!view) {
        ui::messageBox(QStringLiteral("속성을 적용할 챠트가 없습니다"), QStringLiteral("안내"),
                       ui::Icon::Warning);
        return false;
    }
    PropertyValues now = values();
    // The values are held to their ranges before the write. Setting them back afterwards shows the
    // held values in the dialog.
    holdToRanges(now, target_.kind);
    // A copy is taken because loaded_ is overwritten below, and a refused range needs the earlier
    // range fields back.
    const PropertyValues before = loaded_;
    // applyChart compares now with loaded_, the values as last read or applied.
    const ApplyOutcome outcome =
        applyChart(view->Chart(), target_.role, target_.kind, now, loaded_);
    // loaded_ is re-taken from the widgets after they show what was written.
    setValues(now);
    loaded_ = values();
    if (outcome.rangeRefused) {
        // The refused range stays pending, so the next Apply tries it again.
        loaded_.autoX = before.autoX;
        loaded_.autoY = before.autoY;
        loaded_.interval = before.interval;
    }
    // Both messages can appear, the range message first.
    reportIncomplete(outcome.rangeRefused, outcome.missingMembers);
    return outcome.complete();
}

void ChartProperty::reportIncomplete(bool rangeRefused, bool missing) {
    if (rangeRefused)
        ui::messageBox(QStringLiteral("최대값은 최소값보다 커야합니다"), kInputTitle,
                       ui::Icon::Warning);
    if (missing)
        ui::messageBox(
            QStringLiteral("챠트에 없는 계열이나 라벨이 있어 일부 속성을 적용하지 못했습니다"),
            QStringLiteral("안내"), ui::Icon::Warning);
}

void ChartProperty::CmdApply_Click() { apply(); }

// A failed apply keeps the dialog open with the values as they are.
void ChartProperty::CmdOk_Click() {
    if (!apply()) return;
    // The flag keeps closeEvent from adding a cancel line if it runs during this close.
    closingByProgram_ = true;
    accept();
}

void ChartProperty::CmdCancle_Click() {
    // Cancel writes the cancel line itself, before the flag is set and the dialog closes.
    main_.AppendSessionText(kCancelLine);
    closingByProgram_ = true;
    reject();
}

void ChartProperty::closeEvent(QCloseEvent* event) {
    // Only the close box (or the window menu) reaches here: the buttons close the dialog
    // themselves, and their lines are their own.
    if (!closingByProgram_) main_.AppendSessionText(kCancelLine);
    // Setting the flag keeps a second close event from writing the line again.
    closingByProgram_ = true;
    QDialog::closeEvent(event);
}

void ChartProperty::keyPressEvent(QKeyEvent* event) {
    // Esc has no dialog-wide meaning.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps QDialog from treating Esc as reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Series lists

void ChartProperty::Seriescount_Click() {
    if (updating_) return;
    chart::ChartView* view = targetView();
    if (!view) return;
    PropertyValues v = values();
    // When the reader finds no series for the entry, nothing changes.
    if (!loadMarkerEntry(v, std::as_const(*view).Chart(), target_.kind, v.seriesCount.index))
        return;
    setValues(v);
    // Only loaded_.marker is updated, so other fields that were edited but not applied still
    // differ from loaded_ and will be written by the next apply.
    loaded_.marker = v.marker;
}

void ChartProperty::SeriesLinecount_Click() {
    if (updating_) return;
    chart::ChartView* view = targetView();
    if (!view) return;
    PropertyValues v = values();
    if (!loadLineEntry(v, std::as_const(*view).Chart(), target_.kind, v.seriesLineCount.index))
        return;
    setValues(v);
    // Only the series line slot is marked as loaded; the limit, centre and auxiliary lines keep
    // their recorded state.
    loaded_.lines[kSeriesLine] = v.lines[kSeriesLine];
}

void ChartProperty::SubList_Click() {
    if (updating_) return;
    chart::ChartView* view = targetView();
    // The legend and slice lists load only for single charts; control charts ignore them.
    if (!view || target_.role != ChartRole::Single) return;
    PropertyValues v = values();
    if (!loadLegendEntry(v, std::as_const(*view).Chart(), target_.kind, v.subList.index)) return;
    setValues(v);
    loaded_.legendItem = v.legendItem;
}

void ChartProperty::Labellist_Click() {
    if (updating_) return;
    chart::ChartView* view = targetView();
    if (!view || target_.role != ChartRole::Single) return;
    PropertyValues v = values();
    if (!loadSliceEntry(v, std::as_const(*view).Chart(), v.labelList.index)) return;
    setValues(v);
    // The slice is taken from values() after setValues, so it holds the offset and height texts as
    // setValues checked them, not the raw texts read.
    loaded_.slice = values().slice;
}

// ---------------------------------------------------------------------------------------------
// Pickers and size boxes: the previews follow

void ChartProperty::ComboShape_Click() {
    // A position with no marker code leaves the preview unchanged.
    if (const std::optional<int> code = markerCodeOfPosition(positionOf(comboShape_)))
        previewStyle(*symBol_).SymBol.Shape = *code;
}

void ChartProperty::SymbolSize_Click() {
    previewStyle(*symBol_).SymBol.Size = wholeNumber(symbolSize_->currentText());
}

void ChartProperty::SymbolSize_KeyPress(int key) {
    // The text is the box's content before the key applies, since the filter runs first. Only
    // Enter is passed as a flag.
    const SizeKeyResult r = symbolSizeKey(symbolSize_->currentText(), key == kEnterKey);
    if (r.previewSize) previewStyle(*symBol_).SymBol.Size = *r.previewSize;
    // When the check empties the box, the focus is put back on it so typing can go on.
    if (r.emptyBox) {
        symbolSize_->setEditText(QString());
        symbolSize_->setFocus();
    }
}

void ChartProperty::ComboLine_Click(int index) {
    // The index must fit the four-slot line arrays.
    if (index < 0 || index > 3) return;
    const auto k = static_cast<std::size_t>(index);
    if (const std::optional<int> code = lineCodeOfPosition(positionOf(comboLine_[k])))
        previewStyle(*symbolLine_[k]).Line.Pattern = *code;
}

void ChartProperty::LineSize_Click(int index) {
    if (index < 0 || index > 3) return;
    const auto k = static_cast<std::size_t>(index);
    // The width follows the rounded leading number of the text; no range is enforced here.
    previewStyle(*symbolLine_[k]).Line.Width = wholeNumber(lineSize_[k]->currentText());
}

void ChartProperty::LineSize_KeyPress(int index, int key) {
    if (index < 0 || index > 3) return;
    const auto k = static_cast<std::size_t>(index);
    const SizeKeyResult r = lineSizeKey(lineSize_[k]->currentText(), key == kEnterKey);
    if (r.previewSize) previewStyle(*symbolLine_[k]).Line.Width = *r.previewSize;
    if (r.emptyBox) {
        lineSize_[k]->setEditText(QString());
        lineSize_[k]->setFocus();
    }
}

void ChartProperty::AxisShape_Click(int index) {
    if (index < 0 || index > 3) return;
    const auto k = static_cast<std::size_t>(index);
    if (const std::optional<int> code = lineCodeOfPosition(positionOf(axisShape_[k])))
        previewStyle(*axisLine_[k]).Line.Pattern = *code;
}

void ChartProperty::AxisSize_Click(int index) {
    if (index < 0 || index > 3) return;
    const auto k = static_cast<std::size_t>(index);
    previewStyle(*axisLine_[k]).Line.Width = wholeNumber(axisSize_[k]->currentText());
}

// A text that is not a known fill pattern leaves the preview unchanged.
void ChartProperty::BarType_Click() {
    if (const std::optional<int> code = FillCodeOf(barType_->currentText()))
        previewStyle(*barGraph_).Fill.Pattern = *code;
}

// ---------------------------------------------------------------------------------------------
// Axis ranges and fonts

void ChartProperty::fillAutoRange(bool y) {
    QCheckBox* automatic = y ? autocheck_ : autocheckx_;
    QLineEdit* maxBox = axisInterval_[y ? kYMax : kXMax];
    QLineEdit* minBox = axisInterval_[y ? kYMin : kXMin];
    if (!automatic->isChecked()) {
        maxBox->setEnabled(true);
        minBox->setEnabled(true);
        return;
    }
    // Without a target window, the boxes are left untouched.
    if (!target_.window) return;
    if (chart::ChartView* view = targetView()) {
        // The chart numbers its axes 1 for x and 2 for y.
        const int axis = y ? 2 : 1;
        const chart::Chart2D& c = std::as_const(*view).Chart();
        maxBox->setText(numberText(c.AxisMax(axis)));
        minBox->setText(numberText(c.AxisMin(axis)));
    }
    maxBox->setEnabled(false);
    minBox->setEnabled(false);
}

void ChartProperty::Autocheck_Click() { fillAutoRange(true); }
void ChartProperty::Autocheckx_Click() { fillAutoRange(false); }

void ChartProperty::AxisInterval_GotFocus(int index) {
    if (index < 0 || index > 3) return;
    // The text on entry is saved so that LostFocus can put it back.
    intervalTextBefore_ = axisInterval_[static_cast<std::size_t>(index)]->text();
}

void ChartProperty::AxisInterval_LostFocus(int index) {
    if (index < 0 || index > 3 || checkingInterval_) return;
    // A message box takes the focus; its own focus change must not check again.
    QScopedValueRollback guard(checkingInterval_, true);
    QLineEdit* box = axisInterval_[static_cast<std::size_t>(index)];
    // Restoring writes the formatted leading number of the saved text, not the raw saved text.
    auto restore = [this, box] { box->setText(numberText(leadingNumber(intervalTextBefore_))); };
    // A non-numeric text is restored first, and the range check below still runs on the restored
    // value.
    if (!isNumeric(box->text())) {
        ui::messageBox(QStringLiteral("숫자를 입력하세요"), kInputTitle, ui::Icon::Warning);
        restore();
    }
    auto number = [this](int i) {
        return leadingNumber(axisInterval_[static_cast<std::size_t>(i)]->text());
    };
    // All four boxes are compared, not only the one being left. Leaving the X max with a Y min of
    // 5 and a Y max of 3 still warns and restores the box that was left.
    if (number(kYMin) >= number(kYMax) || number(kXMin) >= number(kXMax)) {
        ui::messageBox(QStringLiteral("최대값은 최소값보다 커야합니다"), kInputTitle,
                       ui::Icon::Warning);
        restore();
    }
}

void ChartProperty::AxisFontShow_Click(int index) {
    if (index < 0 || index >= kFontEntries) return;
    // The dialog opens on the previews' own axis font, not on the entry's.
    const chart::ChartView* preview = axisLine_[static_cast<std::size_t>(index < 4 ? index : 0)];
    QFont preset;
    preset.setFamily(preview->Chart().Axes(1).Font.Name);
    const std::optional<QFont> chosen = ui::getFont(preset);
    // A cancelled font dialog changes nothing.
    if (!chosen) return;
    FontEntry entry;
    entry.Name = chosen->family();
    // pointSizeF is not positive for a font sized in pixels, and then the slot's earlier size is
    // kept.
    entry.Size = chosen->pointSizeF() > 0 ? chosen->pointSizeF()
                                          : fonts_[static_cast<std::size_t>(index)].Size;
    entry.Bold = chosen->bold();
    entry.Italic = chosen->italic();
    entry.Underline = chosen->underline();
    entry.Strikethrough = chosen->strikeOut();
    // Both axes carry the font chosen last for either of them.
    if (index == kFontX || index == kFontY) {
        for (int slot : {kFontX, kFontY}) {
            fonts_[static_cast<std::size_t>(slot)] = entry;
            showFont(slot);
        }
    } else {
        fonts_[static_cast<std::size_t>(index)] = entry;
        showFont(index);
    }
}

// ---------------------------------------------------------------------------------------------
// The pie pages' field checks

void ChartProperty::checkOffsetBox(QComboBox* box, QString (*check)(const QString&)) {
    if (updating_) return;
    // The check runs on the current text, and the box is written only when the checked text
    // differs.
    const QString checked = check(box->currentText());
    if (checked == box->currentText()) return;
    // The guard makes any check reached while the text is being set a no-op.
    QScopedValueRollback guard(updating_, true);
    box->setEditText(checked);
}

void ChartProperty::ChartOffset_LostFocus() { checkOffsetBox(chartOffset_, &checkedChartOffset); }
void ChartProperty::Labelsize_LostFocus() { checkOffsetBox(labelSize_, &checkedLabelSize); }

void ChartProperty::LabelAngle_LostFocus() {
    // Unlike the other two boxes, the angle box is checked even while updating_ is set.
    const QString checked = checkedLabelAngle(labelAngle_->currentText());
    if (checked != labelAngle_->currentText()) labelAngle_->setEditText(checked);
}

// ---------------------------------------------------------------------------------------------
// Colours

ColorLabel* ChartProperty::labelOfTarget(int colorTarget) const {
    // Reverses the target codes given by lineGroup and buildAreaPage, returning null for an
    // unknown code.
    switch (colorTarget) {
        case kTargetMarker:
            return bColor_;
        case kTargetSeriesLine:
        case kTargetLimitLines:
        case kTargetCentreLine:
            // Codes 2 to 4 map to line slots 0 to 2; the limit lines, code 3, for example, give
            // slot 1.
            return lineBackColor_[static_cast<std::size_t>(colorTarget - kTargetSeriesLine)];
        case kTargetAuxLines:
            // The auxiliary-line code does not follow the others and is mapped to its slot by
            // name.
            return lineBackColor_[kAuxLines];
        case kTargetXAxisLine:
        case kTargetXAxisLine + 1:
        case kTargetXAxisLine + 2:
        case kTargetXAxisLine + 3:
            return axisBackColor_[static_cast<std::size_t>(colorTarget - kTargetXAxisLine)];
        case kTargetPlotArea:
        case kTargetChartArea:
        case kTargetWholeChart:
            return chartColor_[static_cast<std::size_t>(colorTarget - kTargetPlotArea)];
        case kTargetBars:
            return barBackcolor_;
        case kTargetLegendItem:
            return subBackColor_;
        default:
            return nullptr;
    }
}

void ChartProperty::ColorLabel_Click(int colorTarget) {
    QWidget* label = labelOfTarget(colorTarget);
    if (!label) return;
    // The palette lives on the stack for the modal run, and a choice comes back through
    // applyPaletteColor.
    ChartColor palette(
        colorTarget, [this](int target, const QColor& c) { applyPaletteColor(target, c); }, this);
    // The palette opens at the label's bottom-left corner, converted to screen coordinates.
    palette.move(label->mapToGlobal(QPoint(0, label->height())));
    ui::execModal(palette);
}

void ChartProperty::applyPaletteColor(int colorTarget, const QColor& color) {
    ColorLabel* label = labelOfTarget(colorTarget);
    if (!label) return;
    label->setColor(color);
    switch (colorTarget) {
        case kTargetMarker:
            previewStyle(*symBol_).SymBol.Color = color;
            break;
        case kTargetSeriesLine:
        case kTargetLimitLines:
        case kTargetCentreLine:
        case kTargetAuxLines: {
            // The auxiliary code maps to kAuxLines, and the others to their offset from the
            // series-line code.
            const auto k = static_cast<std::size_t>(
                colorTarget == kTargetAuxLines ? kAuxLines : colorTarget - kTargetSeriesLine);
            previewStyle(*symbolLine_[k]).Line.Color = color;
            break;
        }
        case kTargetXAxisLine:
        case kTargetXAxisLine + 1:
        case kTargetXAxisLine + 2:
        case kTargetXAxisLine + 3:
            previewStyle(*axisLine_[static_cast<std::size_t>(colorTarget - kTargetXAxisLine)])
                .Line.Color = color;
            break;
        case kTargetPlotArea:
            colorView_->Chart().ChartArea.PlotArea.Interior.BackgroundColor = color;
            break;
        case kTargetChartArea:
            colorView_->Chart().ChartArea.Interior.BackgroundColor = color;
            break;
        case kTargetWholeChart:
            colorView_->Chart().Interior.BackgroundColor = color;
            break;
        case kTargetBars:
            previewStyle(*barGraph_).Fill.Color = color;
            break;
        default:  // the legend item's colour has no preview
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Keys and focus of the boxes

bool ChartProperty::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // keyCode gives 0 for keys that type nothing, and those reach no check.
        const int key = keyCode(*static_cast<QKeyEvent*>(event));
        if (key != 0) {
            // The checks see the text before the key applies; the key is never swallowed.
            if (watched == symbolSize_->lineEdit()) SymbolSize_KeyPress(key);
            for (int k = 0; k < 4; ++k)
                if (watched == lineSize_[static_cast<std::size_t>(k)]->lineEdit())
                    LineSize_KeyPress(k, key);
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The interval boxes are line edits and are watched directly; the combo boxes are watched
        // through their line edits.
        for (int i = 0; i < 4; ++i)
            if (watched == axisInterval_[static_cast<std::size_t>(i)]) AxisInterval_GotFocus(i);
    } else if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 4; ++i)
            if (watched == axisInterval_[static_cast<std::size_t>(i)]) AxisInterval_LostFocus(i);
        // Each offset box is checked when its line edit loses the focus.
        if (watched == chartOffset_->lineEdit()) ChartOffset_LostFocus();
        if (watched == labelSize_->lineEdit()) Labelsize_LostFocus();
        if (watched == labelAngle_->lineEdit()) LabelAngle_LostFocus();
    }
    // Every event is passed on, so none is swallowed by the checks.
    return QDialog::eventFilter(watched, event);
}

void ShowChartProperty(TarvoMainMDI& main) {
    // The dialog lives on the stack with the main window as parent, for the length of one modal
    // run.
    ChartProperty dialog(main, &main);
    // Values are loaded before the dialog is shown, so the first display already holds the chart's
    // values.
    dialog.Form_Load();
    ui::execModal(dialog);
}

}  // namespace tarvo::chartprop
