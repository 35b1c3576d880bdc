/*
 * Edits the planned material lines of one plan in a modal dialog. Init copies the cursor's rows as
 * text into a list box; a mask below it edits one line at a time, and Weiter hands the whole list
 * back. Between the two the list text is the only store: zellen writes the cells, MaskeFuellen and
 * listenzeilen parse them again, so these three must agree on columns and number format. The mode
 * held by butUebVerLoe decides whether Uebernehmen appends a row or overwrites the current one,
 * and MaskeLoeschen returns it to new mode.
 */
#include "forms/planung/veplanarti.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtzeit.h"

#include <QAbstractButton>

namespace {

const QString kArtikel = QStringLiteral("curArtikel");
// The pictures limit more than the display: quantities and prices are read back from the list
// text, so only two decimals of a quantity and three of a price reach the cursor.
const QString kMenge = QStringLiteral("###,###.##");
const QString kPreis = QStringLiteral("###,###.###");

// A number in its list picture; one too wide for it is shown whole.
QString bild(double wert, const QString &picture)
{
    // An asterisk in the result is taken as the sign that the number did not fit. The text has to
    // stay readable as a number, because glListVal parses it again later.
    const QString text = mtZahlbild(wert, picture);
    if (!text.contains(u'*'))
        return text;
    // Keeps the decimals of the picture asked for: "###,###.##" has 10 characters and its point at
    // index 7, so 10 - 7 - 1 = 2; the price picture gives 11 - 7 - 1 = 3.
    const int dezimalen = int(picture.size() - picture.lastIndexOf(u'.') - 1);
    return mtZahlbild(wert, QStringLiteral("###,###,###,###.") + QString(dezimalen, u'#')).trimmed();
}

QString sechs(int zahl)
{
    // 7 becomes five blanks and "7"; a number of more than six digits is not cut. Readers of the
    // hidden columns trim before converting.
    return QString::number(zahl).rightJustified(6, u' ');
}

geteingabefeld *bezFeld(const vz::kl::suchenfeld &f)
{
    // Null when the lookup has no such member or it is of another type, so each caller tests the
    // result.
    return qobject_cast<geteingabefeld *>(f.member(QStringLiteral("getBez")));
}

} // namespace

