/*
 * Shows the staged article lines of a booking and lets the clerk add, change and delete them
 * through an entry row. The booking draft holds the data: the list is rebuilt from it after each
 * write, and a chosen line is found again by the row key in a zero-width column. m_neu and m_satz
 * hold the state of the entry row; MaskeFuellen sets them for an existing line, and MaskeLoeschen
 * resets them to a new one. uebernehmen makes the checks, then speichern or planSpeichern stages
 * the values. The plan variant hides storage place, prices and VAT code, which moves the later
 * list columns by one.
 */
#include "klassen/buchen/vebucharti.h"

#include "klassen/buchen/listenteilhilfen.h"
#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/codecombos.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhlager.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/materialregeln.h"
#include "programs/glutil/glmeldung.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vz::kl {

using vz::buch::Staging;
using vz::db::RowValues;

namespace {

// Null when the field has no such member or it is of another class, so callers test the result
// before use.
geteingabefeld *bezFeld(const suchenfeld &f) { return qobject_cast<geteingabefeld *>(f.member(QStringLiteral("getBez"))); }

} // namespace

vebucharti::vebucharti(vebuchmaske &maske) : QWidget(&maske), m_maske(maske)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    oleListbox->setColumnCount(12);
    const QStringList titel{QStringLiteral("Artikel"), QStringLiteral("Bezeichnung"), QStringLiteral("Lagerort"),
                            QStringLiteral("Menge"),   QStringLiteral("Einheit"),     QStringLiteral("Einzelpreis"),
                            QStringLiteral("Gesamt")};
    for (int i = 0; i < titel.size(); ++i)
        oleListbox->setColumnText(i + 1, titel.at(i));
    // The last five columns have width 0. They carry the row key, storage place number, unit,
    // article kind and VAT code, and MaskeFuellen reads the key from column 8.
    oleListbox->setColumnWidths(QStringLiteral("80,200,120,70,60,80,80,0,0,0,0,0"));
    connect(oleListbox, &olelistbox::DblClick, this, [this] { MaskeFuellen(); });
    if (m_maske.plan()) { // no storage place name: eleven columns; a single click opens the entry too
        oleListbox->setColumnCount(11);
        const QStringList plan{QStringLiteral("Artikel"), QStringLiteral("Bezeichnung"), QStringLiteral("Menge"),
                               QStringLiteral("Einheit"), QStringLiteral("Einzelpreis"), QStringLiteral("Gesamt")};
        // From index 6 on value(i) gives an empty text, which clears the "Gesamt" that the live
        // setup above put into column 7.
        for (int i = 0; i < 11; ++i)
            oleListbox->setColumnText(i + 1, plan.value(i));
        oleListbox->setColumnWidths(QStringLiteral("80,200,70,60,80,80,0,0,0,0,0"));
        connect(oleListbox, &olelistbox::Click, this, [this] { MaskeFuellen(); });
    }
    v->addWidget(oleListbox);

    auto *reihe = new QWidget(this);
    auto *h = new QHBoxLayout(reihe);
    h->setContentsMargins(0, 0, 0, 0);
    getoptLagerFreie = new getoption(reihe);
    getoptLagerFreie->setObjectName(QStringLiteral("getoptLagerFreie"));
    // the group's own two buttons (a third and fourth would never be chosen)
    getoptLagerFreie->setCaption(1, m_maske.plan() ? QStringLiteral("\\<Stammartikel")
                                                   : QStringLiteral("St\\<ammartikel"));
    getoptLagerFreie->setCaption(2, QStringLiteral("\\<Freie Artikel"));
    for (int i = 1; i <= 2; ++i)
        getoptLagerFreie->button(i)->setFocusPolicy(Qt::NoFocus);
    getoptLagerFreie->setWert(1);
    // Connected only after the start value is set, because setFreierArtikel uses the article, unit
    // and storage place fields, which do not exist yet at this point.
    connect(getoptLagerFreie, &getoption::bestaetigt, this, [this] { setFreierArtikel(freierArtikel()); });
    h->addWidget(getoptLagerFreie);
    getArti_Nr = suchenErzeugen(QStringLiteral("suchenarti"), reihe);
    getArti_Nr->setObjectName(QStringLiteral("getArti_Nr"));
    getArti_Nr->pflichtfeld = true;
    // The class's lookup has to run first, since artikelGewaehlt reads the key it leaves in the
    // field. The result is that of artikelGewaehlt, so a blank or unknown number gives false.
    getArti_Nr->eigenesKlicken = [this](int modus) {
        getArti_Nr->klassenKlicken(modus);
        return artikelGewaehlt();
    };
    h->addWidget(getArti_Nr);
    QList<QWidget *> nurLive; // what the plan variant lacks
    nurLive.append(new labfuehrungstext(QStringLiteral("Lagerort"), reihe));
    h->addWidget(nurLive.last());
    getLort_Nr = suchenErzeugen(QStringLiteral("suchenlort"), reihe);
    getLort_Nr->setObjectName(QStringLiteral("getLort_Nr"));
    getLort_Nr->eigenesKlicken = [this](int modus) {
        const bool ok = getLort_Nr->klassenKlicken(modus);
        const QString arti = getArti_Nr->schluesselText();
        // The test needs both keys and only informs the clerk: `ok` goes back as the lookup gave
        // it, so the storage place stays chosen after the message.
        if (ok && !getLort_Nr->schluesselLeer() && !arti.trimmed().isEmpty()
            && !bhLortPruef(arti, getLort_Nr->schluesselText()))
            glMeldung(QStringLiteral("Der Artikel befindet sich nicht an diesem Lagerort !"));
        return ok;
    };
    h->addWidget(getLort_Nr);
    h->addStretch(1);
    // quantity, unit, VAT code, price, total and the buttons on a second row
    v->addWidget(reihe);
    reihe = new QWidget(this);
    h = new QHBoxLayout(reihe);
    h->setContentsMargins(0, 0, 0, 0);
    // `reihe` and `h` are captured by reference, so the fields land in the second row assigned
    // just above. The label of the quantity stays out of nurLive because the plan variant keeps
    // that field.
    auto feld = [&](const char *name, const char *label) {
        auto *lab = new labfuehrungstext(QString::fromUtf8(label), reihe);
        h->addWidget(lab);
        if (QByteArrayView(name) != "getMenge")
            nurLive.append(lab);
        auto *f = new getbetrag(reihe);
        f->setObjectName(QString::fromLatin1(name));
        f->setWert(0.0);
        h->addWidget(f);
        return f;
    };
    getMenge = feld("getMenge", "Menge");
    getMenge->zusatzValid = [this] { return mengeVerlassen(); };
    h->addWidget(new labfuehrungstext(QStringLiteral("Einheit"), reihe));
    getcboEinheit = new getcboeinheit(reihe);
    getcboEinheit->setObjectName(QStringLiteral("getcboEinheit"));
    getcboEinheit->setWert(1);
    getcboEinheit->setEnabled(false);
    h->addWidget(getcboEinheit);
    nurLive.append(new labfuehrungstext(QStringLiteral("MwSt"), reihe));
    h->addWidget(nurLive.last());
    getcboUstc_Nr = new getcboustc_nr(reihe);
    getcboUstc_Nr->setObjectName(QStringLiteral("getcboUstc_Nr"));
    h->addWidget(getcboUstc_Nr);
    getEinzelpreis = feld("getEinzelpreis", "Einzelpreis");
    // The total follows a confirmed price here; for the quantity mengeVerlassen does the same.
    connect(getEinzelpreis, &geteingabefeld::bestaetigt, this, [this] { gesamtNeu(); });
    getGesamtPreis = feld("getGesamtPreis", "Gesamt");
    getGesamtPreis->setEnabled(false);
    butUebVerLoe = new butuebverloe(reihe);
    butUebVerLoe->setObjectName(QStringLiteral("butUebVerLoe"));
    butUebVerLoe->cmdUebernehmen->setClick([this](bool) { uebernehmen(); });
    butUebVerLoe->cmdVerwerfen->setClick([this](bool) { verwerfen(); });
    butUebVerLoe->cmdLoeschen->setClick([this](bool) {
        loeschen();
        neuModus();
    });
    h->addWidget(butUebVerLoe);
    // The controls are created in both variants and only hidden here, so methods such as
    // MaskeLoeschen can write to them without asking for the variant.
    if (m_maske.plan()) { // article and quantity only: no storage place, price, total or VAT code
        nurLive << getLort_Nr << getcboUstc_Nr << getEinzelpreis << getGesamtPreis;
        fehltImPlan(nurLive);
    }
    v->addWidget(reihe);
    // Comes last because it needs the line-entry buttons.
    neuModus();
}

