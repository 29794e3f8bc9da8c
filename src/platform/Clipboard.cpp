/*
 * Reads and writes the system clipboard, treating a missing clipboard as empty. Each setter stores
 * its value in this object and then calls publish, which rebuilds the whole content from
 * everything stored so far.
 */
#include "Clipboard.h"

#include "DragItem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

namespace {
const QMimeData* clipboardData()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}
} // namespace

QString Clipboard::Text() const
{
    const QMimeData* data = clipboardData();
    return data && data->hasText() ? data->text() : QString();
}

void Clipboard::Text(const QString& value)
{
    mText = value;
    publish();
}

bool Clipboard::TextAvailable() const
{
    const QMimeData* data = clipboardData();
    return data && data->hasText();
}

QByteArray Clipboard::RawData(const QString& type) const
{
    const QMimeData* data = clipboardData();
    return data ? data->data(DragItem::mimeTypeFor(type)) : QByteArray();
}

bool Clipboard::RawDataAvailable(const QString& type) const
{
    const QMimeData* data = clipboardData();
    return data && data->hasFormat(DragItem::mimeTypeFor(type));
}

void Clipboard::AddRawData(const QString& type, const QByteArray& data)
{
    mRawData.append({ type, data });
    publish();
}

void Clipboard::publish()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    // mText is unset until text is first given; an empty string given counts as text and is set.
    if (mText)
        data->setText(*mText);
    for (const auto& [type, bytes] : mRawData)
        data->setData(DragItem::mimeTypeFor(type), bytes);
    // The clipboard takes ownership of the data, so each publish needs a new object.
    clipboard->setMimeData(data);
}
