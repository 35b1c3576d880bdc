/*
 * Shows one person's day in a modal window, with target and actual times, special days, booked
 * orders, time account values and balances, and lets a user with the right to write change the
 * plan or the values. Init fills the controls either from a list of persons or from the caller's
 * row in curTempTePers. The order and value lists are backed by temporary cursors in the form's
 * data session, and each list line carries its record number, so a selected line can move the
 * cursor. A changed plan or special day runs through ztagAendern, a changed value through
 * aufteilen; both then reread the values and the new balances. OK writes the planned model into
 * the caller's rows, saves the day and closes.
 */
#include "forms/personaltag/betapers.h"

#include "forms/personaltag/knoepfe_p.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/fehlzeit.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfeldtext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mturlaub.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/personaltag/tagesbuch.h"
#include "programs/umgebung/umgebung.h"

#include <QFrame>
#include <QLineEdit>

#include <algorithm>

using vz::db::Cursor;

namespace {

// Brings a key to its fixed width: "12" becomes "12" and eight blanks, a longer text is cut to ten
// characters. Seeks that put the date next to the person number and the comparisons with m_pers_nr
// need this width. An empty text becomes ten blanks, not an empty string, so callers test for
// empty before they pad.
QString code(const QString &text, int breite = 10)
{
    return vz::db::trimRight(text).leftJustified(breite, u' ', true);
}

QString stunden(double wert)
{
    return bhFeldBetrag(wert, 8).trimmed();
}

// Joins time and flag into six characters: "07:30" with flag "x" gives "07:30x", with an empty
// flag "07:30 ". The flag therefore sits at index 5, and left(5) gives the bare time.
QString zeitText(const QString &uhr, const QString &flag)
{
    return uhr.leftJustified(5, u' ', true) + (flag.trimmed().isEmpty() ? QStringLiteral(" ") : flag.left(1));
}

// An unset time can consist of blanks or a bare colon, so a digit decides, not isEmpty(). "00:00"
// counts as a time.
bool hatUhrzeit(const QString &zeit)
{
    return std::any_of(zeit.begin(), zeit.end(), [](QChar z) { return z.isDigit(); });
}

double dauer(const QString &von, const QString &bis)
{
    // A missing begin or end gives 0, which aufttagpers takes as the sign to show the worked hours
    // instead of a span.
    if (!hatUhrzeit(von) || !hatUhrzeit(bis))
        return 0;
    return mtMinutenInStunden(mtDauerInMinuten(von, bis));
}

QLineEdit *anzeige(QWidget *eltern, const char *name)
{
    auto *f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setReadOnly(true);
    return f;
}

// A list whose lines each keep their cursor row in a last, hidden column.
olelistbox *liste(QWidget *eltern, const char *name, const QStringList &spalten, const QString &breiten)
{
    auto *t = new olelistbox(eltern);
    t->setObjectName(QString::fromLatin1(name));
    t->setColumnCount(int(spalten.size()) + 1);
    for (int i = 0; i < spalten.size(); ++i)
        t->setColumnText(i + 1, spalten.at(i));
    // Callers pass widths for the visible columns only; the added 0 hides the record number that
    // zeileFolgen reads from the last column.
    t->setColumnWidths(breiten + QStringLiteral(",0"));
    return t;
}

// The record number has to come last: {"4711-2", "07:00", "12:00"} with record 3 becomes a line of
// four cells ending in "3".
void zeileAnhaengen(olelistbox *t, QStringList texte, qint64 satz)
{
    texte.append(QString::number(satz));
    t->AddItem(texte.join(olelistbox::breakchar()));
}

// The cursor on the row of the list's current line; without one it stays.
void zeileFolgen(Cursor *c, const olelistbox *t)
{
    bool ok = false;
    // ok is false when the cell holds no number, and then the cursor is not moved.
    const qint64 satz = t->CellText(t->ListIndex(), t->ColumnCount()).toLongLong(&ok);
    if (c && ok)
        (void)c->go(satz);
}

} // namespace

void betapersAnmelden()
{
    // The arguments go by position: date, list flag, index into the person rows, person rows. One
    // that is missing becomes the empty value of its type. The caller gets true once the window
    // has closed, whatever was done in it.
    vz::kl::formMitWertAnmelden(QStringLiteral("betapers"), [](const QVariantList &a) {
        QList<QVariantList> mxPers;
        for (const QVariant &z : a.value(3).toList())
            mxPers.append(z.toList());
        betapers form(a.value(0).toDate(), a.value(1).toBool(), a.value(2).toInt(), mxPers);
        vz::ui::formRunner().runModal(form);
        return QVariant(true);
    });
}