QWidget *vebucharti::schluesselfeld() { return getArti_Nr->textfeld(); }

void vebucharti::setRegeln(const Regeln &regeln)
{
    // An empty mask leaves the field with the one it has. The list is filled at the end because
    // its number pictures and its filter come from these rules.
    m_regeln = regeln;
    if (!m_regeln.mengenmaske.isEmpty())
        getMenge->setMaske(m_regeln.mengenmaske);
    if (!m_regeln.preismaske.isEmpty())
        getEinzelpreis->setMaske(m_regeln.preismaske);
    // Rent takes stock articles only, so the group is set back to the first button before the
    // second is locked.
    if (m_regeln.miete) {
        setFreierArtikel(false);
        getoptLagerFreie->button(2)->setEnabled(false);
    }
    ListboxFuellen();
}

bool vebucharti::freierArtikel() const { return getoptLagerFreie->wert().toInt() == 2; }

int vebucharti::wiesatz() const
{
    const vz::db::Cursor *a = m_maske.entwurf().cursor(Staging::Auft);
    // Without a staged order row the value is 0.
    return a && a->onRow() ? a->value(QStringLiteral("wiesatz")).toInt() : 0;
}

bool vebucharti::mitMwst() const
{
    const vz::db::Cursor *a = m_maske.entwurf().cursor(Staging::Auft);
    // A draft without an order row counts as one without VAT, and ListboxFuellen then locks the
    // VAT combo.
    return a && a->onRow() && a->value(QStringLiteral("mwst")).toBool();
}

