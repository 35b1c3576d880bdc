/*
 * Runs a family of small master-table lists from descriptions instead of one class per table.
 * familie() states table, key, extra fields and places of use, and stammlistenAnmelden() registers
 * a stammliste over a copy of each description. The constructor turns the description into cursors
 * and controls; after that the row of the main cursor is the shared state. Inputs and drop-downs
 * are bound to their column, whereas search fields are carried by hand: CursorFuellen() from the
 * row into the field, verweiseSchreiben() back into the row, and that only while nStatus is 2.
 * Before a deletion, LoeschenTesten() looks for the key in the places of use.
 */
#include "forms/stamm/stammlisten.h"

#include "klassen/glbasis/gebundenesfeld.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhsaetze.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

using vz::kl::suchenfeld;
using vz::stamm::Fundstelle;

namespace {

// The key column defaults to the table name plus "_nr": "sako" gives "sako_nr". A table that does
// not follow this pattern has to name its column in feldnr.
QString nummernfeld(const Stammlistenbeschreibung &b)
{
    return b.feldnr.isEmpty() ? b.tabelle + QStringLiteral("_nr") : b.feldnr;
}

// The main table is described with an empty alias and writable, a lookup with an alias of its own
// and read-only, so a reference table cannot be changed through these lists.
vz::db::CursorObject cursorObjekt(const QString &name, const QString &tabelle, const QString &alias, bool nurLesen)
{
    vz::db::CursorObject c;
    c.name = name;
    c.alias = alias;
    c.database = vz::db::kDatabaseFile;
    c.cursorSource = tabelle;
    c.buffering = vz::db::Buffering::Table;
    c.readOnly = nurLesen;
    return c;
}

// Cuts the trailing blanks of text and passes other types through unchanged. Both sides of a
// comparison have to go through it, otherwise "12" and "12   " would count as different values.
QVariant gebunden(const QVariant &wert)
{
    return wert.typeId() == QMetaType::QString ? QVariant(vz::db::trimRight(wert.toString())) : wert;
}

} // namespace