betapers::betapers(const QDate &pdDatum, bool plNeu, int pnArray, const QList<QVariantList> &mxPers, QWidget *parent)
    : frmbasisform(QStringLiteral("betapers"), parent), m_datum(pdDatum), m_liste(plNeu), m_zeile(pnArray),
      m_mxPers(mxPers)
{
    setWindowTitle(QStringLiteral("Personen Tagesübersicht   ") + pdDatum.toString(QStringLiteral("dd.MM.yyyy")));
    setModal(true);
    cProgrammname = QStringLiteral("betapers");
    // The form works in the session that is current while it is built, so it reaches the opener's
    // cursors, such as curTempTePers and curtempauftpers, by name.
    datenumgebungImAufrufer(vz::db::currentSession());

    // Frame, title and controls are siblings, and Qt stacks a later sibling above an earlier one.
    // A frame has to be created before the controls it surrounds, or it would cover them. The
    // title sits nine pixels higher, on the frame's upper edge.
    const auto rahmen = [this](const QString &titel, int x, int y, int b, int h) {
        auto *f = new QFrame(this);
        f->setFrameShape(QFrame::StyledPanel);
        f->setGeometry(x, y, b, h);
        auto *l = new labfuehrungstext(titel, this);
        l->setGeometry(x + 6, y - 9, 160, 16);
    };
    rahmen(QStringLiteral("Person / Tagesmodell"), 10, 14, 330, 92);
    txtPersname = anzeige(this, "txtPersname");
    txtPersname->setGeometry(18, 24, 314, 22);
    getcboZtag_nr = new getcombobox(this);
    getcboZtag_nr->setObjectName(QStringLiteral("getcboZtag_nr"));
    getcboZtag_nr->setEnabled(false);
    getcboZplaZtag_nr = new getcombobox(this);
    getcboZplaZtag_nr->setObjectName(QStringLiteral("getcboZplaZtag_nr"));
    // The second column, of width 0, holds the model's number and is the bound one, so wert()
    // gives the number while the list shows the name. The rows set in Init must keep this order.
    for (getcombobox *c : {getcboZtag_nr, getcboZplaZtag_nr}) {
        c->setSpaltenbreiten(QStringLiteral("200,0"));
        c->setGebundeneSpalte(2);
    }
    getcboZtag_nr->setGeometry(18, 50, 314, 22);
    getcboZplaZtag_nr->setGeometry(18, 76, 314, 22);
    connect(getcboZplaZtag_nr, &getcombobox::bestaetigt, this,
            [this] { setPlanTagesmodell(getcboZplaZtag_nr->wert().toString()); });

    rahmen(QStringLiteral("Arbeitszeit"), 350, 14, 420, 92);
    // The first "Zeit" is the span from begin to end, the second the hours that count, without the
    // pause.
    const char *kopf[] = {"Beginn", "Ende", "Zeit", "Zeit", "Pause"};
    for (int i = 0; i < 5; ++i)
        (new labfuehrungstext(QString::fromLatin1(kopf[i]), this))->setGeometry(410 + i * 72, 22, 70, 16);
    labelSoll = new labfuehrungstext(QStringLiteral("Soll"), this);
    labelSoll->setObjectName(QStringLiteral("labelSoll"));
    labelSoll->setGeometry(358, 44, 50, 16);
    (new labfuehrungstext(QStringLiteral("Ist"), this))->setGeometry(358, 72, 50, 16);
    getzeit1 = anzeige(this, "getzeit1");
    getzeit2 = anzeige(this, "getzeit2");
    txtSoll1 = anzeige(this, "txtSoll1");
    txtSoll2 = anzeige(this, "txtSoll2");
    txtPauseSoll = anzeige(this, "txtPauseSoll");
    getzeit3 = anzeige(this, "getzeit3");
    getzeit4 = anzeige(this, "getzeit4");
    txtIst1 = anzeige(this, "txtIst1");
    txtIst2 = anzeige(this, "txtIst2");
    txtPauseIst = anzeige(this, "txtPauseIst");
    const QList<QLineEdit *> sollZeile{getzeit1, getzeit2, txtSoll1, txtSoll2, txtPauseSoll};
    const QList<QLineEdit *> istZeile{getzeit3, getzeit4, txtIst1, txtIst2, txtPauseIst};
    // The step of 72 puts the fields at 410, 482, 554, 626 and 698; the last one ends at 766, just
    // inside the frame that ends at 770.
    for (int i = 0; i < 5; ++i) {
        sollZeile[i]->setGeometry(410 + i * 72, 42, 68, 22);
        istZeile[i]->setGeometry(410 + i * 72, 70, 68, 22);
    }

    rahmen(QStringLiteral("Sondertag"), 10, 118, 330, 70);
    fehlzeit1 = new fehlzeit(this);
    fehlzeit1->setObjectName(QStringLiteral("fehlzeit1"));
    fehlzeit1->setGeometry(18, 128, 314, 54);
    connect(fehlzeit1->getZson_nr1, &getcombobox::bestaetigt, this, [this] {
        // the class has copied a choice into the second half already
        setSondertag(1, fehlzeit1->getZson_nr1->wert().toString());
    });
    connect(fehlzeit1->getZson_nr2, &getcombobox::bestaetigt, this,
            [this] { setSondertag(2, fehlzeit1->getZson_nr2->wert().toString()); });

    (new labfuehrungstext(QStringLiteral("Urlaub/Rest"), this))->setGeometry(350, 124, 80, 16);
    txtRest = anzeige(this, "txtRest");
    txtRest->setGeometry(350, 142, 80, 22);
    rahmen(QStringLiteral("Saldo"), 440, 118, 160, 70);
    rahmen(QStringLiteral("Saldo  2"), 610, 118, 160, 70);
    txtSaldoAlt = anzeige(this, "txtSaldoAlt");
    txtSaldoNeu = anzeige(this, "txtSaldoNeu");
    txtSaldoAlt2 = anzeige(this, "txtSaldoAlt2");
    txtSaldoNeu2 = anzeige(this, "txtSaldoNeu2");
    for (int i = 0; i < 2; ++i) {
        const int x = 448 + i * 170;
        (new labfuehrungstext(QStringLiteral("Alt"), this))->setGeometry(x, 128, 70, 16);
        (new labfuehrungstext(QStringLiteral("Neu"), this))->setGeometry(x + 75, 128, 70, 16);
    }
    txtSaldoAlt->setGeometry(448, 148, 70, 22);
    txtSaldoNeu->setGeometry(523, 148, 70, 22);
    txtSaldoAlt2->setGeometry(618, 148, 70, 22);
    txtSaldoNeu2->setGeometry(693, 148, 70, 22);

    GridAuftTagPers = liste(this, "GridAuftTagPers", {QStringLiteral("Auftrag"), QStringLiteral("Von"), QStringLiteral("Bis")},
                            QStringLiteral("200,80,80"));
    GridAuftTagPers->setGeometry(10, 200, 370, 220);
    GridZeitwertTagPers = liste(this, "GridZeitwertTagPers", {QStringLiteral("Zeitkonto"), QStringLiteral("Wert")},
                                QStringLiteral("260,100"));
    GridZeitwertTagPers->setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    GridZeitwertTagPers->setGeometry(390, 200, 380, 220);
    for (const auto &[t, alias] : {std::pair{GridAuftTagPers, "curtempAuftTagPers"},
                                   std::pair{GridZeitwertTagPers, "curtempZeitwertTagPers"}}) {
        // The cursor is looked up by name at each signal because the readers close and recreate
        // it; a stored pointer would no longer be valid after that. The init captures copy the
        // structured bindings, which C++17 does not allow to be captured directly.
        const auto folgen = [this, t = t, alias = alias] { zeileFolgen(cursor(QString::fromLatin1(alias)), t); };
        connect(t, &olelistbox::Change, this, folgen);
        connect(t, &olelistbox::Click, this, folgen);
    }
    // A double click does not depend on CmdUmbuchen being enabled, so the right and the current
    // line are checked in Umbuchen and aufteilen themselves.
    connect(GridZeitwertTagPers, &olelistbox::DblClick, this, [this] { Umbuchen(); });

    const auto knopf = [this](const char *name, const QString &text, std::function<void()> tun) {
        return vz::pt::form::knopf(this, name, text, std::move(tun));
    };
    CmdUmbuchen = knopf("CmdUmbuchen", QStringLiteral("\\<Umbuchen"), [this] { Umbuchen(); });
    CmdHinzu = knopf("CmdHinzu", QStringLiteral("\\<Hinzufügen"), [this] { Hinzufuegen(); });
    Cmdbutton2 = knopf("Cmdbutton2", QStringLiteral("\\<Auftragsbezogen Hinzufügen"), [this] { AuftragHinzufuegen(); });
    Cmdbutton1 = knopf("Cmdbutton1", QStringLiteral("\\<OK"), [this] { OK(); });
    // Stays off until zeitwerteinlesen has put at least one value into the list.
    CmdUmbuchen->setEnabled(false);
    CmdUmbuchen->setGeometry(390, 428, 90, 26);
    CmdHinzu->setGeometry(485, 428, 90, 26);
    Cmdbutton2->setGeometry(580, 428, 190, 26);
    Cmdbutton1->setGeometry(680, 462, 90, 26);
    resize(780, 496);
}