QString vebucharti::ersterLagerort() const
{
    (void)getLort_Nr->suchenIn(QStringLiteral("lort"), QStringLiteral("lort_1"), QString());
    // The lookup above is made for its cursor alone; hit or miss does not matter, as first() moves
    // to the first row anyway. With no storage place at all the result is ten blanks, which this
    // class uses throughout for "none".
    vz::db::Cursor *c = getLort_Nr->cursor(QStringLiteral("lort"));
    if (!c || !c->first() || !c->onRow())
        return QString(10, u' ');
    return c->value(QStringLiteral("lort_nr")).toString();
}

QString vebucharti::artikeltext() const
{
    const geteingabefeld *b = bezFeld(*getArti_Nr);
    return b ? b->wert().toString() : QString();
}

void vebucharti::artikelFreigeben(bool frei)
{
    // The article is locked while a staged line is open, because a change writes neither arti_nr
    // nor bez and a new choice would be lost. MaskeLoeschen frees it again.
    getArti_Nr->SetAll(QStringLiteral("Enabled"), frei);
    getArti_Nr->setEnabled(frei);
    getoptLagerFreie->setEnabled(frei);
}

void vebucharti::setFreierArtikel(bool frei)
{
    // The group is set here as well, since setRegeln calls this without a click by the clerk.
    getoptLagerFreie->setWert(frei ? 2 : 1);
    getArti_Nr->setEigenschaft(QStringLiteral("lFreierArtikel"), frei);
    getcboEinheit->setEnabled(frei);
    // A free article has no master record to supply its unit, so the combo is opened and starts on
    // its first entry.
    if (frei)
        getcboEinheit->setListIndex(1);
    // The plan variant has to leave here: the lines below would enable the storage place again,
    // which fehltImPlan has disabled.
    if (m_maske.plan()) {
        getArti_Nr->textfeld()->setFocus();
        return;
    }
    getLort_Nr->SetAll(QStringLiteral("Enabled"), !frei);
    getLort_Nr->setEnabled(!frei);
    // Going back to a stock article proposes the first storage place; a free article gets ten
    // blanks.
    getLort_Nr->setSchluessel(frei ? QString(10, u' ') : ersterLagerort());
    getLort_Nr->Refresh();
    getArti_Nr->textfeld()->setFocus();
}