// The base class is initialised before m_b, so the name is read before the description is moved
// away. From the body on only m_b may be used; beschreibung is then in a moved-from state.
stammliste::stammliste(Stammlistenbeschreibung beschreibung, QWidget *parent)
    : frmstammdatenlisteneu(beschreibung.name, parent), m_b(std::move(beschreibung))
{
    setObjectName(m_b.name);
    cProgrammname = m_b.name;
    setWindowTitle(m_b.caption);
    // Resolved before the controls are set up, because the control source of getNr, the key check
    // in Init(), the saved key and the deletion check all use this column name.
    feldnr = nummernfeld(m_b);
    lWebSpiegeln = m_b.webspiegel;
    DataEnvironment().cursors().append(cursorObjekt(QStringLiteral("Cursor1"), m_b.tabelle, {}, false));
    InitialSelectedAlias = m_b.tabelle;
    if (!m_b.artfeld.isEmpty()) {
        // The kind is taken over once, when the form is built, and then serves the filter, new
        // rows, the search value and the deletion check. A blank kind passes here, with the
        // vehicle title, and is refused by Init().
        m_art = cFmgpSatzart.trimmed();
        setWindowTitle(m_art == QLatin1String("M") ? QStringLiteral("Maschinen Gruppen") : QStringLiteral("Fzg. Gruppen"));
    }

    getNr->setControlSource(m_b.tabelle + u'.' + feldnr);
    getNr->lKeyFeld = true;
    getNr->setEnabled(false);
    // text keys in upper case, up to the field's width
    getNr->setFormat(QStringLiteral("!K"));
    getNr->setMaxLaenge(m_b.breite);
    getBez->setControlSource(m_b.tabelle + QStringLiteral(".bez"));
    getBez->setMaxLaenge(0);

    int y = 120;
    int nummer = 1;
    for (const Stammlistenfeld &f : m_b.felder) {
        auto *lab = new labfuehrungstext(f.caption, this);
        lab->setObjectName(QStringLiteral("labFeld%1").arg(nummer));
        lab->setGeometry(325, y, 90, 20);
        QWidget *control = nullptr;
        switch (f.art) {
        case Stammlistenfeld::Art::Eingabe:
        case Stammlistenfeld::Art::Anzeige: {
            auto *e = new geteingabefeld(this);
            e->setControlSource(m_b.tabelle + u'.' + f.feld);
            if (f.art == Stammlistenfeld::Art::Anzeige) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
            }
            control = e;
            break;
        }
        // The rows hold the text first and the number second. Column 2 is bound and has width 0,
        // so the user sees the text while the number goes into the table.
        case Stammlistenfeld::Art::Auswahl: {
            auto *c = new getcombobox(this);
            c->setControlSource(m_b.tabelle + u'.' + f.feld);
            c->setSpaltenbreiten(QStringLiteral("150,0"));
            c->setGebundeneSpalte(2);
            c->setWertAlsZahl(true);
            c->setZeilen(f.zeilen);
            control = c;
            break;
        }
        case Stammlistenfeld::Art::Suchen: {
            suchenfeld *s = vz::kl::suchenErzeugen(f.klasse, this);
            for (const auto &[name, wert] : f.eigenschaften)
                s->setEigenschaft(name, wert);
            if (!f.alias.isEmpty())
                s->setEigenschaft(QStringLiteral("alias"), f.alias);
            // a key picked or emptied is the row's change at once
            s->eigenesLostFocus = [this] { verweiseSchreiben(false); };
            control = s;
            // The cursor carries the same alias that the search field was given. The list of works
            // needs this: its two budget posts both refer to the table hhst, but through the
            // separate cursors ehhst and xhhst.
            DataEnvironment().cursors().append(cursorObjekt(QStringLiteral("Lookup%1").arg(nummer),
                                                            f.verweisTabelle, f.alias, true));
            break;
        }
        }
        control->setObjectName(QStringLiteral("get_") + f.feld);
        control->setGeometry(420, y, 205, 22);
        // The label leads to the text field inside the search field, where the typing happens. The
        // cast holds because the Suchen branch above always assigns a suchenfeld; the later
        // methods rely on the same link between f.art and the control's type.
        lab->setBuddy(f.art == Stammlistenfeld::Art::Suchen ? static_cast<suchenfeld *>(control)->textfeld()
                                                             : control);
        m_controls.append({f, control});
        y += 30;
        ++nummer;
    }
}

stammliste::~stammliste() = default;

