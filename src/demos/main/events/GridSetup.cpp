// The grid's sample content: its Opening types the six designer columns and adds 100 rows, six of them
// folders; RowExpanded gives a folder its children. A folder's children are invented on its first
// expansion and kept in its row tag as a list of (text, is-folder) pairs, so that the grid, which drops
// child rows when a folder collapses, gets the same children at every expansion.
#include "DemoWindow.h"
#include "ListColumn.h"
#include "OptionList.h"
#include "SampleState.h"
#include "Tabulon.h"

#include <QDateTime>

using namespace TarvoTabulon;

namespace {

// A child of a folder row, as kept in the folder's tag.
struct ChildRow {
    QString text;
    bool folder = false;
};

QVariant childListTag(const std::vector<ChildRow>& children)
{
    QVariantList tag;
    for (const ChildRow& child : children)
        tag.append(QVariant(QVariantList { child.text, child.folder }));
    return tag;
}

// The children a tag holds; none when the tag is no list of (text, Boolean) pairs, as another's code may
// have set it.
std::optional<std::vector<ChildRow>> childListFromTag(const QVariant& tag)
{
    if (tag.metaType() != QMetaType::fromType<QVariantList>())
        return std::nullopt;
    std::vector<ChildRow> children;
    for (const QVariant& entry : tag.toList()) {
        if (entry.metaType() != QMetaType::fromType<QVariantList>())
            return std::nullopt;
        const QVariantList pair = entry.toList();
        if (pair.size() != 2 || pair[0].metaType() != QMetaType::fromType<QString>()
            || pair[1].metaType() != QMetaType::fromType<bool>())
            return std::nullopt;
        children.push_back({ pair[0].toString(), pair[1].toBool() });
    }
    return children;
}

} // namespace

void DemoWindow::Tabulon1_Opening()
{
    Tabulon& g = *Tabulon1;
    g.ColumnTypeAt(0, Tabulon::CellTypes::CheckBox);
    g.ColumnTypeAt(1, Tabulon::CellTypes::Progress);
    g.ColumnTypeAt(2, Tabulon::CellTypes::PopupMenu);
    g.ColumnOptionListAt(2,
        std::make_shared<OptionList>(-1,
            QStringList { QStringLiteral("These"), QStringLiteral("Are"), QStringLiteral("Some"),
                QStringLiteral("Options") }));
    g.ColumnTypeAt(3, Tabulon::CellTypes::Editable);
    g.ColumnAttributesAt(3)->CueText = QStringLiteral("Enter Decimal Value");
    g.ColumnAttributesAt(3)->FormatString = QStringLiteral("######.######");
    g.ColumnTypeAt(4, Tabulon::CellTypes::DateChooser);
    g.ColumnTypeAt(5, Tabulon::CellTypes::Editable);

    const qint64 now = SampleState::now().toSecsSinceEpoch();
    for (int i = 0; i < 100; ++i) {
        const double progress = rnd();
        const int choice = int(rnd() * 3);
        const double number = rnd() * 1000;
        const QDateTime date = QDateTime::fromSecsSinceEpoch(now - qint64(rnd() * 1000000));
        const int red = int(rnd() * 255), green = int(rnd() * 255), blue = int(rnd() * 255);
        g.AddRow(QVariantList {
            i, progress, choice, number, date, QVariant::fromValue(Color::RGB(red, green, blue)) });
    }
    for (int row = 5; row <= 10; ++row)
        g.RowExpandableAt(row, true);

    g.AcceptFileDrop();
    g.AcceptTextDrop();
    g.AcceptPictureDrop();
    g.ColumnAttributesAt(2)->HeadingAlignment = Tabulon::Alignments::Center;
    g.ColumnAttributesAt(0)->MaxWidthExpression = QStringLiteral("200");
}

void DemoWindow::Tabulon1_RowExpanded(int row)
{
    logEvent("RowExpanded", "Row", row);
    Tabulon& g = *Tabulon1;
    if (g.ChildrenPersist())
        return;

    std::optional<std::vector<ChildRow>> children = childListFromTag(g.RowTagAt(row));
    if (!children) {
        children.emplace();
        const bool group = g.RowIsGroupAt(row);
        for (int j = 0; !(j > 15 * rnd()); ++j) {
            if (rnd() > 0.5 || group)
                children->push_back({ QStringLiteral("SubRow %1 of row %2").arg(j).arg(row), false });
            else
                children->push_back({ QStringLiteral("SubFolder %1 of %2").arg(j).arg(row), true });
        }
        g.RowTagAt(row, childListTag(*children));
    }
    for (const ChildRow& child : *children) {
        if (child.folder)
            g.AddExpandableRow(child.text);
        else
            g.AddRow(QVariantList { child.text });
    }
}
