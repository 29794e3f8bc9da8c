// Temporary folder trees for the file browser's tests, and pictures written into them.
#pragma once

#include "FolderItem.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Writes a file of size bytes (or of the given content) at path, making its folders.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

inline void writePicture(const QString& path, int width, int height, QColor colour = Qt::red)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path));
}

// A PNG whose header claims width x height and whose data stops right after it.
inline QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(Qt::blue);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    // The IHDR chunk starts at 8: length (4), "IHDR" (4), width (4), height (4).
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The chunk's CRC covers its type and data.
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png.left(33);
}

// The folder that relative paths start from is a temporary one while the fixture lives.
struct TemporaryTree : ::testing::Test {
    TemporaryTree()
        : previousBase(FolderItem::setRelativeBase(base.path()))
    {
    }
    ~TemporaryTree() override { FolderItem::setRelativeBase(previousBase); }

    QString path(const QString& relative) const { return base.filePath(relative); }

    QTemporaryDir base;
    QString previousBase;
};
