// The Edit menu's commands and their standard keys on a shown grid: the host's events first, a running
// editor before the grid, the grid's clipboard and selection operations, and a handled paste that goes
// no further.
#include "DataSource.h"
#include "GridInput.h"
#include "editing/tbCellEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using RowSelectionTypes = tbTabulonInternals::RowSelectionTypes;

struct EditMenu : testing::Test {
    EditMenu()
    {
        g.settings.mSelectionType = RowSelectionTypes::Multiple;
        g.EditCopyHandler = [this] {
            heard << QStringLiteral("EditCopyHandler");
            return hostTakes;
        };
        g.EditCutHandler = [this] {
            heard << QStringLiteral("EditCutHandler");
            return hostTakes;
        };
        g.EditPasteHandler = [this] {
            heard << QStringLiteral("EditPasteHandler");
            return hostTakes;
        };
        g.SelectAll = [this] {
            heard << QStringLiteral("SelectAll");
            return hostTakes;
        };
        in.show();
        g.iDataSource->Selected(2, true);
        clipboard()->setText(QStringLiteral("on the clipboard"));
    }
    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    // The running editor's line edit, holding "edited text".
    QLineEdit* edit(int row, int column)
    {
        g.editingCell(Pair { row, column });
        g.iActiveCell()->Text(QStringLiteral("edited text"));
        return g.editing.Edit->TextField1()->findChild<QLineEdit*>();
    }

    // Declared first: the grid's events may still be raised while it is destroyed.
    QStringList heard;
    InputGrid in { 10 };
    ProbeGrid& g = in.g;
    bool hostTakes = false;
};

TEST_F(EditMenu, CopyPutsTheSelectionOnTheClipboardUnlessTheHostTakesIt)
{
    EXPECT_TRUE(in.key(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("r2\t\t\t\t"));
    clipboard()->setText(QStringLiteral("before"));
    hostTakes = true;
    EXPECT_TRUE(g.handleMenuItem(QStringLiteral("EditCopy")));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(heard, (QStringList { "EditCopyHandler", "EditCopyHandler" }));
}

TEST_F(EditMenu, WhileACellIsEditedTheEditorDoesTheCommandsFirst)
{
    QLineEdit* field = edit(4, 1);
    field->setFocus();
    // The keys reach the editor's text control, which pastes and selects by itself.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText(), QStringLiteral("edited text"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("on the clipboard"));
    // So does the menu, whose items start at the focus.
    field->selectAll();
    EXPECT_TRUE(DesktopUIControl::dispatchMenuItem(QStringLiteral("EditCut"), field));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("on the clipboard"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(EditMenu, TheGridHandsPasteAndSelectAllToTheEditorWhenAsked)
{
    QLineEdit* field = edit(4, 1);
    field->setSelection(0, 6);
    // The grid taking the focus would end the edit: the commands come to it as the menu sends them.
    EXPECT_TRUE(g.handleMenuItem(QStringLiteral("EditPaste")));
    EXPECT_EQ(field->text(), QStringLiteral("on the clipboard text"));
    EXPECT_TRUE(g.handleMenuItem(QStringLiteral("EditSelectAll")));
    EXPECT_EQ(field->selectedText(), field->text());
    // Copy leaves the edited text alone and puts nothing on the clipboard.
    clipboard()->setText(QStringLiteral("before"));
    EXPECT_TRUE(g.handleMenuItem(QStringLiteral("EditCopy")));
    EXPECT_EQ(clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(heard, (QStringList { "EditPasteHandler", "EditCopyHandler" }));
}

TEST_F(EditMenu, CutEndsTheEditFirst)
{
    edit(2, 1);
    EXPECT_TRUE(g.handleMenuItem(QStringLiteral("EditCut")));
    EXPECT_FALSE(g.editingCell());
    // The edit is stored before the row is cut.
    EXPECT_EQ(clipboard()->text(), QStringLiteral("r2\tedited text\t\t\t"));
}

// A paste the grid or its host did answers True: the window and the application do not paste again.
TEST_F(EditMenu, AHandledPasteGoesNoFurther)
{
    EXPECT_TRUE(g.handleMenuItem(QStringLiteral("EditPaste")));
    hostTakes = true;
    EXPECT_TRUE(g.handleMenuItem(QStringLiteral("EditPaste")));
    // With no text to paste the command is left to others.
    hostTakes = false;
    clipboard()->clear();
    EXPECT_FALSE(g.handleMenuItem(QStringLiteral("EditPaste")));
    EXPECT_EQ(heard, (QStringList { "EditPasteHandler", "EditPasteHandler", "EditPasteHandler" }));
}

TEST_F(EditMenu, SelectAllSelectsEveryShownRowUnlessTheHostTakesIt)
{
    g.iDataSource->RowHiddenAssign(5, true);
    EXPECT_TRUE(in.key(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(g.iSelectedRows(), (QList<int> { 0, 1, 2, 3, 4, 6, 7, 8, 9 }));
    g.iClearSelections(false);
    hostTakes = true;
    EXPECT_TRUE(in.key(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(g.iSelCount(), 0);
    EXPECT_EQ(heard, (QStringList { "SelectAll", "SelectAll" }));
}

} // namespace
