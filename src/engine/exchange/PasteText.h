// Pasted text, read as the grid's paste reads it: lines of tab-separated fields, and the conversions of
// a field by the value it is to become. The text is outside input: any text reads, nothing of it is
// lost (what does not convert stays text), and reading it costs time and memory in proportion to it.
//
// Lines end at CR, LF or CR LF; two CRs in a row end one line. A line end at the very end of the text
// ends the last line (spreadsheets end what they copy with one); an empty text has no line. A field
// that starts with a double quote is quoted as spreadsheets write it: up to the closing quote, with
// each doubled quote standing for one, tabs and line ends inside kept; what follows the closing quote
// up to the field's end is kept as it is. A quote that no closing quote matches is an ordinary
// character, and so is every quote that does not start a field.
#pragma once

#include "TabulonEnumerations.h"
#include "Variant.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace pastetext {

// A field as the grid's copy writes it, so that Reader reads it back whole: a field that holds the
// delimiter, a tab, a CR or LF or the line break, or starts with a double quote, in double quotes with each
// quote doubled, as spreadsheets quote it; any other as it is.
QString quotedField(const QString& field, const QString& delimiter, const QString& lineBreak);

class Reader {
public:
    explicit Reader(QStringView text)
        : mText(text)
    {
    }
    // The next line's fields (fields is cleared first); False when the text has no line left.
    bool next(std::vector<QString>& fields);
    // The next line's number of fields, without making them.
    std::optional<qsizetype> skip();

private:
    // Reads one field from mPos; appends it when out is given. True when a line end or the end of the
    // text ended it (the line is over).
    bool field(QString* out);
    // The end of the quoted field opening at mPos, past its closing quote; -1 when none closes it.
    qsizetype closingQuote(qsizetype open);

    QStringView mText;
    qsizetype mPos = 0;
    // An opening quote at or after this place was found without a closing one: later ones are read as
    // ordinary characters at once, so that a text of many stray quotes is not scanned again and again.
    qsizetype mUnclosedFrom = -1;
};

// The lines of a text and their largest and smallest numbers of fields.
struct Shape {
    qsizetype lines = 0;
    qsizetype widest = 0;
    qsizetype narrowest = 0;
};
Shape measure(QStringView text);

// A number as a column of kind (Integer, Int64, Single, Double or Currency) holds it, from text with
// every "$" and "%" taken out and blanks around it trimmed, as the user writes it: a text that is a
// number in the default locale (its group separators included) is that number, so "1.500" is fifteen
// hundred where "." groups digits; any other text is read as written whatever the locale (digits, a "."
// fraction, an exponent, no grouping). Paste and the editor read numbers alike. Integral text in an
// integer column stays exact (an Integer column keeps a 64-bit value when it does not fit 32 bits); a
// fraction there is a Double. None when the text is no number or does not fit (the caller keeps the
// text).
std::optional<QVariant> readLocalNumber(const QString& text, ValueKind kind);

// A number's text in the default locale as readLocalNumber reads it back exactly: an Integer or Int64
// as plain digits, a Single, Double or Currency in its shortest exact form with the locale's decimal
// separator and no grouping. Any other value's plain text (valueText).
QString localNumberText(const QVariant& value);

// A date, with a time when the text has one: ISO forms ("2024-03-05", "2024-03-05 14:30:00",
// "2024-03-05T14:30:00.250"), then the default locale's short and long forms, also written out: a day
// or month of one digit where the form has two, a year of four digits where it has two ("7/4/1976" in
// the United States, "4.7.1976" in Germany). A two-digit year is read as spreadsheets read it: 00-29
// are 2000-2029, 30-99 are 1930-1999. None when it reads as no valid date.
std::optional<QDateTime> readDateTime(const QString& text);

// A check-box field as the grid's own text writes it, "text:state": the text and the state after the
// last colon when that is 0, 1 or 2; otherwise the whole field and no state.
struct CheckBoxField {
    QString text;
    std::optional<TarvoTabulon::TabulonEnumerations::CheckboxStates> state;
};
CheckBoxField readCheckBox(const QString& field);
// A check-box field of plain text, as spreadsheets write a check box: "true" or "false" in any letter
// case (blanks around it trimmed) is that state without text; anything else is the box's text.
CheckBoxField readShownCheckBox(const QString& field);

// "true", "yes" and "1" read True, ignoring case; anything else False.
bool readBoolean(const QString& field);

} // namespace pastetext
