/*
 * Edits the kinds of one family in table wart, the family being told by the column perswart. Init
 * filters the cursor to it, testen checks a new number against the other family, and Speichern
 * stamps the flag on the row before the base class writes. The colour lives as text in wart.color:
 * farbeWaehlen writes that text and farbeZeigen paints the swatch from it, again after opening,
 * filling, Neu and a choice. The colour dialog sits behind a replaceable function.
 */
#include "forms/fuhrpark/stwart.h"

#include "forms/fuhrpark/fuhrparktabellen.h"

#include "klassen/glbutton/cmdtoolbarbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/uiwidgets/farbtext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"

#include <QColorDialog>
#include <QLabel>

namespace {

const QString kWart = QStringLiteral("wart");
const QColor kOhneFarbe(212, 208, 200);

// Holds the choice function in force, returned by reference so that setFarbwahl can replace it.
// The default turns the invalid colour that QColorDialog gives on cancel into nullopt, which keeps
// "no choice" apart from black.
stwart::Farbwahl &farbwahl()
{
    static stwart::Farbwahl wahl = [](const QColor &anfang, QWidget *eltern) -> std::optional<QColor> {
        const QColor f = QColorDialog::getColor(anfang, eltern);
        if (!f.isValid())
            return std::nullopt;
        return f;
    };
    return wahl;
}

} // namespace

void stwart::setFarbwahl(Farbwahl wahl)
{
    // Copied on the first call, before the assignment below, and therefore the default. An empty
    // function passed later brings it back.
    static const Farbwahl system = farbwahl();
    farbwahl() = wahl ? std::move(wahl) : system;
}

stwart::stwart(bool plPerswart, QWidget *parent) : frmstammdatenlisteneu(QStringLiteral("stwart"), parent)
{
    lPerswart = plPerswart;
    setObjectName(QStringLiteral("stwart"));
    cProgrammname = QStringLiteral("stwart");
    setWindowTitle(lPerswart ? QStringLiteral("Terminart") : QStringLiteral("Wartungsarten"));
    DataEnvironment().cursors().append(fuhrparkTabelle("Cursor1", "wart", "wart_1", false));
    InitialSelectedAlias = kWart;
    feldnr = QStringLiteral("wart_nr");
    // two workstations may enter the same number: checked again inside the save
    neuerSchluessel = vz::kl::Schluesselpruefung(feldnr, {QStringLiteral("bez")});
    getNr->setControlSource(QStringLiteral("wart.wart_nr"));
    getBez->setControlSource(QStringLiteral("wart.bez"));

    auto *labF = new labfuehrungstext(QStringLiteral("Farbe"), this);
    labF->setGeometry(325, 120, 90, 20);
    getColor = new gettext20(this);
    getColor->setObjectName(QStringLiteral("getColor"));
    getColor->setControlSource(QStringLiteral("wart.color"));
    // Typing is barred; the text changes through farbeWaehlen.
    getColor->setReadOnly(true);
    getColor->setGeometry(420, 120, 100, 22);
    labFarbe = new QLabel(this);
    labFarbe->setObjectName(QStringLiteral("labFarbe"));
    // Without this the label would not paint the Window colour that farbeZeigen puts into its
    // palette.
    labFarbe->setAutoFillBackground(true);
    labFarbe->setFrameShape(QFrame::Box);
    labFarbe->setGeometry(525, 120, 30, 22);
    butFarbe = new cmdsuchen(this);
    butFarbe->setObjectName(QStringLiteral("butFarbe"));
    butFarbe->setGeometry(560, 120, 24, 22);
    butFarbe->setClick([this](bool) { farbeWaehlen(); });
    auto *labW = new labfuehrungstext(QStringLiteral("Der Termin wiederholt sich alle"), this);
    labW->setGeometry(325, 150, 190, 20);
    getWdh = new getspinner(this);
    getWdh->setObjectName(QStringLiteral("getWdh"));
    getWdh->setDecimals(0);
    getWdh->setRange(0, 48);
    getWdh->setControlSource(QStringLiteral("wart.wdh"));
    getWdh->setGeometry(520, 150, 60, 22);
    auto *labM = new labfuehrungstext(QStringLiteral("Monate"), this);
    labM->setGeometry(585, 150, 60, 20);
    getPerswart = new getkontroll(this);
    getPerswart->setObjectName(QStringLiteral("getPerswart"));
    getPerswart->setControlSource(QStringLiteral("wart.perswart"));
    // Bound but hidden: the user cannot move a kind to the other family, Speichern sets the flag.
    getPerswart->hide();
    setTabOrder(getBez, getWdh);
}

