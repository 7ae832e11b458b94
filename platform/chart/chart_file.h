// The chart's own file: the whole Chart2D in a versioned binary form, used for charts saved
// inside documents. Layout: magic "TVCH", format version (quint16), payload length (quint64),
// CRC-32 of the payload (quint32), then the payload written with QDataStream. A file that is
// truncated, damaged or of an unknown version is refused with an error text; the chart handed
// in is changed only by a complete, valid read.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/chart/chart2d.h"

namespace tarvo::chart {

inline constexpr quint32 kChartFileMagic = 0x54564348;  // "TVCH"
// Version 2 adds, after the markers, the layout of each group's data, the x values of the
// series of a group in the general layout and the anchor of each label; version 1 files (every
// group in the array layout, labels centred above their points) are still read.
inline constexpr quint16 kChartFileVersion = 2;
inline constexpr quint16 kChartFileOldestVersion = 1;

QByteArray SaveChartToBytes(const Chart2D& chart);
bool LoadChartFromBytes(const QByteArray& bytes, Chart2D& chart, QString* error = nullptr);

// Written through a temporary file that replaces the target only when complete.
bool SaveChartFile(const Chart2D& chart, const QString& path, QString* error = nullptr);
bool LoadChartFile(const QString& path, Chart2D& chart, QString* error = nullptr);

}  // namespace tarvo::chart
