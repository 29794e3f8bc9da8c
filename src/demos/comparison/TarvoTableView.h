// The table view of NSTableView (NSTableView.h): a QTableView that is its own model's and delegate's
// only client. The model asks the wrapper for everything (TarvoTableModel); the delegate lets an edit end
// only when the wrapper's CellAction allows it, and stores nothing (TarvoCellDelegate).
//
// Answers per cell in view: kind, text, font and check state are asked once per cell while its row stays
// in view; a row that leaves the view, and Reload, drop them. Row heights: without a RowHeight handler
// every row has the view's own height (a uniform height, so a count in the millions costs nothing);
// with one, the rows in view take theirs (at least 1 point) as they come into view.
#pragma once

#include "NSTableView.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

class TarvoTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString title;
        QString identifier;
    };
    // What one cell answered, asked once while it is in view.
    struct CellAnswers {
        NSTableView::cellTypes kind = NSTableView::cellTypes::Label;
        QString text;
        QFont font;
        bool checked = false;
    };

    TarvoTableModel(NSTableView& wrapper, QTableView& view);

    void addColumn(const QString& title, const QString& identifier);
    const Column& column(int logical) const { return mColumns[logical]; }
    // Forgets every answer and asks the row count again.
    void reload();
    // Forgets the answers of rows outside first ... last.
    void keepRows(int first, int last);
    // The cell's answers, asked of the wrapper when not kept; null when the wrapper is gone or failed.
    const CellAnswers* answers(int row, int logicalColumn) const;
    // The wrapper's CellAction for the cell, or False when the wrapper is gone or failed.
    bool cellAction(int row, int logicalColumn, const QVariant& value) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static quint64 key(int row, int logicalColumn) { return (quint64(quint32(row)) << 32) | quint32(logicalColumn); }
    // The column's place in the view now: the user may have moved it.
    int shownColumn(int logicalColumn) const;

    QPointer<NSTableView> mWrapper;
    QTableView& mView;
    std::vector<Column> mColumns;
    int mRowCount = 0;
    mutable QHash<quint64, CellAnswers> mAnswers;
};

class TarvoCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TarvoCellDelegate(TarvoTableModel& model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    TarvoTableModel& mModel;
};

class TarvoTableView : public QTableView {
    Q_OBJECT
public:
    TarvoTableView(NSTableView& wrapper, QWidget* parent);

    TarvoTableModel& tableModel() { return mModel; }
    void reload();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    // Drops the answers of rows out of view and, with a RowHeight handler, sizes the rows in view.
    void followRowsInView();
    // The platform's first-column autoresizing: the first column takes every change of the width the
    // rows have (the view resized, a vertical scroll bar come or gone), and gives up what the columns
    // need beyond it, so that no horizontal scroll bar shows while the first column can still shrink.
    void fitFirstColumn();

    NSTableView& mWrapper;
    TarvoTableModel mModel;
    // The first row and the view's height when the rows in view were last sized.
    int mSizedFirst = -1;
    int mSizedHeight = -1;
    // The rows' width when the first column was last fitted; -1 before the first fit.
    int mFittedWidth = -1;
    bool mFitting = false;
};
