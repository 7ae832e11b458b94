#include "platform/chart/chart_view.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QResizeEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/chart/axis_labels.h"
#include "platform/chart/chart_file.h"
#include "platform/chart/chart_limits.h"
#include "platform/chart/chart_plottables.h"
#include "platform/ui/font_families.h"

namespace tarvo::chart {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The chart area sits this share of the widget inside the control's own background.
constexpr double kChartAreaInset = 0.006;
// A tick scale with more numbered ticks than this is thinned, so a tiny fixed step cannot
// stall the drawing.
constexpr double kMaxTicks = 500.0;
// Frames wider than this are drawn at this width; the control drew wide borders as bevels.
constexpr int kMaxFrameWidth = 3;
// Pixels between the legend and the chart area's frame.
constexpr int kLegendAir = 4;
// The plot keeps at least this many pixels of height and this share of the chart's width: what
// stands beside it gives way first (see ChartView::FitTo). Six windows tiled side by side on a
// small screen leave a chart about two hundred pixels wide; five tiled one above the other, one
// about ninety pixels high.
constexpr int kMinPlotHeight = 40;
constexpr double kMinPlotWidthShare = 0.5;
// A title shortened to fewer characters than this is left out.
constexpr int kLeastTitleCharacters = 3;
constexpr char kChartAreaLayer[] = "chartarea";
// The x axis draws its labels after the y axes', so that where they would meet in a corner the
// x label gives way.
constexpr char kXAxisLayer[] = "xaxis";
// The second y axis, at the right edge, whose value labels name the limit lines.
constexpr int kLimitAxis = 3;
// Text is drawn at most this large (twice the largest size a font dialog offers): the axes
// keep a picture of each tick label, and one label at the largest size a file may give
// would take tens of megabytes.
constexpr double kMaxDrawnFontSize = 144.0;

double Clamped(double v, double fallback, double max) {
    return v > 0.0 && std::isfinite(v) ? std::min(v, max) : fallback;
}

QFont ToQFont(const ChartFont& f) {
    // Clear Latin digits first, Hangul from the Korean family behind them.
    QFont font;
    font.setFamilies(ui::drawingFontFamilies(f.Name));
    font.setPointSizeF(f.Size > 0.0 && std::isfinite(f.Size) ? std::min(f.Size, kMaxDrawnFontSize)
                                                             : 9.0);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.Strikethrough);
    return font;
}

// Which point of the label's box stands on the attached point.
Qt::Alignment LabelAlignment(int anchor) {
    switch (anchor) {
        case kAnchorAboveLeft:
            return Qt::AlignRight | Qt::AlignBottom;
        case kAnchorAboveRight:
            return Qt::AlignLeft | Qt::AlignBottom;
        default:
            return Qt::AlignHCenter | Qt::AlignBottom;
    }
}

QPen LinePen(const ChartLineStyle& l) {
    if (l.Pattern == kLineNone) return QPen(Qt::NoPen);
    QPen pen(l.Color);
    pen.setWidthF(Clamped(l.Width, 1.0, kMaxLineWidth));
    pen.setCapStyle(Qt::FlatCap);
    switch (l.Pattern) {
        case kLineLongDash:
            pen.setDashPattern({8.0, 4.0});
            break;
        case kLineDot:
            pen.setStyle(Qt::DotLine);
            break;
        case kLineShortDash:
            pen.setDashPattern({3.0, 3.0});
            break;
        case kLineLslDash:
            pen.setDashPattern({8.0, 3.0, 3.0, 3.0, 8.0, 3.0});
            break;
        default:  // solid, and codes this program does not know
            pen.setStyle(Qt::SolidLine);
            break;
    }
    return pen;
}

QBrush FillBrush(const ChartFillStyle& f) {
    switch (f.Pattern) {
        case kFillNone:
            return QBrush(Qt::NoBrush);
        case kFill25:
            return QBrush(f.Color, Qt::Dense6Pattern);
        case kFill50:
            return QBrush(f.Color, Qt::Dense4Pattern);
        case kFill75:
            return QBrush(f.Color, Qt::Dense2Pattern);
        case kFillDiagonal:
            return QBrush(f.Color, Qt::BDiagPattern);
        case kFillHorizontal:
            return QBrush(f.Color, Qt::HorPattern);
        case kFillVertical:
            return QBrush(f.Color, Qt::VerPattern);
        default:  // solid, and codes this program does not know
            return QBrush(f.Color, Qt::SolidPattern);
    }
}

// The QCustomPlot scatter shape of a symbol code and whether it is filled.
struct ShapeMap {
    int code;
    QCPScatterStyle::ScatterShape shape;
    bool filled;
};
constexpr ShapeMap kShapes[] = {
    {kSymbolFillCircle, QCPScatterStyle::ssDisc, true},
    {kSymbolFillBox, QCPScatterStyle::ssSquare, true},
    {kSymbolFillTri, QCPScatterStyle::ssTriangle, true},
    {kSymbolFillDiamond, QCPScatterStyle::ssDiamond, true},
    {kSymbolStar, QCPScatterStyle::ssStar, false},
    {kSymbolCross, QCPScatterStyle::ssCross, false},
    {kSymbolCircle, QCPScatterStyle::ssCircle, false},
    {kSymbolBox, QCPScatterStyle::ssSquare, false},
    {kSymbolFillInvertTri, QCPScatterStyle::ssTriangleInverted, true},
    {kSymbolTri, QCPScatterStyle::ssTriangle, false},
    {kSymbolDiamond, QCPScatterStyle::ssDiamond, false},
    {kSymbolInvertTri, QCPScatterStyle::ssTriangleInverted, false},
};

QCPScatterStyle SymbolStyle(const ChartSymbolStyle& s) {
    for (const ShapeMap& m : kShapes) {
        if (m.code != s.Shape) continue;
        const double size = Clamped(s.Size, 6.0, kMaxSymbolSize);
        // ssDisc is filled with the pen colour by QCustomPlot itself.
        const QBrush brush = m.filled ? QBrush(s.Color) : QBrush(Qt::NoBrush);
        return QCPScatterStyle(m.shape, QPen(s.Color, 1.0), brush, size);
    }
    return QCPScatterStyle(QCPScatterStyle::ssNone);  // 1 and codes this program does not know
}

bool DrawsNothing(const ChartStyle& s) {
    return s.Line.Pattern == kLineNone && SymbolStyle(s.SymBol).isNone();
}

// The control turns labels counter-clockwise; QCustomPlot turns them clockwise within ±90°.
double TickLabelRotation(int angleDeg) {
    double r = std::fmod(-static_cast<double>(angleDeg), 360.0);
    if (r > 180.0) r -= 360.0;
    if (r <= -180.0) r += 360.0;
    if (r > 90.0) r -= 180.0;
    if (r < -90.0) r += 180.0;
    return r;
}

double LabelRotation(int code) {
    if (code == kRotate90) return -90.0;
    if (code == kRotate270) return 90.0;
    return 0.0;
}

QPen FramePen(const ChartBorder& b, const QColor& color = QColor(0, 0, 0)) {
    if (b.Type == 0 || b.Width < 0) return QPen(Qt::NoPen);
    return QPen(color, std::clamp(b.Width, 1, kMaxFrameWidth));
}

int ButtonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= kButtonLeft;
    if (buttons & Qt::RightButton) code |= kButtonRight;
    if (buttons & Qt::MiddleButton) code |= kButtonMiddle;
    return code;
}

int ShiftCode(Qt::KeyboardModifiers m) {
    int code = 0;
    if (m & Qt::ShiftModifier) code |= kShiftKey;
    if (m & Qt::ControlModifier) code |= kCtrlKey;
    if (m & Qt::AltModifier) code |= kAltKey;
    return code;
}