betapers::~betapers() = default;

// The order matters. m_pers_nr must be set, here or in zeileLesen, before the bookings, values,
// leave and balances are read, since they all search by it. aufttagpers must have run before the
// special day fields are enabled, since it sets m_auftpersGefuellt.
bool betapers::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    if (const auto modelle = s->query(vz::db::Query(QStringLiteral("SELECT bez, ztag_nr FROM {ztag} ORDER BY bez")))) {
        QList<QList<QVariant>> zeilen = modelle->rows;
        // The empty first row lets the user clear the plan; planModell() then returns an empty
        // string. If the query fails, the form still opens, with both selections left without
        // rows.
        zeilen.prepend({QString(), QString()});
        for (getcombobox *c : {getcboZtag_nr, getcboZplaZtag_nr})
            c->setZeilen(zeilen);
    }
    if (m_liste) {
        const QVariantList person = m_mxPers.value(m_zeile - 1);
        txtPersname->setText(person.value(0).toString().trimmed());
        m_pers_nr = code(person.value(7).toString());
    }
    {
        vz::db::CurrentSessionScope aktuell(s);
        if (m_liste)
            fuellen();
        else
            zeileLesen();
        aufttagpers();
        zeitwerteinlesen();
        persurlaub();
        saldenZeigen(true);
    }
    // a read-only right changes nothing: the fields and buttons that write are off
    const bool schreiben = nStatus == 2;
    // Booked orders lock the special days even with the right to write. setSondertag tests the
    // same two conditions, so a call that bypasses the fields is refused too.
    fehlzeit1->getZson_nr1->setEnabled(schreiben && !m_auftpersGefuellt);
    fehlzeit1->getZson_nr2->setEnabled(schreiben && !m_auftpersGefuellt);
    getcboZplaZtag_nr->setEnabled(schreiben);
    for (cmdbutton *b : {CmdHinzu, Cmdbutton2})
        b->setEnabled(schreiben);
    if (!schreiben)
        CmdUmbuchen->setEnabled(false);
    // The starting point for later comparisons: confirming the same choice again then neither asks
    // nor writes. It is taken last, after the fields have been filled.
    m_planVorher = planModell();
    m_zson1Vorher = zson(1);
    m_zson2Vorher = zson(2);
    return true;
}