veplanarti::veplanarti(const QString &auft_nr, int plan_nr, QWidget *parent)
    : frmbasisform(QStringLiteral("veplanarti"), parent), cAuft_nr(auft_nr), nPlan_nr(plan_nr)
{
    setObjectName(QStringLiteral("veplanarti"));
    cProgrammname = QStringLiteral("veplanarti");
    setWindowTitle(QStringLiteral("Planung - Material - Auftrag: ") + auft_nr + QStringLiteral(" Plan Nr.: ")
                   + sechs(plan_nr));
    setModal(true);
    datenumgebungImAufrufer(vz::db::currentSession());

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // Nine columns but seven titles: the last two get width 0 and carry the unit number and the
    // position, which the mask and listenzeilen need but the user does not see.
    oleListbox->setColumnCount(9);
    const QStringList titel{QStringLiteral("Artikel"), QStringLiteral("Bezeichnung"), QStringLiteral("Einheit"),
                            QStringLiteral("Menge"),   QStringLiteral("Einzelpreis"), QStringLiteral("Betrag"),
                            QStringLiteral("Vermerk")};
    for (int i = 0; i < titel.size(); ++i)
        oleListbox->setColumnText(i + 1, titel.at(i));
    oleListbox->setColumnWidths(QStringLiteral("80,220,70,80,80,80,150,0,0"));
    oleListbox->setDoppelclickmethode(QString());
    connect(oleListbox, &olelistbox::DblClick, this, [this] { MaskeFuellen(); });
    oleListbox->setGeometry(10, 10, 780, 250);

    auto *labGesamt = new labfuehrungstext(QStringLiteral("Gesamt"), this);
    labGesamt->setGeometry(560, 266, 60, 20);
    getGesamt = new geteuro(this);
    getGesamt->setObjectName(QStringLiteral("getGesamt"));
    getGesamt->setMaske(QStringLiteral("###,###.## €"));
    getGesamt->setEnabled(false);
    getGesamt->setFocusPolicy(Qt::NoFocus);
    getGesamt->setGeometry(630, 264, 120, 24);

    getoptArtikelart = new getoption(this);
    getoptArtikelart->setObjectName(QStringLiteral("getoptArtikelart"));
    getoptArtikelart->setCaption(1, QStringLiteral("\\<Lagerartikel"));
    getoptArtikelart->setCaption(2, QStringLiteral("\\<Freie Artikel"));
    // 1 means stock article, 2 free article; freierArtikel tests for 2.
    getoptArtikelart->setWert(1);
    connect(getoptArtikelart, &getoption::bestaetigt, this, [this] { artArtikel(); });
    getoptArtikelart->setGeometry(10, 296, 220, 26);

    auto label = [this](const char *text, int x, int y, int b) {
        (new labfuehrungstext(QString::fromUtf8(text), this))->setGeometry(x, y, b, 20);
    };
    label("Artikel", 10, 330, 80);
    getArti_Nr = vz::kl::suchenErzeugen(QStringLiteral("suchenarti"), this);
    getArti_Nr->setObjectName(QStringLiteral("getArti_Nr"));
    // The lookup's own handling runs first, since artikelGewaehlt works with the key it leaves
    // behind. The answer is that of artikelGewaehlt, so a stock number that is blank or not found
    // yields false.
    getArti_Nr->eigenesKlicken = [this](int modus) {
        getArti_Nr->klassenKlicken(modus);
        return artikelGewaehlt();
    };
    getArti_Nr->setGeometry(90, 328, 400, 24);
    label("Einheit", 500, 330, 60);
    getcboEinheit = new getcboeinheit(this);
    getcboEinheit->setObjectName(QStringLiteral("getcboEinheit"));
    getcboEinheit->setGeometry(560, 328, 150, 24);

    auto zahl = [this](const char *name, const QString &maske, int x) {
        auto *f = new getbetrag(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setMaske(maske);
        f->setWert(0.0);
        f->setGeometry(x, 358, 110, 24);
        return f;
    };
    label("Menge", 10, 360, 80);
    getMenge = zahl("getMenge", kMenge, 90);
    label("Einzelpreis", 210, 360, 80);
    getPreis = zahl("getPreis", kPreis, 290);
    label("Betrag", 410, 360, 60);
    getBetrag = zahl("getBetrag", kMenge, 470);
    getBetrag->setEnabled(false);
    getBetrag->setFocusPolicy(Qt::NoFocus);
    connect(getMenge, &geteingabefeld::bestaetigt, this, [this] { betragNeu(); });
    connect(getPreis, &geteingabefeld::bestaetigt, this, [this] { betragNeu(); });
    // The amount is refreshed on confirmation and again on validation. Returning true means that
    // this hook never refuses a value; a zero quantity is refused only in Uebernehmen.
    getMenge->zusatzValid = [this] {
        betragNeu();
        return true;
    };
    getPreis->zusatzValid = getMenge->zusatzValid;

    label("Vermerk", 10, 390, 80);
    getVermerk = new getmemo(this);
    getVermerk->setObjectName(QStringLiteral("getVermerk"));
    getVermerk->setFocusPolicy(Qt::ClickFocus); // not in the tab order
    getVermerk->setGeometry(90, 388, 400, 60);

    butUebVerLoe = new butuebverloe(this);
    butUebVerLoe->setObjectName(QStringLiteral("butUebVerLoe"));
    butUebVerLoe->cmdUebernehmen->setClick([this](bool) { Uebernehmen(); });
    butUebVerLoe->cmdVerwerfen->setClick([this](bool) { Verwerfen(); });
    butUebVerLoe->cmdLoeschen->setClick([this](bool) { Loeschen(); });
    butUebVerLoe->setGeometry(500, 388, 290, 30);
    butWeiterAbbrechen = new butweiterabbrechen(this);
    butWeiterAbbrechen->setObjectName(QStringLiteral("butWeiterAbbrechen"));
    butWeiterAbbrechen->Command1->setClick([this](bool) { Weiter(); });
    butWeiterAbbrechen->Command2->setClick([this](bool) { Abbrechen(); });
    butWeiterAbbrechen->setGeometry(590, 460, 200, 30);
    resize(800, 500);
}

veplanarti::~veplanarti() = default;

bool veplanarti::freierArtikel() const
{
    return getoptArtikelart->wert().toInt() == 2;
}

void veplanarti::freiSetzen(bool frei)
{
    getArti_Nr->setEigenschaft(QStringLiteral("lFreierArtikel"), frei);
}

QString veplanarti::artikelName() const
{
    const geteingabefeld *b = bezFeld(*getArti_Nr);
    return b ? b->wert().toString().trimmed() : QString();
}

// Builds one complete row in the order of the enum Spalte, so column s stands at index s - 1. The
// name is looked up only when it is empty and a number is given; a failed query is reported and
// the row is still built, with an empty name. A free article has a blank number and therefore
// never causes a query.
QStringList veplanarti::zellen(const QString &arti_nr, const QString &bez, int einheit, double menge, double preis,
                               const QString &vermerk, int posnr) const
{
    QString name = bez.trimmed();
    if (name.isEmpty() && !arti_nr.trimmed().isEmpty())
        if (auto s = datensitzung()) {
            auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"bez\" FROM {arti} WHERE \"arti_nr\" = ?"),
                                            {vz::db::trimRight(arti_nr)}));
            if (!r)
                glDatenfehler(r.error());
            else if (!r->rows.isEmpty())
                name = r->rows.front().value(0).toString().trimmed();
        }
    // The amount is always computed afresh from quantity and price and never taken from the mask
    // field. Unit and position are stored as plain numbers beside the unit's display text.
    return {arti_nr.left(10).leftJustified(10, u' '),
            name,
            bheinheit(einheit).trimmed(),
            bild(menge, kMenge),
            bild(preis, kPreis),
            bild(glRound(menge * preis, 2), kMenge),
            vermerk,
            sechs(einheit),
            sechs(posnr)};
}

