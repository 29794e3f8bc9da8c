// The presenter behind Color::SelectedFromDialog: by default Qt's colour dialog, run modally. Tests put
// a presenter of their own in, so that no modal dialog runs; it answers the chosen colour, or nothing
// for a cancelled dialog.
#pragma once

#include "Color.h"

#include <QString>
#include <functional>
#include <optional>

using ColorDialogPresenter
    = std::function<std::optional<Color>(Color start, const QString& prompt, bool useAlpha)>;

// An empty presenter restores the built-in one. Answers the previous presenter.
ColorDialogPresenter setColorDialogPresenter(ColorDialogPresenter presenter);
