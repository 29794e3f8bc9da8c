// The toolbar's frame, the vibrancy group (a translucent header, a translucent background with faint
// alternating rows) and the output group: the XML round trip, print and PDF.
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "Graphics.h"
#include "MessageBox.h"
#include "OptionScroller.h"
#include "PDF_Save_Example_Window.h"
#include "SharedWindow.h"
#include "Tabulon.h"
#include "printDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

using TarvoTabulon::Tabulon;

namespace {
// Beyond this many characters the box shows the start of the text and says how much it leaves out: a
// table of a million rows must not hold the window up while the box lays its text out.
constexpr int longTextShown = 2000000;

void showInScrollableBox(QWidget* parent, const QString& text)
{
    // The parent may be deleted while the box's loop turns, and the box, its child, with it.
    const QPointer<QDialog> box = new QDialog(parent);
    box->setWindowTitle(QStringLiteral("Tabulon"));
    auto* layout = new QVBoxLayout(box.data());
    auto* view = new QPlainTextEdit(box.data());
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (text.size() > longTextShown) {
        view->setPlainText(text.left(longTextShown)
            + QStringLiteral("\n… %1 more characters").arg(text.size() - longTextShown));
    } else {
        view->setPlainText(text);
    }
    layout->addWidget(view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, box.data());
    QObject::connect(buttons, &QDialogButtonBox::accepted, box.data(), &QDialog::accept);
    layout->addWidget(buttons);
    box->resize(700, 500);
    box->exec();
    delete box.data();
}
} // namespace

void DemoWindow::Rectangle1_Paint(Graphics& g)
{
    g.PenSize(2);
    g.DrawingColor(Color(0x88888888u));
    g.DrawRectangle(0, 0, g.Width() - 1, g.Height() - 1);
}

void DemoWindow::PushButton14_Pressed()
{
    Tabulon1->EnableVibrantHeader();
    Tabulon1->UsesSystemColors(true);
}

void DemoWindow::PushButton10_Pressed()
{
    Tabulon& g = *Tabulon1;
    if (!g.enableVibrancy(titleBarCheck->Value(), wholeWindowCheck->Value(), 0,
            Tabulon::NSVisualEffectMaterials::HUDWindow)) {
        MessageBox(QStringLiteral("Only available on MacOSX 10.10"));
        return;
    }
    // The title-bar strip lies over the top of the content: the options panel moves below it, once.
    if (titleBarCheck->Value() && g.HasFullSizeContentView && !mOptionsBelowTitleBar) {
        mOptionsBelowTitleBar = true;
        OptionWindow->Top(OptionWindow->Top() + 22);
        OptionWindow->Height(OptionWindow->Height() - 22);
    }
    g.BackgroundColor(Color(0xFFFFFFFFu));
    g.UsesSystemColors(false);
    g.ListBackgroundColorA(Color(0xDDFFFFFFu));
    g.ListBackgroundColorB(Color(0xDDEEEEEEu));
}

void DemoWindow::PushButton6_Pressed()
{
    Tabulon& g = *Tabulon1;
    const QDomDocument document = g.toXML(QList<int>(), true, true, false);
    const QString text = document.toString();
    if (showLongText)
        showLongText(text);
    else
        showInScrollableBox(this, text);
    g.RemoveAllRows();
    MessageBox(QStringLiteral("Reloading from generated XML"));
    g.LoadFromXML(document, -1);
}

void DemoWindow::PushButton15_Pressed()
{
    // The window is a dialog by type, yet opened from here it leaves the demo usable while the options
    // are chosen: it is shown without modality.
    printDialog& dialog = sharedWindow<printDialog>();
    dialog.theView(Tabulon1);
    if (!dialog.isVisible())
        dialog.setWindowModality(Qt::NonModal);
    dialog.Show();
}

void DemoWindow::PushButton24_Pressed()
{
    auto& dialog = sharedWindow<PDF_Save_Example_Window>();
    dialog.theView(Tabulon1);
    dialog.ShowModal();
}