bool veplanarti::Init()
{
    if (!frmbasisform::Init())
        return false;
    vz::db::Cursor *a = cursor(kArtikel);
    if (!a) {
        glMeldung(QStringLiteral("Das Material der Planung ist nicht geöffnet."));
        return false;
    }
    auto s = datensitzung();
    // the lookup seeks in `arti`: opened here when the opener does not hold it
    if (!cursor(QStringLiteral("arti"))) {
        auto c = s->use(QStringLiteral("arti"), QStringLiteral("arti"),
                        vz::db::CursorOptions::ordered(QStringLiteral("arti_1")));
        if (!c) {
            glDatenfehler(c.error());
            return false;
        }
        // Remembers that this dialog opened `arti`, so that Unload closes it and leaves a cursor
        // held by the opener alone.
        m_artiGeoeffnet = true;
    }
    // The loop below moves the opener's cursor, so its record number is kept and restored
    // afterwards; 0 stands for no current row and skips the return.
    const qint64 stand = a->onRow() ? a->recno() : 0;
    const auto hoechste = vz::plan::artikelHoechstePosition(*s);
    if (!hoechste) {
        glDatenfehler(hoechste.error());
        return false;
    }
    // Uebernehmen counts on from here: with positions 1, 2 and a marked 5 the next new row gets 6,
    // so it cannot collide with the marked line.
    PosNr = *hoechste;
    for (vz::db::Status st = a->first(); a->onRow(); st = a->skip()) {
        if (!st) {
            glDatenfehler(st.error());
            return false;
        }
        if (a->flag(u"loeschen"))
            continue;
        oleListbox->AddRow(zellen(a->text(u"arti_nr"), a->text(u"bez"), int(a->number(u"einheit")),
                                  a->number(u"menge"), a->number(u"preis"), a->text(u"vermerk"),
                                  int(a->number(u"posnr"))));
    }
    if (stand > 0)
        if (const vz::db::Status g = a->go(stand); !g) {
            glDatenfehler(g.error());
            return false;
        }
    // Only now, with the rows in place, is the mask put into new mode and the total summed from
    // the list.
    MaskeLoeschen();
    gesamtNeu();
    return true;
}

void veplanarti::Unload()
{
    if (m_artiGeoeffnet)
        if (auto s = datensitzung())
            s->close(QStringLiteral("arti"));
    // Reset so that a second Unload does not close a cursor this dialog no longer owns.
    m_artiGeoeffnet = false;
    frmbasisform::Unload();
}

void veplanarti::artArtikel()
{
    freiSetzen(freierArtikel());
    getArti_Nr->textfeld()->setFocus();
}