bool IsPolarType(int type) { return type == kChartTypePie || type == kChartTypeRadar; }

// Effective x of point p (1-based) of a group's shared row: NaN for a hole.
double KeyOf(const SeriesValues& xs, size_t i) {
    const double x = xs[i];  // NaN beyond the row, as for an x never given
    if (std::isnan(x)) return static_cast<double>(i + 1);
    return IsHoleValue(x) ? kNaN : x;
}

double ValueOf(double y) { return IsHoleValue(y) ? kNaN : y; }

// Value labels closer together than a label needs would be drawn over one
// another, unreadably; only every so many is drawn then, which also keeps a
// chart of thousands of subgroups quick to draw. The labels stay in the model
// and in the ticker whole.
class SpacedTextTicker : public ValueLabelTicker {
public:
    // An axis whose labels name lines (the limit lines at the right edge) keeps them all; its
    // painter moves them apart instead.
    SpacedTextTicker(QCPAxis* axis, bool keepAll, QList<ValueLabel> labels)
        : ValueLabelTicker(std::move(labels)), axis_(axis), keepAll_(keepAll) {}

    // The numbers ending the labels are shown with at most this many decimals (-1: as written);
    // the labels themselves keep their full values.
    void setDecimals(int decimals) { decimals_ = decimals; }

protected:
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        return decimals_ < 0 ? TextAt(tick) : WithTrailingDecimals(TextAt(tick), decimals_);
    }

    QVector<double> createTickVector(double tickStep, const QCPRange& range) override {
        QVector<double> ticks = ValueLabelTicker::createTickVector(tickStep, range);
        QCPAxisRect* rect = axis_ ? axis_->axisRect() : nullptr;
        if (!rect || keepAll_ || ticks.size() < 2 || !(range.size() > 0)) return ticks;
        if (axis_->orientation() != Qt::Horizontal)
            return ThinVerticalValueLabels(ticks, *this, axis_);
        const double length = rect->width();
        if (length <= 0) return ticks;
        const QFontMetrics metrics(axis_->tickLabelFont());
        const double turn = std::abs(std::fmod(axis_->tickLabelRotation(), 180.0));
        const double pixelsPerUnit = length / range.size();
        // A little air between neighbours.
        constexpr double kGap = 4.0;
        if (turn >= 1.0) {
            // A turned label's footprint along the axis is its height; a slanted one's a half
            // more.
            const double need = (turn < 89.0 ? metrics.height() * 1.5 : metrics.height()) + kGap;
            return spaced(ticks, need, pixelsPerUnit);
        }
        if (ticks.size() <= kMeasureEveryLabel) {
            int widest = 0;
            for (double t : ticks)
                widest = std::max(widest, metrics.horizontalAdvance(TextAt(t)));
            return spaced(ticks, widest + kGap, pixelsPerUnit);
        }
        // Too many labels to measure them all at every drawing: the ticks are spaced by the
        // widest label among those kept, which is measured anew until every kept label fits.
        // Each round keeps no more labels than the axis has room for, so only those are measured.
        std::vector<int> widths(static_cast<std::size_t>(ticks.size()), -1);
        const auto width = [&](int i) {
            int& w = widths[static_cast<std::size_t>(i)];
            if (w < 0) w = metrics.horizontalAdvance(TextAt(ticks[i]));
            return w;
        };
        double need = metrics.height() + kGap;
        QVector<double> kept;
        for (int round = 0; round < kMaxSpacingRounds; ++round) {
            kept.clear();
            int widest = 0;
            forEachSpaced(ticks, need / pixelsPerUnit, [&](int i) {
                kept.push_back(ticks[i]);
                widest = std::max(widest, width(i));
            });
            if (widest + kGap <= need) break;
            need = widest + kGap;
        }
        return kept;
    }

private:
    // Past this many labels in view, only the labels that can be shown are measured.
    static constexpr int kMeasureEveryLabel = 2000;
    // The widest label kept grows with every round; a handful of rounds reach the widest of all.
    static constexpr int kMaxSpacingRounds = 12;

    // fn(i) for the ticks kept when each lies at least `step` beyond the one kept before it.
    template <typename Fn>
    static void forEachSpaced(const QVector<double>& ticks, double step, Fn&& fn) {
        int i = 0;
        while (i < ticks.size()) {
            fn(i);
            const double next = ticks[i] + step;
            i = static_cast<int>(std::lower_bound(ticks.begin() + i + 1, ticks.end(), next) -
                                 ticks.begin());
        }
    }
    // The ticks kept when each lies at least `need` pixels beyond the one kept before it.
    static QVector<double> spaced(const QVector<double>& ticks, double need, double pixelsPerUnit) {
        QVector<double> kept;
        kept.reserve(ticks.size());
        for (double t : ticks)
            if (kept.isEmpty() || (t - kept.back()) * pixelsPerUnit >= need) kept.push_back(t);
        return kept;
    }

private:
    QCPAxis* axis_;
    bool keepAll_;
    int decimals_ = -1;
};

// The first thing drawn in each drawing of the chart: it starts the text ledger afresh.
class LedgerStart : public QCPLayerable {
public:
    LedgerStart(QCustomPlot* plot, const QString& layer, std::function<void()> start)
        : QCPLayerable(plot, layer), start_(std::move(start)) {}

protected:
    void applyDefaultAntialiasingHint(QCPPainter*) const override {}
    void draw(QCPPainter*) override { start_(); }

private:
    std::function<void()> start_;
};

// A label attached to a point, drawn as QCustomPlot draws its text items, but only where it
// covers no text drawn before it and lies whole inside the chart.
class PointLabelItem : public QCPItemText {
public:
    PointLabelItem(QCustomPlot* plot, TextLedger* ledger) : QCPItemText(plot), ledger_(ledger) {}

protected:
    void draw(QCPPainter* painter) override {
        // The box QCustomPlot puts around the text, turned about the point.
        const QPointF at = position->pixelPosition();
        QTransform turn;
        turn.translate(at.x(), at.y());
        if (!qFuzzyIsNull(mRotation)) turn.rotate(mRotation);
        const QRect text = QFontMetrics(mainFont())
                               .boundingRect(0, 0, 0, 0, Qt::TextDontClip | mTextAlignment, mText);
        QRect box =
            text.adjusted(-mPadding.left(), -mPadding.top(), mPadding.right(), mPadding.bottom());
        box.moveTopLeft(getTextDrawPoint(QPointF(0, 0), box, mPositionAlignment).toPoint());
        const QRectF covered = turn.mapRect(QRectF(box));
        if (!QRectF(mParentPlot->viewport()).contains(covered) || !ledger_->isFree(covered)) return;
        ledger_->add(TextKind::PointLabel, covered);
        QCPItemText::draw(painter);
    }

private:
    TextLedger* ledger_;
};

// The text of a title as it is shown in `width` pixels: whole, shortened with a mark, or left
// out (empty) when too little of it would remain.
QString ShownTitle(const QString& text, const QFont& font, int width) {
    if (text.isEmpty()) return text;
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString shortened = metrics.elidedText(text, Qt::ElideRight, width);
    const QString mark(QChar(0x2026));
    const qsizetype kept = shortened.endsWith(mark) ? shortened.size() - 1 : shortened.size();
    return kept >= kLeastTitleCharacters ? shortened : QString();
}