void vebucharti::neuModus()
{
    m_neu = true;
    zeilenknoepfeModus(*butUebVerLoe, true, m_maske.plan() ? 0 : 7, false);
}

void vebucharti::aendernModus()
{
    m_neu = false;
    zeilenknoepfeModus(*butUebVerLoe, false, m_maske.plan() ? 0 : 7, dispositionFakturiert(m_maske.entwurf()));
}

bool vebucharti::artikelGewaehlt()
{
    // Set before the lookup, so that after a blank or unknown number the code of the article
    // chosen before does not remain.
    getcboUstc_Nr->setWert(m_maske.werte().cUstc_Nr);
    const QString nr = getArti_Nr->schluesselText();
    if (nr.trimmed().isEmpty() || !getArti_Nr->suchenIn(QStringLiteral("arti"), QStringLiteral("arti_1"), nr))
        return false;
    const vz::db::Cursor *c = getArti_Nr->cursor(QStringLiteral("arti"));
    if (m_maske.plan()) { // the unit only: no VAT code, price or storage place
        getcboEinheit->setWert(c->value(QStringLiteral("einheit")).toInt());
        return true;
    }
    vz::buch::Artikelstamm a;
    a.arti_nr = nr;
    a.einheit = c->value(QStringLiteral("einheit")).toInt();
    a.ustc_nr = c->value(QStringLiteral("ustc_nr")).toString();
    a.preise.evkpreis = c->value(QStringLiteral("evkpreis")).toDouble();
    a.preise.evkpreisex = c->value(QStringLiteral("evkpreisex")).toDouble();
    a.preise.evkpreis2 = c->value(QStringLiteral("evkpreis2")).toDouble();
    a.lager = c->value(QStringLiteral("lager")).toBool();
    // The rule function decides unit, VAT code, price and storage place together from the order's
    // wiesatz, the mask's default code and the master record. The namespace must be written out,
    // as the plain name would find this method.
    const vz::buch::Artikelwahl w = vz::buch::artikelGewaehlt(wiesatz(), m_maske.werte().cUstc_Nr, a, ersterLagerort());
    getcboEinheit->setWert(w.einheit);
    getcboUstc_Nr->setWert(w.ustc_nr);
    getEinzelpreis->setWert(w.einzelpreis);
    // The rent price replaces the price set above. With a rent price of 0 the clerk gets the
    // message, but the article stays chosen, with price 0.
    if (m_regeln.miete) {
        const double mietpreis = c->value(QStringLiteral("mietpreis")).toDouble();
        if (mietpreis == 0)
            glMeldung(QStringLiteral("Dies ist kein Mietartikel oder Sie haben keinen Mietpreis bei diesem Artikel "
                                     "hinterlegt!"));
        getEinzelpreis->setWert(mietpreis);
    }
    getLort_Nr->SetAll(QStringLiteral("Enabled"), w.lortAktiv);
    getLort_Nr->setEnabled(w.lortAktiv);
    getLort_Nr->setSchluessel(w.lort_nr);
    getLort_Nr->Refresh();
    return true;
}

bool vebucharti::bestandPruefen(bool warnen)
{
    const QString nr = getArti_Nr->schluesselText();
    // Free articles and blank or unknown numbers have no master record to check against and pass.
    if (freierArtikel() || nr.trimmed().isEmpty()
        || !getArti_Nr->suchenIn(QStringLiteral("arti"), QStringLiteral("arti_1"), nr))
        return true;
    const vz::db::Cursor *c = getArti_Nr->cursor(QStringLiteral("arti"));
    const bool lager = c->value(QStringLiteral("lager")).toBool();
    double menge = getMenge->wert().toDouble();
    // Where an article may stand on several lines, their quantities count together: with new lines
    // of 3 and 4 staged and 5 in the field, 12 is checked. The open line (m_satz) is left out
    // because the entry replaces its old quantity.
    if (m_regeln.mehrfach) {
        // the article's other lines added since loading (stored ones are issued already)
        const auto werte = m_maske.entwurf().werte();
        if (werte)
            for (const vz::buch::Entwurfszeile &z : werte->arti)
                if (z.zustand == vz::buch::zustand::Neu && z.satz != m_satz
                    && z.text("arti_nr").trimmed() == nr.trimmed())
                    menge += z.zahl("liefermenge");
    }
    // The quantity field asks with `warnen` and passes the minimum stock too; uebernehmen repeats
    // the check without it before staging.
    return warnen ? vz::buch::mengePruefen(nr, lager, menge, c->value(QStringLiteral("minbest")).toDouble())
                  : vz::buch::mengeErlaubt(nr, lager, menge);
}

