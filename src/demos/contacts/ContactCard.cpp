/*
 * Shows a contact's avatar and four editable fields while the data stays in the grid's row tag.
 * contact looks the shared object up from View and Row at each use, so populating, depopulating
 * and painting follow the card from cell to cell. Populating copies the object's texts and the
 * current colours into the fields; depopulating writes the texts back into the same object. The
 * avatar is drawn from that object through contactInitials and drawAvatar.
 */
#include "ContactCard.h"

#include "DesktopCanvas.h"
#include "DesktopTextField.h"
#include "Graphics.h"
#include "Tabulon.h"

#include <QVariant>

namespace {
// These must match the keys used where contacts are made; a key spelled differently would read as
// empty text.
const QString kFirstName = QStringLiteral("FirstName");
const QString kLastName = QStringLiteral("LastName");
const QString kEmail = QStringLiteral("Email");
const QString kPhone = QStringLiteral("Phone");

// The fields' colours before the first populate replaces them.
DesktopTextField* makeField(
    ContactCard* card, int left, int top, int width, bool stretches, const QString& hint, int tabIndex)
{
    auto* field = new DesktopTextField(card);
    field->BackgroundColor(Colors::White);
    field->TextColor(Colors::Black);
    field->setGeometry(left, top, width, 22);
    field->LockRight(stretches);
    field->HasBorder(false);
    field->Transparent(true);
    field->FontName(QStringLiteral("System"));
    field->AllowTabs(false);
    field->Hint(hint);
    field->TabIndex(tabIndex);
    return field;
}
} // namespace

std::shared_ptr<ContactDictionary> contactOfTag(const QVariant& tag)
{
    // The type must match exactly: any other tag, an empty one included, gives null rather than a
    // converted value.
    if (tag.metaType() != QMetaType::fromType<std::shared_ptr<ContactDictionary>>())
        return nullptr;
    return tag.value<std::shared_ptr<ContactDictionary>>();
}

QVariant contactTag(const std::shared_ptr<ContactDictionary>& contact)
{
    return QVariant::fromValue(contact);
}

QString contactInitials(const QString& firstName, const QString& lastName)
{
    // Ann Smith gives AS; an empty first name with Cortez gives C.
    QString initials;
    if (!firstName.isEmpty())
        initials += firstName.front();
    if (!lastName.isEmpty())
        initials += lastName.front();
    return initials.isEmpty() ? QStringLiteral("?") : initials;
}

void drawAvatar(Graphics& g, double width, double height, Color background, bool dark, const QString& initials)
{
    g.DrawingColor(background);
    g.FillRectangle(0, 0, width, height);
    // The transparency byte 204: the ellipse at 20 % opacity over the background.
    g.DrawingColor(Color(dark ? 0xCCCCCCCCu : 0xCC444444u));
    g.FillOval(0, 0, width, height);
    if (initials.isEmpty())
        return;
    g.DrawingColor(Colors::White);
    g.FontName(QStringLiteral("System"));
    g.FontSize(60);
    g.Bold(false);
    // Half the text's width is taken off the middle: on a width of 110, initials 70 wide start at
    // 55 - 35 = 20.
    g.DrawText(initials, width / 2 - g.TextWidth(initials) / 2, 70);
}

ContactCard::ContactCard(QWidget* parent)
    : CellContainer(parent)
{
    resize(342, 120);
    BackgroundColor(Color::RGB(0xE8, 0xE8, 0xE8));
    HasBackgroundColor(true);
    FillCellWidth = true;
    FillCellHeight = true;
    WantsEvents = true;
    Printable = true;
    AllowFocus(false);
    AllowFocusRing(false);
    AllowTabs(true);
    Transparent(false);

    mImage = new DesktopCanvas(this);
    mImage->setGeometry(10, 10, 110, 100);
    mImage->Transparent(true);
    mImage->AllowFocus(false);
    mImage->AllowFocusRing(false);
    mImage->AllowTabs(false);
    mImage->TabIndex(1);
    mImage->Paint = [this](Graphics& g, const std::vector<Rect>& areas) { Image_Paint(*mImage, g, areas); };

    mFirstName = makeField(this, 132, 14, 120, false, QStringLiteral("First"), 2);
    mLastName = makeField(this, 264, 14, 62, true, QStringLiteral("Last"), 3);
    mEmail = makeField(this, 132, 49, 194, true, QStringLiteral("Email"), 4);
    mPhone = makeField(this, 132, 82, 194, true, QStringLiteral("Phone"), 5);

    PopulateValues.implement([this] { return Event_PopulateValues(); });
    DepopulateValues.implement([this] { Event_DepopulateValues(); });
}

ContactCard::~ContactCard() = default;

DesktopCanvas* ContactCard::Image() const { return mImage; }
DesktopTextField* ContactCard::FirstName() const { return mFirstName; }
DesktopTextField* ContactCard::LastName() const { return mLastName; }
DesktopTextField* ContactCard::Email() const { return mEmail; }
DesktopTextField* ContactCard::Phone() const { return mPhone; }

std::vector<std::pair<DesktopTextField*, QString>> ContactCard::fields() const
{
    return { { mFirstName, kFirstName }, { mLastName, kLastName }, { mEmail, kEmail }, { mPhone, kPhone } };
}

std::shared_ptr<ContactDictionary> ContactCard::contact() const
{
    // View may be null or another kind of view, and Row may be negative; each case gives null, so
    // callers need only one test.
    auto* grid = qobject_cast<TarvoTabulon::Tabulon*>(View.data());
    if (!grid || Row < 0)
        return nullptr;
    return contactOfTag(grid->RowTagAt(Row));
}

Color ContactCard::currentBackground() const
{
    return Color::fromQColor(palette().color(QPalette::Window));
}

bool ContactCard::Event_PopulateValues()
{
    // A row without a contact shows empty fields, never the contact of the cell the card served before.
    const std::shared_ptr<ContactDictionary> shown = contact();
    // Colours are read again at each populate, since they depend on the card's current look and
    // not on the contact.
    const Color background = currentBackground();
    for (const auto& [field, key] : fields()) {
        // value gives empty text for a key the contact lacks, such as a missing Email.
        field->Text(shown ? shown->value(key) : QString());
        field->TextColor(TextColor);
        field->BackgroundColor(background);
        // Populate runs inside the grid's drawing: a repaint here would recurse, and drawing the card
        // paints it anyway.
        field->Refresh(false);
    }
    mImage->Refresh(false);
    return false;
}

void ContactCard::Event_DepopulateValues()
{
    // Every key, changed or not, in place: the row keeps its contact object.
    const std::shared_ptr<ContactDictionary> target = contact();
    if (!target)
        return;
    // insert replaces the text under an existing key and adds a missing one, so a contact that had
    // no Phone key holds an empty Phone after an untouched pass.
    for (const auto& [field, key] : fields())
        target->insert(key, field->Text());
}

void ContactCard::Image_Paint(DesktopCanvas& canvas, Graphics& g, const std::vector<Rect>& areas)
{
    Q_UNUSED(areas);
    // The initials come from the stored contact, not from the fields, so a name being typed can
    // show here only after depopulating has written it back.
    const std::shared_ptr<ContactDictionary> shown = contact();
    const bool dark = View && View->isDarkMode;
    // Without a contact the initials are empty and only the ellipse is drawn; a contact with both
    // names empty gets the question mark instead.
    drawAvatar(g, canvas.Width(), canvas.Height(), currentBackground(), dark,
        shown ? contactInitials(shown->value(kFirstName), shown->value(kLastName)) : QString());
}

#include "moc_ContactCard.cpp"