stwart::~stwart() = default;

// The filter is set before the base class runs, so that it works on the rows of this family from
// the start. If the filter is refused the form does not open, as it would otherwise mix both
// families.
bool stwart::Init()
{
    if (vz::db::Cursor *c = hauptTabelle())
        if (const vz::db::Status s = c->setFilter(vz::db::Condition::eq(QStringLiteral("perswart"), lPerswart)); !s) {
            glDatenfehler(s.error());
            return false;
        }
    if (!frmstammdatenlisteneu::Init())
        return false;
    farbeZeigen();
    return true;
}

// The swatch is not bound to a column, so it has to be redrawn by hand when the form is filled
// from another row.
bool stwart::CursorFuellen()
{
    farbeZeigen();
    return true;
}

bool stwart::Neu()
{
    if (!frmstammdatenlisteneu::Neu())
        return false;
    // Otherwise the swatch would keep the colour of the row just left.
    farbeZeigen();
    return true;
}

void stwart::farbeZeigen()
{
    // the current row's colour (the field shows it only after the refresh)
    const vz::db::Cursor *c = hauptTabelle();
    const QString text = c && c->onRow() ? c->value(QStringLiteral("color")).toString() : QString();
    const std::optional<QColor> farbe = vz::ui::farbeAusText(text);
    QPalette p = labFarbe->palette();
    p.setColor(QPalette::Window, farbe.value_or(kOhneFarbe));
    labFarbe->setPalette(p);
}

// Offers the row's colour as the start, or white if its text is empty or unreadable. Does nothing
// without a current row.
void stwart::farbeWaehlen()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return;
    const QString alt = c->value(QStringLiteral("color")).toString().trimmed();
    const std::optional<QColor> gewaehlt = farbwahl()(vz::ui::farbeAusText(alt).value_or(QColor(Qt::white)), this);
    QString neu = alt;
    // ZahlToRGB takes one number with red in the lowest byte: red 255, green 128, blue 0 gives 255
    // + 256 * 128 = 33023.
    if (gewaehlt)
        neu = ZahlToRGB(qint64(gewaehlt->red()) + 256 * qint64(gewaehlt->green()) + 65536 * qint64(gewaehlt->blue()));
    else if (alt.isEmpty())
        neu = QStringLiteral("0,0,0");
    // An unchanged text is not written, so that closing the dialog without a choice does not touch
    // a row that already has a colour.
    if (neu != alt)
        getColor->wertSchreiben(neu);
    farbeZeigen();
}

bool stwart::testen()
{
    if (!frmstammdatenlisteneu::testen())
        return false;
    // An existing row keeps its number unquestioned; the check concerns new rows.
    if (!neueZeile())
        return true;
    // the other family holds numbers too: a kind is found by its number alone
    const auto s = datensitzung();
    if (!s)
        return false;
    const QString nr = getNr->wert().toString().trimmed();
    // The cursor's filter hides the other family, so the question goes to the database. Numbers
    // within the own family are not counted here.
    const auto r = s->query(vz::db::Query(
        QStringLiteral("SELECT COUNT(*) FROM {wart} WHERE \"wart_nr\" = ? AND \"perswart\" <> ?"), {nr, lPerswart}));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    if (!r->rows.isEmpty() && r->rows.front().value(0).toLongLong() > 0) {
        glFehler(QStringLiteral("Diese Nummer ist bereits angelegt !"));
        getNr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// The filter selects rows but does not fill the column, so the flag is written here before the
// base class saves. A row left with the wrong flag would appear in the other family at the next
// opening.
bool stwart::Speichern()
{
    if (vz::db::Cursor *c = hauptTabelle(); c && c->onRow() && nStatus == 2)
        if (c->value(QStringLiteral("perswart")).toBool() != lPerswart)
            if (const vz::db::Status s = c->replace(QStringLiteral("perswart"), lPerswart); !s) {
                glDatenfehler(s.error());
                return false;
            }
    return frmstammdatenlisteneu::Speichern();
}