bool vebucharti::mengeVerlassen()
{
    // This is the field's extra validation; a refused quantity leaves the total as it was.
    if (!bestandPruefen(true))
        return false;
    if (!m_maske.plan()) // (no total in the plan variant)
        gesamtNeu();
    return true;
}

void vebucharti::gesamtNeu()
{
    getGesamtPreis->setWert(vz::buch::gesamtpreis(getMenge->wert().toDouble(), getEinzelpreis->wert().toDouble()));
}

void vebucharti::ListboxFuellen()
{
    // Cleared before the draft is read, so a failed read leaves an empty list and not outdated
    // lines.
    oleListbox->ClearList();
    const auto werte = m_maske.entwurf().werte();
    if (!werte) {
        glMeldung(werte.error().text);
        return;
    }
    // Both pictures are kept in named objects because listenbild takes a raw pointer, which must
    // stay valid throughout the loop.
    const QByteArray mengenbild =
        m_regeln.mengenmaske.isEmpty() ? QByteArray("#######.##") : m_regeln.mengenmaske.toLatin1();
    const QByteArray preisbild =
        m_regeln.preismaske.isEmpty() ? QByteArray("###,###.####") : m_regeln.preismaske.toLatin1();
    for (const vz::buch::Entwurfszeile &z : werte->arti) {
        // Deleted rows are still in the draft and must not be shown. With nurMaterial, lines with
        // artiart 4 and above are passed over too; they stay staged.
        if (z.zustand == vz::buch::zustand::Geloescht || (m_regeln.nurMaterial && z.zahl("artiart") >= 4))
            continue;
        QString lort, einheit;
        if (getLort_Nr->suchenIn(QStringLiteral("lort"), QStringLiteral("lort_1"), z.text("lort_nr")))
            lort = getLort_Nr->cursor(QStringLiteral("lort"))->value(QStringLiteral("bez")).toString().trimmed();
        // Column 2 of the combo holds the unit's code, column 1 its text. A code not in the list
        // leaves the column empty.
        for (int i = 1; i <= getcboEinheit->zeilenzahl(); ++i)
            if (getcboEinheit->liste(i, 2).trimmed() == QString::number(int(z.zahl("einheit"))))
                einheit = getcboEinheit->liste(i, 1).trimmed();
        const double menge = z.zahl("liefermenge"), preis = z.zahl("eeinzelpreis");
        // The order must match the titles and widths set in the constructor. The row key comes
        // from the same zeilenschluessel that gestagteZeile compares with, which is why a chosen
        // line can be found again. The total is worked out anew from quantity and price.
        QStringList spalten{vz::buch::schluesselfeld(z.text("arti_nr"), 10),
                                  z.text("bez").trimmed(),
                                  lort,
                                  listenbild(menge, mengenbild.constData()),
                                  einheit,
                                  listenbild(preis, preisbild.constData()),
                                  listenbild(vz::buch::gesamtpreis(menge, preis), "###,###.##"),
                                  vz::buch::zeilenschluessel(vz::buch::Listenteil::Material, z.werte),
                                  vz::buch::schluesselfeld(z.text("lort_nr"), 10),
                                  QString::number(int(z.zahl("einheit"))),
                                  QString::number(int(z.zahl("artiart"))),
                                  z.text("ustc_nr")};
        // Moves the row key from column 8 to 7, as MaskeFuellen expects in the plan variant.
        if (m_maske.plan())
            spalten.removeAt(2); // no storage place name
        oleListbox->AddItem(spalten.join(olelistbox::breakchar()));
    }
    butUebVerLoe->cmdUebernehmen->setEnabled(!dispositionFakturiert(m_maske.entwurf()));
    if (m_maske.plan())
        return;
    // For an order without VAT the combo stays on its first entry and is locked; otherwise it
    // opens with the mask's default code.
    getcboUstc_Nr->setListIndex(1);
    const bool mwst = mitMwst();
    if (mwst)
        getcboUstc_Nr->setWert(m_maske.werte().cUstc_Nr);
    getcboUstc_Nr->setEnabled(mwst);
}

