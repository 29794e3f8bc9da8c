// The small dialog through which a grid is saved as a PDF file: four check boxes for the choices of the
// grid's PDF output (one page for the whole grid, cell backgrounds, the heading on every page, rows as
// tall as their text), Cancel and Save. Save hides the dialog, asks for the file, writes it through the
// grid's SaveAsPDF and closes the dialog; a failure shows "Error saving PDF", and why where the output
// says (PDF_Info_TVK::Failure); an output the user cancelled shows nothing.
//
// The window exists once (sharedWindow): an opener assigns its grid to theView, which places the dialog
// over the grid's window, and shows it modally. A grid that goes away meanwhile leaves nothing to save:
// Save then reports the failure.
#pragma once

#include "DesktopWindow.h"

#include <QPointer>
#include <functional>

class DesktopButton;
class DesktopCheckBox;
namespace TarvoTabulon {
class Tabulon;
}

class PDF_Save_Example_Window : public DesktopWindow {
    Q_OBJECT
public:
    PDF_Save_Example_Window();
    ~PDF_Save_Example_Window() override;

    DesktopButton* const PushButton1;
    DesktopCheckBox* const CheckBoxSinglePage;
    DesktopCheckBox* const CheckBoxDrawBackground;
    DesktopCheckBox* const CheckBoxHeaderOnEveryPage;
    DesktopCheckBox* const CheckBoxExposeAllText;
    DesktopButton* const PushButton2;

    TarvoTabulon::Tabulon* theView() const;
    // Keeps the grid and centres this window across the grid's window, its top a third of the way down.
    void theView(TarvoTabulon::Tabulon* grid);

    void PushButton1_Pressed();
    void PushButton2_Pressed();

    // Asks the user for the file to write, starting from the default name; empty when cancelled. Tests
    // replace it; answers the one it replaced (an empty function puts back the standard dialog).
    using SaveFileDialog = std::function<QString(const QString& defaultName)>;
    static SaveFileDialog setSaveFileDialog(SaveFileDialog dialog);

private:
    QPointer<TarvoTabulon::Tabulon> mtheView;
};