// Compares the column name without regard to case and gives nullptr for a column that the
// description does not list. That includes the key and the name, which have their own controls
// getNr and getBez.
QWidget *stammliste::feldControl(const QString &feld) const
{
    for (const auto &[f, w] : m_controls)
        if (f.feld.compare(feld, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// With a kind column the search value is the kind followed by the number, filled with blanks to
// the key width: kind "M", number "12" and a width of 4 give "M12  ". A longer number is not cut.
// The other lists pass the number on with its type unchanged.
QVariant stammliste::suchwert(const QVariant &nummer) const
{
    if (m_b.artfeld.isEmpty())
        return nummer;
    return m_art + nummer.toString().leftJustified(m_b.breite, QLatin1Char(' '));
}

// Filter and key check are set before the base Init(), which therefore already works on the rows
// of the one kind. Every refusal returns false, after a message where it arises here.
bool stammliste::Init()
{
    if (!m_b.artfeld.isEmpty()) {
        if (m_art.isEmpty()) {
            glFehler(QStringLiteral("Es ist keine Gruppenart gewählt!"));
            return false;
        }
        // Vehicle and machine groups share one table; with the kind "M" only rows whose kind
        // column is "M" remain in the list. If the filter fails the form does not open, as it
        // would otherwise show both kinds.
        if (vz::db::Cursor *c = hauptTabelle()) {
            const vz::db::Status s = c->setFilter(vz::db::Condition::eq(m_b.artfeld, m_art));
            if (!s) {
                glDatenfehler(s.error());
                return false;
            }
        }
        neuerSchluessel = vz::kl::Schluesselpruefung(feldnr, {QStringLiteral("bez")}, {m_b.artfeld});
    } else {
        neuerSchluessel = vz::kl::Schluesselpruefung(feldnr, {QStringLiteral("bez")});
    }
    if (!frmstammdatenlisteneu::Init())
        return false;
    // Checked after the base Init() so that a status set there counts. Outside status 2
    // verweiseSchreiben() writes nothing, so a key picked then would be shown without ever
    // reaching the row; the lock prevents that.
    if (nStatus != 2)
        for (const auto &[f, w] : m_controls)
            if (f.art == Stammlistenfeld::Art::Suchen)
                w->setEnabled(false);
    return true;
}

// Brings the controls to the current row. Without a row the value stays invalid and the search
// field is emptied, so no reference of the previous row is left standing.
bool stammliste::CursorFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    for (const auto &[f, w] : m_controls) {
        if (f.art == Stammlistenfeld::Art::Suchen) {
            auto *s = static_cast<suchenfeld *>(w);
            const QVariant wert = c && c->onRow() ? c->value(f.feld) : QVariant();
            if (vz::kl::istLeer(wert))
                s->leeren();
            else
                s->setSchluessel(gebunden(wert));
            s->Refresh();
        } else if (auto *g = dynamic_cast<vz::kl::GebundenesFeld *>(w)) {
            // Bound controls read their column themselves; the cast picks them by their common
            // base, so inputs and drop-downs need no separate branches.
            g->ausFeldLesen();
        }
    }
    return true;
}

// Empties the search fields only and writes nothing to the table itself; bound controls are not
// touched here.
bool stammliste::CursorLoeschen()
{
    for (const auto &[f, w] : m_controls)
        if (f.art == Stammlistenfeld::Art::Suchen)
            static_cast<suchenfeld *>(w)->leeren();
    return true;
}

// The kind can be entered only once the base has created the row. Without it the new row would not
// match the filter set in Init(). The controls are filled last, so that they show the new row and
// not the one before.
bool stammliste::Neu()
{
    if (!frmstammdatenlisteneu::Neu())
        return false;
    vz::db::Cursor *c = hauptTabelle();
    if (c && !m_b.artfeld.isEmpty())
        if (const vz::db::Status s = c->replace(m_b.artfeld, m_art); !s) {
            glDatenfehler(s.error());
            return false;
        }
    CursorFuellen();
    return true;
}

// Carries the keys of the search fields into the row. Leaving a field calls it with pruefen false,
// which writes without looking the key up; testen() calls it with true. The result true means that
// the caller may go on, also when there was no row or the status was not 2 and nothing was
// written.
bool stammliste::verweiseSchreiben(bool pruefen)
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow() || nStatus != 2)
        return true;
    for (const auto &[f, w] : m_controls) {
        if (f.art != Stammlistenfeld::Art::Suchen)
            continue;
        auto *s = static_cast<suchenfeld *>(w);
        const QVariant wert = s->schluesselLeer() ? QVariant(QString()) : s->schluessel();
        const vz::db::FieldDef *def = c->table().field(f.feld);
        // Numeric columns get a number instead of text: " 12" becomes 12, and an emptied field
        // becomes 0, because an empty text converts to 0. Text columns get the empty text.
        QVariant neu = wert;
        if (def && (def->type == vz::db::FieldType::Numeric || def->type == vz::db::FieldType::Integer))
            neu = wert.toString().trimmed().toLongLong();
        // Writes only a real difference. Otherwise merely leaving a field, or padding blanks in
        // the column, would count as a change to the row.
        if (gebunden(c->value(f.feld)) != gebunden(neu))
            if (const vz::db::Status st = c->replace(f.feld, neu); !st) {
                glDatenfehler(st.error());
                return false;
            }
        // An empty reference is allowed and is not looked up; the same holds for a field whose
        // description names no reference table.
        if (!pruefen || vz::kl::istLeer(neu) || f.verweisTabelle.isEmpty())
            continue;
        // The key already stands in the row at this point; the refusal takes effect by making
        // testen() return false, with the focus back in the field concerned. A missing session
        // refuses as well, since the key cannot be confirmed.
        const auto sitzung = datensitzung();
        if (!sitzung || !verweisVorhanden(*sitzung, f, neu)) {
            s->textfeld()->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// The references are written first, so that the base check sees the row with its final keys. The
// name is checked last, and one made up of blanks counts as empty.
bool stammliste::testen()
{
    if (!verweiseSchreiben(true))
        return false;
    if (!frmstammdatenlisteneu::testen())
        return false;
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool stammliste::Speichern()
{
    // The status is noted before the base saves, because saving may change it. Only a successful
    // save begun in status 2 leaves its key for Unload().
    const bool schreiben = nStatus == 2;
    if (!frmstammdatenlisteneu::Speichern())
        return false;
    if (schreiben)
        if (const vz::db::Cursor *c = hauptTabelle(); c && c->onRow())
            m_zuletztGespeichert = c->value(feldnr);
    return true;
}

// Hands the key of the record last saved back to the caller, not that of the row the list happens
// to stand on. At a width of 20, "4711" is followed by 16 blanks; if nothing was saved the result
// is emptied, so the caller does not pick up an older key. Lists without a result width leave
// toawkey alone; in this family only stsako has one.
void stammliste::Unload()
{
    if (m_b.ergebnisBreite > 0) {
        const QString nr = m_zuletztGespeichert.isValid()
            ? vz::db::trimRight(m_zuletztGespeichert.toString()).leftJustified(m_b.ergebnisBreite, u' ')
            : QString();
        ProjektUmgebung().set(QStringLiteral("toawkey"), nr);
    }
    frmstammdatenlisteneu::Unload();
}

bool stammliste::LoeschenTesten()
{
    const vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    const QVariant nummer = c->value(feldnr);
    // Works on a copy, because the kind is filled in for this one check and the description is to
    // stay as it is.
    QList<Fundstelle> stellen = m_b.fundstellen;
    // Places divided by the same kind column get the kind of this form. A vehicle that belongs to
    // vehicle group 5 thus does not stand in the way of deleting machine group 5.
    for (Fundstelle &f : stellen)
        if (f.artfeld == m_b.artfeld && !f.artfeld.isEmpty())
            f.artwert = m_art;
    QStringList weitere;
    // A key can also be in use as a setting, which no table search would find: the tax code named
    // in the setting mwst is reported under "Einstellungen". Both sides are trimmed, so padding
    // does not hide the match.
    if (!m_b.einstellung.isEmpty()
        && ProjektUmgebung().text(m_b.einstellung).trimmed() == vz::db::trimRight(nummer.toString()).trimmed())
        weitere.append(QStringLiteral("Einstellungen"));
    glKommentar(QStringLiteral("Datenbankabhängigkeiten werden überprüft"));
    const bool erlaubt = vz::stamm::loeschenErlaubt(datensitzung().get(), m_b.wort, nummer, stellen, weitere);
    // Clears the status text whatever the outcome, before the result is returned.
    glKommentar(QString());
    return erlaubt;
}

// ------------------------------------------------------------ the family

namespace {

// Table and column names are plain Latin-1, while the place is shown to the user and contains
// umlauts, hence the conversion from UTF-8. The kind column stays empty, so LoeschenTesten()
// enters no kind for such a place.
Fundstelle stelle(const char *tabelle, const char *feld, const char *ort)
{
    return {QString::fromLatin1(tabelle), QString::fromLatin1(feld), QString::fromUtf8(ort)};
}

// Two columns are involved: feld is the one in the list's own table, schluessel the one searched
// in the referenced table. They may differ, as with ehhst_nr and hhst_nr.
Stammlistenfeld verweis(const char *feld, const char *caption, const char *klasse, const char *alias,
                        const char *tabelle, const char *schluessel)
{
    Stammlistenfeld f;
    f.feld = QString::fromLatin1(feld);
    f.caption = QString::fromUtf8(caption);
    f.art = Stammlistenfeld::Art::Suchen;
    f.klasse = QString::fromLatin1(klasse);
    f.alias = QString::fromLatin1(alias);
    f.verweisTabelle = QString::fromLatin1(tabelle);
    f.verweisFeld = QString::fromLatin1(schluessel);
    return f;
}

Stammlistenfeld eingabe(const char *feld, const char *caption, Stammlistenfeld::Art art = Stammlistenfeld::Art::Eingabe)
{
    Stammlistenfeld f;
    f.feld = QString::fromLatin1(feld);
    f.caption = QString::fromUtf8(caption);
    f.art = art;
    return f;
}

// The kind "E" is stated twice, as a property of the search field and as a condition for the
// existence check. Both must agree, otherwise a post could be picked that testen() then refuses.
Stammlistenfeld haushaltsstelle(const char *feld, const char *caption, const char *alias)
{
    Stammlistenfeld f = verweis(feld, caption, "suchenhhst", alias, "hhst", "hhst_nr");
    f.eigenschaften = {{QStringLiteral("typ"), QStringLiteral("E")}};
    f.verweisArtfeld = QStringLiteral("typ");
    f.verweisArtwert = QStringLiteral("E");
    return f;
}

// Offers the kinds 0 to 4. The order text, then number is fixed by the drop-down, which binds the
// second column.
Stammlistenfeld verrechnungsart(const char *feld, const char *caption)
{
    Stammlistenfeld f = eingabe(feld, caption, Stammlistenfeld::Art::Auswahl);
    for (int art = 0; art <= 4; ++art)
        f.zeilen.append({bhFumaVerrArtBez(art), art});
    return f;
}

// Builds the whole list anew on each call; its order is that of the names returned and registered.
// Names must be unique regardless of case, because the search by name stops at the first match.
// The designated initialisers have to follow the order in which the members are declared.
QList<Stammlistenbeschreibung> familie()
{
    QList<Stammlistenbeschreibung> t;
    // A place of use is one pair of table and column, so a table that holds the key in two columns
    // is entered twice, as auftkopf is here.
    t.append({.name = QStringLiteral("stsako"),
              .caption = QStringLiteral("Sachkonten"),
              .tabelle = QStringLiteral("sako"),
              .breite = 20,
              .wort = QStringLiteral("Sachkonto"),
              .fundstellen = {stelle("auftkopf", "hsako_nr", "Aufträge"), stelle("auftkopf", "ssako_nr", "Aufträge"),
                              stelle("auftdisp", "hsako_nr", "Dispositionen")},
              .ergebnisBreite = 20});
    // A place names the column of the other table, which need not be called like the key: the
    // number of a work stands in pers under ogr3.
    t.append({.name = QStringLiteral("stfirm"),
              .caption = QStringLiteral("Betriebe"),
              .tabelle = QStringLiteral("firm"),
              .felder = {haushaltsstelle("ehhst_nr", "HHST intern", "ehhst"),
                         haushaltsstelle("xhhst_nr", "HHST extern", "xhhst")},
              .wort = QStringLiteral("Betrieb"),
              .fundstellen = {stelle("auftkopf", "firm_nr", "Aufträge"), stelle("auftdisp", "firm_nr", "Dispositionen"),
                              stelle("auftplan", "firm_nr", "Planungen"),
                              stelle("fuma", "firm_nr", "Fahrzeuge / Maschinen"),
                              stelle("hhst", "firm_nr", "Haushaltsstellen"), stelle("teli", "firm_nr", "Teamlisten"),
                              stelle("auft", "firm_nr", "Anfragen"), stelle("pers", "ogr3", "Personal")},
              .webspiegel = true});
    t.append({.name = QStringLiteral("stustc"),
              .caption = QStringLiteral("Umsatzsteuercodes"),
              .tabelle = QStringLiteral("ustc"),
              .felder = {eingabe("prozent", "Prozent"), eingabe("abdatum", "Änderung ab"),
                         eingabe("abprozent", "neue Prozent")},
              .wort = QStringLiteral("Umsatzsteuercode"),
              .fundstellen = {stelle("arti", "ustc_nr", "Materialstamm"), stelle("karb", "ustc_nr", "Festpreise / LV"),
                              stelle("lief", "ustc_nr", "Lieferanten"), stelle("auftkopf", "ustc_nr", "Aufträge"),
                              stelle("auftarti", "ustc_nr", "Materialbuchungen"),
                              stelle("auftfuma", "ustc_nr", "Fahrzeugbuchungen"),
                              stelle("auftpers", "ustc_nr", "Personalbuchungen"),
                              stelle("auftrech", "ustc_nr", "Fremdrechnungen")},
              .einstellung = QStringLiteral("mwst")});
    t.append({.name = QStringLiteral("stzbed"),
              .caption = QStringLiteral("Zahlungsbedingungen"),
              .tabelle = QStringLiteral("zbed"),
              .wort = QStringLiteral("Zahlungsbedingung"),
              .fundstellen = {stelle("kund", "zbed_nr", "Kunden")}});
    t.append({.name = QStringLiteral("stlbed"),
              .caption = QStringLiteral("Lieferbedingungen"),
              .tabelle = QStringLiteral("lbed"),
              .wort = QStringLiteral("Lieferbedingung"),
              .fundstellen = {stelle("lief", "zbed_nr", "Lieferanten")}});
    t.append({.name = QStringLiteral("sttebagrup"),
              .caption = QStringLiteral("Textbausteine-Gruppen"),
              .tabelle = QStringLiteral("tebagrup"),
              .wort = QStringLiteral("Textbaustein-Gruppe"),
              .fundstellen = {stelle("teba", "tebagrup_nr", "Textbausteine")}});
    t.append({.name = QStringLiteral("stlogp"),
              .caption = QStringLiteral("Lohngruppen"),
              .tabelle = QStringLiteral("logp"),
              .wort = QStringLiteral("Lohngruppe"),
              .fundstellen = {stelle("pers", "ogr4", "Personal")}});
    t.append({.name = QStringLiteral("stpegp"),
              .caption = QStringLiteral("Personengruppen"),
              .tabelle = QStringLiteral("pegp"),
              .wort = QStringLiteral("Personengruppe"),
              .fundstellen = {stelle("pers", "ogr1", "Personal")}});
    // Only the kind column is named here. The value is known only when a form is opened, and
    // LoeschenTesten() enters it because this name equals the artfeld of the description below.
    Fundstelle fahrzeuge = stelle("fuma", "fmgp_nr", "Fahrzeuge / Maschinen");
    fahrzeuge.artfeld = QStringLiteral("satzart");
    Fundstelle fahrzeugbuchungen = stelle("auftfuma", "fmgp_nr", "Fahrzeugbuchungen");
    fahrzeugbuchungen.artfeld = QStringLiteral("satzart");
    t.append({.name = QStringLiteral("stfmgp"),
              .caption = QStringLiteral("Gruppen"),
              .tabelle = QStringLiteral("fmgp"),
              .felder = {verrechnungsart("verart1_in", "Verrechnung 1 intern"),
                         verrechnungsart("verart2_in", "Verrechnung 2 intern"),
                         verrechnungsart("verart1_ex", "Verrechnung 1 extern"),
                         verrechnungsart("verart2_ex", "Verrechnung 2 extern")},
              .wort = QStringLiteral("Gruppe"),
              .fundstellen = {fahrzeuge, fahrzeugbuchungen},
              .artfeld = QStringLiteral("satzart")});
    t.append({.name = QStringLiteral("startigrup"),
              .caption = QStringLiteral("Materialgruppen"),
              .tabelle = QStringLiteral("artigrup"),
              .wort = QStringLiteral("Materialgruppe"),
              .fundstellen = {stelle("arti", "artigrup_nr", "Materialstamm")}});
    t.append({.name = QStringLiteral("stlage"),
              .caption = QStringLiteral("Lager"),
              .tabelle = QStringLiteral("lage"),
              .felder = {eingabe("abinvedat", "Inventur", Stammlistenfeld::Art::Anzeige)},
              .wort = QStringLiteral("Lager"),
              .fundstellen = {stelle("lort", "lage_nr", "Lagerorte"), stelle("liefkopf", "lage_nr", "Lieferscheine"),
                              stelle("artibest", "lage_nr", "Lagerbestände")}});
    t.append({.name = QStringLiteral("stlort"),
              .caption = QStringLiteral("Lagerorte"),
              .tabelle = QStringLiteral("lort"),
              .felder = {verweis("lage_nr", "Lager", "suchenlage", "lage", "lage", "lage_nr")},
              .wort = QStringLiteral("Lagerort"),
              .fundstellen = {stelle("artibest", "lort_nr", "Lagerbestände"),
                              stelle("liefbewe", "lort_nr", "Lieferscheinpositionen"),
                              stelle("liefkopf", "lort_nr", "Lieferscheine"),
                              stelle("bestbewe", "lort_nr", "Bestellungen"),
                              stelle("auftarti", "lort_nr", "Materialbuchungen")}});
    t.append({.name = QStringLiteral("stkarbgrup"),
              .caption = QStringLiteral("Festpreis-Gruppen"),
              .tabelle = QStringLiteral("karbgrup"),
              .wort = QStringLiteral("Festpreis-Gruppe"),
              .fundstellen = {stelle("karb", "karbgrup_nr", "Festpreise / LV")}});
    // The key column is named explicitly, since the default would give "strasse_nr". In the
    // reference, too, table and alias differ: the table ortsteil is opened as orts.
    t.append({.name = QStringLiteral("ststra"),
              .caption = QStringLiteral("Strassen"),
              .tabelle = QStringLiteral("strasse"),
              .feldnr = QStringLiteral("stra_nr"),
              .felder = {verweis("orts_nr", "Ortsteil", "suchenorts", "orts", "ortsteil", "orts_nr")},
              .wort = QStringLiteral("Straße"),
              .fundstellen = {stelle("obje", "stra_nr", "Objekte"), stelle("auftkopf", "stra_nr", "Aufträge"),
                              stelle("auftdisp", "stra_nr", "Dispositionen"),
                              stelle("auftplan", "stra_nr", "Planungen"), stelle("tourplan", "stra_nr", "Touren"),
                              stelle("auft", "stra_nr", "Anfragen")},
              .webspiegel = true});
    return t;
}

} // namespace

// Distinguishes three outcomes: no answer from the query gives false without a message from here,
// a missing record gives false with one, such as: Ortsteil „12“ ist nicht vorhanden! Only a record
// that was found gives true. Where the description names a kind, it is part of the search.
bool verweisVorhanden(vz::db::Session &sitzung, const Stammlistenfeld &f, const QVariant &wert)
{
    const std::optional<bool> da = vz::stamm::satzVorhanden(
        sitzung, {f.verweisTabelle, f.verweisFeld, f.caption, f.verweisArtfeld, f.verweisArtwert}, wert);
    if (!da)
        return false;
    if (!*da) {
        glMeldung(QStringLiteral("%1 „%2“ ist nicht vorhanden!").arg(f.caption, wert.toString().trimmed()));
        return false;
    }
    return true;
}

// Returns a copy, as the list searched exists only during the call. The case of the name does not
// matter, and an unknown name gives nullopt.
std::optional<Stammlistenbeschreibung> stammlistenBeschreibung(const QString &name)
{
    for (const Stammlistenbeschreibung &b : familie())
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return b;
    return std::nullopt;
}

QStringList stammlistenNamen()
{
    QStringList out;
    for (const Stammlistenbeschreibung &b : familie())
        out.append(b.name);
    return out;
}

void stammlistenAnmelden()
{
    // The description is captured by value: the list lives only as long as this loop, whereas the
    // lambda runs much later, when the form is opened. Each opening builds a new form from that
    // copy, so a key saved in an earlier run is not carried over.
    for (const Stammlistenbeschreibung &b : familie())
        vz::kl::formAnmelden(b.name, [b](const QVariantList &) {
            stammliste form(b);
            vz::ui::formRunner().runModal(form);
        });
}