// The plot draws when it is painted, once for each change of the model or of its size: a window
// that is laid out passes through sizes it is never shown at, and a hidden chart (another page,
// a window being filled) is not drawn at all. QCustomPlot itself would draw the whole chart at
// every resize.
class ChartPlot : public QCustomPlot {
public:
    explicit ChartPlot(QWidget* parent) : QCustomPlot(parent) {}
    // Draws anew at the next paint.
    void invalidate() {
        stale_ = true;
        update();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        setViewport(rect());
        invalidate();
    }
    void paintEvent(QPaintEvent* event) override {
        if (stale_) {
            stale_ = false;
            replot(rpQueuedRefresh);
        }
        QCustomPlot::paintEvent(event);
    }

private:
    bool stale_ = true;
};

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    plot_ = new ChartPlot(this);
    // QCustomPlot schedules a drawing of its own as it is made, which would draw the chart
    // filled meanwhile, hidden or not; the chart draws when it is painted instead.
    QCoreApplication::removePostedEvents(plot_, QEvent::MetaCall);
    plot_->setGeometry(rect());
    plot_->setMouseTracking(true);
    // A click gives the chart the keyboard, so a key press can mark it.
    plot_->setFocusPolicy(Qt::StrongFocus);
    plot_->setAutoAddPlottableToLegend(false);
    plot_->installEventFilter(this);
    plot_->setLocale(QLocale::c());
    plot_->setNoAntialiasingOnDrag(true);
    plot_->setPlottingHint(QCP::phCacheLabels, true);
    plot_->addLayer(kChartAreaLayer, plot_->layer("background"), QCustomPlot::limBelow);
    plot_->addLayer(kXAxisLayer, plot_->layer("axes"), QCustomPlot::limAbove);
    // Created first on the lowest layer, it is the first thing drawn.
    new LedgerStart(plot_, QString::fromLatin1(kChartAreaLayer), [this] { StartLedger(); });

    plot_->xAxis2->setVisible(false);
    plot_->xAxis->setLayer(QString::fromLatin1(kXAxisLayer));
    for (int a = 1; a <= 3; ++a) {
        labelPainters_[a - 1] = AxisLabelPainter::Install(QcpAxis(a), a == kLimitAxis);
        labelPainters_[a - 1]->setLedger(&ledger_);
    }
    plotAir_ = plot_->axisRect()->minimumMargins();
    tickLabelPadding_ = plot_->xAxis->tickLabelPadding();
    // The plot takes what its margins leave; how much that must be is FitTo's to decide.
    plot_->axisRect()->setMinimumSize(1, 1);
    header_ = new QCPTextElement(plot_);
    footer_ = new QCPTextElement(plot_);
    // One line, shortened where it is too wide, rather than wrapped into a row one line high.
    header_->setTextFlags(Qt::AlignCenter);
    footer_->setTextFlags(Qt::AlignCenter);
    plot_->axisRect()->insetLayout()->take(plot_->legend);
    plot_->legend->setVisible(false);
    legendColumn_ = new QCPLayoutGrid;
    legendColumn_->addElement(0, 0, new QCPLayoutElement(plot_));
    legendColumn_->addElement(1, 0, plot_->legend);
    legendColumn_->addElement(2, 0, new QCPLayoutElement(plot_));
    legendColumn_->setRowStretchFactors({1.0, 0.001, 1.0});
    legendColumn_->setRowSpacing(0);
    // Out of the plot's layout while the legend is hidden, and so owned by the plot itself,
    // which deletes it with the legend in it.
    legendColumn_->setParent(plot_);
    Refresh();
}

ChartView::~ChartView() {
    // Elements out of the layout are still children of the plot and go with it.
}

Chart2D& ChartView::Chart() {
    ScheduleRefresh();
    return chart_;
}

void ChartView::SetChart(const Chart2D& chart) {
    chart_ = chart;
    ScheduleRefresh();
}

void ChartView::ScheduleRefresh() {
    dirty_ = true;
    if (refreshPending_) return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshPending_ = false;
            if (dirty_) Refresh();
        },
        Qt::QueuedConnection);
}

void ChartView::EnsureBuilt() {
    if (dirty_) Refresh();
}

void ChartView::Refresh() {
    Rebuild();
    dirty_ = false;
    fitted_ = false;
    LayOut();
    static_cast<ChartPlot*>(plot_)->invalidate();
}

void ChartView::LayOut() {
    // The plot's own resize event waits until the widget is shown; pixel positions (hit
    // test) must match the widget's size at once.
    if (plot_->geometry() != rect()) plot_->setGeometry(rect());
    if (fitted_ && fittedSize_ == size()) return;
    FitTo(size());
    fitted_ = true;
    fittedSize_ = size();
}

// One rule for every size and chart kind: the chart shows all the model asks for where that
// leaves the plot kMinPlotHeight pixels high and half the chart wide. Where it does not, what
// stands beside the plot gives way, one thing at a time in this order, each only for the
// dimension it frees: the air around the plot; the titles turned along the y axes; the header,
// footer and axis titles; decimals of the limit labels, then the labels at the right edge; the
// legend; the x axis's labels; the y axis's numbers. Tick labels are thinned to what each axis
// holds at every size. Whatever the plot's size, a text that does not fit whole is left out.
// Everything comes back as the chart grows.
void ChartView::FitTo(const QSize& size) {
    plot_->setViewport(QRect(QPoint(0, 0), size));
    fit_ = Fit{};
    ApplyFit(size);
    struct Lever {
        bool width, height;  // the dimensions it frees
        bool (ChartView::*giveWay)(double shortfall);
    };
    static constexpr Lever kLevers[] = {
        {true, true, &ChartView::GiveUpAir},          {true, false, &ChartView::GiveUpYTitles},
        {false, true, &ChartView::GiveUpTitles},      {true, false, &ChartView::ShortenLimitLabels},
        {true, false, &ChartView::GiveUpRightLabels}, {true, false, &ChartView::GiveUpLegend},
        {false, true, &ChartView::GiveUpXNumbers},    {true, false, &ChartView::GiveUpYNumbers},
    };
    // Each round gives up more; a text left out for want of room may leave the plot short again.
    for (bool again = true; again;) {
        for (const Lever& lever : kLevers) {
            const QRect plot = plot_->axisRect()->rect();
            const double narrow = size.width() * kMinPlotWidthShare - plot.width();
            const double low = kMinPlotHeight - plot.height();
            if (narrow <= 0 && low <= 0) break;
            const double shortfall = lever.width && narrow > 0 ? narrow : lever.height ? low : 0.0;
            if (shortfall > 0 && (this->*lever.giveWay)(shortfall)) ApplyFit(size);
        }
        again = LeaveOutWhatDoesNotFit();
        if (again) ApplyFit(size);
    }
}

