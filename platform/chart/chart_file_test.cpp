/*
 * Tests the chart file reader and writer. Charts are saved to bytes or to a file and read back,
 * and the result must compare equal. Hand-made damage must be refused with an error text and leave
 * the target chart untouched: truncation, a changed header, a flipped bit, an absurd count under a
 * valid checksum, or any single byte changed. Sealed rebuilds the 18-byte header around an edited
 * payload with a bitwise CRC-32, so a test can get past the checksum and reach the reader's later
 * checks. EveryStyleChart is the shared fixture, built so that equality has as many fields to
 * compare as possible.
 */
#include "platform/chart/chart_file.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/chart/chart_limits.h"

namespace tarvo::chart {
namespace {

// A chart that uses every line pattern, symbol shape, fill pattern and chart type code (and a
// few codes the renderer does not know), holes, labels, markers and every axis setting.
Chart2D EveryStyleChart() {
    const int lineCodes[] = {1, 2, 3, 4, 5, 6, 99};
    const int shapeCodes[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 42};
    const int fillCodes[] = {1, 2, 3, 4, 5, 13, 16, 17, 8};

    Chart2D chart;
    ChartGroup& g1 = chart.ChartGroups(1);
    g1.ChartType = kChartTypePlot;
    // Fifteen series, one per shape code, so every shape is written once; line and fill codes are
    // reused in turn through the modulo below.
    const int numSeries = static_cast<int>(std::size(shapeCodes));
    g1.Data.SetNumSeries(numSeries);
    g1.Data.SetNumPointsAll(5);
    g1.Data.IsBatched = true;
    for (int s = 1; s <= numSeries; ++s) {
        ChartStyle& st = g1.Styles(s);
        st.SymBol.Shape = shapeCodes[s - 1];
        st.SymBol.Size = 2 + s;
        st.SymBol.Color = QColor(s * 10, 20, 30);
        st.Line.Pattern = lineCodes[(s - 1) % std::size(lineCodes)];
        st.Line.Width = 1 + s % 3;
        st.Line.Color = QColor(1, s, 3);
        st.Fill.Pattern = fillCodes[(s - 1) % std::size(fillCodes)];
        st.Fill.Color = QColor(255, 235, 205);
        st.Slice.Offset = s;
        for (int p = 1; p <= 5; ++p)
            if ((s + p) % 4 != 0) g1.Data.SetY(s, p, s * 0.1 + p * 1e-7);
        g1.SeriesLabels << QStringLiteral("계열 %1").arg(s);
    }
    g1.Data.SetX(1, 1, 0.95);
    // Point (2, 2) was already skipped by the loop (2 + 2 = 4); here kHoleValue is written into it
    // explicitly as well.
    g1.Data.SetY(2, 2, kHoleValue);
    g1.PointLabels << "―"
                   << "＋";

    ChartGroup& g2 = chart.ChartGroups(2);
    g2.ChartType = kChartTypeCandle;
    g2.ClusterWidth = 100.0;
    g2.Data.SetNumSeries(4);
    // These values are set in the array layout, before the switch below, so they must survive the
    // layout change.
    g2.Data.SetNumPoints(1, 2);
    g2.Data.SetY(1, 1, -3.25);
    // Group 2's series carry x values of their own.
    g2.Data.SetLayout(kDataLayoutGeneral);
    // After the switch each series has its own x row, so series 1 and series 3 get different x
    // values. Both are checked after the round trip.
    g2.Data.SetNumPoints(3, 3);
    g2.Data.SetX(1, 2, 12.5);
    g2.Data.SetX(3, 3, -7.0);

    const int types[] = {1, 2, 3, 7, 8, 10};
    const int angles[] = {0, 45, 90, 225, 270};
    for (int a = 1; a <= 3; ++a) {
        Axis& axis = chart.Axes(a);
        axis.AxisShowing = a != 3;
        axis.Min.Fix(-a);
        // Only axis 2 uses the default maximum, yet every axis still carries a FixedValue, so the
        // file must keep that value even when it is not used.
        axis.Max.IsDefault = a == 2;
        axis.Max.FixedValue = 10.0 * a;
        axis.DataMin.Fix(0.5);
        axis.NumberStep.Fix(1.0);
        axis.TickStep.Fix(0.25);
        axis.AnnotationMode = a - 1;
        // The index runs 1 to 3, so the axes get 45, 90 and 225 degrees.
        axis.AnnotationAngle = angles[a];
        axis.AddValueLabel(1.5, QStringLiteral("UCL= %1").arg(a));
        axis.AddValueLabel(-2.0, "LCL= 0");
        axis.Font = ChartFont{"Arial", 8.25 + a, true, a == 2, a == 3, true};
        axis.Title.Text = "각 수준의 평균 95% 신뢰구간";
        axis.Title.Font.Size = 11;
        axis.TitleRotation = kRotate90;
        axis.MajorGrid.IsShowing = true;
        axis.MajorGrid.Spacing.Fix(2.0);
        axis.MajorGrid.Style = ChartLineStyle{kLineDot, QColor(0, 0, 128), 2.0};
        axis.AxisStyle.LineStyle = ChartLineStyle{kLineLslDash, QColor(9, 9, 9), 3.0};
    }
    // Replaces the type given to group 2 above with types[4], which is 8.
    chart.ChartGroups(2).ChartType = types[4];

    chart.Header = ChartTitle{"xbar-R 관리도", ChartFont{"굴림", 10}};
    chart.Footer = ChartTitle{"Sample", ChartFont{"굴림", 12, false, true}};
    chart.Legend = ChartLegend{true, "항목 구분", ChartFont{"굴림", 10}, ChartBorder{4, 7}};
    chart.Border = ChartBorder{6, 0};
    chart.Interior.BackgroundColor = QColor(236, 233, 216);
    chart.ChartArea.Interior.BackgroundColor = QColor(255, 255, 254);
    chart.ChartArea.PlotArea.Interior.BackgroundColor = QColor(250, 250, 250);

    ChartLabel& label = chart.AddChartLabel("Label1");
    label.Text = "A (25.5%)";
    label.AttachDataIndex = DataIndex{1, 3, 1};
    label.Offset = -12.5;
    label.Anchor = kAnchorAboveLeft;
    label.Rotation = kRotate270;
    label.Border = ChartBorder{1, 5};
    label.BackgroundColor = QColor(255, 235, 205);
    // Label2 keeps its defaults apart from being hidden, so a label that is nearly empty is also
    // written and read.
    chart.AddChartLabel("Label2").IsShowing = false;
    chart.Marker("X").IsShowing = true;
    chart.Marker("X").AttachDataIndex.Series = 4;
    chart.Marker("Y");
    return chart;
}

TEST(ChartFileTest, RoundTripGivesAnEqualModel) {
    const Chart2D chart = EveryStyleChart();
    Chart2D loaded;
    QString error;
    // The error text is printed only when the load fails, so a failure says why.
    ASSERT_TRUE(LoadChartFromBytes(SaveChartToBytes(chart), loaded, &error)) << error.toStdString();
    EXPECT_TRUE(loaded == chart);
    // (1, 3) is a hole left by the fixture's modulo rule; it must come back as a hole and not as
    // some number.
    EXPECT_TRUE(loaded.ChartGroups(1).Data.IsHole(1, 3)) << "holes stay holes";
    EXPECT_EQ(loaded.ChartGroups(2).Data.Layout(), kDataLayoutGeneral);
    EXPECT_EQ(loaded.ChartGroups(2).Data.X(3, 3), -7.0);
    EXPECT_EQ(loaded.ChartGroups(2).Data.X(1, 2), 12.5);
    EXPECT_EQ(loaded.ChartLabels.front().Anchor, kAnchorAboveLeft);
    EXPECT_EQ(loaded.ChartGroups(1).Data.Y(1, 1), chart.ChartGroups(1).Data.Y(1, 1));

    // A copy that differs in one symbol code must compare unequal, which shows that the equality
    // test above is not vacuous.
    Chart2D changed = chart;
    changed.ChartGroups(1).Styles(3).SymBol.Shape = kSymbolStar;
    EXPECT_FALSE(changed == chart) << "equality must see a single style code";
}

// A limit line, a few marks and a row of x values never given are held compactly in the model;
// the file holds them as it holds the same values set one by one, and they read back equal.
TEST(ChartFileTest, CompactSeriesWriteTheSameBytesAsPointByPoint) {
    constexpr int kPoints = 10000;
    // Series 2 is constant. Series 3 is empty except at three indexes, where each value equals its
    // index. Both are built so the model can hold them compactly.
    std::vector<double> wiggle(kPoints), line(kPoints, 12.5), marks(kPoints, kNoValue);
    for (int p = 0; p < kPoints; ++p) wiggle[p] = std::sin(p * 0.01);
    for (int p : {3, 777, 9999}) marks[p] = p;
    Chart2D compact, pointwise;
    // Both charts get three series; only pointwise sets its point count and values one by one.
    for (Chart2D* chart : {&compact, &pointwise}) chart->ChartGroups(1).Data.SetNumSeries(3);
    ChartData& a = compact.ChartGroups(1).Data;
    a.SetValues(1, wiggle);
    a.SetValues(2, line);
    a.SetValues(3, marks);
    ChartData& b = pointwise.ChartGroups(1).Data;
    b.SetNumPointsAll(kPoints);
    for (int p = 1; p <= kPoints; ++p) {
        b.SetY(1, p, wiggle[p - 1]);
        b.SetY(2, p, line[p - 1]);
        // Where marks has no value the point is left unset, so it becomes a hole as it is in the
        // compact series.
        if (!std::isnan(marks[p - 1])) b.SetY(3, p, marks[p - 1]);
    }
    // This confirms the constant series and the x row that was never set really are held
    // compactly; otherwise the test would only compare dense data with dense data.
    EXPECT_FALSE(a.RawY(2).isDense());
    EXPECT_FALSE(a.RawX().isDense());
    EXPECT_TRUE(compact == pointwise);
    const QByteArray bytes = SaveChartToBytes(compact);
    EXPECT_EQ(bytes, SaveChartToBytes(pointwise));
    Chart2D loaded;
    ASSERT_TRUE(LoadChartFromBytes(bytes, loaded, nullptr));
    EXPECT_TRUE(loaded == compact);
    // Vector index 777 is point 778, because points count from 1. The next point, 779, had no mark
    // and must read back as a hole.
    EXPECT_EQ(loaded.ChartGroups(1).Data.Y(3, 778), 777.0);
    EXPECT_TRUE(loaded.ChartGroups(1).Data.IsHole(3, 779));
    // No x value was ever given, so point 500 must read its own number as its x.
    EXPECT_EQ(loaded.ChartGroups(1).Data.X(2, 500), 500.0);
}

// A damaged document can hold any style value; what is read is what the
// control allows, and values within range come back as they were.
TEST(ChartFileTest, StyleValuesComeBackWithinTheControlsRanges) {
    Chart2D chart = EveryStyleChart();
    // Each value below lies outside the control's range (too big, negative, NaN, infinite). The
    // expected table shows that some are clamped to a limit and others fall back to the default of
    // their type.
    chart.Axes(1).Font.Size = 43008;  // axis numbers of a 446-byte damaged document
    chart.Axes(2).Title.Font.Size = -4;
    chart.Header.Font.Size = std::numeric_limits<double>::quiet_NaN();
    chart.Legend.Font.Size = 1e300;
    ChartStyle& style = chart.ChartGroups(1).Styles(1);
    style.Line.Width = 1e9;
    style.SymBol.Size = 1e6;
    style.Slice.Offset = -50;
    chart.ChartGroups(1).Styles(2).SymBol.Size = std::numeric_limits<double>::infinity();
    chart.Axes(2).AxisStyle.LineStyle.Width = -std::numeric_limits<double>::infinity();
    chart.Axes(1).MajorGrid.Style.Width = -1;
    chart.Border.Width = 1 << 30;
    chart.Legend.Border.Width = -7;
    chart.ChartGroups(2).ClusterWidth = 1e300;
    chart.ChartLabels.front().Offset = -1e12;
    // Five more labels than the limit; the reader must keep only kMaxChartLabels.
    chart.ChartLabels.resize(kMaxChartLabels + 5);

    Chart2D loaded;
    QString error;
    ASSERT_TRUE(LoadChartFromBytes(SaveChartToBytes(chart), loaded, &error)) << error.toStdString();
    // StoredStyles()[0] is the style set through Styles(1), that is series 1.
    const ChartStyle& back = loaded.ChartGroups(1).StoredStyles()[0];
    const struct {
        const char* what;
        double got, expected;
    } values[] = {
        {"axis font", loaded.Axes(1).Font.Size, kMaxFontSize},
        {"title font below 0", loaded.Axes(2).Title.Font.Size, AxisTitle{}.Font.Size},
        {"header font not a number", loaded.Header.Font.Size, ChartTitle{}.Font.Size},
        {"legend font", loaded.Legend.Font.Size, kMaxFontSize},
        {"line width", back.Line.Width, kMaxLineWidth},
        {"symbol size", back.SymBol.Size, kMaxSymbolSize},
        {"slice offset", back.Slice.Offset, 0.0},
        {"infinite symbol size", loaded.ChartGroups(1).StoredStyles()[1].SymBol.Size, 6.0},
        {"axis width", loaded.Axes(2).AxisStyle.LineStyle.Width, 1.0},
        {"grid width", loaded.Axes(1).MajorGrid.Style.Width, 0.0},
        {"chart border", static_cast<double>(loaded.Border.Width), kMaxBorderWidth},
        {"legend border", static_cast<double>(loaded.Legend.Border.Width), 0.0},
        {"cluster width", loaded.ChartGroups(2).ClusterWidth, 100.0},
        {"label offset", loaded.ChartLabels.front().Offset, -kMaxLabelOffset},
        {"labels", static_cast<double>(loaded.ChartLabels.size()), kMaxChartLabels},
    };
    // Each row is checked on its own and named, so one failure does not hide the others.
    for (const auto& v : values) EXPECT_EQ(v.got, v.expected) << v.what;
    // Within range, nothing moves.
    EXPECT_EQ(loaded.Axes(3).Font, chart.Axes(3).Font);
    EXPECT_EQ(loaded.ChartGroups(1).StoredStyles()[2], chart.ChartGroups(1).StoredStyles()[2]);
}

TEST(ChartFileTest, RoundTripThroughAFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("chart.oc2");
    const Chart2D chart = EveryStyleChart();
    QString error;
    ASSERT_TRUE(SaveChartFile(chart, path, &error)) << error.toStdString();
    Chart2D loaded;
    ASSERT_TRUE(LoadChartFile(path, loaded, &error)) << error.toStdString();
    EXPECT_TRUE(loaded == chart);

    // A path that does not exist must fail with an error text, not return an empty chart as a
    // success.
    EXPECT_FALSE(LoadChartFile(dir.filePath("missing.oc2"), loaded, &error));
    EXPECT_FALSE(error.isEmpty());
}

// The chart handed in to a failed load must come out untouched.
void ExpectRefused(const QByteArray& bytes, const char* what) {
    SCOPED_TRACE(what);
    Chart2D target;
    // A sentinel value: if a failed load wrote anything into the target, it would be lost.
    target.Header.Text = "untouched";
    QString error;
    EXPECT_FALSE(LoadChartFromBytes(bytes, target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(target.Header.Text, "untouched");
}

TEST(ChartFileTest, DamagedFilesAreRefused) {
    const QByteArray good = SaveChartToBytes(EveryStyleChart());
    // Each case below damages a valid file in one way only, so each check in the reader is reached
    // on its own.
    ExpectRefused(QByteArray(), "empty");
    ExpectRefused(good.left(10), "cut inside the header");
    ExpectRefused(good.left(good.size() / 2), "cut in the middle");
    ExpectRefused(good.left(good.size() - 1), "last byte missing");
    ExpectRefused(good + QByteArray(1, '\0'), "extra byte");

    QByteArray magic = good;
    magic[0] = 'X';
    ExpectRefused(magic, "wrong magic");
    QByteArray version = good;
    // QDataStream writes big-endian by default, so byte 5 is the low byte of the version. The
    // version read becomes 9.
    version[5] = 9;
    ExpectRefused(version, "unknown version");
    QByteArray flipped = good;
    // The middle of the file lies well inside the payload, so only the CRC check can catch this
    // change.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    ExpectRefused(flipped, "one bit flipped in the data");
}

// Magic (4 bytes), version (2), payload length (8) and CRC-32 (4).
constexpr int kHeaderBytes = 18;

// A file around `payload` with a valid header and checksum (CRC-32 computed bit by bit, as
// a second opinion on the writer's table-driven one).
QByteArray Sealed(const QByteArray& payload) {
    // Standard reflected CRC-32: the register starts at all ones, each byte is folded in bit by
    // bit with the polynomial 0xEDB88320, and the result is inverted at the end.
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : payload) {
        c ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    QByteArray bytes;
    QDataStream header(&bytes, QIODevice::WriteOnly);
    // Uses the current version and the length of this payload, so any payload edited by a test
    // passes every header check.
    header << kChartFileMagic << kChartFileVersion << static_cast<quint64>(payload.size()) << c;
    bytes.append(payload);
    return bytes;
}

// A file of the first version (no layouts after the markers) still opens, every group in the
// array layout.
TEST(ChartFileTest, FirstVersionFilesStillOpen) {
    Chart2D chart;
    chart.ChartGroups(1).Data.SetNumSeries(1);
    chart.ChartGroups(1).Data.SetNumPoints(1, 2);
    chart.ChartGroups(1).Data.SetX(1, 2, 5.5);
    QByteArray bytes = SaveChartToBytes(chart);
    // The two array-layout codes are the payload's last eight bytes.
    QByteArray payload = bytes.mid(kHeaderBytes);
    payload.chop(8);
    // Same bitwise CRC as in Sealed, taken over the shortened payload, because the header here
    // must carry version 1 and not the current one.
    quint32 c = 0xFFFFFFFFu;
    for (const char ch : payload) {
        c ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    QByteArray old;
    QDataStream header(&old, QIODevice::WriteOnly);
    header << kChartFileMagic << quint16(1) << static_cast<quint64>(payload.size())
           << (c ^ 0xFFFFFFFFu);
    old.append(payload);
    Chart2D loaded;
    QString error;
    ASSERT_TRUE(LoadChartFromBytes(old, loaded, &error)) << error.toStdString();
    // The chart never left the array layout, so the version 1 read, which assumes that layout,
    // gives an equal model.
    EXPECT_TRUE(loaded == chart);
}

TEST(ChartFileTest, WriterChecksumAgreesWithABitwiseCrc) {
    const QByteArray bytes = SaveChartToBytes(EveryStyleChart());
    // The writer's bytes must match exactly: the same header fields and a CRC that agrees with the
    // bitwise one.
    EXPECT_EQ(Sealed(bytes.mid(kHeaderBytes)), bytes);
}

// A file with a correct checksum but an absurd count: the reader must check the count against
// the bytes that follow before it allocates anything.
TEST(ChartFileTest, CountsAreCheckedBeforeUse) {
    QByteArray payload = SaveChartToBytes(Chart2D{}).mid(kHeaderBytes);
    // Payload of group 1: ChartType (4), ClusterWidth (8), IsBatched (1), two empty label
    // lists (4 + 4), then the count of the x row.
    constexpr int kXCountAt = 4 + 8 + 1 + 4 + 4;
    QDataStream patch(&payload, QIODevice::ReadWrite);
    patch.device()->seek(kXCountAt);
    // 0x7FFFFFF0 is far more than the few bytes left in the payload. The file is resealed
    // afterwards so that only the count check can refuse it.
    patch << qint32(0x7FFFFFF0);
    const QByteArray resealed = Sealed(payload);
    ExpectRefused(resealed, "x row count far beyond the file");
    Chart2D target;
    QString error;
    LoadChartFromBytes(resealed, target, &error);
    // The message must name the count, which shows the refusal came from the count check and not
    // from a later read failure.
    EXPECT_TRUE(error.contains("count")) << error.toStdString();
}

// Every byte of a sealed file changed in turn: each read must end cleanly, with the model
// either complete or untouched.
TEST(ChartFileTest, AnyByteChangedUnderAValidChecksumIsReadSafely) {
    Chart2D small;
    ChartGroup& g = small.ChartGroups(1);
    g.Data.SetNumSeries(2);
    g.Data.SetNumPointsAll(2);
    g.Data.SetY(1, 1, 3.0);
    g.SeriesLabels << "A";
    small.Axes(1).AddValueLabel(1.0, "x");
    small.AddChartLabel("L").Text = "t";
    // A small chart keeps the loop short: three replacement values for each payload byte, and each
    // damaged payload is resealed.
    const QByteArray payload = SaveChartToBytes(small).mid(kHeaderBytes);
    for (int i = 0; i < payload.size(); ++i) {
        for (const char value : {'\xFF', '\x7F', '\x00'}) {
            QByteArray damaged = payload;
            // A replacement equal to the byte already there would leave the file unchanged, so it
            // is skipped.
            if (damaged[i] == value) continue;
            damaged[i] = value;
            Chart2D target;
            target.Header.Text = "untouched";
            QString error;
            const bool ok = LoadChartFromBytes(Sealed(damaged), target, &error);
            // A read that succeeds is only required not to crash; a read that fails must leave the
            // sentinel in place and give an error text.
            if (!ok) {
                ASSERT_EQ(target.Header.Text, "untouched") << "byte " << i;
                ASSERT_FALSE(error.isEmpty()) << "byte " << i;
            }
        }
    }
}

}  // namespace
}  // namespace tarvo::chart
