// The program's own files (grid file, chart file) carry a CRC-32 that a
// mutated input almost never keeps. Targets that are to reach the readers
// behind the check take their input as the payload and put a valid header
// (magic, version, payload length, CRC-32; QDataStream's big-endian order)
// in front of it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDataStream>
#include <QIODevice>
#include <cstdint>

namespace tarvo::fuzz {

inline std::uint32_t crc32(QByteArrayView bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        c ^= static_cast<std::uint8_t>(ch);
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Magic, version, payload length and CRC-32.
inline constexpr qsizetype kHeaderBytes = 4 + 2 + 8 + 4;

inline QByteArray withHeader(quint32 magic, quint16 version, QByteArrayView payload) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << magic << version << static_cast<quint64>(payload.size()) << crc32(payload);
    bytes.append(payload);
    return bytes;
}

// What a target takes: a whole file of the program's own format without its
// header.
inline QByteArray payloadOf(const QByteArray& file) { return file.mid(kHeaderBytes); }

}  // namespace tarvo::fuzz