void vebucharti::MaskeLoeschen()
{
    getArti_Nr->schluesselLeeren();
    if (geteingabefeld *b = bezFeld(*getArti_Nr))
        b->setWert(QString());
    getArti_Nr->setText(QString());
    getLort_Nr->setSchluessel(QString(10, u' '));
    getLort_Nr->Refresh();
    getMenge->setWert(0.0);
    getcboEinheit->setListIndex(1);
    getcboUstc_Nr->setWert(m_maske.werte().cUstc_Nr);
    getEinzelpreis->setWert(0.0);
    getGesamtPreis->setWert(0.0);
    artikelFreigeben(true);
    // 0 means that no staged line is open: loeschen then refuses, and the next take-over is a new
    // row.
    m_satz = 0;
    neuModus();
}

void vebucharti::MaskeFuellen()
{
    const int zeile = oleListbox->ListIndex();
    // Rows count from 0 and columns from 1, so the last valid row is ListCount() - 1.
    if (zeile < 0 || zeile >= oleListbox->ListCount()) {
        glMeldung(QStringLiteral("Sie müssen ein Material auswählen!"));
        return;
    }
    // The line is looked up by key and not by position, since skipped rows make list and draft
    // positions differ.
    const QString schluessel = oleListbox->CellText(zeile, m_maske.plan() ? 7 : 8);
    const auto werte = m_maske.entwurf().werte();
    // `z` points into `werte`, which therefore has to live until the fields are filled.
    const vz::buch::Entwurfszeile *z =
        werte ? gestagteZeile(werte->arti, vz::buch::Listenteil::Material, schluessel) : nullptr;
    if (!z) {
        glMeldung(QStringLiteral("Dieser Datensatz kann in der temporären Tabelle nicht gefunden werden"));
        return;
    }
    // the line opens with its staged values: the master is read only when
    // the clerk picks an article
    m_satz = z->satz;
    // The fields are set one by one instead of through setFreierArtikel, which would replace the
    // staged storage place with the first one, reset the unit of a free article and move the
    // focus.
    const bool frei = z->zahl("artiart") == 1;
    getoptLagerFreie->setWert(frei ? 2 : 1);
    getArti_Nr->setEigenschaft(QStringLiteral("lFreierArtikel"), frei);
    getcboEinheit->setEnabled(frei);
    // The storage place can be edited only on a line that has one.
    getLort_Nr->SetAll(QStringLiteral("Enabled"), !z->text("lort_nr").trimmed().isEmpty());
    getLort_Nr->setEnabled(!z->text("lort_nr").trimmed().isEmpty());
    if (geteingabefeld *b = bezFeld(*getArti_Nr))
        b->setWert(z->text("bez"));
    getArti_Nr->setSchluessel(z->text("arti_nr"));
    getArti_Nr->Refresh();
    getLort_Nr->setSchluessel(z->text("lort_nr"));
    getLort_Nr->Refresh();
    getMenge->setWert(z->zahl("liefermenge"));
    getcboEinheit->setWert(int(z->zahl("einheit")));
    getcboUstc_Nr->setWert(z->text("ustc_nr"));
    getEinzelpreis->setWert(z->zahl("eeinzelpreis"));
    gesamtNeu();
    aendernModus();
    artikelFreigeben(false);
}