// Returns the number without padding, so "none" is an empty string. Callers that write or search
// pad it again with code().
QString betapers::zson(int halbtag) const
{
    return (halbtag == 1 ? fehlzeit1->getZson_nr1 : fehlzeit1->getZson_nr2)->wert().toString().trimmed();
}

QString betapers::planModell() const
{
    return getcboZplaZtag_nr->wert().toString().trimmed();
}

void betapers::sollZeigen(const PtSoll &soll)
{
    labelSoll->setCaption(soll.label);
    getzeit1->setText(soll.beginn);
    getzeit2->setText(soll.ende);
    txtSoll2->setText(stunden(soll.stunden));
    // The hours are kept as a number because the field holds only formatted text; ztagAendern
    // later needs them as minutes for the special days.
    m_soll = soll.stunden;
}

// Fills the target side for a person from the list, where there is no caller's row to read: the
// model comes from the person's master data and the special days from zpla.
void betapers::fuellen()
{
    const auto s = datensitzung();
    vz::mt::Kontext k(*s);
    QString modell;
    if (Cursor *pers = s->cursor(QStringLiteral("Pers"))) {
        (void)pers->setOrder(QStringLiteral("pers_1"));
        // mtTagesmodell gets only the alias, so the cursor has to stand on the person first.
        // Without a hit the model stays empty.
        if (const auto r = pers->seek(m_pers_nr, vz::db::SeekMode::Exact, false); r.ok() && *r)
            modell = mtTagesmodell(k, QStringLiteral("Pers"), m_datum).geplant();
    }
    const PtSoll soll = ptSollFuellen(k, modell, m_datum);
    sollZeigen(soll);
    const double spanne = dauer(soll.beginn, soll.ende);
    txtSoll1->setText(stunden(spanne));
    // Without a pause key the pause is what the span has over the target hours: 07:00 to 16:00 is
    // 9 hours, with 8 target hours the pause is 1. With a key the model's own pause is shown.
    const double pause = soll.zpau_nr1.trimmed().isEmpty() ? spanne - soll.stunden : soll.pause;
    txtPauseSoll->setText(stunden(pause));
    // An empty model is set as an empty string, not as ten blanks from code(), so that it matches
    // the empty first row of the selection.
    getcboZtag_nr->setWert(modell.trimmed().isEmpty() ? QString() : code(modell));
    if (Cursor *zpla = s->cursor(QStringLiteral("zpla"))) {
        (void)zpla->setOrder(QStringLiteral("zpla_1"));
        const auto r = zpla->seek(m_pers_nr + vz::db::xDtos(m_datum), vz::db::SeekMode::Exact, false);
        // The seek can land on a deleted row, which counts as no plan: both special days are then
        // cleared, as they are without a hit.
        const bool da = r.ok() && *r && !zpla->isDeleted();
        fehlzeit1->getZson_nr1->setWert(da ? zpla->value(QStringLiteral("zson_nr1")) : QVariant(QString()));
        fehlzeit1->getZson_nr2->setWert(da ? zpla->value(QStringLiteral("zson_nr2")) : QVariant(QString()));
    }
}

// The counterpart of fuellen for a caller with a list of days: times, hours and special days come
// from its current row, which may differ from the model. The model gives only the caption. Without
// a current row no field is filled.
void betapers::zeileLesen()
{
    const auto s = datensitzung();
    Cursor *row = s->cursor(QStringLiteral("curTempTePers"));
    if (!row || !row->onRow())
        return;
    vz::mt::Kontext k(*s);
    const auto feld = [row](const char *name) { return row->value(QString::fromLatin1(name)); };
    m_pers_nr = code(feld("pers_nr").toString());
    txtPersname->setText(feld("bez").toString().trimmed());
    getcboZtag_nr->setWert(feld("ztag_nr"));
    const PtSoll modell = ptSollFuellen(k, feld("ztag_nr").toString(), m_datum);
    labelSoll->setCaption(modell.gefunden ? modell.label : QStringLiteral("Soll"));
    const QString von = zeitText(feld("von").toString(), feld("vonfv").toString());
    const QString bis = zeitText(feld("bis").toString(), feld("bisfv").toString());
    getzeit1->setText(von);
    getzeit2->setText(bis);
    m_soll = feld("anzstd").toDouble();
    txtSoll2->setText(stunden(m_soll));
    txtSoll1->setText(stunden(dauer(von, bis)));
    const QString p1 = feld("zpau_nr1").toString(), p2 = feld("zpau_nr2").toString();
    // Here the pause comes from the row's pause keys alone. An empty first key means 0, even if
    // the second is set, and the difference between span and hours is not used as it is in
    // fuellen.
    txtPauseSoll->setText(stunden(p1.trimmed().isEmpty() ? 0 : mtMinutenInStunden(mtPauseDauer(k, p1, p2))));
    fehlzeit1->getZson_nr1->setWert(feld("zson_nr1"));
    fehlzeit1->getZson_nr2->setWert(feld("zson_nr2"));
}

