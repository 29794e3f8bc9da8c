// The four style presets: subclasses of Tabulon that give a grid a look without code in the host. Each
// sets its properties once, in its Opening, which runs inside the grid's opening after the colours and the
// data source are in place and before the layers and columns are sized, and before the host's Opening: a
// host changes any of them there and the sizing takes its values.
//
//   TabulonFileBrowserStyle   a file list: 13-point text, a static header 23 high, alternating rows
//   TabulonListBoxStyle       the framework's list box: a flat light header 24 high, no alternation
//   Tabulon_SourceListStyle   a side bar: translucent background, rounded selection bands, 32-high rows,
//                             every row picture a TemplatePicture (drawn in the text colour)
//   TabulonDefaultStyle       the plain grid
//
// Events a preset handles and declares anew (its own member of the same name hides Tabulon's) reach its
// host after the preset's work: Activated, Change, Deactivated, FocusLost, FocusReceived and Opening for
// the file-browser and list-box styles, which share them through TabulonReRaisingStyle (and
// SelectionChanged for the list box), Opening for the source list. The source list takes
// PaintCellBackground for itself: its host cannot handle it.
#pragma once

#include "Tabulon.h"

namespace TarvoTabulon {

// The file-browser and list-box styles alike handle Activated, Change, Deactivated, FocusLost and
// FocusReceived: UpdateCellBorders, then their own event of that name. Each handles Opening itself.
class TabulonReRaisingStyle : public Tabulon {
    Q_OBJECT

public:
    ~TabulonReRaisingStyle() override;

    // Called before each re-raised event; does nothing.
    virtual void UpdateCellBorders() { }

    Event<void()> Activated;
    Event<void()> Change;
    Event<void()> Deactivated;
    Event<void()> FocusLost;
    Event<void()> FocusReceived;
    Event<void()> Opening;

protected:
    explicit TabulonReRaisingStyle(QWidget* parent);
};

class TabulonFileBrowserStyle : public TabulonReRaisingStyle {
    Q_OBJECT

public:
    explicit TabulonFileBrowserStyle(QWidget* parent = nullptr);
    ~TabulonFileBrowserStyle() override;
};

class TabulonListBoxStyle : public TabulonReRaisingStyle {
    Q_OBJECT

public:
    explicit TabulonListBoxStyle(QWidget* parent = nullptr);
    ~TabulonListBoxStyle() override;

    Event<void()> SelectionChanged;
};

class Tabulon_SourceListStyle : public Tabulon {
    Q_OBJECT

public:
    explicit Tabulon_SourceListStyle(QWidget* parent = nullptr);
    ~Tabulon_SourceListStyle() override;

    // The row's picture as a TemplatePicture copy of picture; null clears it.
    using Tabulon::RowPictureAt;
    void RowPictureAt(int row, const std::shared_ptr<Picture>& picture) override;

    Event<void()> Opening;
};

class TabulonDefaultStyle : public Tabulon {
    Q_OBJECT

public:
    explicit TabulonDefaultStyle(QWidget* parent = nullptr)
        : Tabulon(parent)
    {
    }
};

} // namespace TarvoTabulon
