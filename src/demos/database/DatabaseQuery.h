// The database browser's query: the select statement made from the user's choices, and the label that
// reports a run.
//
// The statement selects the fields (every field, "*", when none is given) from the table, with a WHERE
// clause when both a WHERE field and a LIKE text are given. Names come from the opened file and the LIKE
// text from the user, so names are quoted (a field named "*" too) and the text is bound as the
// statement's one value: a quote in either stays part of the name or the text.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

struct SelectStatement {
    QString text;
    QVariantList values; // bound to the ? placeholders in order
    QString shown;       // the text with its values written in as SQL literals, for people to read
};

// quote turns a name into an identifier of the statement's text (Database::QuoteIdentifier).
SelectStatement buildSelectStatement(const QStringList& fields,
    const QString& table,
    const QString& whereField,
    const QString& likeText,
    const std::function<QString(const QString&)>& quote);

// "<rows> Records in <seconds> seconds", the time given in ticks of 1/60 s, with two decimals.
QString recordCountText(int rows, qint64 ticks);

// What the record grid shows for a binary value of that many bytes: "BLOB, 20.0 MB" (units of 1024).
QString blobText(qint64 bytes);