// Rebuilds the day's order list and works out the actual times from it. The bookings are first
// collected in memory, because the list goes by start time while the table is read by date and
// person.
void betapers::aufttagpers()
{
    const auto s = datensitzung();
    s->close(QStringLiteral("curtempAuftTagPers"));
    QList<vz::db::FieldDef> felder;
    // With the fields of auftpers in the cursor, a whole row can be appended as it is, together
    // with the four display columns.
    if (const auto def = s->tableDef(QStringLiteral("auftpers")))
        felder = def->fields;
    felder.append({QStringLiteral("von"), vz::db::FieldType::Character, 6});
    felder.append({QStringLiteral("bis"), vz::db::FieldType::Character, 6});
    felder.append({QStringLiteral("minuten"), vz::db::FieldType::Integer});
    felder.append({QStringLiteral("auft"), vz::db::FieldType::Character, 30});
    auto c = s->createCursor(QStringLiteral("curtempAuftTagPers"), felder);
    if (!c) {
        glDatenfehler(c.error());
        return;
    }
    struct Buchung {
        vz::db::RowValues werte;
        int beginn;
    };
    QList<Buchung> buchungen;
    if (Cursor *ap = s->cursor(QStringLiteral("auftpers"))) {
        (void)ap->setOrder(QStringLiteral("auftpers_2"));
        // The key is date, then person; zpla and zeitwert have person, then date. Swapping the
        // parts would find nothing.
        const auto r = ap->seek(vz::db::xDtos(m_datum) + m_pers_nr, vz::db::SeekMode::Prefix, false);
        for (bool da = r.ok() && *r; da && ap->onRow(); da = ap->skip(1).ok()) {
            // The prefix seek finds only the first booking, so the loop has to stop at the first
            // row of another day or person. Deleted rows are passed over; the loop header still
            // moves on after continue.
            if (ap->value(QStringLiteral("dispdat")).toDate() != m_datum
                || code(ap->value(QStringLiteral("pers_nr")).toString()) != m_pers_nr)
                break;
            if (ap->isDeleted())
                continue;
            vz::db::RowValues w = ap->row();
            const QString von = zeitText(w.value(QStringLiteral("vonuhr")).toString(), w.value(QStringLiteral("vonfv")).toString());
            const QString bis = zeitText(w.value(QStringLiteral("bisuhr")).toString(), w.value(QStringLiteral("bisfv")).toString());
            w.insert(QStringLiteral("von"), von);
            w.insert(QStringLiteral("bis"), bis);
            // The order column joins order and disposition: "4711" and 2 give "4711-2".
            w.insert(QStringLiteral("auft"), w.value(QStringLiteral("auft_nr")).toString().trimmed() + u'-'
                                                 + QString::number(w.value(QStringLiteral("disp_nr")).toLongLong()));
            buchungen.append({w, mtZeitInMinuten(von)});
        }
    }
    // Bookings with the same start keep the order in which they were read.
    std::stable_sort(buchungen.begin(), buchungen.end(), [](const Buchung &a, const Buchung &b) { return a.beginn < b.beginn; });
    GridAuftTagPers->ClearList();
    QString erster, letzter;
    int ende = 0;
    for (const Buchung &b : buchungen) {
        if (!(*c)->append(b.werte).ok())
            continue;
        const QString von = b.werte.value(QStringLiteral("von")).toString();
        const QString bis = b.werte.value(QStringLiteral("bis")).toString();
        zeileAnhaengen(GridAuftTagPers, {b.werte.value(QStringLiteral("auft")).toString(), von.left(5), bis.left(5)},
                       (*c)->recno());
        // The bookings are sorted by start, so the first one that has a time gives the day's
        // begin.
        if (erster.isEmpty() && hatUhrzeit(von))
            erster = von;
        // The latest end need not belong to the last booking: 07:00 to 16:00 followed by 09:00 to
        // 11:00 must end at 16:00. The test for an empty letzter lets the first end through even
        // if it is not above the initial 0.
        if (hatUhrzeit(bis) && (letzter.isEmpty() || mtZeitInMinuten(bis) > ende)) {
            letzter = bis;
            ende = mtZeitInMinuten(bis);
        }
    }
    // Counts the bookings found, not those the cursor accepted, so the special days stay locked
    // even if an append failed.
    m_auftpersGefuellt = !buchungen.isEmpty();
    (void)(*c)->first();
    GridAuftTagPers->setListIndex(GridAuftTagPers->ListCount() > 0 ? 0 : -1);

    // actual: first start, last end, the attendance of the day
    vz::mt::Kontext k(*s);
    // For a person from the list the hours are summed from the attendance account, in minutes, for
    // this one day; otherwise the caller's row already holds them in hours.
    double gearbeitet;
    if (m_liste)
        gearbeitet = mtMinutenInStunden(mtSummzktovonbis(k, code(ProjektUmgebung().text(QStringLiteral("zkto_anwesend"))),
                                                         m_pers_nr, m_datum, m_datum));
    else if (Cursor *row = s->cursor(QStringLiteral("curTempTePers")))
        gearbeitet = row->value(QStringLiteral("iststd")).toDouble();
    else
        gearbeitet = 0;
    getzeit3->setText(erster.isEmpty() ? QString(6, u' ') : erster);
    getzeit4->setText(letzter.isEmpty() ? QString(6, u' ') : letzter);
    double spanne = dauer(erster, letzter);
    // Without both a begin and an end the worked hours stand in for the span, so the pause is 0.
    // With 8 hours worked, 07:00 to 16:00 shows 9, 8 and 1; without bookings it shows 8, 8 and 0.
    if (spanne == 0)
        spanne = gearbeitet;
    txtIst1->setText(stunden(spanne));
    txtIst2->setText(stunden(gearbeitet));
    txtPauseIst->setText(stunden(spanne - gearbeitet));
}