void ChartView::ApplyFit(const QSize& size) {
    QCPLayoutGrid* grid = plot_->plotLayout();
    for (QCPLayoutElement* element :
         {static_cast<QCPLayoutElement*>(header_), static_cast<QCPLayoutElement*>(footer_),
          static_cast<QCPLayoutElement*>(legendColumn_)}) {
        for (int i = 0; i < grid->elementCount(); ++i)
            if (grid->elementAt(i) == element) grid->takeAt(i);
    }
    grid->simplify();

    // Inside a drawn frame the chart keeps clear of its line.
    const QPen frame = FramePen(chart_.Border);
    const int frameWidth = frame.style() == Qt::NoPen ? 0 : static_cast<int>(frame.widthF());
    const int insetX = static_cast<int>(std::ceil(size.width() * kChartAreaInset));
    const int insetY = static_cast<int>(std::ceil(size.height() * kChartAreaInset));
    const QMargins inside = frameWidth > 0
                                ? QMargins(insetX + frameWidth + 1, insetY + frameWidth + 1,
                                           insetX + frameWidth + 1, insetY + frameWidth + 1)
                                : QMargins();
    grid->setMargins(inside);

    const bool legend = chart_.Legend.IsShowing && fit_.legend;
    plot_->legend->setVisible(legend);
    int legendWidth = 0;
    if (legend) {
        // The legend keeps clear of the chart area's frame at the right edge.
        const int legendRoom = frameWidth > 0 ? kLegendAir : insetX + kMaxFrameWidth + kLegendAir;
        legendColumn_->setMinimumMargins(QMargins(0, 0, legendRoom, 0));
        grid->addElement(0, 1, legendColumn_);
        grid->setColumnStretchFactor(1, 0.001);
        legendWidth = plot_->legend->minimumOuterSizeHint().width() + legendRoom;
    }

    // The header stands above the plot and the footer below it, each in one line.
    const auto place = [&](QCPTextElement* element, const ChartTitle& title, bool top) {
        const QMargins m = element->margins();
        const int room =
            size.width() - inside.left() - inside.right() - legendWidth - m.left() - m.right();
        const QString shown =
            fit_.titles ? ShownTitle(title.Text, ToQFont(title.Font), room) : QString();
        // Elements out of the layout would still be drawn at their last place.
        element->setVisible(!shown.isEmpty());
        if (shown.isEmpty()) return;
        element->setText(shown);
        if (top) {
            grid->insertRow(0);
            grid->addElement(0, 0, element);
        } else {
            grid->addElement(grid->rowCount(), 0, element);
        }
    };
    place(header_, chart_.Header, true);
    place(footer_, chart_.Footer, false);

    for (int a = 1; a <= 3; ++a) {
        QCPAxis* axis = QcpAxis(a);
        const QString title =
            fit_.titles && fit_.axisTitles[a - 1] ? chart_.Axes(a).Title.Text : QString();
        if (axis->label() != title) axis->setLabel(title);
        const bool numbers = a == 1 ? fit_.xNumbers : a == 2 ? fit_.yNumbers : fit_.rightLabels;
        if (axis->tickLabels() != numbers) axis->setTickLabels(numbers);
        // A symbol on the plot's edge reaches over the margin: the labels keep beyond it.
        axis->setTickLabelPadding(std::max(tickLabelPadding_, symbolReach_));
    }
    if (auto limits = QcpAxis(kLimitAxis)->ticker().dynamicCast<SpacedTextTicker>())
        limits->setDecimals(fit_.limitDecimals);
    const int reach = symbolReach_;
    plot_->axisRect()->setMinimumMargins(
        fit_.air ? QMargins(std::max(plotAir_.left(), reach), std::max(plotAir_.top(), reach),
                            std::max(plotAir_.right(), reach), std::max(plotAir_.bottom(), reach))
                 : QMargins(reach, reach, reach, reach));
    MeasureLayout();
    labelPainters_[kLimitAxis - 1]->setSpreadBounds(RightLabelBounds());
}

// Where the labels at the right edge may lie: beside the plot, clear of the header and the
// footer, and above the band of the x axis's numbers. A label at the plot's bottom line (a lower
// limit of 0) would otherwise reach half its height down into that band, where the number of the
// last subgroup stands by the plot's corner, and the number would give way to it.
QRectF ChartView::RightLabelBounds() const {
    QRectF bounds = QRectF(plot_->axisRect()->outerRect()).intersected(plot_->viewport());
    const QCPAxis* x = QcpAxis(1);
    if (x->visible() && x->tickLabels() && x->tickLabelSide() == QCPAxis::lsOutside) {
        // As QCustomPlot places the numbers: beyond the plot's last row of pixels, the axis's
        // offset, its outer ticks and the padding.
        const QRect plot = plot_->axisRect()->rect();
        const int below = x->offset() + std::max({0, x->tickLengthOut(), x->subTickLengthOut()}) +
                          x->tickLabelPadding();
        bounds.setBottom(std::min(bounds.bottom(), static_cast<double>(plot.bottom() + below)));
    }
    return bounds;
}

void ChartView::MeasureLayout() {
    // Thinned ticks follow the plot's size and the margins follow the ticks: a second round
    // settles both.
    for (int round = 0; round < 2; ++round) {
        QCPLayoutGrid* layout = plot_->plotLayout();
        layout->setOuterRect(plot_->viewport());
        layout->update(QCPLayoutElement::upPreparation);
        layout->update(QCPLayoutElement::upMargins);
        layout->update(QCPLayoutElement::upLayout);
    }
}

bool ChartView::GiveUpAir(double) {
    if (!fit_.air) return false;
    fit_.air = false;
    return true;
}

bool ChartView::GiveUpYTitles(double) {
    bool changed = false;
    for (int a : {2, 3}) {
        if (!fit_.axisTitles[a - 1] || QcpAxis(a)->label().isEmpty()) continue;
        fit_.axisTitles[a - 1] = false;
        changed = true;
    }
    return changed;
}

bool ChartView::GiveUpTitles(double) {
    if (!fit_.titles) return false;
    fit_.titles = false;
    return true;
}

// The limit labels lose decimals, as few as frees the width the plot lacks, but never so many
// that they no longer read; their values stay whole in the model, where the data page and the
// tooltips take them.
bool ChartView::ShortenLimitLabels(double shortfall) {
    QCPAxis* axis = QcpAxis(kLimitAxis);
    auto ticker = axis->ticker().dynamicCast<SpacedTextTicker>();
    if (!ticker || !axis->visible() || !fit_.rightLabels) return false;
    QStringList texts;
    int most = -1;
    for (double t : axis->tickVector()) {
        const QString text = ticker->TextAt(t);
        if (text.isEmpty()) continue;
        texts << text;
        most = std::max(most, TrailingDecimals(text));
    }
    const int current = fit_.limitDecimals < 0 ? most : std::min(most, fit_.limitDecimals);
    const int least = LeastReadableDecimals(texts);
    if (current <= least) return false;
    const QFontMetricsF metrics(axis->tickLabelFont());
    const auto widest = [&](int decimals) {
        double w = 0.0;
        for (const QString& text : texts) {
            const QString shown = WithTrailingDecimals(text, decimals);
            w = std::max(w,
                         LabelFootprint(QSizeF(metrics.horizontalAdvance(shown), metrics.height()),
                                        axis->tickLabelRotation(), Qt::Horizontal));
        }
        return w;
    };
    const double wanted = widest(current) - shortfall;
    int chosen = least;
    for (int d = current - 1; d > least; --d) {
        if (widest(d) <= wanted) {
            chosen = d;
            break;
        }
    }
    fit_.limitDecimals = chosen;
    return true;
}

bool ChartView::GiveUpRightLabels(double) {
    if (!fit_.rightLabels || !QcpAxis(kLimitAxis)->visible()) return false;
    fit_.rightLabels = false;
    return true;
}

bool ChartView::GiveUpLegend(double) {
    if (!fit_.legend || !chart_.Legend.IsShowing) return false;
    fit_.legend = false;
    return true;
}

bool ChartView::GiveUpXNumbers(double) {
    if (!fit_.xNumbers || !QcpAxis(1)->visible()) return false;
    fit_.xNumbers = false;
    return true;
}

bool ChartView::GiveUpYNumbers(double) {
    if (!fit_.yNumbers || !QcpAxis(2)->visible()) return false;
    fit_.yNumbers = false;
    return true;
}

