// The grid's XML entry points: the flags on the way out, the grid brought up to date on the way in, and
// a document that fails leaving the grid as it was.
#include "Exceptions.h"
#include "ModelFixture.h"
#include "XmlQuery.h"

#include <QDomDocument>

namespace {

using Xml = ModelGrid;

TEST_F(Xml, ToXMLChoosesTheParts)
{
    // An empty row list stands for the whole grid here: the six Row elements counted below include
    // hidden row 4.
    ds().RowHiddenAssign(4, true);
    const QString plain = g.toXML({}, false, false, false).toString(-1);
    EXPECT_TRUE(plain.startsWith("<TableData><Rows><Row"));
    EXPECT_FALSE(plain.contains("<Columns"));
    EXPECT_EQ(elementsAtPath(g.toXML({}, false, false, false), u"/TableData/Rows/Row").size(), 6);
    EXPECT_EQ(plain.count("Hidden"), 1) << "hidden rows are always marked";
    EXPECT_TRUE(g.toXML({ 1 }, true, true, false).toString(-1).contains("<Columns"));
    // The text form is the same document.
    EXPECT_EQ(xmlDocumentFromText(g.toXMLText({ 0, 2 }, true, true, true)).toString(-1),
        g.toXML({ 0, 2 }, true, true, true).toString(-1));
}

TEST_F(Xml, FromXMLAddsRowsAndBringsTheGridUpToDate)
{
    // Written before row 2 becomes a folder, so the two rows it carries bring no folder mark with
    // them.
    const QByteArray rowsOnly = g.toXMLText({ 0, 1 }, false, false, false);
    ds().isFolder(2, true);
    g.iHierarchical(true);
    int selectionChanges = 0;
    g.SelectionChanged = [&] { ++selectionChanges; };

    // Position 0 puts the two rows in front: the old row 0 is now row 2, and the folder moves from
    // row 2 to row 4.
    g.fromXMLText(rowsOnly, 0);
    EXPECT_EQ(ds().Count(), 8);
    EXPECT_EQ(ds().CellText(0, 0), "0,0");
    EXPECT_EQ(ds().CellText(2, 0), "0,0");
    EXPECT_TRUE(g.iHierarchical()) << "a folder is left";

    ds().isFolder(4, false);
    // Position -1 appends, so rows 8 and 9 are copies of rows 0 and 1. With the mark at row 4
    // cleared beforehand, no folder is left after it.
    g.fromXML(xmlDocumentFromText(rowsOnly), -1);
    EXPECT_EQ(ds().Count(), 10);
    EXPECT_EQ(ds().CellText(9, 1), "1,1");
    EXPECT_FALSE(g.iHierarchical()) << "no row is a folder any more";
    EXPECT_EQ(g.timers.AddRowCompleteTimer->Mode(), 0) << "the layout was completed at once";
    EXPECT_TRUE(g.iSelectedRows().isEmpty());
    EXPECT_EQ(selectionChanges, 0);

    // A column part replaces rows and columns.
    const QByteArray table = g.toXMLText({ 3 }, true, false, false);
    // A fourth column makes the replacement visible: the document holds three columns and one row,
    // and the grid ends with just those.
    g.iAddColumn(QStringLiteral("D"), QString());
    g.fromXMLText(table, -1);
    EXPECT_EQ(ds().Count(), 1);
    EXPECT_EQ(ds().ColumnCount(), 3);
}

TEST_F(Xml, AFailingDocumentLeavesTheGridAsItWas)
{
    ds().isFolder(1, true);
    ds().RowParent(2, 1);
    g.iHierarchical(true);
    const QByteArray before = g.toXMLText({}, true, true, true);
    // The three texts fail differently: the first is well-formed but holds a value that is no
    // integer, the second stops with elements open, the third is not markup.
    for (const QByteArray& text : { QByteArray("<TableData><Rows><Row><Cell><Value><Int64>x</Int64>"
                                               "</Value></Cell></Row></Rows></TableData>"),
             QByteArray("<TableData><Rows><Row>"), QByteArray("not xml") }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(g.fromXMLText(text, -1), XmlException);
        EXPECT_EQ(g.toXMLText({}, true, true, true), before);
        EXPECT_TRUE(g.iHierarchical());
    }
}

} // namespace
