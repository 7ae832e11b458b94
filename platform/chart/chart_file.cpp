/*
 * Turns a Chart2D into bytes and back: an 18-byte header (magic, format version, payload size,
 * CRC-32 of the payload) followed by a QDataStream payload. The writers emit the fields in a fixed
 * order, and ChartFileReader reads them back in exactly that order. Point values go as raw
 * little-endian double blocks and strings as a byte count plus UTF-8. On load the header, size and
 * CRC are checked first, then the reader fills a fresh chart, stopping at the first failure and
 * checking every count against the bytes left. Only a fully read and clamped chart replaces the
 * caller's. Version 2 appends each group's data layout with per-series x rows and the label
 * anchors after the markers.
 */
#include "platform/chart/chart_file.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <array>
#include <cstring>
#include <limits>

#include "platform/chart/chart_limits.h"

namespace tarvo::chart {
namespace {

// A fixed stream version keeps the encodings of bool, double and QColor the same whatever Qt
// version runs.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// Magic 4 bytes, version 2, payload size 8 and CRC 4: 18 bytes.
constexpr int kHeaderBytes = 4 + 2 + 8 + 4;
// Smallest encodings, used to check counts against the bytes that are left.
constexpr qint64 kMinStringBytes = 4;
constexpr qint64 kDoubleBytes = 8;
// A lower bound on one encoded ChartStyle, so a count of styles cannot claim more than the
// remaining bytes could hold.
constexpr qint64 kMinStyleBytes = 60;
// Upper bound for the counts of labels, markers, value labels and strings in a list.
constexpr int kMaxListCount = 1 << 24;

// CRC-32 (IEEE 802.3, reflected polynomial 0xEDB88320), eight bytes per step ("slicing by
// eight"): table k gives the CRC of a byte followed by k zero bytes.
using CrcTables = std::array<std::array<quint32, 256>, 8>;

// Table 0 is the byte-at-a-time CRC table; table k is built from table k-1 by feeding one more
// zero byte through table 0.
constexpr CrcTables MakeCrcTables() {
    CrcTables t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (quint32 i = 0; i < 256; ++i)
        for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}
constexpr CrcTables kCrc = MakeCrcTables();

quint32 Crc32(QByteArrayView bytes) {
    quint32 c = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const quint8*>(bytes.data());
    qsizetype n = bytes.size();
    // Each step folds the next four bytes into the CRC, then looks up all eight bytes in the table
    // matching how many bytes follow each one.
    for (; n >= 8; n -= 8, p += 8) {
        const quint32 lo =
            c ^ (quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24);
        c = kCrc[7][lo & 0xFF] ^ kCrc[6][(lo >> 8) & 0xFF] ^ kCrc[5][(lo >> 16) & 0xFF] ^
            kCrc[4][lo >> 24] ^ kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]];
    }
    // The last 0 to 7 bytes go one at a time; with the initial and final inversion, "123456789"
    // gives the standard check value 0xCBF43926.
    for (; n > 0; --n, ++p) c = kCrc[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// ---------------------------------------------------------------------------------------------
// Writing

void WriteString(QDataStream& out, const QString& s) {
    // The length is counted in UTF-8 bytes, not characters: "굴림" is two characters but six bytes.
    const QByteArray utf8 = s.toUtf8();
    out << static_cast<qint32>(utf8.size());
    out.writeRawData(utf8.constData(), static_cast<int>(utf8.size()));
}

void WriteStrings(QDataStream& out, const QStringList& list) {
    out << static_cast<qint32>(list.size());
    for (const QString& s : list) WriteString(out, s);
}

// Point values go as one block of little-endian doubles: far quicker than one stream
// operation per value, and the same bytes on every machine. A series goes out as the same block
// whatever form it is held in, a stretch of points at a time.
void WriteDoubles(QDataStream& out, const SeriesValues& values) {
    out << static_cast<qint32>(values.size());
    // Values are copied out a stretch of 4096 at a time, so a series of any size and form needs
    // only this one 32 KiB buffer.
    constexpr std::size_t kStretch = 4096;
    std::vector<double> stretch(kStretch);
    for (std::size_t first = 0; first < values.size(); first += kStretch) {
        const std::size_t n = std::min(kStretch, values.size() - first);
        values.copyTo(first, n, stretch.data());
        if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
            for (double& v : stretch) {
                quint64 bits;
                std::memcpy(&bits, &v, sizeof bits);
                qToLittleEndian(bits, &v);
            }
        }
        out.writeRawData(reinterpret_cast<const char*>(stretch.data()),
                         static_cast<int>(n * sizeof(double)));
    }
}

void Write(QDataStream& out, const ValueWithDefault& v) { out << v.IsDefault << v.FixedValue; }

void Write(QDataStream& out, const ChartFont& f) {
    WriteString(out, f.Name);
    out << f.Size << f.Bold << f.Italic << f.Underline << f.Strikethrough;
}

void Write(QDataStream& out, const ChartLineStyle& l) {
    out << qint32(l.Pattern) << l.Color << l.Width;
}

void Write(QDataStream& out, const ChartStyle& s) {
    Write(out, s.Line);
    out << qint32(s.SymBol.Shape) << s.SymBol.Color << s.SymBol.Size;
    out << qint32(s.Fill.Pattern) << s.Fill.Color;
    out << s.Slice.Offset;
}

void Write(QDataStream& out, const ChartBorder& b) { out << qint32(b.Type) << qint32(b.Width); }

void Write(QDataStream& out, const ChartTitle& t) {
    WriteString(out, t.Text);
    Write(out, t.Font);
}

void Write(QDataStream& out, const DataIndex& d) {
    out << qint32(d.Group) << qint32(d.Series) << qint32(d.Point);
}

// The order here must match ChartFileReader::Read(ChartGroup&): type, cluster width, batching
// flag, labels, shared x row, then the series count and each y block.
void Write(QDataStream& out, const ChartGroup& g) {
    out << qint32(g.ChartType) << g.ClusterWidth << g.Data.IsBatched;
    WriteStrings(out, g.SeriesLabels);
    WriteStrings(out, g.PointLabels);
    WriteDoubles(out, g.Data.RawX());
    out << qint32(g.Data.NumSeries());
    for (int s = 1; s <= g.Data.NumSeries(); ++s) WriteDoubles(out, g.Data.RawY(s));
    // There can be more stored styles than series, since styles outlive a shrink of the group.
    out << static_cast<qint32>(g.StoredStyles().size());
    for (const ChartStyle& s : g.StoredStyles()) Write(out, s);
}

void Write(QDataStream& out, const Axis& a) {
    out << a.AxisShowing;
    Write(out, a.Min);
    Write(out, a.Max);
    Write(out, a.DataMin);
    Write(out, a.DataMax);
    Write(out, a.NumberStep);
    Write(out, a.TickStep);
    out << qint32(a.AnnotationMode) << qint32(a.AnnotationAngle);
    out << static_cast<qint32>(a.ValueLabels.size());
    for (const ValueLabel& v : a.ValueLabels) {
        out << v.Value;
        WriteString(out, v.Text);
    }
    Write(out, a.Font);
    WriteString(out, a.Title.Text);
    Write(out, a.Title.Font);
    out << qint32(a.TitleRotation);
    out << a.MajorGrid.IsShowing;
    Write(out, a.MajorGrid.Spacing);
    Write(out, a.MajorGrid.Style);
    Write(out, a.AxisStyle.LineStyle);
}

// Bytes the point values take; the buffer is reserved once, since fresh memory is costly.
qsizetype PointBytes(const Chart2D& chart) {
    qsizetype total = 0;
    for (int g = 1; g <= 2; ++g) {
        const ChartData& d = chart.ChartGroups(g).Data;
        total += static_cast<qsizetype>(d.RawX().size()) * kDoubleBytes;
        for (int s = 1; s <= d.NumSeries(); ++s) {
            total += static_cast<qsizetype>(d.RawY(s).size()) * kDoubleBytes;
            if (d.Layout() == kDataLayoutGeneral)
                total += static_cast<qsizetype>(d.RawX(s).size()) * kDoubleBytes;
        }
    }
    return total;
}

// Appends the payload to `bytes`.
void WritePayload(const Chart2D& chart, QByteArray& bytes) {
    // Append makes the payload land after the header bytes the caller has already set aside.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream out(&buffer);
    out.setVersion(kStreamVersion);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    for (int g = 1; g <= 2; ++g) Write(out, chart.ChartGroups(g));
    for (int a = 1; a <= 3; ++a) Write(out, chart.Axes(a));
    Write(out, chart.Header);
    Write(out, chart.Footer);
    out << chart.Legend.IsShowing;
    WriteString(out, chart.Legend.Text);
    Write(out, chart.Legend.Font);
    Write(out, chart.Legend.Border);
    Write(out, chart.Border);
    out << chart.Interior.BackgroundColor << chart.ChartArea.Interior.BackgroundColor
        << chart.ChartArea.PlotArea.Interior.BackgroundColor;
    out << static_cast<qint32>(chart.ChartLabels.size());
    for (const ChartLabel& l : chart.ChartLabels) {
        WriteString(out, l.Name);
        WriteString(out, l.Text);
        out << l.IsShowing;
        Write(out, l.AttachDataIndex);
        out << l.Offset << qint32(l.Rotation);
        Write(out, l.Font);
        Write(out, l.Border);
        out << l.BackgroundColor;
    }
    out << static_cast<qint32>(chart.Markers.size());
    for (const ChartMarker& m : chart.Markers) {
        WriteString(out, m.Name);
        out << m.IsShowing;
        Write(out, m.AttachDataIndex);
    }
    // Each group's layout; a group whose series carry their own x values lists them. Then
    // where each label stands around its point.
    for (int g = 1; g <= 2; ++g) {
        const ChartData& d = chart.ChartGroups(g).Data;
        out << qint32(d.Layout());
        if (d.Layout() != kDataLayoutGeneral) continue;
        for (int s = 1; s <= d.NumSeries(); ++s) WriteDoubles(out, d.RawX(s));
    }
    for (const ChartLabel& l : chart.ChartLabels) out << qint32(l.Anchor);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading. Every read checks the stream; every count is checked against the bytes left before
// anything is allocated for it.

class ChartFileReader {
public:
    // payload_ is declared before buffer_, which is built on its address, and in_ reads through
    // buffer_; the declaration order of these members fixes that order of construction.
    ChartFileReader(const QByteArray& payload, quint16 version)
        : payload_(payload), buffer_(&payload_), version_(version) {
        buffer_.open(QIODevice::ReadOnly);
        in_.setDevice(&buffer_);
        in_.setVersion(kStreamVersion);
        in_.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }

    // Every Read returns at once after the first failure, so the rest of the walk does nothing and
    // error() keeps the first message.
    bool Read(Chart2D& chart) {
        for (int g = 1; g <= 2 && ok_; ++g) Read(chart.ChartGroups(g));
        for (int a = 1; a <= 3 && ok_; ++a) Read(chart.Axes(a));
        Read(chart.Header);
        Read(chart.Footer);
        Read(chart.Legend.IsShowing);
        Read(chart.Legend.Text);
        Read(chart.Legend.Font);
        Read(chart.Legend.Border);
        Read(chart.Border);
        Read(chart.Interior.BackgroundColor);
        Read(chart.ChartArea.Interior.BackgroundColor);
        Read(chart.ChartArea.PlotArea.Interior.BackgroundColor);
        int n = 0;
        // A label holds at least two strings, so at least two 4-byte length prefixes.
        if (ReadCount(n, 2 * kMinStringBytes)) {
            chart.ChartLabels.assign(static_cast<size_t>(n), ChartLabel{});
            for (ChartLabel& l : chart.ChartLabels) {
                if (!ok_) break;
                Read(l.Name);
                Read(l.Text);
                Read(l.IsShowing);
                Read(l.AttachDataIndex);
                Read(l.Offset);
                Read(l.Rotation);
                Read(l.Font);
                Read(l.Border);
                Read(l.BackgroundColor);
            }
        }
        if (ReadCount(n, kMinStringBytes)) {
            chart.Markers.assign(static_cast<size_t>(n), ChartMarker{});
            for (ChartMarker& m : chart.Markers) {
                if (!ok_) break;
                Read(m.Name);
                Read(m.IsShowing);
                Read(m.AttachDataIndex);
            }
        }
        // Files of version 1 end after the markers and keep the array layout and the default
        // anchors.
        if (version_ >= 2) {
            for (int g = 1; g <= 2 && ok_; ++g) ReadSeriesX(chart.ChartGroups(g).Data);
            for (ChartLabel& l : chart.ChartLabels) Read(l.Anchor);
        }
        // Bytes left over mean the payload does not match this layout, and the file is refused.
        if (ok_ && !in_.atEnd()) Fail("unexpected data after the chart");
        return ok_;
    }

    QString error() const { return error_; }

private:
    void Fail(const char* what) {
        // Only the first failure sets the message; later ones keep it.
        if (ok_) error_ = QString::fromLatin1(what);
        ok_ = false;
    }
    bool Check() {
        // A read past the end of the payload leaves the stream status not Ok.
        if (in_.status() != QDataStream::Ok) Fail("the chart file ends early");
        return ok_;
    }
    qint64 Left() const { return buffer_.size() - buffer_.pos(); }

    // Refuses a negative count, one above maxCount, or one whose smallest encoding exceeds the
    // bytes left. For example, 1000 doubles with 100 bytes left need 8000 bytes and fail before
    // any memory is taken. The product is taken in 64 bits, so even the largest qint32 count
    // cannot overflow it.
    bool ReadCount(int& n, qint64 minBytesEach, int maxCount = kMaxListCount) {
        n = 0;
        if (!ok_) return false;
        qint32 raw = 0;
        in_ >> raw;
        if (!Check()) return false;
        if (raw < 0 || raw > maxCount || static_cast<qint64>(raw) * minBytesEach > Left()) {
            Fail("a count in the chart file is out of range");
            return false;
        }
        n = raw;
        return true;
    }

    void Read(bool& v) {
        if (!ok_) return;
        in_ >> v;
        Check();
    }
    void Read(double& v) {
        if (!ok_) return;
        in_ >> v;
        Check();
    }
    void Read(int& v) {
        if (!ok_) return;
        qint32 raw = 0;
        in_ >> raw;
        if (Check()) v = raw;
    }
    void Read(QColor& c) {
        if (!ok_) return;
        in_ >> c;
        Check();
    }
    // Each byte of the UTF-8 text costs one byte, so the string's length is bounded only by the
    // bytes left.
    void Read(QString& s) {
        int n = 0;
        if (!ReadCount(n, 1, std::numeric_limits<qint32>::max())) return;
        QByteArray utf8(n, Qt::Uninitialized);
        if (in_.readRawData(utf8.data(), n) != n) {
            Fail("the chart file ends early");
            return;
        }
        s = QString::fromUtf8(utf8);
    }
    void Read(QStringList& list) {
        int n = 0;
        if (!ReadCount(n, kMinStringBytes)) return;
        // The list is cleared only once its count is known to be valid; on a bad count it keeps
        // its old entries.
        list.clear();
        list.reserve(n);
        for (int i = 0; i < n && ok_; ++i) {
            QString s;
            Read(s);
            list.push_back(s);
        }
    }
    void Read(ValueWithDefault& v) {
        Read(v.IsDefault);
        Read(v.FixedValue);
    }
    void Read(ChartFont& f) {
        Read(f.Name);
        Read(f.Size);
        Read(f.Bold);
        Read(f.Italic);
        Read(f.Underline);
        Read(f.Strikethrough);
    }
    void Read(ChartLineStyle& l) {
        Read(l.Pattern);
        Read(l.Color);
        Read(l.Width);
    }
    void Read(ChartStyle& s) {
        Read(s.Line);
        Read(s.SymBol.Shape);
        Read(s.SymBol.Color);
        Read(s.SymBol.Size);
        Read(s.Fill.Pattern);
        Read(s.Fill.Color);
        Read(s.Slice.Offset);
    }
    void Read(ChartBorder& b) {
        Read(b.Type);
        Read(b.Width);
    }
    void Read(ChartTitle& t) {
        Read(t.Text);
        Read(t.Font);
    }
    void Read(DataIndex& d) {
        Read(d.Group);
        Read(d.Series);
        Read(d.Point);
    }
    // Counts are capped at kMaxNumPoints (2^26), so n * 8 is at most 2^29 and fits in an int.
    void ReadDoubles(std::vector<double>& values) {
        int n = 0;
        if (!ReadCount(n, kDoubleBytes, kMaxNumPoints)) return;
        values.resize(static_cast<size_t>(n));
        const int bytes = n * static_cast<int>(kDoubleBytes);
        if (in_.readRawData(reinterpret_cast<char*>(values.data()), bytes) != bytes) {
            Fail("the chart file ends early");
            return;
        }
        if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
            for (double& v : values) {
                quint64 bits;
                std::memcpy(&bits, &v, sizeof bits);
                bits = qFromLittleEndian(bits);
                std::memcpy(&v, &bits, sizeof v);
            }
        }
    }
    void Read(ChartGroup& g) {
        Read(g.ChartType);
        Read(g.ClusterWidth);
        Read(g.Data.IsBatched);
        Read(g.SeriesLabels);
        Read(g.PointLabels);
        // Writing the private storage directly bypasses the setters, so the revision is cleared by
        // hand to keep old measured extents from being reused.
        g.Data.Touch();
        std::vector<double> row;
        ReadDoubles(row);
        g.Data.x_ = std::move(row);
        int numSeries = 0;
        // Each series needs at least its 4-byte count.
        if (ReadCount(numSeries, 4, kMaxNumSeries)) {
            g.Data.y_.assign(static_cast<size_t>(numSeries), {});
            std::vector<double> read;
            for (auto& ys : g.Data.y_) {
                if (!ok_) break;
                ReadDoubles(read);
                // In the array layout the shared x row is at least as long as the longest series,
                // so a longer y block is refused.
                if (ok_ && read.size() > g.Data.x_.size()) Fail("a series is longer than its x row");
                ys = std::move(read);
                // The moved-from vector is reset so the next series starts from a known empty
                // state.
                read = {};
            }
        }
        int numStyles = 0;
        if (ReadCount(numStyles, kMinStyleBytes, kMaxNumSeries)) {
            g.styles_.assign(static_cast<size_t>(numStyles), ChartStyle{});
            for (ChartStyle& s : g.styles_) {
                if (!ok_) break;
                Read(s);
            }
        }
    }
    void ReadSeriesX(ChartData& d) {
        int layout = kDataLayoutArray;
        Read(layout);
        // An array layout needs nothing more; any code other than array or general fails the load.
        if (!ok_ || layout == kDataLayoutArray) return;
        if (layout != kDataLayoutGeneral) {
            Fail("unknown data layout in the chart file");
            return;
        }
        d.layout_ = kDataLayoutGeneral;
        d.Touch();
        // One x row per series, and each must have as many values as the series' y values.
        d.seriesX_.assign(d.y_.size(), {});
        for (size_t s = 0; s < d.y_.size() && ok_; ++s) {
            std::vector<double> xs;
            ReadDoubles(xs);
            d.seriesX_[s] = std::move(xs);
            if (ok_ && d.seriesX_[s].size() != d.y_[s].size())
                Fail("a series' x values and y values differ in number");
        }
    }
    void Read(Axis& a) {
        Read(a.AxisShowing);
        Read(a.Min);
        Read(a.Max);
        Read(a.DataMin);
        Read(a.DataMax);
        Read(a.NumberStep);
        Read(a.TickStep);
        Read(a.AnnotationMode);
        Read(a.AnnotationAngle);
        int n = 0;
        // A value label takes at least a double and a string length prefix, 12 bytes.
        if (ReadCount(n, kDoubleBytes + kMinStringBytes)) {
            a.ValueLabels.resize(n);
            for (ValueLabel& v : a.ValueLabels) {
                if (!ok_) break;
                Read(v.Value);
                Read(v.Text);
            }
        }
        Read(a.Font);
        Read(a.Title.Text);
        Read(a.Title.Font);
        Read(a.TitleRotation);
        Read(a.MajorGrid.IsShowing);
        Read(a.MajorGrid.Spacing);
        Read(a.MajorGrid.Style);
        Read(a.AxisStyle.LineStyle);
    }

    QByteArray payload_;
    QBuffer buffer_;
    QDataStream in_;
    quint16 version_;
    bool ok_ = true;
    QString error_;
};

// Sets aside 18 header bytes, appends the payload behind them, and computes the CRC over the
// payload alone. The header, written by a stream in QDataStream's default big-endian order, is
// then copied over the reserved bytes.
QByteArray SaveChartToBytes(const Chart2D& chart) {
    QByteArray bytes;
    constexpr qsizetype kRoomForSettings = 64 * 1024;
    bytes.reserve(kHeaderBytes + PointBytes(chart) + kRoomForSettings);
    bytes.resize(kHeaderBytes);
    WritePayload(chart, bytes);
    const QByteArrayView payload(bytes.constData() + kHeaderBytes, bytes.size() - kHeaderBytes);
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kChartFileMagic << kChartFileVersion << static_cast<quint64>(payload.size())
        << Crc32(payload);
    std::memcpy(bytes.data(), header.constData(), kHeaderBytes);
    return bytes;
}

// Checks run from cheapest to dearest: length, magic, version range, exact payload size, CRC, and
// only then the field-by-field read.
bool LoadChartFromBytes(const QByteArray& bytes, Chart2D& chart, QString* error) {
    auto fail = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    if (bytes.size() < kHeaderBytes) return fail(QStringLiteral("not a chart file (too short)"));
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0;
    quint16 version = 0;
    quint64 size = 0;
    quint32 crc = 0;
    in >> magic >> version >> size >> crc;
    if (in.status() != QDataStream::Ok || magic != kChartFileMagic)
        return fail(QStringLiteral("not a chart file"));
    if (version < kChartFileOldestVersion || version > kChartFileVersion)
        return fail(QStringLiteral("unsupported chart file version %1").arg(version));
    // The payload must fill the rest of the bytes exactly; one byte more or less fails.
    if (size != static_cast<quint64>(bytes.size() - kHeaderBytes))
        return fail(QStringLiteral("the chart file is truncated or has extra data"));
    // A view of the payload, not a copy.
    const QByteArray payload =
        QByteArray::fromRawData(bytes.constData() + kHeaderBytes, bytes.size() - kHeaderBytes);
    if (Crc32(payload) != crc) return fail(QStringLiteral("the chart file is damaged"));

    // Reading into a fresh chart leaves the caller's chart as it was when any check fails.
    Chart2D loaded;
    ChartFileReader reader(payload, version);
    if (!reader.Read(loaded)) return fail(reader.error());
    // Values read from the file are clamped to the control's ranges before the chart is handed
    // over.
    ClampToControlRanges(loaded);
    chart = std::move(loaded);
    return true;
}

bool SaveChartFile(const Chart2D& chart, const QString& path, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = SaveChartToBytes(chart);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool LoadChartFile(const QString& path, Chart2D& chart, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    // The whole file is read into memory and checked by LoadChartFromBytes.
    return LoadChartFromBytes(file.readAll(), chart, error);
}

}  // namespace tarvo::chart
