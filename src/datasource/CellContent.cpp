// tbDataSource: the per-cell content attributes: check state, types, option lists, containers, texts,
// pictures, tags.
//
// FIXME(datasource): not built yet; every operation below is a placeholder that throws.
#include "DataSourceMaps.h"

bool tbDataSource::CellCheck(int, int)
{
    notBuilt("CellCheck");
}

void tbDataSource::CellCheck(int, int, bool)
{
    notBuilt("CellCheck");
}

bool tbDataSource::CellCheckEnabled(int, int)
{
    notBuilt("CellCheckEnabled");
}

void tbDataSource::CellCheckEnabled(int, int, bool)
{
    notBuilt("CellCheckEnabled");
}

QPointer<TarvoTabulon::CellContainer> tbDataSource::CellContainer(int, int)
{
    notBuilt("CellContainer");
}

void tbDataSource::CellContainer(int, int, const QPointer<TarvoTabulon::CellContainer>&)
{
    notBuilt("CellContainer");
}

QString tbDataSource::CellCueText(int, int)
{
    notBuilt("CellCueText");
}

void tbDataSource::CellCueText(int, int, const QString&)
{
    notBuilt("CellCueText");
}

QString tbDataSource::CellFormatString(int, int)
{
    notBuilt("CellFormatString");
}

void tbDataSource::CellFormatString(int, int, const QString&)
{
    notBuilt("CellFormatString");
}

QString tbDataSource::CellHelpTag(int, int)
{
    notBuilt("CellHelpTag");
}

void tbDataSource::CellHelpTag(int, int, const QString&)
{
    notBuilt("CellHelpTag");
}

std::shared_ptr<TarvoTabulon::OptionList> tbDataSource::CellOptionList(int, int)
{
    notBuilt("CellOptionList");
}

void tbDataSource::CellOptionList(int, int, std::shared_ptr<OptionList>)
{
    notBuilt("CellOptionList");
}

std::shared_ptr<Picture> tbDataSource::CellPicture(int, int)
{
    notBuilt("CellPicture");
}

void tbDataSource::CellPicture(int, int, std::shared_ptr<Picture>)
{
    notBuilt("CellPicture");
}

Enums::CheckboxStates tbDataSource::CellState(int, int)
{
    notBuilt("CellState");
}

void tbDataSource::CellState(int, int, Enums::CheckboxStates)
{
    notBuilt("CellState");
}

QVariant tbDataSource::CellTag(int, int)
{
    notBuilt("CellTag");
}

void tbDataSource::CellTag(int, int, const QVariant&)
{
    notBuilt("CellTag");
}

Enums::TextWrapModes tbDataSource::CellTextWrapMode(int, int)
{
    notBuilt("CellTextWrapMode");
}

void tbDataSource::CellTextWrapMode(int, int, Enums::TextWrapModes)
{
    notBuilt("CellTextWrapMode");
}

Enums::CellTypes tbDataSource::CellType(int, int)
{
    notBuilt("CellType");
}

void tbDataSource::CellType(int, int, Enums::CellTypes)
{
    notBuilt("CellType");
}