bool vebucharti::planSpeichern(int pnModus)
{
    if (!m_maske.testen())
        return false;
    const bool frei = freierArtikel();
    const double menge = getMenge->wert().toDouble();
    RowValues r{{QStringLiteral("kalkmenge"), menge},
                {QStringLiteral("liefermenge"), menge},
                {QStringLiteral("lieferdat"), m_maske.werte().dDispDat},
                {QStringLiteral("einheit"), getcboEinheit->wert().toInt()},
                {QStringLiteral("artiart"), frei ? 1 : 3}};
    // pnModus 2 is a new row, 1 a change. A change leaves these columns out, otherwise a price or
    // storage place already staged would be overwritten with 0 and blanks, unseen by the clerk.
    if (pnModus == 2) { // no price, storage place or VAT
        // Numbers are padded to the fixed width of 10; a free article gets ten blanks and is known
        // by its text alone.
        r.insert(QStringLiteral("arti_nr"), frei ? QString(10, u' ') : vz::db::padText(getArti_Nr->schluesselText(), 10));
        r.insert(QStringLiteral("bez"), artikeltext());
        r.insert(QStringLiteral("eeinzelpreis"), 0.0);
        r.insert(QStringLiteral("lort_nr"), QString(10, u' '));
        r.insert(QStringLiteral("ustc_nr"), vz::buch::ohneSteuer());
        r.insert(QStringLiteral("miete"), false);
    }
    if (!zeileStagen(m_maske.entwurf(), Staging::Arti, pnModus == 2, r, m_satz))
        return false;
    artikelFreigeben(false);
    return true;
}

bool vebucharti::speichern(int pnModus)
{
    if (m_maske.plan())
        return planSpeichern(pnModus);
    if (!m_maske.testen())
        return false;
    bhWartenFenster(QStringLiteral("Material wird gespeichert"));
    // The destructor ends the wait window on each way out, also when the draft refuses the line.
    struct Ende {
        ~Ende() { bhWartenFenster(QString(), 0); }
    } ende;
    const bool frei = freierArtikel();
    // A free article has no storage place. materialart below gets the same padded value, so the
    // kind always fits the place stored.
    const QString lort = frei ? QString(10, u' ') : vz::db::padText(getLort_Nr->schluesselText(), 10);
    const double menge = getMenge->wert().toDouble();
    RowValues r{{QStringLiteral("kalkmenge"), menge},
                {QStringLiteral("liefermenge"), menge},
                {QStringLiteral("lieferdat"), m_maske.werte().dDispDat},
                {QStringLiteral("eeinzelpreis"), getEinzelpreis->wert().toDouble()},
                {QStringLiteral("lort_nr"), lort},
                {QStringLiteral("einheit"), getcboEinheit->wert().toInt()},
                {QStringLiteral("artiart"), vz::buch::materialart(frei, lort)},
                {QStringLiteral("ustc_nr"), vz::buch::mwstCode(mitMwst(), getcboUstc_Nr->wert().toString())}};
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    // Article, text and delivery link are written on insert only; a change keeps the staged ones,
    // which is why the article is locked while a line is open.
    if (pnModus == 2) {
        r.insert(QStringLiteral("arti_nr"), frei ? QString(10, u' ') : vz::db::padText(getArti_Nr->schluesselText(), 10));
        r.insert(QStringLiteral("bez"), artikeltext());
        r.insert(QStringLiteral("miete"), false);
        r.insert(QStringLiteral("liefbw_nr"), liefbwNr);
        r.insert(QStringLiteral("liefbw_pos"), liefbwPos);
    }
    if (!zeileStagen(e, Staging::Arti, pnModus == 2, r, m_satz))
        return false;
    // Reset only after the draft has accepted the row, so a refused line can be tried again with
    // its link.
    if (pnModus == 2)
        liefbwNr = liefbwPos = 0; // only the first line carries the link
    artikelFreigeben(false);
    return true;
}