// Texts that would not be whole beside the plot as it is now laid out are left out: titles
// squeezed lower than their text, a turned title longer than the plot is high, an x title wider
// than it, a legend taller than its column, limit labels more than the right edge holds along
// the plot.
bool ChartView::LeaveOutWhatDoesNotFit() {
    bool changed = false;
    const QRect plot = plot_->axisRect()->rect();
    // A layout without room for every row squeezes the titles.
    for (QCPTextElement* title : {header_, footer_}) {
        if (!fit_.titles || !title->visible()) continue;
        if (title->rect().height() >= QFontMetrics(title->font()).height()) continue;
        fit_.titles = false;
        changed = true;
    }
    for (int a = 1; a <= 3; ++a) {
        QCPAxis* axis = QcpAxis(a);
        if (!fit_.axisTitles[a - 1] || axis->label().isEmpty() || !axis->visible()) continue;
        const int length = QFontMetrics(axis->labelFont()).horizontalAdvance(axis->label());
        if (length <= (a == 1 ? plot.width() : plot.height())) continue;
        fit_.axisTitles[a - 1] = false;
        changed = true;
    }
    if (plot_->legend->visible() &&
        plot_->legend->minimumOuterSizeHint().height() > plot_->axisRect()->outerRect().height()) {
        fit_.legend = false;
        changed = true;
    }
    QCPAxis* limits = QcpAxis(kLimitAxis);
    if (fit_.rightLabels && limits->visible() && limits->ticker().dynamicCast<SpacedTextTicker>()) {
        const QFontMetricsF metrics(limits->tickLabelFont());
        double total = 0.0, tallest = 0.0;
        for (const QString& text : limits->tickVectorLabels()) {
            if (text.isEmpty()) continue;
            const double h =
                LabelFootprint(QSizeF(metrics.horizontalAdvance(text), metrics.height()),
                               limits->tickLabelRotation(), Qt::Vertical);
            total += h + 1.0;
            tallest = std::max(tallest, h);
        }
        const auto [lo, hi] = SpreadSpan(plot, RightLabelBounds(), tallest);
        if (total - 1.0 > hi - lo) {
            fit_.rightLabels = false;
            changed = true;
        }
    }
    return changed;
}

// The ledger starts each drawing with the texts that are laid out rather than drawn one by one.
void ChartView::StartLedger() {
    ledger_.clear();
    for (QCPTextElement* title : {header_, footer_}) {
        if (!title->visible() || title->layout() == nullptr) continue;
        ledger_.add(TextKind::Title,
                    QFontMetricsF(title->font())
                        .boundingRect(QRectF(title->rect()), title->textFlags(), title->text()));
    }
    if (plot_->legend->visible()) ledger_.add(TextKind::Legend, plot_->legend->outerRect());
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

QCPAxis* ChartView::QcpAxis(int axis) const {
    switch (axis) {
        case 1:
            return plot_->xAxis;
        case 2:
            return plot_->yAxis;
        case 3:
            return plot_->yAxis2;
        default:
            return nullptr;
    }
}

std::vector<QRectF> ChartView::TickLabelRects(int axis) {
    if (axis < 1 || axis > 3) return {};
    EnsureBuilt();
    LayOut();
    plot_->replot(QCustomPlot::rpImmediateRefresh);
    return labelPainters_[axis - 1]->drawnRects();
}

std::vector<DrawnText> ChartView::DrawnTexts() {
    EnsureBuilt();
    LayOut();
    plot_->replot(QCustomPlot::rpImmediateRefresh);
    std::vector<DrawnText> texts = ledger_.texts();
    for (int g = 0; g < 2; ++g) {
        if (pies_[g])
            for (const QRectF& r : pies_[g]->labelRects())
                texts.push_back({TextKind::PointLabel, r});
        if (radars_[g])
            for (const QRectF& r : radars_[g]->labelRects())
                texts.push_back({TextKind::PointLabel, r});
    }
    return texts;
}

QRect ChartView::PlotRect() {
    EnsureBuilt();
    LayOut();
    return plot_->axisRect()->rect();
}

QCPAbstractPlottable* ChartView::SeriesPlottable(int group, int series) const {
    if (group < 1 || group > 2) return nullptr;
    const auto& list = plottables_[group - 1];
    if (series < 1 || series > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(series - 1)];
}

void ChartView::Rebuild() {
    plot_->clearPlottables();
    plot_->clearItems();
    for (QCPBarsGroup* group : barsGroups_) delete group;
    barsGroups_.clear();
    plot_->legend->clearItems();
    for (int g = 0; g < 2; ++g) {
        plottables_[g].clear();
        pies_[g] = nullptr;
        radars_[g] = nullptr;
    }
    BuildLayout();
    BuildAxes();
    for (int g = 1; g <= 2; ++g) BuildGroup(g);
    BuildLabelsAndMarkers();
    // The symbols drawn: a series of marks without a value anywhere draws none. Runs of holes
    // are kept as one point, so a series of a few marks is a few points to look through.
    const auto drawsAny = [](const auto& data) {
        return std::any_of(data.constBegin(), data.constEnd(),
                           [](const auto& point) { return !std::isnan(point.value); });
    };
    symbolReach_ = 0;
    for (int g = 0; g < 2; ++g) {
        for (QCPAbstractPlottable* p : plottables_[g]) {
            if (auto* graph = qobject_cast<QCPGraph*>(p); graph && drawsAny(*graph->data()))
                symbolReach_ = std::max(symbolReach_, SymbolReach(graph->scatterStyle()));
            else if (auto* curve = qobject_cast<QCPCurve*>(p); curve && drawsAny(*curve->data()))
                symbolReach_ = std::max(symbolReach_, SymbolReach(curve->scatterStyle()));
        }
    }
}

void ChartView::BuildLayout() {
    plot_->setBackground(QBrush(chart_.Interior.BackgroundColor));
    plot_->axisRect()->setBackground(QBrush(chart_.ChartArea.PlotArea.Interior.BackgroundColor));

    // The chart area: its own background and the chart's border, behind everything else.
    auto* area = new QCPItemRect(plot_);
    area->setLayer(kChartAreaLayer);
    area->setClipToAxisRect(false);
    area->setSelectable(false);
    area->topLeft->setType(QCPItemPosition::ptViewportRatio);
    area->bottomRight->setType(QCPItemPosition::ptViewportRatio);
    area->topLeft->setCoords(kChartAreaInset, kChartAreaInset);
    area->bottomRight->setCoords(1.0 - kChartAreaInset, 1.0 - kChartAreaInset);
    area->setBrush(QBrush(chart_.ChartArea.Interior.BackgroundColor));
    area->setPen(FramePen(chart_.Border));

    const ChartLegend& legend = chart_.Legend;
    if (legend.IsShowing) {
        plot_->legend->setFont(ToQFont(legend.Font));
        plot_->legend->setBorderPen(FramePen(legend.Border));
        plot_->legend->setBrush(QBrush(chart_.ChartArea.Interior.BackgroundColor));
        plot_->legend->setFillOrder(QCPLayoutGrid::foRowsFirst);
        plot_->legend->setLayer(QStringLiteral("legend"));
        plot_->legend->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!legend.Text.isEmpty()) {
            auto* title = new SwatchLegendItem(plot_->legend, legend.Text, QBrush(), QPen(), false);
            title->setFont(ToQFont(legend.Font));
            plot_->legend->addItem(title);
        }
    }
    header_->setFont(ToQFont(chart_.Header.Font));
    footer_->setFont(ToQFont(chart_.Footer.Font));
}