// Rebuilds the list of the day's account values. It runs in Init and again after a change, so it
// closes the old cursor and empties the list before it fills them.
void betapers::zeitwerteinlesen()
{
    const auto s = datensitzung();
    s->close(QStringLiteral("curtempZeitwertTagPers"));
    auto c = s->createCursor(QStringLiteral("curtempZeitwertTagPers"),
                             QStringLiteral("zkto_nr C (10),summe N (10,2),typ N (1,0),auft_nr C (30),geaendert L"));
    if (!c) {
        glDatenfehler(c.error());
        return;
    }
    Cursor *liste = *c;
    GridZeitwertTagPers->ClearList();
    vz::mt::Kontext k(*s);
    if (Cursor *zw = s->cursor(QStringLiteral("zeitwert"))) {
        (void)zw->setOrder(QStringLiteral("zeitwert_1"));
        const auto r = zw->seek(m_pers_nr + vz::db::xDtos(m_datum), vz::db::SeekMode::Prefix, false);
        for (bool da = r.ok() && *r; da && zw->onRow(); da = zw->skip(1).ok()) {
            if (code(zw->value(QStringLiteral("pers_nr")).toString()) != m_pers_nr
                || zw->value(QStringLiteral("datum")).toDate() != m_datum)
                break;
            const double wert = zw->value(QStringLiteral("wert")).toDouble();
            if (zw->isDeleted() || wert == 0)
                continue;
            const QString konto = code(zw->value(QStringLiteral("zkto_nr")).toString());
            const auto zkto = k.stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), konto);
            const int typ = zkto ? zkto->value(QStringLiteral("typ")).toInt() : 0;
            // Only accounts of type 2 to 5 are listed. An unknown account gets type 0 and drops
            // out here, which is why zkto can be dereferenced further down without a test.
            if (typ < 2 || typ > 5)
                continue;
            // The table holds minutes, the list hours: 450 becomes 7.5.
            const double summe = mtMinutenInStunden(wert);
            if (!liste->append({{QStringLiteral("zkto_nr"), konto},
                                {QStringLiteral("summe"), summe},
                                {QStringLiteral("auft_nr"), zw->value(QStringLiteral("auft_nr"))},
                                {QStringLiteral("geaendert"), true}})
                     .ok())
                continue;
            zeileAnhaengen(GridZeitwertTagPers,
                           {zkto->value(QStringLiteral("bez")).toString().trimmed(), bhFeldBetrag(summe, 8).trimmed()},
                           liste->recno());
            CmdUmbuchen->setEnabled(nStatus == 2);
        }
    }
    (void)liste->first();
    GridZeitwertTagPers->setListIndex(GridZeitwertTagPers->ListCount() > 0 ? 0 : -1);
}

// Shows element 5 of the leave figures for the year of the day, with a decimal comma; below zero
// in red, from zero on in blue.
void betapers::persurlaub()
{
    const auto s = datensitzung();
    vz::mt::Kontext k(*s);
    const double rest = mtUrlaub(k, m_pers_nr, m_datum.year())[5];
    txtRest->setText(QString::number(rest, 'f', 2).replace(u'.', u','));
    QPalette p = txtRest->palette();
    p.setColor(QPalette::Text, rest < 0 ? Qt::red : Qt::blue);
    txtRest->setPalette(p);
}

// The old balance runs to the day before and does not depend on changes to this day, so only Init
// asks for it; later calls renew just the new one. Without an account in zkto_saldo2 the second
// pair stays blank.
void betapers::saldenZeigen(bool alt)
{
    const auto s = datensitzung();
    vz::mt::Kontext k(*s);
    const bool zwei = !ProjektUmgebung().text(QStringLiteral("zkto_saldo2")).trimmed().isEmpty();
    if (alt) {
        const PtSaldi vorher = ptSaldiBis(k, m_pers_nr, m_datum.addDays(-1));
        txtSaldoAlt->setText(stunden(vorher.saldo));
        txtSaldoAlt2->setText(zwei ? stunden(vorher.saldo2) : QString());
    }
    const PtSaldi neu = ptSaldiBis(k, m_pers_nr, m_datum);
    txtSaldoNeu->setText(stunden(neu.saldo));
    txtSaldoNeu2->setText(zwei ? stunden(neu.saldo2) : QString());
}