// For a free article there is nothing to fetch, so the mask stays as typed. For a stock article
// the unit and selling price overwrite what the mask held, including a price typed before. If the
// number is blank or not found, the mask is left unchanged.
bool veplanarti::artikelGewaehlt()
{
    if (freierArtikel())
        return true;
    const QString nr = getArti_Nr->schluesselText();
    // The blank test comes first, so no seek is made with an empty key.
    if (nr.trimmed().isEmpty() || !getArti_Nr->suchenIn(QStringLiteral("arti"), QStringLiteral("arti_1"), nr))
        return false;
    // Reads the row on which suchenIn has just placed the cursor; nothing may move `arti` between
    // the seek and these reads.
    const vz::db::Cursor *c = getArti_Nr->cursor(QStringLiteral("arti"));
    getcboEinheit->setWert(int(c->number(u"einheit")));
    getPreis->setWert(c->number(u"evkpreis"));
    betragNeu();
    return true;
}

void veplanarti::betragNeu()
{
    // Rounded exactly as in zellen, so that mask and list show the same amount: 1.5 x 2.333 =
    // 3.4995 gives 3.50.
    getBetrag->setWert(glRound(getMenge->wert().toDouble() * getPreis->wert().toDouble(), 2));
}

// Common end of Uebernehmen, Verwerfen and Loeschen, and the starting state after Init. The option
// group keeps its choice and the lookup is set to match it, so several free articles can be
// entered in a row. The unit starts at 1.
void veplanarti::MaskeLoeschen()
{
    freiSetzen(freierArtikel());
    getArti_Nr->schluesselLeeren();
    if (geteingabefeld *b = bezFeld(*getArti_Nr))
        b->setWert(QString());
    getArti_Nr->setText(QString());
    getArti_Nr->setTag(QString());
    getcboEinheit->setWert(1);
    getMenge->setWert(0.0);
    getPreis->setWert(0.0);
    getBetrag->setWert(0.0);
    getVermerk->setPlainText(QString());
    // The next Uebernehmen appends a row. Callers must therefore have finished with the old mode
    // before they clear the mask.
    butUebVerLoe->neumodus();
}

// Adds the amounts as listed, already rounded, so the total agrees with the visible column: two
// lines of 1.004 count as 1.00 each and give 2.00, not 2.01. It must run after every change of the
// rows.
void veplanarti::gesamtNeu()
{
    double summe = 0;
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        summe += glListVal(oleListbox->CellText(z, SBetrag));
    getGesamt->setWert(glRound(summe, 2));
}

void veplanarti::MaskeFuellen()
{
    const int z = oleListbox->ListIndex();
    if (z < 0 || z >= oleListbox->ListCount())
        return;
    const QString nr = oleListbox->CellText(z, SArtikel);
    // The blank number is the only mark of a free article in a row; there is no separate flag.
    const bool frei = nr.trimmed().isEmpty();
    freiSetzen(frei);
    if (frei) {
        getArti_Nr->schluesselLeeren();
        if (geteingabefeld *b = bezFeld(*getArti_Nr))
            b->setWert(oleListbox->CellText(z, SBez));
        getArti_Nr->setText(oleListbox->CellText(z, SBez));
    } else {
        getArti_Nr->setSchluessel(nr);
        getArti_Nr->Refresh();
    }
    // Text and tag are left equal here, just as MaskeLoeschen empties both.
    getArti_Nr->setTag(getArti_Nr->text());
    // Taken from the hidden number column, because the visible unit column holds only the display
    // text.
    getcboEinheit->setWert(oleListbox->CellText(z, SEinheitNr).trimmed().toInt());
    getMenge->setWert(glListVal(oleListbox->CellText(z, SMenge)));
    getPreis->setWert(glListVal(oleListbox->CellText(z, SPreis)));
    getBetrag->setWert(glListVal(oleListbox->CellText(z, SBetrag)));
    getVermerk->setPlainText(oleListbox->CellText(z, SVermerk));
    butUebVerLoe->aendernmodus();
}

