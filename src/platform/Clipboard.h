// The framework's Clipboard over QClipboard: the system clipboard's text and raw data of this
// application's own types (the same MIME types as a DragItem's raw data, DragItem::mimeTypeFor).
//
// Reads ask the system clipboard each time. Writes replace the clipboard's whole content with what this
// object was given so far, so that text and raw data set one after the other travel together and a later
// write by anyone else (another object, another application) replaces both.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class Clipboard {
public:
    QString Text() const;
    void Text(const QString& value);
    bool TextAvailable() const;
    QByteArray RawData(const QString& type) const;
    bool RawDataAvailable(const QString& type) const;
    void AddRawData(const QString& type, const QByteArray& data);

private:
    void publish();

    std::optional<QString> mText;
    QList<std::pair<QString, QByteArray>> mRawData;
};
