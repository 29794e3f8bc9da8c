#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

namespace {
MessageBoxSink& sinkSlot()
{
    static MessageBoxSink sink;
    return sink;
}

void showDialog(const QString& message)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return;
    }
    // The window it shows over may be deleted while its loop turns, and the box, its child, with it.
    const QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    box->setText(message);
    box->exec();
    delete box.data();
}
} // namespace

void MessageBox(const QString& message)
{
    if (const MessageBoxSink& sink = sinkSlot())
        sink(message);
    else
        showDialog(message);
}

MessageBoxSink setMessageBoxSink(MessageBoxSink sink)
{
    std::swap(sinkSlot(), sink);
    return sink;
}