void veplanarti::Uebernehmen()
{
    // Quantity is checked before the article, so a zero quantity is reported even when no article
    // is entered; an empty article field then ends the method without a message.
    const double menge = getMenge->wert().toDouble();
    if (menge == 0) {
        glMeldung(QStringLiteral("Sie können keinen Artikel ohne Menge planen!"));
        return;
    }
    if (getArti_Nr->text().trimmed().isEmpty())
        return;
    const bool frei = freierArtikel();
    if (!frei && getArti_Nr->schluesselLeer()) {
        // a typed number that found no article is no free article
        glMeldung(QStringLiteral("Der Artikel ist nicht vorhanden !"));
        return;
    }
    // Ten blanks are what MaskeFuellen later recognises as a free article; the typed text becomes
    // its name.
    const QString nr = frei ? QString(10, u' ') : getArti_Nr->schluesselText();
    const QString name = frei ? getArti_Nr->text().trimmed() : artikelName();
    const int einheit = getcboEinheit->wert().toInt();
    const double preis = getPreis->wert().toDouble();
    const QString vermerk = getVermerk->toPlainText();
    if (butUebVerLoe->istNeumodus()) {
        // Raised before use, since PosNr holds the last number given. Removing a row does not
        // lower it, so a position is not given twice within the dialog.
        ++PosNr;
        oleListbox->AddRow(zellen(nr, name, einheit, menge, preis, vermerk, PosNr));
    } else {
        const int z = oleListbox->ListIndex();
        if (z >= 0 && z < oleListbox->ListCount()) {
            // The position 0 is only a filler: the loop ends at SEinheitNr, so the hidden SPosNr
            // cell keeps its number and the changed row still belongs to the same cursor line.
            const QStringList neu = zellen(nr, name, einheit, menge, preis, vermerk, 0);
            for (int s = SArtikel; s <= SEinheitNr; ++s)
                oleListbox->setCellText(z, s, neu.at(s - 1));
        }
    }
    MaskeLoeschen();
    gesamtNeu();
    getArti_Nr->textfeld()->setFocus();
}

void veplanarti::Verwerfen()
{
    MaskeLoeschen();
    getArti_Nr->textfeld()->setFocus();
}

// Works only in change mode, that is after a row was loaded into the mask, but it removes all
// selected rows, not just the loaded one. The cursor is not touched before Weiter.
void veplanarti::Loeschen()
{
    if (butUebVerLoe->istNeumodus())
        return;
    // Runs from the bottom up because a removal moves the later rows up; with rows 1 and 2
    // selected, a forward loop would remove 1 and then step over the old 2.
    for (int z = oleListbox->ListCount() - 1; z >= 0; --z)
        if (oleListbox->ListSelect(z))
            oleListbox->RemoveItem(z);
    MaskeLoeschen();
    gesamtNeu();
    getArti_Nr->textfeld()->setFocus();
}

// Turns the cell text back into values. Amount and unit text are left out, as both follow from the
// other fields; posnr is the link between a row and its line in the cursor.
QList<vz::plan::Materialzeile> veplanarti::listenzeilen() const
{
    QList<vz::plan::Materialzeile> out;
    for (int z = 0; z < oleListbox->ListCount(); ++z) {
        vz::plan::Materialzeile m;
        m.posnr = oleListbox->CellText(z, SPosNr).trimmed().toInt();
        m.arti_nr = oleListbox->CellText(z, SArtikel);
        m.bez = oleListbox->CellText(z, SBez);
        m.einheit = oleListbox->CellText(z, SEinheitNr).trimmed().toInt();
        m.menge = glListVal(oleListbox->CellText(z, SMenge));
        m.preis = glListVal(oleListbox->CellText(z, SPreis));
        m.vermerk = oleListbox->CellText(z, SVermerk);
        out.append(m);
    }
    return out;
}

void veplanarti::Weiter()
{
    auto s = datensitzung();
    if (const vz::db::Status st = vz::plan::artikelUebernehmen(*s, cAuft_nr, nPlan_nr, listenzeilen()); !st) {
        // the dialog stays open with its list
        glDatenfehler(st.error());
        return;
    }
    Verlassen();
}

void veplanarti::Abbrechen()
{
    Verlassen();
}

void veplanartiAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veplanarti"), [](const QVariantList &argumente) {
        // A missing argument gives an invalid variant, hence an empty order number or plan number
        // 0.
        veplanarti f(argumente.value(0).toString(), argumente.value(1).toInt());
        vz::ui::formRunner().runModal(f);
    });
}
