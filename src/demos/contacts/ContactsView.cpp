/*
 * Builds a window with one grid whose single column shows contact cards, and fills it with made-up
 * contacts. The constructor only sets up the grid and its Opening handler. When that handler runs,
 * it creates the template card, takes the row height from it and adds the rows, each with a
 * contact as its tag. The contacts draw from one random source, in a fixed order.
 */
#include "ContactsView.h"

#include "Format.h"
#include "ListColumn.h"
#include "SampleState.h"
#include "Tabulon.h"

#include <cmath>

using TarvoTabulon::Tabulon;

namespace {
const QStringList kFirstNames { "Bob", "Ann", "Mike", "Bill", "Jen", "Tony", "Pete" };
const QStringList kLastNames { "Smith", "Murray", "Cortez", "Carson" };
const QString kMailDomain = QStringLiteral("example.com");
constexpr int kContacts = 101;

const QString& pick(const QStringList& names, double r)
{
    // With four names, r = 0.5 gives index 2, Cortez. The cap keeps an r of 1.0 from reaching
    // index 4, one past the end.
    return names[std::min(qsizetype(r * double(names.size())), names.size() - 1)];
}

// The fraction is dropped before the digits are laid out: rounded, 0.9999 would make a group a digit
// longer.
QString digits(double r, int scale, const QString& mask)
{
    return Format(std::trunc(r * scale), mask);
}
} // namespace

std::shared_ptr<ContactDictionary> makeSampleContact(const std::function<double()>& random)
{
    auto contact = std::make_shared<ContactDictionary>();
    // The draws stand in separate statements because each advances the source: reordering them
    // would change this contact and those that follow. A contact takes four draws, or seven when
    // it has a phone number.
    const QString first = pick(kFirstNames, random());
    const QString last = pick(kLastNames, random());
    contact->insert(QStringLiteral("FirstName"), first);
    contact->insert(QStringLiteral("LastName"), last);
    // A draw of 0.3 or less leaves the key out altogether, and the card then shows an empty field.
    if (random() > 0.3)
        contact->insert(QStringLiteral("Email"), first.toLower() + '.' + last.toLower() + '@' + kMailDomain);
    if (random() > 0.3) {
        const QString a = digits(random(), 1000, QStringLiteral("000"));
        const QString b = digits(random(), 1000, QStringLiteral("000"));
        const QString c = digits(random(), 10000, QStringLiteral("0000"));
        contact->insert(QStringLiteral("Phone"), a + '-' + b + '-' + c);
    }
    return contact;
}

ContactsView::ContactsView()
    : random(SampleState::uniformSource(7))
{
    Title(QStringLiteral("Contacts"));
    Width(446);
    Height(400);
    MinimumWidth(64);
    MinimumHeight(64);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Type(0);
    Resizeable(true);
    DefaultLocation(0);
    BackgroundColor(Colors::White);
    HasBackgroundColor(false);

    auto* grid = new Tabulon(this);
    TabulonCardView = grid;
    grid->setGeometry(0, 0, 446, 400);
    grid->LockRight(true);
    grid->LockBottom(true);
    grid->ColumnCount(1);
    grid->DefaultColumnWidth(QStringLiteral("400"));
    grid->DefaultMinColumnWidth(QStringLiteral("50"));
    grid->DefaultRowHeight(22);
    grid->HasHeader(false);
    grid->HeaderHeight(0);
    grid->RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    grid->AllowRowDragging(false);
    grid->AllowRowReordering(true);
    grid->AllowResizableColumns(true);
    grid->GridLinesHorizontalStyle(Tabulon::BorderStyles::Default);
    grid->GridLinesHorizontalColor(Color::RGB(0xBE, 0xBE, 0xBE));
    grid->CellPadding(5);
    grid->FontName(QStringLiteral("System"));
    grid->LazyRendering(false);
    grid->Transparent(true);
    grid->Interpolation(true);
    grid->UseScrollingLayer = true;
    grid->UseOverlayLayer = true;
    grid->UseDragLayer = true;
    grid->Opening = [this] { TabulonCardView_Opening(); };
}

ContactsView::~ContactsView()
{
    // A card the grid never drew has no parent to free it.
    if (mTemplate && !mTemplate->parentWidget())
        delete mTemplate.data();
}

void ContactsView::TabulonCardView_Opening()
{
    Tabulon& grid = *TabulonCardView;
    // The card starts without a parent, which is why the destructor checks for one before freeing
    // it.
    auto* card = new ContactCard;
    mTemplate = card;
    grid.ColumnAttributesAt(0)->CellContainer = card;
    // The card's own height replaces the 22 set in the constructor, before any row is added here.
    grid.DefaultRowHeight(card->Height());
    for (int i = 0; i < kContacts; ++i) {
        // Each row gets its own contact object, so an edit in one row does not show in another.
        const std::shared_ptr<ContactDictionary> contact = makeSampleContact(random);
        grid.AddRow();
        grid.RowTagAt(grid.LastAddedRowIndex(), contactTag(contact));
    }
}

#include "moc_ContactsView.cpp"