// Returns true only when a different model was chosen and the question confirmed. The field
// already shows the new choice when the question appears, so a "no" has to put the previous model
// back.
bool betapers::setPlanTagesmodell(const QString &pcZtag_nr)
{
    if (nStatus != 2)
        return false;
    const QString neu = pcZtag_nr.trimmed();
    getcboZplaZtag_nr->setWert(neu.isEmpty() ? QString() : code(neu));
    if (neu == m_planVorher)
        return false;
    if (!glFrageJN(QStringLiteral("Soll das Tagesmodell wirklich geändert werden?") + u'\n'
                   + QStringLiteral("Eventuell gebuchte Aufträge oder Zeitkonten müssen überprüft, gegebenenfalls "
                                    "nochmal bearbeitet werden!"))) {
        getcboZplaZtag_nr->setWert(m_planVorher.isEmpty() ? QString() : code(m_planVorher));
        return false;
    }
    m_planVorher = neu;
    ztagAendern(1);
    return true;
}

// A choice for the first half is copied into the second, while clearing the first leaves the
// second alone. With A and B set, choosing C for half 1 gives C and C; clearing half 1 instead
// gives none and B. Both halves are compared with the last state, since one choice can change
// both.
bool betapers::setSondertag(int halbtag, const QString &pcZson_nr)
{
    if (m_auftpersGefuellt || nStatus != 2)
        return false;
    const QString neu = pcZson_nr.trimmed();
    (halbtag == 1 ? fehlzeit1->getZson_nr1 : fehlzeit1->getZson_nr2)->setWert(neu.isEmpty() ? QString() : code(neu));
    if (halbtag == 1 && !neu.isEmpty())
        fehlzeit1->getZson_nr2->setWert(code(neu));
    if (zson(1) == m_zson1Vorher && zson(2) == m_zson2Vorher)
        return false;
    m_zson1Vorher = zson(1);
    m_zson2Vorher = zson(2);
    ztagAendern(2);
    return true;
}

// Carries out a change: art 1 plans the chosen model, any other value writes the special days. The
// caller's row is kept in step, then the day is saved and the display reread.
void betapers::ztagAendern(int art)
{
    const auto s = datensitzung();
    if (!s)
        return;
    vz::db::CurrentSessionScope aktuell(s);
    bool ok;
    {
        vz::mt::Kontext k(*s);
        if (art == 1) {
            const PtSoll soll = ptSollFuellen(k, planModell(), m_datum);
            sollZeigen(soll);
            txtPauseSoll->setText(stunden(soll.pause));
            // Here the span is built from hours and pause, 8 + 1 = 9, not from begin and end as in
            // fuellen.
            txtSoll1->setText(stunden(soll.stunden + soll.pause));
            if (!m_liste)
                if (Cursor *row = s->cursor(QStringLiteral("curTempTePers")); row && row->onRow())
                    if (const vz::db::Status st = row->replace({{QStringLiteral("von"), soll.beginn.left(5)},
                                                                {QStringLiteral("vonfv"), soll.beginn.mid(5, 1)},
                                                                {QStringLiteral("bis"), soll.ende.left(5)},
                                                                {QStringLiteral("bisfv"), soll.ende.mid(5, 1)},
                                                                {QStringLiteral("anzstd"), soll.stunden}});
                        !st) {
                        // the caller's list refused the day's times: the plan is not changed
                        glDatenfehler(st.error());
                        return;
                    }
            ok = ptTagesmodellPlanen(k, m_pers_nr, m_datum, planModell(), soll.minuten());
        } else {
            // The target hours last shown are passed in minutes, 7.5 as 450, whether they came
            // from the model or from the caller's row.
            ok = ptSondertageAendern(k, m_pers_nr, m_datum, mtStundenInMinuten(m_soll), zson(1), zson(2));
        }
        if (ok && !m_liste)
            if (Cursor *row = s->cursor(QStringLiteral("curTempTePers")); row && row->onRow()) {
                // Gives the short name of a special day, or an empty string if none is set or it
                // cannot be read.
                const auto kurz = [&](const QString &nr) {
                    vz::mt::Sondertag st;
                    return !nr.isEmpty() && mtZsonLesen(k, st, code(nr)) ? st.zbez.trimmed() : QString();
                };
                const QString z1 = kurz(zson(1)), z2 = kurz(zson(2));
                // "buchen" turns false only when both halves are special days. The combined text
                // keeps its slash if just one is set: with only the second half B it reads "/B",
                // with neither it is empty.
                const bool beide = !zson(1).isEmpty() && !zson(2).isEmpty();
                const bool keiner = zson(1).isEmpty() && zson(2).isEmpty();
                // the day is changed; a list row that keeps the old days is said
                if (const vz::db::Status st = row->replace({{QStringLiteral("zson_nr1"), code(zson(1))},
                                                            {QStringLiteral("zson_nr2"), code(zson(2))},
                                                            {QStringLiteral("zson1z"), z1},
                                                            {QStringLiteral("zson2z"), z2},
                                                            {QStringLiteral("zson"), keiner ? QString() : z1 + u'/' + z2},
                                                            {QStringLiteral("buchen"), !beide}});
                    !st)
                    glDatenfehler(st.error());
            }
    }
    // Saving comes before the readers because they take values and balances from the tables. It
    // also runs when ok is false, so the display is renewed in that case too.
    speichern();
    zeitwerteinlesen();
    persurlaub();
    saldenZeigen(false);
}