void ChartView::BuildAxes() {
    const bool polar = IsPolarType(chart_.ChartGroups(1).ChartType);
    for (int a = 1; a <= 3; ++a) {
        const Axis& model = chart_.Axes(a);
        QCPAxis* axis = QcpAxis(a);
        axis->setVisible(model.AxisShowing && !polar);
        const AxisScale scale = chart_.Scale(a);
        axis->setRange(scale.min, scale.max);
        // A range QCustomPlot refuses (too wide, too narrow, beyond its bounds) leaves the
        // axis at its last one: the ticks are counted over the range it shows.
        const QCPRange shown = axis->range();

        if (model.AnnotationMode == kAnnotateValueLabels ||
            model.AnnotationMode == kAnnotatePointLabels) {
            // The ticker shares the model's value labels rather than copying them.
            QList<ValueLabel> labels;
            if (model.AnnotationMode == kAnnotateValueLabels) {
                labels = model.ValueLabels;
            } else {
                const ChartGroup& g1 = chart_.ChartGroups(1);
                const int n = std::min<int>(g1.PointLabels.size(), std::max(1, g1.Data.NumX()));
                for (int p = 1; p <= n; ++p) {
                    const double x = g1.Data.NumSeries() > 0 ? g1.Data.X(1, p) : p;
                    if (!IsHoleValue(x)) labels.push_back({x, g1.PointLabels[p - 1]});
                }
            }
            axis->setTicker(QSharedPointer<QCPAxisTicker>(
                new SpacedTextTicker(axis, a == kLimitAxis, std::move(labels))));
        } else {
            QSharedPointer<QCPAxisTickerFixed> ticker(new ThinnedFixedTicker(axis));
            double step = scale.step;
            const double span = shown.size();
            if (!(step > 0.0) || !std::isfinite(step))
                step = NiceScale(shown.lower, shown.upper).step;
            if (!(span / step <= kMaxTicks)) step = NiceStep(span / kMaxTicks);
            ticker->setTickStep(step);
            ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
            axis->setTicker(ticker);
            axis->setNumberFormat(QStringLiteral("g"));
            axis->setNumberPrecision(10);
        }
        axis->setTickLabelRotation(TickLabelRotation(model.AnnotationAngle));
        axis->setTickLabelFont(ToQFont(model.Font));
        axis->setLabelFont(ToQFont(model.Title.Font));
        const QPen axisPen = LinePen(model.AxisStyle.LineStyle);
        axis->setBasePen(axisPen);
        axis->setTickPen(axisPen);
        axis->setSubTickPen(axisPen);
        axis->setSubTicks(false);

        // Grid lines: a drawing pattern, and either the grid switched on or its spacing left
        // to the chart (what the property editor writes for a visible grid).
        const AxisGrid& grid = model.MajorGrid;
        const bool gridShown =
            grid.Style.Pattern != kLineNone && (grid.IsShowing || grid.Spacing.IsDefault);
        axis->grid()->setVisible(gridShown);
        axis->grid()->setPen(LinePen(grid.Style));
        axis->grid()->setSubGridVisible(false);
        axis->grid()->setZeroLinePen(Qt::NoPen);
    }
}

