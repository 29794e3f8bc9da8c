// StyledTabulonTest: three of the grid's style presets beside the framework's list box, with the same
// sample words: a source list on the left (three rows, an expanded group of eight children, each row
// but the group with a picture of its first letter in a circle), and on the right the list box, the
// list-box preset and the file-browser preset, stacked. Its one instance: sharedWindow<StyledTabulonTest>().
#pragma once

#include "DesktopWindow.h"

class DesktopListBox;
namespace TarvoTabulon {
class Tabulon;
}

class StyledTabulonTest : public DesktopWindow {
    Q_OBJECT
public:
    StyledTabulonTest();
    ~StyledTabulonTest() override;

    TarvoTabulon::Tabulon* Tabulon_SourceListStyle1 = nullptr;
    TarvoTabulon::Tabulon* TabulonFileBrowserStyle1 = nullptr;
    DesktopListBox* ListBox5 = nullptr;
    TarvoTabulon::Tabulon* TabulonListBoxStyle2 = nullptr;

private:
    void Tabulon_SourceListStyle1_Opening();
    // Gives the row just added the picture of its word's first letter.
    void giveLetterPicture(int row, const QString& word);
};
