// The initial value: a grid's first content given as one text, a line per row and cells separated by
// tabs (no quoting, so a cell holds neither a tab nor a line break). With the heading shown, and no
// heading assigned through iHeading, the first line holds the headings. Loading appends: rows already
// there stay, existing columns keep their settings and only take new headings, and a first line with
// more parts than columns appends columns. Every line adds one row through iAddRow, whose completion
// lays the rows out once after the load.
//
// Reads and writes: mmInitialValue; reads miHasHeading, HeadingWasSet, isOpen.
#include "Convert.h"
#include "DataSource.h"
#include "tbTabulonInternals.h"

void tbTabulonInternals::mInitialValue(const QString& text)
{
    if (textEquals(text, settings.mmInitialValue))
        return;
    settings.mmInitialValue = text;
    if (isOpen)
        LoadInitialValue();
}

void tbTabulonInternals::LoadInitialValue()
{
    QString text = settings.mmInitialValue;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    settings.mmInitialValue = text;
    // An empty text loads nothing; a line break at the end of a text ends it with an empty row.
    if (text.isEmpty())
        return;
    QStringList lines = text.split(QLatin1Char('\n'));
    tbDataSource& source = requireDataSource();
    if (header.miHasHeading && !header.HeadingWasSet) {
        // Straight to the data source, so that these headings leave HeadingWasSet as it is. New columns
        // are copies of the data source's template, not of the grid's.
        const QStringList headings = lines.takeFirst().split(QLatin1Char('\t'));
        for (int i = 0; i < headings.size(); ++i) {
            if (i > source.ColumnCount() - 1)
                source.AddColumn(headings[i]);
            else
                source.ColumnHeading(i, headings[i]);
        }
    }
    for (const QString& line : lines)
        iAddRow(line.split(QLatin1Char('\t')));
}