void ChartView::BuildGroup(int g) {
    const ChartGroup& group = chart_.ChartGroups(g);
    const ChartData& data = group.Data;
    QCPAxis* keyAxis = plot_->xAxis;
    QCPAxis* valueAxis = g == 1 ? plot_->yAxis : plot_->yAxis2;
    auto& list = plottables_[g - 1];
    list.assign(static_cast<size_t>(data.NumSeries()), nullptr);
    // The x values of the first series: every series' in the array layout.
    const SeriesValues& xs = data.RawX(1);
    auto labelOf = [&group](int s) {
        return s - 1 < group.SeriesLabels.size() ? group.SeriesLabels[s - 1] : QString();
    };
    auto addToLegend = [this](QCPAbstractPlottable* p, const QString& name) {
        p->setName(name);
        if (!name.isEmpty() && chart_.Legend.IsShowing) p->addToLegend();
    };

    switch (group.ChartType) {
        case kChartTypePie: {
            auto* pie = new PiePlottable(keyAxis, valueAxis);
            std::vector<PiePlottable::Slice> slices;
            for (int s = 1; s <= data.NumSeries(); ++s) {
                const ChartStyle style = group.StyleOf(s);
                PiePlottable::Slice slice;
                slice.series = s;
                const double v = data.Y(s, 1);
                slice.value = IsHoleValue(v) ? 0.0 : v;
                slice.brush = FillBrush(style.Fill);
                slice.pen = LinePen(style.Line);
                slice.offset = std::isfinite(style.Slice.Offset)
                                   ? std::clamp(style.Slice.Offset, 0.0, kMaxSliceOffset)
                                   : 0.0;
                slices.push_back(slice);
                list[static_cast<size_t>(s - 1)] = pie;
                if (chart_.Legend.IsShowing && !labelOf(s).isEmpty())
                    plot_->legend->addItem(new SwatchLegendItem(plot_->legend, labelOf(s),
                                                                slice.brush, slice.pen, true));
            }
            pie->setSlices(std::move(slices));
            const ChartMarker* marker = chart_.FindMarker(QStringLiteral("X"));
            if (marker && marker->IsShowing && marker->AttachDataIndex.Group == g)
                pie->setHighlightedSeries(marker->AttachDataIndex.Series);
            std::vector<PiePlottable::Label> labels;
            for (const ChartLabel& l : chart_.ChartLabels) {
                if (!l.IsShowing || l.AttachDataIndex.Group != g) continue;
                const double offset = std::isfinite(l.Offset)
                                          ? std::clamp(l.Offset, -kMaxLabelOffset, kMaxLabelOffset)
                                          : 0.0;
                labels.push_back({l.AttachDataIndex.Series, l.Text, offset,
                                  LabelRotation(l.Rotation), ToQFont(l.Font), FramePen(l.Border),
                                  QBrush(l.BackgroundColor)});
            }
            pie->setLabels(std::move(labels));
            pies_[g - 1] = pie;
            break;
        }
        case kChartTypeRadar: {
            auto* radar = new RadarPlottable(keyAxis, valueAxis);
            std::vector<RadarPlottable::Series> series;
            int spokes = 0;
            for (int s = 1; s <= data.NumSeries(); ++s) {
                const ChartStyle style = group.StyleOf(s);
                RadarPlottable::Series rs;
                rs.series = s;
                rs.pen = LinePen(style.Line);
                rs.symbol = SymbolStyle(style.SymBol);
                data.RawY(s).forEachPoint(
                    [&rs](size_t, double y) { rs.values.push_back(ValueOf(y)); });
                spokes = std::max(spokes, data.NumPoints(s));
                if (chart_.Legend.IsShowing && !labelOf(s).isEmpty())
                    plot_->legend->addItem(new SwatchLegendItem(
                        plot_->legend, labelOf(s), QBrush(style.Line.Color), rs.pen, true));
                series.push_back(std::move(rs));
                list[static_cast<size_t>(s - 1)] = radar;
            }
            radar->setSeries(std::move(series), spokes);
            const AxisScale scale = chart_.Scale(g == 1 ? 2 : 3);
            radar->setScale(scale.min, scale.max, scale.step);
            radar->setSpokeLabels(group.PointLabels, ToQFont(chart_.Axes(1).Font));
            const AxisGrid& grid = chart_.Axes(2).MajorGrid;
            radar->setGridPen(grid.Style.Pattern != kLineNone ? LinePen(grid.Style)
                                                              : QPen(QColor(192, 192, 192), 1.0));
            radars_[g - 1] = radar;
            break;
        }
        case kChartTypeHiLoOpenClose:
        case kChartTypeCandle: {
            if (data.NumSeries() < 1) break;
            auto* fin = new QCPFinancial(keyAxis, valueAxis);
            const bool candle = group.ChartType == kChartTypeCandle;
            fin->setChartStyle(candle ? QCPFinancial::csCandlestick : QCPFinancial::csOhlc);
            fin->setTwoColored(false);
            fin->setWidthType(QCPFinancial::wtAbsolute);
            const ChartStyle style = group.StyleOf(1);
            const double size = Clamped(style.SymBol.Size, 6.0, kMaxSymbolSize);
            // A candle is as wide as the symbol size; each HLOC tick is as long as it.
            fin->setWidth(candle ? size : 2.0 * size);
            fin->setPen(LinePen(style.Line));
            fin->setBrush(candle ? FillBrush(style.Fill) : QBrush(Qt::NoBrush));
            QVector<QCPFinancialData> points;
            const int n = data.NumPoints(1);
            points.reserve(n);
            for (int p = 1; p <= n; ++p) {
                const double key = KeyOf(xs, static_cast<size_t>(p - 1));
                const double high = ValueOf(data.Y(1, p));
                const double low = ValueOf(data.Y(2, p));
                const double open = ValueOf(data.Y(3, p));
                const double close = ValueOf(data.Y(4, p));
                if (std::isnan(key) || std::isnan(high) || std::isnan(low) || std::isnan(open) ||
                    std::isnan(close))
                    continue;  // a point missing any of its four values is not drawn
                points.push_back(QCPFinancialData(key, open, high, low, close));
            }
            fin->data()->set(points, false);
            for (int s = 1; s <= std::min(4, data.NumSeries()); ++s)
                list[static_cast<size_t>(s - 1)] = fin;
            addToLegend(fin, labelOf(1));
            break;
        }
        case kChartTypeBar: {
            int drawn = 0;
            for (int s = 1; s <= data.NumSeries(); ++s) drawn += data.NumPoints(s) > 0 ? 1 : 0;
            // Bars of one x stand side by side within the cluster width.
            double spacing = 0.0;
            double prev = kNaN;
            for (size_t i = 0; i < xs.size(); ++i) {
                const double x = KeyOf(xs, i);
                if (std::isnan(x)) continue;
                if (!std::isnan(prev) && x != prev) {
                    const double d = std::abs(x - prev);
                    spacing = spacing == 0.0 ? d : std::min(spacing, d);
                }
                prev = x;
            }
            if (spacing == 0.0) spacing = 1.0;
            const double cluster = spacing * std::clamp(group.ClusterWidth, 0.0, 100.0) / 100.0;
            QCPBarsGroup* barsGroup = nullptr;
            if (drawn > 1) {
                barsGroup = new QCPBarsGroup(plot_);
                barsGroup->setSpacingType(QCPBarsGroup::stAbsolute);
                barsGroup->setSpacing(0);
                barsGroups_.push_back(barsGroup);
            }
            for (int s = 1; s <= data.NumSeries(); ++s) {
                if (data.NumPoints(s) == 0) continue;
                const ChartStyle style = group.StyleOf(s);
                auto* bars = new QCPBars(keyAxis, valueAxis);
                bars->setWidthType(QCPBars::wtPlotCoords);
                bars->setWidth(cluster / std::max(1, drawn));
                bars->setPen(LinePen(style.Line));
                bars->setBrush(FillBrush(style.Fill));
                if (barsGroup) bars->setBarsGroup(barsGroup);
                QVector<QCPBarsData> points;
                const SeriesValues& keys = data.RawX(s);
                data.RawY(s).forEachValue([&points, &keys](size_t i, double y) {
                    const double key = KeyOf(keys, i);
                    const double v = ValueOf(y);
                    if (!std::isnan(key) && !std::isnan(v)) points.push_back(QCPBarsData(key, v));
                });
                bars->data()->set(points, false);
                list[static_cast<size_t>(s - 1)] = bars;
                addToLegend(bars, labelOf(s));
            }
            break;
        }
        default: {  // lines through symbols, and chart types this program does not know
            auto ascending = [](const SeriesValues& keys) {
                double last = -std::numeric_limits<double>::infinity();
                for (size_t i = 0; i < keys.size(); ++i) {
                    const double x = KeyOf(keys, i);
                    if (std::isnan(x)) continue;
                    if (x < last) return false;
                    last = x;
                }
                return true;
            };
            const bool shared = data.Layout() != kDataLayoutGeneral;
            const bool sharedAscending = shared && ascending(xs);
            for (int s = 1; s <= data.NumSeries(); ++s) {
                const ChartStyle style = group.StyleOf(s);
                const SeriesValues& ys = data.RawY(s);
                const SeriesValues& keys = data.RawX(s);
                const bool monotone = shared ? sharedAscending : ascending(keys);
                const QPen pen = LinePen(style.Line);
                const QCPScatterStyle symbol = SymbolStyle(style.SymBol);
                const bool line = style.Line.Pattern != kLineNone;
                // A line without symbols through points of one value is drawn as well through
                // the first and the last of them: a limit line over a million subgroups stays
                // two points.
                const bool straightRuns = line && symbol.isNone();
                QCPAbstractPlottable* plottable = nullptr;
                if (monotone) {
                    auto* graph = new DenseGraph(keyAxis, valueAxis);
                    graph->setLineStyle(line ? QCPGraph::lsLine : QCPGraph::lsNone);
                    graph->setScatterStyle(symbol);
                    graph->setPen(line ? pen : QPen(style.Line.Color));
                    graph->setAdaptiveSampling(true);
                    QVector<QCPGraphData> points;
                    // Room for every point only where every point may be kept.
                    if (ys.isDense()) points.reserve(static_cast<int>(ys.size()));
                    ys.forEachPoint([&](size_t i, double y) {
                        double key = KeyOf(keys, i);
                        double v = ValueOf(y);
                        if (std::isnan(key)) {
                            // A hole in x keeps the line broken without disturbing the order.
                            if (points.isEmpty()) return;
                            key = points.back().key;
                            v = kNaN;
                        }
                        // One hole breaks the line as well as a run of them: a series of a
                        // few marks among a million points stays a few points.
                        if (std::isnan(v) && !points.isEmpty() && std::isnan(points.back().value))
                            return;
                        const qsizetype n = points.size();
                        if (straightRuns && n >= 2 && points[n - 1].value == v &&
                            points[n - 2].value == v) {
                            points.back().key = key;
                            return;
                        }
                        points.push_back(QCPGraphData(key, v));
                    });
                    // The graph shares this buffer rather than copying it: a limit line or a
                    // few marks must not keep the room reserved for every point.
                    points.squeeze();
                    graph->data()->set(points, true);
                    plottable = graph;
                } else {
                    // Points joined in their own order (x runs back and forth).
                    auto* curve = new DenseCurve(keyAxis, valueAxis);
                    curve->setLineStyle(line ? QCPCurve::lsLine : QCPCurve::lsNone);
                    curve->setScatterStyle(symbol);
                    curve->setPen(line ? pen : QPen(style.Line.Color));
                    QVector<QCPCurveData> points;
                    points.reserve(static_cast<int>(ys.size()));
                    ys.forEachPoint([&points, &keys](size_t i, double y) {
                        const double key = KeyOf(keys, i);
                        const double v = ValueOf(y);
                        points.push_back(QCPCurveData(static_cast<double>(i),
                                                      std::isnan(key) ? kNaN : key,
                                                      std::isnan(key) ? kNaN : v));
                    });
                    curve->data()->set(points, true);
                    plottable = curve;
                }
                list[static_cast<size_t>(s - 1)] = plottable;
                addToLegend(plottable, labelOf(s));
            }
            break;
        }
    }
}