bool vebucharti::uebernehmen()
{
    const QString nr = getArti_Nr->schluesselText();
    const QString text = artikeltext();
    // A free article may have no number, so the entry is refused only when number and text are
    // both blank.
    if (nr.trimmed().isEmpty() && text.trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Sie müssen ein Material auswählen !"));
        return false;
    }
    // a quantity beyond the stock that the quantity field refuses is not
    // taken over either (by the button or when the form saves)
    if (!bestandPruefen(false)) {
        getMenge->setFocus();
        return false;
    }
    // The total is worked out again before it is tested, so that it fits the current quantity and
    // price. Quantity 3 at price 0 gives 0 and brings the question; a No leaves the entry as it
    // is.
    if (m_regeln.mengeUndPreis) {
        if (getMenge->wert().toDouble() == 0) {
            glMeldung(QStringLiteral("Sie können keinen Artikel ohne Menge buchen!"));
            return false;
        }
        gesamtNeu();
        if (getGesamtPreis->wert().toDouble() == 0
            && !glFrageJN(QStringLiteral("Wollen Sie die Buchung ohne Preisangabe speichern?")))
            return false;
    }
    // Only for new lines, as a line being changed would find itself in the list. Number and text
    // must both match, so two free articles with blank numbers are told apart by their texts.
    if (m_neu && !m_regeln.mehrfach) {
        for (int i = 0; i < oleListbox->ListCount(); ++i)
            if (oleListbox->CellText(i, 1).trimmed() == nr.trimmed()
                && oleListbox->CellText(i, 2).trimmed() == text.trimmed()) {
                glMeldung(QStringLiteral("Dieses Material haben Sie bereits gebucht!"));
                return false;
            }
    }
    if (!speichern(m_neu ? 2 : 1))
        return false;
    if (m_regeln.kostendetail && !nr.trimmed().isEmpty()
        && getArti_Nr->suchenIn(QStringLiteral("arti"), QStringLiteral("arti_1"), nr)) {
        const int kosttyp = getArti_Nr->cursor(QStringLiteral("arti"))->value(QStringLiteral("kosttyp")).toInt();
        if (kosttyp == 1 || kosttyp == 2)
            oeffneForm(QStringLiteral("vefumakostdeta"), {QString()});
    }
    // The list is read again from the draft, then the entry row is emptied. Without the latter
    // m_satz would still point to the line just saved, and the next entry would change that line.
    ListboxFuellen();
    MaskeLoeschen();
    getArti_Nr->textfeld()->setFocus();
    m_maske.entwurf().geaendert = true;
    return true;
}

void vebucharti::verwerfen()
{
    MaskeLoeschen();
    getArti_Nr->textfeld()->setFocus();
}

bool vebucharti::loeschen()
{
    const int zeile = oleListbox->ListIndex();
    // A line marked in the list is not enough: it must have been opened by MaskeFuellen, because
    // the deletion goes by m_satz.
    if (zeile < 0 || zeile >= oleListbox->ListCount() || m_satz == 0) {
        glMeldung(QStringLiteral("Sie haben kein Material ausgewählt !"));
        return false;
    }
    if (!zeileLoeschen(m_maske.entwurf(), Staging::Arti, m_satz))
        return false;
    ListboxFuellen();
    // The mark stays at the same position or moves to the new last line: after deleting row 3 of
    // four, min(3, 2) marks row 2.
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(std::min(zeile, oleListbox->ListCount() - 1));
    MaskeLoeschen();
    getArti_Nr->textfeld()->setFocus();
    m_maske.entwurf().geaendert = true;
    return true;
}

void vebucharti::LetzteBuchungChecken()
{
    if (m_regeln.letzteBuchungFrage.isEmpty()) {
        // An entry typed but not yet taken over is staged now. Testing number and text first
        // spares an empty entry row the message of uebernehmen.
        if (!getArti_Nr->schluesselText().trimmed().isEmpty() || !artikeltext().trimmed().isEmpty())
            uebernehmen();
        return;
    }
    // With a question set, only an entry with a stock article's number is asked about; otherwise
    // the entry row is left untouched.
    if (freierArtikel() || getArti_Nr->schluesselText().trimmed().isEmpty())
        return;
    if (!glFrageJN(m_regeln.letzteBuchungFrage)) {
        // left out of the booking
        MaskeLoeschen();
        return;
    }
    // A Yes still passes all the checks of uebernehmen, which may refuse the entry.
    uebernehmen();
}

void vebucharti::ListboxKorrigieren()
{
    listenschriftKorrigieren(*oleListbox);
}

void vebuchartiAnmelden()
{
    // The mask is the Qt parent of the new part and so deletes it.
    listenteilAnmelden(QStringLiteral("vebucharti"), [](vebuchmaske &m) { return new vebucharti(m); });
}

} // namespace vz::kl
