// Helpers shared by the data source's tests: access to its private state, and a host view that
// records the notifications it receives.
#pragma once

#include "DataSourceMaps.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <ostream>

// Readable QStrings in the tests' failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const Color& c, std::ostream* os)
{
    *os << "Color(0x" << std::hex << c.value() << std::dec << ')';
}

// Colours the tests set and read back.
inline const Color kRed { 0x00FF0000u }, kGreen { 0x0000FF00u }, kBlue { 0x000000FFu };

inline QVariant colour(Color c)
{
    return QVariant::fromValue(c);
}

// A table of the given numbers of columns and stored rows; the rows get their IDs when first asked for.
inline void fillTable(tbDataSource& ds, int rows, int columns)
{
    for (int c = 0; c < columns; ++c)
        ds.AddColumn(QStringLiteral("C%1").arg(c));
    ds.Count(true, rows);
}

// Declared a friend by tbDataSource.
struct DataSourceTestAccess {
    static DataSourceMaps& maps(tbDataSource& ds) { return *ds.mMaps; }
    static quint32& LastID(tbDataSource& ds) { return ds.LastID; }
    static bool IDsRolledOver(tbDataSource& ds) { return ds.IDsRolledOver; }
    static quint32 GetUniqueRowID(tbDataSource& ds) { return ds.GetUniqueRowID(); }
    static quint64 Make_cellKey(tbDataSource& ds, quint32 rowID, quint32 column)
    {
        return ds.Make_cellKey(rowID, column);
    }
    static std::size_t hostViewCount(tbDataSource& ds) { return ds.HostViews.size(); }
    static int mcount(tbDataSource& ds) { return ds.mcount; }
    static QList<quint32>& PickedUpRows(tbDataSource& ds) { return ds.PickedUpRows; }
    static QList<quint32>& RowsHiddenForDrag(tbDataSource& ds) { return ds.RowsHiddenForDrag; }
};

// Moves the stored rows as an insertion and a sort would, through RowIDs itself: a new row goes in
// first, then the order is reversed. Every row keeps its ID; find it again with RowByID.
inline void insertRowAndReverse(tbDataSource& ds)
{
    ds.RowIDs.insert(0, DataSourceTestAccess::GetUniqueRowID(ds));
    std::vector<quint32> ids = ds.RowIDs.ids();
    std::reverse(ids.begin(), ids.end());
    ds.RowIDs.assign(std::move(ids));
}

// A view that writes every notification it receives, with its name, into a shared log.
class RecordingView : public QObject, public HostView {
public:
    RecordingView(QString name, QStringList& log, tbDataSource* bound = nullptr)
        : bound(bound)
        , mName(std::move(name))
        , mLog(log)
    {
    }

    tbDataSource* boundDataSource() const override { return bound; }
    void HandeDataSource_CellChanged(int row, int column, bool scroll) override
    {
        record(QStringLiteral("CellChanged(%1,%2,%3)").arg(row).arg(column).arg(text(scroll)));
    }
    void HandeDataSource_ColumnAdded(int column) override
    {
        record(QStringLiteral("ColumnAdded(%1)").arg(column));
    }
    void HandeDataSource_CountChanged() override { record(QStringLiteral("CountChanged")); }
    void HandeDataSource_DataChanged() override { record(QStringLiteral("DataChanged")); }
    void HandeDataSource_RowChanged(int row, bool scroll) override
    {
        record(QStringLiteral("RowChanged(%1,%2)").arg(row).arg(text(scroll)));
    }
    void HandeDataSource_SelectionChanged() override { record(QStringLiteral("SelectionChanged")); }
    void HandeDataSource_RowAltered(int row) override { record(QStringLiteral("RowAltered(%1)").arg(row)); }
    void HandeDataSource_HeightsChanged(int row) override
    {
        record(QStringLiteral("HeightsChanged(%1)").arg(row));
    }

    tbDataSource* bound;
    // Runs after the notification is recorded, inside the delivery.
    std::function<void()> onNotified;

private:
    static QString text(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }
    void record(const QString& what)
    {
        mLog << mName + QLatin1Char(':') + what;
        if (onNotified)
            onNotified();
    }

    QString mName;
    QStringList& mLog;
};
