/*
 * Draws a folder once, on the first call, and hands the same picture to every later caller; the
 * static's initialization runs once even if threads race to it.
 */
#include "FolderIcon.h"

#include "Picture.h"

#include <QPainter>
#include <QPainterPath>

std::shared_ptr<Picture> folderPicture()
{
    static const std::shared_ptr<Picture> folder = [] {
        QImage image(38, 38, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor back(0x5a, 0x9b, 0xdc), front(0x84, 0xbc, 0xf0);
        QPainterPath tab;
        tab.addRoundedRect(QRectF(3, 7, 14, 8), 2, 2);
        painter.fillPath(tab, back);
        // Covers the tab's lower rounding; the body starts 3 lower, leaving a darker edge.
        painter.fillRect(QRectF(3, 10, 32, 22), back);
        QPainterPath body;
        body.addRoundedRect(QRectF(3, 13, 32, 20), 2, 2);
        painter.fillPath(body, front);
        painter.end();
        return std::make_shared<Picture>(image);
    }();
    return folder;
}
