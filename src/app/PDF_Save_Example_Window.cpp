/*
 * Lays out the options dialog and carries out the save. Assigning theView stores the grid in a
 * guarded pointer and moves the dialog; pressing Save copies the check boxes into a PDF_Info_TVK,
 * asks for a file name and hands both to the grid. That object also carries the outcome back, as
 * Cancelled and Failure are read from it afterwards to choose the message. Both buttons end in
 * Close.
 */
#include "PDF_Save_Example_Window.h"

#include "DesktopButton.h"
#include "DesktopCheckBox.h"
#include "Exceptions.h"
#include "Guard.h"
#include "MessageBox.h"
#include "exchange/PDF_Info_TVK.h"
#include "Tabulon.h"

#include <QFileDialog>

using TarvoTabulon::Tabulon;

namespace {
// Holds the replaceable file question for the whole program. It returns a reference so that
// setSaveFileDialog can exchange the stored function in place.
PDF_Save_Example_Window::SaveFileDialog& saveFileDialog()
{
    static PDF_Save_Example_Window::SaveFileDialog dialog;
    return dialog;
}

QString askForFile(const QString& defaultName)
{
    if (saveFileDialog())
        return saveFileDialog()(defaultName);
    return QFileDialog::getSaveFileName(nullptr, QString(), defaultName);
}

void placeCheckBox(DesktopCheckBox* box, int top, const char* caption, int tabIndex)
{
    box->Left(20);
    box->Top(top);
    box->Width(142);
    box->Height(20);
    box->Caption(QLatin1String(caption));
    box->TabIndex(tabIndex);
}
} // namespace

PDF_Save_Example_Window::SaveFileDialog PDF_Save_Example_Window::setSaveFileDialog(SaveFileDialog dialog)
{
    // After the swap the parameter holds the former function, which is what the caller gets back
    // to restore later.
    std::swap(saveFileDialog(), dialog);
    return dialog;
}

PDF_Save_Example_Window::PDF_Save_Example_Window()
    : PushButton1(new DesktopButton(this))
    , CheckBoxSinglePage(new DesktopCheckBox(this))
    , CheckBoxDrawBackground(new DesktopCheckBox(this))
    , CheckBoxHeaderOnEveryPage(new DesktopCheckBox(this))
    , CheckBoxExposeAllText(new DesktopCheckBox(this))
    , PushButton2(new DesktopButton(this))
{
    BackgroundColor(Colors::White);
    Title(QStringLiteral("PDF Options"));
    Width(204);
    Height(196);
    MinimumWidth(64);
    MinimumHeight(64);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Type(1);
    HasMinimizeButton(false);
    HasMaximizeButton(false);
    Resizeable(false);
    DefaultLocation(0);
    HasBackgroundColor(false);

    PushButton1->Left(112);
    PushButton1->Top(156);
    PushButton1->Width(80);
    PushButton1->Height(20);
    PushButton1->LockLeft(false);
    PushButton1->LockTop(false);
    PushButton1->LockRight(true);
    PushButton1->LockBottom(true);
    PushButton1->Caption(QStringLiteral("Save"));
    PushButton1->Default(true);
    PushButton1->TabIndex(0);

    // The boxes stand 32 points apart, from 20 to 116, and their tab order runs between Save (0)
    // and Cancel (5).
    placeCheckBox(CheckBoxSinglePage, 20, "SinglePage", 1);
    placeCheckBox(CheckBoxDrawBackground, 52, "DrawBackground", 2);
    placeCheckBox(CheckBoxHeaderOnEveryPage, 84, "HeaderOnEveryPage", 3);
    placeCheckBox(CheckBoxExposeAllText, 116, "ExposeAllText", 4);

    PushButton2->Left(20);
    PushButton2->Top(156);
    PushButton2->Width(80);
    PushButton2->Height(20);
    PushButton2->Caption(QStringLiteral("Cancel"));
    PushButton2->Cancel(true);
    PushButton2->TabIndex(5);

    PushButton1->Pressed = [this] { PushButton1_Pressed(); };
    PushButton2->Pressed = [this] { PushButton2_Pressed(); };
}

PDF_Save_Example_Window::~PDF_Save_Example_Window() = default;

Tabulon* PDF_Save_Example_Window::theView() const
{
    return mtheView;
}

void PDF_Save_Example_Window::theView(Tabulon* grid)
{
    mtheView = grid;
    // Without a grid, or with one that is in no window, the dialog keeps its position; the grid is
    // stored all the same.
    const DesktopWindow* w = grid ? grid->Window() : nullptr;
    if (!w)
        return;
    // For a grid window at 100, 50 of size 1000 by 600 and this width of 204, the left edge is 100
    // + 500 - 102 = 498 and the top is 50 + 200 = 250.
    Left(int(w->Left() + w->Width() / 2.0 - Width() / 2.0));
    Top(int(w->Top() + w->Height() / 3.0));
}

void PDF_Save_Example_Window::PushButton1_Pressed()
{
    // Hiding keeps the window and its check boxes alive, so their values can still be read below.
    Hide();
    auto info = std::make_shared<PDF_Info_TVK>();
    info->DrawBackground = CheckBoxDrawBackground->Value();
    info->DrawHeaderOnEveryPage = CheckBoxHeaderOnEveryPage->Value();
    info->SinglePage = CheckBoxSinglePage->Value();
    info->ExposeAllText = CheckBoxExposeAllText->Value();
    info->Width = 0;

    // An empty name means the user cancelled: nothing is written, no message appears and the
    // dialog closes.
    const QString file = askForFile(QStringLiteral("test.pdf"));
    // The event loop turns while the pages are written: whatever runs meanwhile may close this window.
    const QPointer<PDF_Save_Example_Window> alive(this);
    if (!file.isEmpty()) {
        // A grid gone, a file that cannot be written, what the program changed meanwhile or a failure while
        // the pages are drawn: the user hears of it here, and why where the output says, instead of the
        // dialog vanishing with nothing written.
        bool saved = false;
        // A RuntimeException counts as a failed save. An exception of another kind passes through,
        // and the Close below is then not reached.
        try {
            // The grid is tested here and not earlier, since it may have gone while the file
            // question was open; a null pointer gives false and so leads to the message. From here
            // to the test of alive the code uses locals alone.
            saved = mtheView && mtheView->SaveAsPDF(file, info);
        } catch (const RuntimeException&) {
            saved = false;
        }
        // Cancelled while the pages were written: the user knows, and nothing was written.
        if (!saved && !info->Cancelled)
            MessageBox(info->Failure.isEmpty() ? QStringLiteral("Error saving PDF")
                                               : QStringLiteral("Error saving PDF: ") + info->Failure);
    }
    if (alive)
        Close();
}

void PDF_Save_Example_Window::PushButton2_Pressed()
{
    Close();
}

#include "moc_PDF_Save_Example_Window.cpp"
