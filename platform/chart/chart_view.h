// ChartView: the chart widget. It holds a Chart2D (the truth) and draws it with QCustomPlot;
// it adds the hit test, the tooltip text, the events the application listens to, JPEG
// export, clipboard copy, printing and the chart's file.
//
// Any change made through Chart() is drawn at the next turn of the event loop (or at once
// by Refresh()); every operation that needs the drawing (hit test, export, print) brings it up
// to date first.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/chart/chart2d.h"
#include "platform/chart/drawn_text.h"

class QCustomPlot;
class QCPAbstractPlottable;
class QCPAxis;
class QCPTextElement;
class QCPBarsGroup;
class QCPLayoutGrid;
class QPrinter;
class QImage;

namespace tarvo::chart {

class AxisLabelPainter;
class PiePlottable;
class RadarPlottable;

// Answer of the hit test: Code is kHitFound (-100) when Series, Point and Distance are valid.
struct HitResult {
    int Code = kHitNoPoint;
    int Series = 0;
    int Point = 0;
    int Distance = 0;  // pixels, rounded
};

// Mouse buttons and shift state as the application's handlers take them.
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;
inline constexpr int kButtonMiddle = 4;
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;
inline constexpr int kAltKey = 4;

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    const Chart2D& Chart() const { return chart_; }
    // Mutable access; the drawing follows at the next turn of the event loop.
    Chart2D& Chart();
    void SetChart(const Chart2D& chart);
    // Draws the model now.
    void Refresh();

    // Hit test of chart group `group` at pixel (px, py) of this widget. Mode 3
    // (kHitModeNearest) finds the nearest drawn point; mode 1 (kHitModeInside) answers
    // distance 0 when the pixel lies on a pie slice or a bar (the slice's point is 1).
    HitResult CoordToDataIndex(int group, int px, int py, int mode);

    QString ToolTipText() const { return toolTipText_; }
    // Shows the text as the tooltip at the mouse; the empty text hides it.
    void SetToolTipText(const QString& text);

    // A picture of the chart at its size; false when the file cannot be written.
    bool SaveImageAsJpeg(const QString& path, int quality = 100);
    // Puts a picture of the chart on the clipboard.
    void CopyToClipboard();
    // Prints the chart on one page, scaled to fit the printable area with its proportions.
    bool PrintChart(QPrinter& printer);
    // The chart drawn at the given size.
    QImage RenderImage(const QSize& size);

    // The chart's own file (see chart_file.h); a failed load leaves the chart unchanged.
    bool Save(const QString& path, QString* error = nullptr);
    bool Load(const QString& path, QString* error = nullptr);

    // Inspection of the drawing, for tests and the bench.
    QCustomPlot* Plot() const { return plot_; }
    // The plottable that draws series s of group g (pie and radar: the group's plottable;
    // candle and HLOC: the group's plottable for series 1-4); null when nothing draws it.
    QCPAbstractPlottable* SeriesPlottable(int group, int series) const;
    QCPAxis* QcpAxis(int axis) const;
    // The rectangles, in this widget's pixels, of the tick labels of axis 1-3 as they are drawn
    // at the chart's present size.
    std::vector<QRectF> TickLabelRects(int axis);
    // Every text drawn at the chart's present size (titles, tick labels, legend, point and slice
    // labels), in this widget's pixels.
    std::vector<DrawnText> DrawnTexts();
    // The plot area, in this widget's pixels.
    QRect PlotRect();

signals:
    void KeyDown(int key, int shift);
    void MouseUp(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What stands beside the plot at the chart's present size (see FitTo).
    struct Fit {
        bool air = true;     // QCustomPlot's air around the plot
        bool titles = true;  // header, footer and axis titles
        bool axisTitles[3] = {true, true, true};
        int limitDecimals = -1;   // of the numbers in the limit labels; -1: as the model has them
        bool rightLabels = true;  // the labels at the right edge: limits or numbers
        bool legend = true;
        bool xNumbers = true;
        bool yNumbers = true;
    };

    void ScheduleRefresh();
    void EnsureBuilt();
    void LayOut();
    void FitTo(const QSize& size);
    void ApplyFit(const QSize& size);
    void MeasureLayout();
    bool GiveUpAir(double shortfall);
    bool GiveUpYTitles(double shortfall);
    bool GiveUpTitles(double shortfall);
    bool ShortenLimitLabels(double shortfall);
    bool GiveUpRightLabels(double shortfall);
    bool GiveUpLegend(double shortfall);
    bool GiveUpXNumbers(double shortfall);
    bool GiveUpYNumbers(double shortfall);
    bool LeaveOutWhatDoesNotFit();
    QRectF RightLabelBounds() const;
    void StartLedger();
    void Rebuild();
    void BuildLayout();
    void BuildAxes();
    void BuildGroup(int group);
    void BuildLabelsAndMarkers();
    HitResult NearestPoint(int group, const QPointF& pixel, bool insideBars);

    Chart2D chart_;
    QCustomPlot* plot_ = nullptr;
    QCPTextElement* header_ = nullptr;
    QCPTextElement* footer_ = nullptr;
    Fit fit_;
    // The size the chart was last fitted to; a new model or size fits it anew.
    QSize fittedSize_;
    bool fitted_ = false;
    // Pixels the largest symbol reaches beyond its point: the plot keeps this much clear around
    // it, so a symbol on its edge is drawn whole without covering a text.
    int symbolReach_ = 0;
    // QCustomPlot's own air around the plot and between an axis and its labels.
    QMargins plotAir_;
    int tickLabelPadding_ = 0;
    // The texts of the drawing in progress or last made.
    TextLedger ledger_;
    // The legend with room above and below, so that it keeps its own height beside the plot.
    QCPLayoutGrid* legendColumn_ = nullptr;
    std::vector<QCPBarsGroup*> barsGroups_;
    // plottables_[g - 1][s - 1]
    std::vector<QCPAbstractPlottable*> plottables_[2];
    PiePlottable* pies_[2] = {nullptr, nullptr};
    RadarPlottable* radars_[2] = {nullptr, nullptr};
    // Owned by their axes.
    AxisLabelPainter* labelPainters_[3] = {nullptr, nullptr, nullptr};
    QString toolTipText_;
    bool dirty_ = true;
    bool refreshPending_ = false;
};

}  // namespace tarvo::chart