// Without the right to write the call is still made, but with nurLesen set. The result is kept in
// m_gespeichert.
bool betapers::speichern()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    vz::db::CurrentSessionScope aktuell(s);
    PtSpeichern a;
    a.rechnung = PtRechnung::Tagesuebersicht;
    a.pers_nr = m_pers_nr;
    a.datum = m_datum;
    a.nurLesen = nStatus != 2;
    m_gespeichert = ptTagSpeichern(*s, a);
    return m_gespeichert;
}

// pvondat is the first day of the open period: that day itself passes, the day before is refused,
// and the message names the day before as the end of the closed period. Without a valid date no
// day is blocked.
bool betapers::periodeOffen()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    vz::mt::Kontext k(*s);
    QDate von;
    if (const auto info = s->query(vz::db::Query(QStringLiteral("SELECT pvondat FROM {info}"))); info && !info->rows.isEmpty())
        von = info->rows.front().value(0).toDate();
    if (von.isValid() && m_datum < von) {
        glMeldung(QStringLiteral("Sie haben bereits einen Abschluß bis zum ")
                  + von.addDays(-1).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" durchgeführt!"));
        return false;
    }
    return true;
}

// Runs the dialog betaspli in the form's session and rereads values and balances only if it
// returns true. curtempauftpers is selected again in either case. Without the right to write the
// dialog does not open.
bool betapers::aufteilen(const QVariantList &argumente)
{
    const auto s = datensitzung();
    if (!s || nStatus != 2)
        return false;
    bool geaendert;
    {
        vz::db::CurrentSessionScope aktuell(s);
        const auto antwort = vz::kl::oeffneFormWert(QStringLiteral("betaspli"), argumente);
        geaendert = antwort && antwort->toBool();
        if (geaendert)
            zeitwerteinlesen();
    }
    if (geaendert)
        saldenZeigen(false);
    (void)s->select(QStringLiteral("curtempauftpers"));
    return geaendert;
}

// Opens the dialog for the value on the current list line. The third argument is false here and
// true for the two methods that add a value.
bool betapers::Umbuchen()
{
    if (!periodeOffen())
        return false;
    Cursor *liste = cursor(QStringLiteral("curtempZeitwertTagPers"));
    // The arguments name only day and person, not the account, so the cursor has to stand on the
    // chosen line before the dialog opens.
    zeileFolgen(liste, GridZeitwertTagPers);
    if (!liste || !liste->onRow() || GridZeitwertTagPers->ListCount() == 0) {
        glMeldung(QStringLiteral("Dieses Zeitkonto wird auf Auftragsebene vergeben, und kann hier nicht verändert werden!"));
        return false;
    }
    return aufteilen({m_datum, m_pers_nr, false});
}

bool betapers::Hinzufuegen()
{
    if (!periodeOffen())
        return false;
    return aufteilen({m_datum, m_pers_nr, true});
}

bool betapers::AuftragHinzufuegen()
{
    if (!periodeOffen())
        return false;
    // Puts the order cursor on the chosen booking first, since the arguments carry no order; the
    // fourth argument marks the call as one for an order. Without a booking the cursor is not
    // moved.
    zeileFolgen(cursor(QStringLiteral("curtempAuftTagPers")), GridAuftTagPers);
    return aufteilen({m_datum, m_pers_nr, true, true});
}

// Hands the planned model to the caller's rows, then saves the day and closes. With an empty plan
// the rows keep their model, but the day is still saved.
void betapers::OK()
{
    const auto s = datensitzung();
    const QString plan = planModell();
    if (s && !plan.isEmpty()) {
        getcboZtag_nr->setWert(code(plan));
        // the caller's lists take the plan; a refusal keeps the window open
        vz::db::Status st;
        if (!m_liste)
            if (Cursor *row = s->cursor(QStringLiteral("curTempTePers")); row && row->onRow())
                st = row->replace(QStringLiteral("ztag_nr"), code(plan));
        // A default Status counts as success, so this list is also updated when there was no row
        // to write before; after a refusal there it is left alone.
        if (Cursor *b = s->cursor(QStringLiteral("curtempauftpers")); b && st) {
            // The caller's filter could hide rows of this person, so it is lifted for the loop and
            // set again before st is tested. A refusal ends the loop early but still leaves the
            // caller its filter.
            const vz::db::Condition filter = b->filter();
            (void)b->setFilter({});
            for (bool da = b->first().ok(); st && da && b->onRow(); da = b->skip(1).ok())
                if (code(b->value(QStringLiteral("pers_nr")).toString()) == m_pers_nr)
                    st = b->replace(QStringLiteral("ztag_nr"), code(plan));
            (void)b->setFilter(filter);
        }
        if (!st) {
            glDatenfehler(st.error());
            return;
        }
    }
    speichern();
    Verlassen();
}