void ChartView::BuildLabelsAndMarkers() {
    for (const ChartLabel& l : chart_.ChartLabels) {
        if (!l.IsShowing) continue;
        const int g = l.AttachDataIndex.Group;
        const ChartGroup& group = chart_.ChartGroups(g);
        if (group.ChartType == kChartTypePie || group.ChartType == kChartTypeRadar) continue;
        const double x = group.Data.X(l.AttachDataIndex.Series, l.AttachDataIndex.Point);
        const double y = group.Data.Y(l.AttachDataIndex.Series, l.AttachDataIndex.Point);
        if (IsHoleValue(x) || IsHoleValue(y)) continue;
        auto* text = new PointLabelItem(plot_, &ledger_);
        text->position->setAxes(plot_->xAxis, g == 1 ? plot_->yAxis : plot_->yAxis2);
        text->position->setCoords(x, y);
        text->setPositionAlignment(LabelAlignment(l.Anchor));
        text->setText(l.Text);
        text->setFont(ToQFont(l.Font));
        text->setRotation(LabelRotation(l.Rotation));
        text->setPen(FramePen(l.Border));
        text->setBrush(QBrush(l.BackgroundColor));
        const double lift = std::isfinite(l.Offset) ? std::clamp(l.Offset, 0.0, 200.0) : 0.0;
        text->setPadding(QMargins(3, 2, 3, 2 + static_cast<int>(lift)));
        text->setSelectable(false);
        // A label of a point near the top of the plot would be cut off at the
        // plot's edge; it may reach into the margin above instead.
        text->setClipToAxisRect(false);
    }
    for (const ChartMarker& m : chart_.Markers) {
        if (!m.IsShowing) continue;
        const int g = m.AttachDataIndex.Group;
        const ChartGroup& group = chart_.ChartGroups(g);
        if (group.ChartType == kChartTypePie) continue;  // drawn by the pie as its highlight
        const double x = group.Data.X(m.AttachDataIndex.Series, m.AttachDataIndex.Point);
        const double y = group.Data.Y(m.AttachDataIndex.Series, m.AttachDataIndex.Point);
        if (IsHoleValue(x) || IsHoleValue(y)) continue;
        auto* tracer = new QCPItemTracer(plot_);
        tracer->position->setAxes(plot_->xAxis, g == 1 ? plot_->yAxis : plot_->yAxis2);
        tracer->position->setCoords(x, y);
        tracer->setStyle(QCPItemTracer::tsCrosshair);
        tracer->setPen(QPen(QColor(0, 0, 0), 1.0, Qt::DashLine));
        tracer->setSelectable(false);
    }
}

HitResult ChartView::CoordToDataIndex(int group, int px, int py, int mode) {
    HitResult result;
    if (group < 1 || group > 2 || (mode != kHitModeInside && mode != kHitModeNearest)) {
        result.Code = kHitBadArgs;
        return result;
    }
    EnsureBuilt();
    LayOut();
    const QPointF pixel = plot_->mapFrom(this, QPointF(px, py));
    if (PiePlottable* pie = pies_[group - 1]) {
        const PiePlottable::Hit hit = pie->sliceAt(pixel);
        if (!hit.found) return result;
        result.Code = kHitFound;
        result.Series = hit.series;
        result.Point = 1;
        result.Distance = static_cast<int>(std::lround(hit.distance));
        if (result.Distance == 0 && hit.distance > 0.0) result.Distance = 1;  // 0 only on a slice
        return result;
    }
    return NearestPoint(group, pixel, mode == kHitModeInside);
}

HitResult ChartView::NearestPoint(int g, const QPointF& pixel, bool insideBars) {
    HitResult result;
    const ChartGroup& group = chart_.ChartGroups(g);
    const ChartData& data = group.Data;
    QCPAxis* keyAxis = plot_->xAxis;
    QCPAxis* valueAxis = g == 1 ? plot_->yAxis : plot_->yAxis2;
    double best = std::numeric_limits<double>::infinity();
    for (int s = 1; s <= data.NumSeries(); ++s) {
        const SeriesValues& xs = data.RawX(s);
        if (group.ChartType == kChartTypePlot && DrawsNothing(group.StyleOf(s))) continue;
        if (insideBars && group.ChartType == kChartTypeBar) {
            auto* bars = dynamic_cast<QCPBars*>(SeriesPlottable(g, s));
            QVariant details;
            // QCustomPlot answers a pixel inside a bar with a distance below its tolerance.
            if (bars && bars->selectTest(pixel, false, &details) >= 0.0 &&
                bars->selectTest(pixel, false, &details) < plot_->selectionTolerance()) {
                const QCPDataSelection hit = details.value<QCPDataSelection>();
                const int index = hit.isEmpty() ? -1 : hit.dataRange().begin();
                if (index >= 0 && index < bars->data()->size()) {
                    const double key = (bars->data()->constBegin() + index)->key;
                    for (size_t i = 0; i < xs.size(); ++i)
                        if (KeyOf(xs, i) == key)
                            return HitResult{kHitFound, s, static_cast<int>(i) + 1, 0};
                }
            }
        }
        RadarPlottable* radar = radars_[g - 1];
        data.RawY(s).forEachPoint([&](size_t i, double value) {
            QPointF at;
            if (radar) {
                if (!radar->pointPixel(s - 1, static_cast<int>(i) + 1, at)) return;
            } else {
                const double x = KeyOf(xs, i);
                const double y = ValueOf(value);
                if (std::isnan(x) || std::isnan(y)) return;
                at = QPointF(keyAxis->coordToPixel(x), valueAxis->coordToPixel(y));
            }
            const double d = std::hypot(at.x() - pixel.x(), at.y() - pixel.y());
            if (d < best) {
                best = d;
                result.Series = s;
                result.Point = static_cast<int>(i) + 1;
            }
        });
    }
    if (result.Series == 0) return result;
    result.Code = kHitFound;
    result.Distance = static_cast<int>(std::lround(std::min(best, 1e9)));
    return result;
}

void ChartView::SetToolTipText(const QString& text) {
    toolTipText_ = text;
    plot_->setToolTip(text);
    if (text.isEmpty())
        QToolTip::hideText();
    else if (plot_->underMouse())
        QToolTip::showText(QCursor::pos(), text, plot_);
}

QImage ChartView::RenderImage(const QSize& size) {
    EnsureBuilt();
    LayOut();
    // A picture of another size than the widget's is laid out for its own size.
    const bool own = size == this->size();
    if (!own) FitTo(size);
    const QImage image = plot_->toPixmap(size.width(), size.height()).toImage();
    if (!own) fitted_ = false;
    LayOut();
    return image;
}

bool ChartView::SaveImageAsJpeg(const QString& path, int quality) {
    const QImage image = RenderImage(size());
    if (image.isNull()) return false;
    QImageWriter writer(path, "jpeg");
    writer.setQuality(std::clamp(quality, 0, 100));
    return writer.write(image);
}

void ChartView::CopyToClipboard() { QApplication::clipboard()->setImage(RenderImage(size())); }

bool ChartView::PrintChart(QPrinter& printer) {
    EnsureBuilt();
    LayOut();
    QCPPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    const double scale = std::min(page.width() / w, page.height() / h);
    painter.scale(scale, scale);
    plot_->toPainter(&painter, w, h);
    return painter.end();
}

bool ChartView::Save(const QString& path, QString* error) {
    return SaveChartFile(chart_, path, error);
}

bool ChartView::Load(const QString& path, QString* error) {
    Chart2D loaded;
    if (!LoadChartFile(path, loaded, error)) return false;
    SetChart(loaded);
    return true;
}

bool ChartView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                emit KeyDown(key->key(), ShiftCode(key->modifiers()));
                break;
            }
            case QEvent::MouseButtonRelease: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                const QPoint at = plot_->mapTo(this, mouse->position().toPoint());
                emit MouseUp(ButtonCode(mouse->button()), ShiftCode(mouse->modifiers()), at.x(),
                             at.y());
                break;
            }
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                const QPoint at = plot_->mapTo(this, mouse->position().toPoint());
                emit MouseMove(ButtonCode(mouse->buttons()), ShiftCode(mouse->modifiers()), at.x(),
                               at.y());
                break;
            }
            case QEvent::Paint:
                if (dirty_) Refresh();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tarvo::chart
