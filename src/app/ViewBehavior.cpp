#include "ViewBehavior.h"

#include <QFile>

QString ViewBehavior()
{
    // Read once: the inspector asks for it each time it targets a grid.
    static const QString document = [] {
        QFile file(QStringLiteral(":/app/ViewBehavior.xml"));
        const bool opened = file.open(QIODevice::ReadOnly);
        Q_ASSERT(opened);
        return opened ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return document;
}
