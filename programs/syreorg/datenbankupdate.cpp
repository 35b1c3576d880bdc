/*
 * Brings an existing database to the structure this program needs and decides whether the program
 * may go on. A run opens a session, reads the stored version from `info` and walks a step list
 * whose entries alter a table or enter a report; then come the new tables, the stamp, the tags,
 * the list prints, the catalogue rows and a comparison with the dictionary. The steps share the
 * session, the version found at the start, the result and a flag that holds back the stamp. A
 * session knows the catalogue as it stood when it was made, so a structural change is followed by
 * a new one.
 */
#include "programs/syreorg/datenbankupdate.h"

#include "platform/core/clock.h"
#include "platform/db/alter.h"
#include "platform/db/errors.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/dictionary/listen.h"
#include "programs/dictionary/vazidodictionary.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/globerflaeche.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;
using vz::db::ColumnChange;
using vz::db::FieldDef;
using vz::db::FieldType;

namespace {

// Written into `info` by `stempeln`. A new step needs a label at least as high as the versions
// databases already carry: one labelled 5.9.500 would be skipped by a database stamped 5.9.600.
// One labelled above this value would run at every start, because the stamp could not reach it.
const QString kVersion = QStringLiteral("5.9.600");

// ---- the columns of the steps, in the engine's notation
FieldDef spalte(const char *name, FieldType type, int width = 0, int decimals = 0, bool nullable = false)
{
    // A column is not nullable unless the caller asks; among the steps only `tour_nr` of the two
    // mobile tables does. The helpers for types without a size leave width and decimals at 0.
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    f.nullable = nullable;
    return f;
}
ColumnChange neuC(const char *name, int width, bool nullable = false)
{
    return ColumnChange::add(spalte(name, FieldType::Character, width, 0, nullable));
}
ColumnChange neuN(const char *name, int width, int decimals)
{
    return ColumnChange::add(spalte(name, FieldType::Numeric, width, decimals));
}
ColumnChange neuI(const char *name) { return ColumnChange::add(spalte(name, FieldType::Integer)); }
ColumnChange neuL(const char *name) { return ColumnChange::add(spalte(name, FieldType::Logical)); }
ColumnChange neuD(const char *name) { return ColumnChange::add(spalte(name, FieldType::Date)); }
ColumnChange neuT(const char *name) { return ColumnChange::add(spalte(name, FieldType::DateTime)); }
ColumnChange neuM(const char *name) { return ColumnChange::add(spalte(name, FieldType::Memo)); }
// `width` is the new total width, not the amount added: `breiterC("pruefuser", 50)` asks for
// c(50).
ColumnChange breiterC(const char *name, int width)
{
    return ColumnChange::widen(spalte(name, FieldType::Character, width));
}

// The change of stored values that follows a table step's column changes; `Lauf::umstellen` picks
// field and rows by it.
enum class Umstellung { Keine, ZeitkontenNoweb, RechnungenFzowDruck };

// A report entry that a step puts into the report catalogue `glrepo`.
struct Bericht {
    // `regr_nr` and `repo_nr` are the key by which `berichtEintragen` looks for the entry, padded
    // to 10 and 6 characters. An entry found under that key is left as it is, so changing the
    // other members here does not reach databases that already have the report.
    QString regr_nr, repo_nr, bez, doform, bericht, parameter;
    bool anzeigen, pdfprint, pdfopen;
    QString pdfpraefix;
    QString logEingetragen; // log-book line when appended
    QString logVorhanden;   // log-book line when the key exists (empty: none)
};

const QList<Bericht> &berichte()
{
    // The steps name these entries by position, 0 to 4. An entry inserted in the middle would make
    // the later steps enter the wrong report, so a new one belongs at the end, together with a
    // step that names its index.
    static const QList<Bericht> list = {
        {u"PERSONAL"_s, u"091"_s, u"Buchungsübersicht"_s, u"awpeauft"_s, u"std_dispueb"_s, u"1"_s, true, false,
         false, QString(), u"Report: Buchungsübersicht eingetragen "_s,
         u"Report: Buchungsübersicht kann nicht unter der _Standardnummer eingetragen werden"_s},
        {u"STKENNZAHL"_s, u"703"_s, u"Stand Urlaub/Mehrarbeit"_s, u"kzzsonmmjj"_s, u"kza_statmo"_s, QString(),
         true, true, true, u"KZAHL_URLMEA"_s, u"Report: Kennzahl Stand Urlaub/Mehrarbeit eingetragen "_s, QString()},
        {u"PERSONAL"_s, u"051"_s, u"Stand Urlaub / Mehrarbeit"_s, u"awmojo"_s, u"std_mojovor_url"_s, QString(),
         true, true, true, u"StandUrlaubMehrarbeit"_s, u"Report: Stand Urlaub-MEA eingetragen "_s, QString()},
        // the year readings of vehicles and machines, seeded in a new database
        {u"QFUMA"_s, u"100"_s, u"KM / Betriebsstunden Stand Jahr"_s, QString(), u"std_fumakostkm"_s, QString(), true,
         false, false, QString(), u"Report: KM / Betriebsstunden Stand Jahr eingetragen"_s, QString()},
        // the plan list's overview print (setting DruckAuftplanue) on the plan print's form
        {u"PLANUNG"_s, u"102"_s, u"Planung Übersicht"_s, u"awauftplan"_s, u"std_auftplanue"_s, QString(), true, false,
         false, QString(), u"Report: Planung Übersicht eingetragen"_s, QString()},
    };
    return list;
}

// One table of a step (or, with `bericht` set, the report entry of a step).
struct Schritt {
    // The label the stored version is compared with. Normally a step still runs when both are
    // equal, so it has to bear being repeated; with `nurDarunter` equality already skips it.
    QString version;
    QString tabelle;
    QList<ColumnChange> aenderungen;
    QString warteText;
    // Concerns successful changes only: those applied go to the log book when this is set. A
    // refused change is reported whatever the value.
    bool logbuch = false;
    bool optional = false; // skipped without a word when the database lacks the table
    Umstellung umstellung = Umstellung::Keine;
    // -1 marks a table step; 0 and above is an index into `berichte()`, and `aenderungen` is then
    // not looked at.
    int bericht = -1;
    bool nurDarunter = false; // runs only when the stored version is below the label
};

Schritt tabelle(const char *version, const char *name, QList<ColumnChange> aenderungen, const char *warteText,
                bool logbuch)
{
    Schritt s;
    s.version = QString::fromUtf8(version);
    s.tabelle = QString::fromUtf8(name);
    s.aenderungen = std::move(aenderungen);
    s.warteText = QString::fromUtf8(warteText);
    s.logbuch = logbuch;
    return s;
}
Schritt umstellen(Schritt s, Umstellung u)
{
    // Takes the step by value and hands the altered copy back, so that the calls can be nested
    // around `tabelle` in the list.
    s.umstellung = u;
    return s;
}
Schritt optional(Schritt s)
{
    s.optional = true;
    return s;
}
Schritt bericht(const char *version, int index, bool nurDarunter = false)
{
    Schritt s;
    s.version = QString::fromUtf8(version);
    s.tabelle = u"glrepo"_s;
    s.bericht = index;
    s.nurDarunter = nurDarunter;
    return s;
}

const QList<Schritt> &schritte()
{
    // The order counts where steps build on each other: `email_rg` of `abam` and `kund` is added
    // with width 50 under 5.9.301 and widened to 150 under 5.9.312. The run goes from top to
    // bottom and does not sort by version, so a new step goes behind those it depends on.
    static const QList<Schritt> list = {
        tabelle("5.9.100", "archdisp", {ColumnChange::rename(u"efestbg"_s, u"efesbg"_s)},
                "Datenbank ARCHDIP wird angepaßt", false),
        tabelle("5.9.100", "rechkonr", {breiterC("pruefuser", 50)}, "Datenbank Rechnungen wird angepaßt", false),
        tabelle("5.9.100", "jaab", {neuI("arbtage1"), neuI("arbtage2"), neuN("stdtag1", 5, 2), neuN("stdtag2", 5, 2)},
                "Datenbank Jahresabschluß wird angepaßt", false),
        tabelle("5.9.200", "fuma", {neuI("anztage"), neuN("stdtag", 5, 2)}, "Datenbank Fahrzeuge wird angepaßt", true),
        tabelle("5.9.200", "purl",
                {neuI("minus_u1"), neuI("minus_u2"), neuI("minus_u3"), neuD("minus_dat"), neuC("minuser_nr", 10)},
                "Datenbank Urlaubsanspruch wird angepaßt", true),
        tabelle("5.9.200", "gluser", {neuL("deaktiv")}, "Datenbank Benutzer wird angepaßt", false),
        tabelle("5.9.200", "aart", {neuL("noweb")}, "Datenbank Tätigkeiten wird angepaßt", true),
        umstellen(tabelle("5.9.200", "zkto", {neuL("noweb")}, "Datenbank Zeitkonten wird angepaßt", true),
                  Umstellung::ZeitkontenNoweb),
        tabelle("5.9.202", "auftplan", {neuC("hausnr", 20), neuD("datplanerl"), neuC("user_nrerl", 10)},
                "Datenbank Auftplan wird angepaßt", false),
        tabelle("5.9.301", "info", {neuM("mobmini")}, "Datenbank Info wird angepaßt", false),
        tabelle("5.9.301", "obje", {neuC("latitude", 32), neuC("longitude", 32)}, "Datenbank Objekte wird angepaßt",
                false),
        tabelle("5.9.301", "abam", {neuC("email_rg", 50)}, "Datenbank Amt/Abteilung wird angepaßt", false),
        tabelle("5.9.301", "kund", {neuC("email_rg", 50)}, "Datenbank Kunden wird angepaßt", false),
        tabelle("5.9.301", "rechanla", {neuI("art")}, "Datenbank Rechnungsanlagen wird angepaßt", true),
        optional(tabelle("5.9.301", "mob_disp", {neuC("tour_nr", 10, true)}, "Datenbank Mobile Disp wird angepaßt",
                         false)),
        optional(tabelle("5.9.301", "mob_disp_korr", {neuC("tour_nr", 10, true)},
                         "Datenbank Mobile Disp Korrektur wird angepaßt", false)),
        umstellen(tabelle("5.9.302", "rechkonr", {neuL("fzow_druck")}, "Datenbank Rechnungskopf wird angepaßt", true),
                  Umstellung::RechnungenFzowDruck),
        tabelle("5.9.302", "hhst",
                {neuC("refkonto_1", 30), neuC("refkonto_2", 30), neuC("refkonto_3", 30), neuD("gueltigdat")},
                "Datenbank Haushaltsstellen wird angepaßt", true),
        tabelle("5.9.303", "rechanla", {neuC("dateiname", 50), neuC("exportpfad", 200)},
                "Datenbank Rechnungsanlagen wird angepaßt", true),
        tabelle("5.9.303", "auftplan", {neuC("anpers_nr2", 10)}, "Datenbank Auftplan wird angepaßt", false),
        bericht("5.9.307", 0, true),
        tabelle("5.9.309", "auftarti", {neuI("liefbw_nr"), neuI("liefbw_pos")}, "Datenbank Auftarti wird angepaßt",
                false),
        tabelle("5.9.312", "abam", {breiterC("email", 150), breiterC("email_rg", 150)}, "Datenbank Ämter wird angepaßt",
                false),
        tabelle("5.9.312", "kund", {breiterC("email", 150), breiterC("email_rg", 150)},
                "Datenbank Kunden wird angepaßt", false),
        tabelle("5.9.312", "lief", {breiterC("email", 150)}, "Datenbank Lieferanten wird angepaßt", false),
        tabelle("5.9.312", "auftrech", {breiterC("rgnr", 100)}, "Datenbank Fremdrechnungen wird angepaßt", false),
        tabelle("5.9.400", "aart", {neuL("deaktiv")}, "Datenbank Tätigkeiten wird angepaßt", true),
        tabelle("5.9.400", "abam", {neuL("deaktiv")}, "Datenbank Ämter wird angepaßt", true),
        tabelle("5.9.400", "kund", {neuL("deaktiv")}, "Datenbank Kunden wird angepaßt", true),
        tabelle("5.9.400", "lief", {neuL("deaktiv")}, "Datenbank Lieferanten wird angepaßt", true),
        bericht("5.9.400", 1),
        tabelle("5.9.500", "zson", {neuC("ref_ze", 20)}, "Datenbank Sondertage wird angepaßt", false),
        tabelle("5.9.500", "strasse", {neuL("noweb")}, "Datenbank Strasse wird angepaßt", false),
        tabelle("5.9.500", "info", {neuT("aidaimport")}, "Datenbank Info wird angepaßt", false),
        tabelle("5.9.502", "rechposi", {breiterC("kost_nr", 20)}, "Datenbank Rechnung Position wird angepaßt", false),
        bericht("5.9.600", 2),
        bericht("5.9.600", 3),
        bericht("5.9.600", 4),
    };
    return list;
}

// The tables a database may lack: the mobile capture tables exist only where
// mobile capture is in use.
bool optionaleTabelle(const QString &name)
{
    // Derived from the step list, so marking a step with `optional` both keeps the missing table
    // from holding up the stamp and keeps `pruefen` from counting it as missing. One optional step
    // for a table is enough.
    for (const Schritt &s : schritte())
        if (s.optional && s.tabelle.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- the text of an alteration in the log book's notation
QString typText(const FieldDef &f)
{
    // Examples: width 50 gives c(50), a numeric of 5 and 2 gives n(5,2), a date gives d. There is
    // no default branch, so a compiler that checks enum switches can point out a new field type; a
    // value outside the enum gives an empty text.
    switch (f.type) {
    case FieldType::Character: return QStringLiteral("c(%1)").arg(f.width);
    case FieldType::Numeric: return QStringLiteral("n(%1,%2)").arg(f.width).arg(f.decimals);
    case FieldType::Integer: return QStringLiteral("i");
    case FieldType::Double: return QStringLiteral("b(%1)").arg(f.decimals);
    case FieldType::Logical: return QStringLiteral("l");
    case FieldType::Date: return QStringLiteral("d");
    case FieldType::DateTime: return QStringLiteral("t");
    case FieldType::Memo: return QStringLiteral("m");
    case FieldType::MemoBinary: return QStringLiteral("w");
    }
    return QString();
}

QString anweisung(const QString &tabelle, const QList<ColumnChange> &aenderungen)
{
    // Builds text for the log book and for messages only; the change itself is carried out from
    // the `ColumnChange` list. The clauses are joined by a blank: the `fuma` step reads "ALTER
    // TABLE fuma ADD COLUMN anztage i ADD COLUMN stdtag n(5,2)".
    QStringList klauseln;
    for (const ColumnChange &c : aenderungen) {
        switch (c.kind) {
        case ColumnChange::Kind::Add:
            klauseln.append(QStringLiteral("ADD COLUMN %1 %2%3")
                                .arg(c.field.name, typText(c.field), c.field.nullable ? u" NULL"_s : QString()));
            break;
        case ColumnChange::Kind::Widen:
            klauseln.append(QStringLiteral("ALTER COLUMN %1 %2").arg(c.field.name, typText(c.field)));
            break;
        case ColumnChange::Kind::Rename:
            klauseln.append(QStringLiteral("RENAME COLUMN %1 TO %2").arg(c.oldName, c.field.name));
            break;
        }
    }
    return QStringLiteral("ALTER TABLE %1 %2").arg(tabelle, klauseln.join(u' '));
}

// The refusal of an alteration that did not get through; it is tried again
// at the next start.
QString abgewiesen(const QString &tabelle, const QString &aenderung, const vz::db::Error &e)
{
    // A lock gets a wording of its own, because the user can do something about it by closing the
    // program at the other workstation. For other errors the engine's text is passed on.
    if (e.number == vz::db::errc::Locked)
        return QStringLiteral("Die Tabelle %1 wird an einem anderen Arbeitsplatz verwendet und kann nicht angepasst "
                              "werden (%2). Die Anpassung wird beim nächsten Programmstart wiederholt.")
            .arg(tabelle, aenderung);
    return QStringLiteral("Die Tabelle %1 kann nicht angepasst werden (%2): %3 Die Anpassung wird beim nächsten "
                          "Programmstart wiederholt.")
        .arg(tabelle, aenderung, e.text);
}

QString teilOhneNullen(const QString &teil)
{
    // Makes number parts comparable as text: "007" becomes "7". A part of zeros only becomes
    // empty, which is also what `DatenversionVergleich` puts in for an absent part, so 5.9 and
    // 5.9.0 count as equal.
    qsizetype i = 0;
    while (i < teil.size() && teil[i] == u'0')
        ++i;
    return teil.mid(i);
}

// The update of one database: the session it works with, what it found.
class Lauf {
public:
    // Remembers the session that was current before the run makes its own; `neueSitzung` replaces
    // the current one each time it succeeds.
    explicit Lauf(std::shared_ptr<vz::db::Database> db) : m_db(std::move(db)), m_vorher(vz::db::currentSession()) {}
    ~Lauf()
    {
        // `m_s` is empty when the last attempt to make a session failed. The earlier session
        // becomes current again on every way out of the run, including the early returns of
        // `ausfuehren`.
        if (m_s)
            m_s->closeAll();
        vz::db::setCurrentSession(m_vorher);
    }
    // A copy would close the same session and restore the earlier one a second time.
    Lauf(const Lauf &) = delete;
    Lauf &operator=(const Lauf &) = delete;

    DatenbankUpdateErgebnis ausfuehren();

private:
    // Replaces `m_s` and makes the new session current. After a failure `m_s` is empty, hence the
    // test `!m_s && !neueSitzung()` in front of later work: it tries once more and gives up only
    // if that fails too.
    bool neueSitzung();
    void melden(const QString &text);
    bool versionLesen();
    void tabelleAnpassen(const Schritt &s);
    void umstellen(const Schritt &s);
    void berichtEintragen(const Bericht &b);
    void stempeln();
    void tagsAbgleichen();
    void tagsEindeutig();
    void listendruckeEintragen();
    void katalogErgaenzen();
    void neueTabellen();
    void pruefen();

    std::shared_ptr<vz::db::Database> m_db;
    std::shared_ptr<vz::db::Session> m_vorher;
    std::shared_ptr<vz::db::Session> m_s;
    DatenbankUpdateErgebnis m_erg;
    // Stays unchanged after `versionLesen`, also when the stamp has been written, so all
    // comparisons of one run rest on the same version.
    QString m_gespeichert;       // info.version as the run found it
    bool m_unvollstaendig = false; // a step did not get through: no stamp
};

void Lauf::melden(const QString &text)
{
    // Each message is kept for the caller as well as shown. Reporting does not end the run and
    // does not hold back the stamp; where it should, the caller sets `m_unvollstaendig` itself.
    m_erg.meldungen.append(text);
    glFehler(text, true);
}

bool Lauf::neueSitzung()
{
    // The old session's cursors are closed first, so that they do not stand in the way of the work
    // that follows in the new one.
    if (m_s)
        m_s->closeAll();
    auto s = vz::db::Session::create(m_db);
    if (!s) {
        // The closed session must not stay behind as `m_s` or as the current one, otherwise later
        // code would go on working with it.
        m_s.reset();
        vz::db::setCurrentSession(m_vorher);
        melden(QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden: %2").arg(m_db->location(), s.error().text));
        return false;
    }
    m_s = *s;
    vz::db::setCurrentSession(m_s);
    return true;
}

bool Lauf::versionLesen()
{
    // Appended to the messages below, because without a readable version no step can be chosen:
    // `ausfuehren` returns before it has changed anything.
    const QString ende = u" Die Datenbank wird nicht angepasst, das Programm wird beendet."_s;
    // Opened under an alias of its own, apart from other uses of the table. The failing returns
    // below leave the cursor open; the destructor closes it with the session.
    auto info = m_s->use(u"info"_s, u"vz_update_info"_s);
    if (!info) {
        melden(info.error().text + ende);
        return false;
    }
    vz::db::Cursor &c = **info;
    if (const vz::db::Status st = c.first(); !st) {
        melden(st.error().text + ende);
        return false;
    }
    // An empty table is not treated as a very old database. Without a row there would also be
    // nothing for `stempeln` to write to.
    if (!c.onRow()) {
        melden(u"Die Tabelle info enthält keinen Datensatz der Installation."_s + ende);
        return false;
    }
    const QVariant version = c.value(u"version"_s);
    // Closed before the steps begin, since two of them add columns to `info` itself.
    m_s->close(u"vz_update_info"_s);
    // An invalid value means that the field does not exist, which differs from an empty version:
    // the empty one passes the check below and counts as older than every label, so that all steps
    // run.
    if (!version.isValid()) {
        melden(u"Die Tabelle info hat kein Feld version."_s + ende);
        return false;
    }
    m_gespeichert = vz::db::trimRight(version.toString());
    // Refused here, because `DatenversionVergleich` would fall back to comparing as plain text and
    // could skip or repeat steps by alphabet.
    if (!IstDatenversion(m_gespeichert)) {
        melden(QStringLiteral("Die Datenversion „%1“ in der Tabelle info ist keine Versionsnummer.").arg(m_gespeichert)
               + ende);
        return false;
    }
    return true;
}

void Lauf::tabelleAnpassen(const Schritt &s)
{
    // Looked up afresh for each step, so a second step for the same table sees the columns the
    // first one added.
    const auto def = m_s->tableDef(s.tabelle);
    if (!def) {
        // the check at the end names the missing table
        if (!s.optional)
            m_unvollstaendig = true;
        return;
    }
    // Only what the stored table still lacks is altered. That makes repeating a step harmless:
    // after a run that stopped halfway, the changes already made drop out and the rest is done.
    QList<ColumnChange> noetig;
    for (const ColumnChange &c : s.aenderungen)
        if (vz::db::changeApplies(*def, c))
            noetig.append(c);
    if (!noetig.isEmpty()) {
        glWaitWindow(s.warteText);
        auto angewandt = vz::db::alterTable(*m_s, def->name, noetig);
        glWaitWindow(QString());
        if (!angewandt) {
            // Holds back the stamp, so the stored version stays low enough for this step to be
            // chosen again at the next start. The later steps of this run are still tried.
            m_unvollstaendig = true;
            melden(abgewiesen(def->name, anweisung(def->name, noetig), angewandt.error()));
            return; // the conversion needs the change
        }
        // The log book gets the changes the engine reports as applied, which may be fewer than
        // those asked for; with none applied the run does not count as having changed the
        // database.
        if (!angewandt->isEmpty()) {
            m_erg.geaendert = true;
            if (s.logbuch)
                glLogbuch(u"DB-Update: "_s + anweisung(def->name, *angewandt));
        }
        // `umstellen` looks for the new column in the session's catalogue, and the old session
        // would not know it.
        if (!neueSitzung())
            return;
    }
    // Also reached when no column had to be changed, so a conversion that failed after its column
    // was added gets another chance at the next start.
    umstellen(s);
}

void Lauf::umstellen(const Schritt &s)
{
    // Works in two parts: the kind of conversion decides the field and, for the invoices, the
    // kinds of invoice concerned; then one UPDATE sets the field to true in the matching rows. A
    // step without conversion leaves at once.
    QString feld;
    QStringList arten;
    if (s.umstellung == Umstellung::ZeitkontenNoweb) {
        feld = u"noweb"_s;
    } else if (s.umstellung == Umstellung::RechnungenFzowDruck) {
        // only for a database below the version that brought the column
        if (DatenversionVergleich(m_gespeichert, u"5.9.302"_s) >= 0)
            return;
        // The settings decide which invoice kinds get the mark: with `rge_fumawert` and
        // `rgx_fumawert` at "1" the list is E and X. With none of them set there is nothing to
        // update, and an empty IN list is avoided.
        feld = u"fzow_druck"_s;
        const projektumgebung &env = ProjektUmgebung();
        if (env.text(u"rge_fumawert"_s) == u"1")
            arten.append(u"E"_s);
        if (env.text(u"rgs_fumawert"_s) == u"1")
            arten.append(u"S"_s);
        if (env.text(u"rgx_fumawert"_s) == u"1")
            arten.append(u"X"_s);
        if (arten.isEmpty())
            return;
    } else {
        return;
    }
    // Table or field may be absent although the step got this far; the conversion is then left out
    // without a message here, and `pruefen` names what is missing.
    const auto def = m_s->tableDef(s.tabelle);
    const FieldDef *f = def ? def->field(feld) : nullptr;
    if (!f)
        return;
    // The driver supplies the stored form of true for this field, so the statement does not depend
    // on how the engine keeps logical values.
    auto wahr = m_db->driver().toStorage(*f, true);
    if (!wahr) {
        melden(wahr.error().text);
        m_unvollstaendig = true;
        return;
    }
    vz::db::Query q(QStringLiteral("UPDATE {%1} SET \"%2\" = ? WHERE ").arg(def->name, f->name), {*wahr});
    if (s.umstellung == Umstellung::ZeitkontenNoweb) {
        // Rows whose `typ` is NULL are not touched either, because in SQL a comparison with NULL
        // does not hold.
        q.append(u"\"typ\" <> ?"_s, {4});
    } else {
        // One placeholder per value, built side by side so that their numbers agree: for E and X
        // the condition is "rgart" IN (?, ?) with two bound values.
        QStringList marken;
        QVariantList werte;
        for (const QString &a : arten) {
            marken.append(u"?"_s);
            werte.append(a);
        }
        q.append(QStringLiteral("\"rgart\" IN (%1)").arg(marken.join(u", "_s)), werte);
    }
    // A refused conversion holds back the stamp like a refused column change. Setting the same
    // rows to true again in the next run does no damage.
    if (auto r = m_s->execute(q); !r) {
        m_unvollstaendig = true;
        melden(QStringLiteral("Die Werte der Tabelle %1 (Feld %2) können nicht umgestellt werden: %3")
                   .arg(def->name, f->name, r.error().text));
    }
}

void Lauf::berichtEintragen(const Bericht &b)
{
    const QString alias = u"vz_update_glrepo"_s;
    // The order `repo_1` is needed for the `seek` below, which searches by that tag's key.
    auto c = m_s->use(u"glrepo"_s, alias, vz::db::CursorOptions::ordered(u"repo_1"_s));
    if (!c) {
        m_unvollstaendig = true;
        melden(QStringLiteral("Der Bericht „%1“ (%2 %3) kann nicht eingetragen werden: %4")
                   .arg(b.bez, b.regr_nr, b.repo_nr, c.error().text));
        return;
    }
    // The key is built with fixed widths, as the tag holds it: group "PERSONAL" and number "091"
    // become "PERSONAL", two blanks, "091" and three blanks, 16 characters together. Unpadded
    // parts would run into each other and an exact search would miss the row.
    const QString schluessel = vz::db::padText(b.regr_nr, 10) + vz::db::padText(b.repo_nr, 6);
    auto gefunden = (*c)->seek(schluessel, vz::db::SeekMode::Exact, false);
    if (!gefunden) {
        m_s->close(alias);
        m_unvollstaendig = true;
        melden(QStringLiteral("Der Bericht „%1“ (%2 %3) kann nicht eingetragen werden: %4")
                   .arg(b.bez, b.regr_nr, b.repo_nr, gefunden.error().text));
        return;
    }
    // An existing entry counts as done, whatever its contents, so the installation's own changes
    // to a report survive. The 5.9.600 reports are looked for at every start while that version is
    // stored; their empty `logVorhanden` keeps the log book quiet.
    if (*gefunden) {
        m_s->close(alias);
        if (!b.logVorhanden.isEmpty())
            glLogbuch(b.logVorhanden);
        return;
    }
    const vz::db::Status st = (*c)->append({{u"repo_nr"_s, b.repo_nr},
                                            {u"bez"_s, b.bez},
                                            {u"regr_nr"_s, b.regr_nr},
                                            {u"doform"_s, b.doform},
                                            {u"bericht"_s, b.bericht},
                                            {u"parameter"_s, b.parameter},
                                            {u"anzeigen"_s, b.anzeigen},
                                            {u"pdfprint"_s, b.pdfprint},
                                            {u"pdfopen"_s, b.pdfopen},
                                            {u"pdfpräfix"_s, b.pdfpraefix}});
    // `st` holds the outcome already, so the cursor can be closed once for all the branches that
    // follow.
    m_s->close(alias);
    // Between the search and the append another program may have entered the same key. The report
    // is there then, so this is handled like a found entry and does not hold back the stamp.
    if (!st && st.error().number == vz::db::errc::DuplicateKey) {
        // another workstation entered it a moment ago
        if (!b.logVorhanden.isEmpty())
            glLogbuch(b.logVorhanden);
        return;
    }
    if (!st) {
        m_unvollstaendig = true;
        melden(QStringLiteral("Der Bericht „%1“ (%2 %3) kann nicht eingetragen werden: %4")
                   .arg(b.bez, b.regr_nr, b.repo_nr, st.error().text));
        return;
    }
    m_erg.geaendert = true;
    glLogbuch(b.logEingetragen);
}

void Lauf::stempeln()
{
    const QString alias = u"vz_update_info"_s;
    auto c = m_s->use(u"info"_s, alias);
    vz::db::Status st = c ? (*c)->first() : c.status();
    // `first` succeeds on an empty table too, so the missing row is turned into an error here and
    // takes the same path as the others. The cursor is touched only while `st` is good, which
    // implies that it was opened.
    if (st && !(*c)->onRow())
        st = vz::db::makeError(vz::db::errc::Engine, u"Die Tabelle info enthält keinen Datensatz der Installation."_s);
    // Date and version go into the row in one `replace`, so that they change together.
    if (st)
        st = (*c)->replace({{u"upddat"_s, vz::Clock::today()}, {u"version"_s, kVersion}});
    if (c)
        m_s->close(alias);
    // Reported only: the old version stays stored, and the next start finds the same steps due
    // again.
    if (!st) {
        melden(QStringLiteral("Die Datenversion kann nicht in die Tabelle info geschrieben werden: %1")
                   .arg(st.error().text));
        return;
    }
    // Set only after the write got through, so the caller can tell a stamped run from one that
    // merely changed something.
    m_erg.gestempelt = true;
}

// The tags the dictionary declares unique and the database holds with the
// same expression but without the unique key (a database created before the
// key was declared): each becomes unique when no key is stored twice;
// otherwise one line names the keys stored more than once and the tag stays
// as it is. Runs at every start, so that a database whose duplicates were
// cleared gets its key at the next one.
// The report layouts and list font size of the master lists' prints, given
// to catalogue entries whose layout is empty.
void Lauf::listendruckeEintragen()
{
    struct Druck {
        const char16_t *name, *bericht;
        int lbfontsize;
    };
    static const Druck drucke[] = {
        {u"STABAMUE", u"std_ueabam", 10},
        {u"STLIEFUE", u"std_uestlief", 10},
        {u"STKUNDUE", u"std_uestkund", 10},
        {u"STAARTUE", u"std_ueaart", 10},
        {u"VEPERSUE", u"std_uepers", 10},
        {u"VEFUMAUE", u"std_uefuma", 10},
        {u"VEAUFTUE", u"std_ueauftkopf", 10},
        {u"VEARTIUE", u"std_ueartiue", 10},
        {u"MOBSTAPUE", u"std_uemobstap", 0},
    };
    if (!m_s && !neueSitzung())
        return;
    for (const Druck &d : drucke) {
        // The condition treats NULL, empty and blank layouts alike, so a layout chosen by the
        // installation is kept, and its font size with it. A print without an entry in `glprog`
        // matches no row, which is not an error.
        const auto r = m_s->execute(vz::db::Query(
            QStringLiteral("UPDATE {glprog} SET \"bericht\" = ?, \"lbfontsize\" = ? WHERE \"typ\" = ? AND \"name\" = ? "
                           "AND COALESCE(rtrim(\"bericht\", ' '), '') = ''"),
            {QString::fromUtf16(d.bericht), d.lbfontsize, u"PROG"_s, QString::fromUtf16(d.name)}));
        // A failure concerns one print; the others are still tried. Since this runs at every
        // start, nothing has to be remembered for a repeat.
        if (!r)
            melden(QStringLiteral("Der Listendruck %1 kann nicht eingetragen werden: %2")
                       .arg(QString::fromUtf16(d.name), r.error().text));
    }
}

// Whether a catalogue entry of the seed rows names a shipped layout (its
// `bericht`, a comma list, or a line of `berichte`, the name before ";").
bool nenntMitgelieferteListe(const vz::db::RowValues &eintrag)
{
    // Collects the names from both fields before testing them: `bericht` "a,b" gives a and b, a
    // line "c;Text" of `berichte` gives c. Splitting at both line-end characters yields empty
    // pieces for a CR LF pair; they are passed over below.
    QStringList namen = eintrag.value(u"bericht"_s).toString().split(u',');
    for (const QString &zeile : eintrag.value(u"berichte"_s).toString().split(QRegularExpression(u"[\r\n]"_s)))
        namen.append(zeile.section(u';', 0, 0));
    for (const QString &name : std::as_const(namen))
        if (!name.trimmed().isEmpty() && vazidoListeMitgeliefert(name))
            return true;
    return false;
}

// The report groups a new database starts with and its catalogue entries that
// name a shipped layout, added where the catalogue lacks their key (an
// installation made before they were seed rows); a row with the key, changed
// or not, stays as it is. So an entry of a shipped layout that was deleted
// comes back at the next start (hidden with "Report anzeigen" off, it stays
// hidden). One transaction; logged after it committed.
void Lauf::katalogErgaenzen()
{
    if (!m_s && !neueSitzung())
        return;
    // What one catalogue table needs: the fields that make its key, the log-book text with the
    // entry's `bez` at %1, and the rows that should be present.
    struct Tabelle {
        QString name;
        QStringList schluessel;
        QString logText;
        QList<vz::db::RowValues> zeilen;
    };
    QList<Tabelle> tabellen;
    for (const vz::db::SeedRows &seed : vazidoSeedRows()) {
        // The groups are taken over whole, the reports only where they name a shipped layout.
        // Other seed rows of `glrepo` are left out, so deleting such an entry lasts.
        if (seed.table == u"glregr"_s)
            tabellen.append({seed.table, {u"regr_nr"_s}, u"Reportgruppe: %1 eingetragen"_s, seed.rows});
        else if (seed.table == u"glrepo"_s) {
            Tabelle t{seed.table, {u"regr_nr"_s, u"repo_nr"_s}, u"Report: %1 eingetragen"_s, {}};
            for (const vz::db::RowValues &z : seed.rows)
                if (nenntMitgelieferteListe(z))
                    t.zeilen.append(z);
            tabellen.append(t);
        }
    }
    // a key as the texts of its fields, trailing blanks aside
    const auto schluessel = [](const QVariantList &werte) {
        // The separator character keeps the fields apart: without it the pairs "A", "BC" and "AB",
        // "C" would give the same key. Trimming is needed because stored values may carry padding
        // that the seed rows lack.
        QStringList teile;
        for (const QVariant &w : werte)
            teile.append(vz::db::trimRight(w.toString()));
        return teile.join(u'\x1f');
    };
    QStringList eingetragen;
    // Carries the first error out of the loops. While it is empty the work goes on; once set, no
    // further table is begun and the commit is left out.
    QString fehler;
    {
        vz::db::Transaction t(*m_s);
        if (!t.ok())
            fehler = t.error().text;
        for (const Tabelle &tab : std::as_const(tabellen)) {
            if (!fehler.isEmpty())
                break;
            // All stored keys are read at once and compared in memory, which saves a search for
            // each seed row.
            const auto gespeichert = m_s->query(vz::db::Query(
                QStringLiteral("SELECT \"%1\" FROM {%2}").arg(tab.schluessel.join(u"\", \""_s), tab.name)));
            if (!gespeichert) {
                fehler = gespeichert.error().text;
                break;
            }
            QSet<QString> vorhanden;
            for (const QList<QVariant> &z : gespeichert->rows)
                vorhanden.insert(schluessel(z));
            const QString alias = u"vz_update_"_s + tab.name;
            auto c = m_s->use(tab.name, alias);
            if (!c) {
                fehler = c.error().text;
                break;
            }
            for (const vz::db::RowValues &zeile : tab.zeilen) {
                QVariantList werte;
                for (const QString &f : tab.schluessel)
                    werte.append(zeile.value(f));
                if (vorhanden.contains(schluessel(werte)))
                    continue;
                // Any refusal ends the whole addition, a duplicate key entered meanwhile by
                // another workstation included; the next start then finds that key and passes over
                // it.
                if (const vz::db::Status st = (*c)->append(zeile); !st) {
                    fehler = st.error().text;
                    // Leaves only the loop over the rows, so the cursor is still closed; the test
                    // at the top of the outer loop ends the rest.
                    break;
                }
                // Collected rather than logged at once, because the rows count only after the
                // commit.
                eingetragen.append(tab.logText.arg(zeile.value(u"bez"_s).toString()));
            }
            m_s->close(alias);
        }
        if (fehler.isEmpty())
            if (const vz::db::Status st = t.commit(); !st)
                fehler = st.error().text;
    }
    // The stamp has been dealt with by now and is not affected; the repeat comes from this method
    // running at every start.
    if (!fehler.isEmpty()) {
        melden(QStringLiteral("Die Reportgruppen und Reports der mitgelieferten Listen können nicht eingetragen werden: "
                              "%1. Das wird beim nächsten Programmstart wiederholt.")
                   .arg(fehler));
        return;
    }
    if (!eingetragen.isEmpty())
        m_erg.geaendert = true;
    for (const QString &z : std::as_const(eingetragen))
        glLogbuch(z);
}

// Brings the tags of every stored table to the dictionary's: a tag the
// dictionary declares and the table lacks is added (a database made before
// it), one the dictionary no longer declares is dropped, one stored with
// another condition takes the declared one (its index made again over the
// rows it holds); a tag stored otherwise than declared stays (the unique keys
// below excepted, and the tags whose expression this version changed: one
// stored with the expression it had before is dropped and added as declared).
// A tag whose
// index the engine holds in another form than the tag makes now (made by an
// older version: on PostgreSQL without the row id at its end) gets its index
// made again, once. Each table's tags change in one level of its own under
// sole use, logged as "ADD TAG table.tag", "DROP TAG table.tag", "ALTER TAG
// table.tag FOR condition" and "REINDEX TAG table.tag"; a refusal is reported
// and the next start tries again.
namespace {

// The tags whose expression this version changed, with the one they had.
struct FruehererAusdruck {
    // Table, tag and expression must all agree, upper and lower case aside, before a tag is
    // rebuilt. A differently spelled expression, even by a blank, does not match, and that tag
    // stays as stored.
    const char16_t *tabelle;
    const char16_t *tag;
    const char16_t *vorher;
};
constexpr FruehererAusdruck kFruehereAusdruecke[] = {
    // the sections of a team list in the order of sort and section number
    {u"teliposi", u"teliposi_2", u"teli_nr+STR(sort_nr,10)"},
};

bool fruehererAusdruck(const QString &tabelle, const vz::db::TagDef &gespeichert)
{
    for (const FruehererAusdruck &f : kFruehereAusdruecke)
        if (tabelle.compare(QStringView(f.tabelle), Qt::CaseInsensitive) == 0
            && gespeichert.name.compare(QStringView(f.tag), Qt::CaseInsensitive) == 0
            && gespeichert.expression.compare(QStringView(f.vorher), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

void Lauf::tagsAbgleichen()
{
    const auto &dictionary = vazidoDictionary();
    if (!dictionary)
        return; // the check at the end reports it
    if (!m_s && !neueSitzung())
        return;
    QHash<QString, QStringList> erneuern;
    // Without this list only the renewal of old index forms is left out; adding, dropping and
    // conditions are still compared.
    if (auto r = vz::db::tagsToRenew(*m_s); r)
        erneuern = std::move(r).value();
    else
        melden(QStringLiteral("Die Indizes der Datenbank können nicht geprüft werden: %1").arg(r.error().text));
    for (const vz::db::TableDef &soll : dictionary->tables()) {
        if (!m_s && !neueSitzung())
            return;
        const auto ist = m_s->tableDef(soll.name);
        if (!ist)
            continue; // the check at the end names a missing table
        // Gathers the changes of one table before any is made, so that they go to the engine
        // together. Missing tags come first, then the stored ones are checked one by one.
        QList<vz::db::TagChange> noetig;
        for (const vz::db::TagDef &tag : soll.tags)
            if (!ist->tag(tag.name))
                noetig.append(vz::db::TagChange::add(tag));
        for (const vz::db::TagDef &tag : ist->tags) {
            // The branches exclude each other and their order matters: a tag that is rebuilt or
            // gets a new condition has its index made again anyway and needs no renewal on top.
            const vz::db::TagDef *deklariert = soll.tag(tag.name);
            if (!deklariert)
                noetig.append(vz::db::TagChange::drop(tag.name));
            else if (fruehererAusdruck(ist->name, tag)
                     && tag.expression.compare(deklariert->expression, Qt::CaseInsensitive) != 0) {
                // Drop before add, since both carry the same tag name. Afterwards the stored
                // expression is the declared one, so the next start does not come here again.
                noetig.append(vz::db::TagChange::drop(tag.name));
                noetig.append(vz::db::TagChange::add(*deklariert));
            } else if (vz::db::changeApplies(*ist, vz::db::TagChange::condition(*deklariert)))
                noetig.append(vz::db::TagChange::condition(*deklariert));
            else if (erneuern.value(ist->name).contains(tag.name, Qt::CaseInsensitive))
                noetig.append(vz::db::TagChange::renew(tag.name));
        }
        if (noetig.isEmpty())
            continue;
        // Used twice: with the changes asked for when they were refused, and with those applied
        // for the log book.
        const auto zeilen = [&ist](const QList<vz::db::TagChange> &aenderungen) {
            QStringList out;
            for (const vz::db::TagChange &a : aenderungen) {
                const QString was = a.kind == vz::db::TagChange::Kind::Add         ? u"ADD TAG "_s
                                    : a.kind == vz::db::TagChange::Kind::Drop      ? u"DROP TAG "_s
                                    : a.kind == vz::db::TagChange::Kind::Condition ? u"ALTER TAG "_s
                                                                                   : u"REINDEX TAG "_s;
                QString zeile = was + ist->name + u'.' + a.tag.name.toLower();
                if (a.kind == vz::db::TagChange::Kind::Condition && !a.tag.condition.trimmed().isEmpty())
                    zeile += u" FOR "_s + a.tag.condition.trimmed();
                out.append(zeile);
            }
            return out;
        };
        glWaitWindow(QStringLiteral("Datenbank %1 wird angepaßt").arg(ist->name));
        auto angewandt = vz::db::alterTags(*m_s, ist->name, noetig);
        glWaitWindow(QString());
        if (!angewandt) {
            melden(abgewiesen(ist->name, zeilen(noetig).join(u", "_s), angewandt.error()));
            // A refused table does not hold up the others, nor the stamp; the comparison is made
            // again at the next start regardless of the stored version.
            continue;
        }
        if (angewandt->isEmpty())
            continue;
        m_erg.geaendert = true;
        for (const QString &z : zeilen(*angewandt))
            glLogbuch(u"DB-Update: "_s + z);
        // The result may be ignored here: if no session could be made, the test at the top of the
        // loop tries again for the next table.
        neueSitzung();
    }
}

void Lauf::tagsEindeutig()
{
    const auto &dictionary = vazidoDictionary();
    if (!dictionary)
        return; // the check at the end reports it
    for (const vz::db::TableDef &soll : dictionary->tables()) {
        for (const vz::db::TagDef &tag : soll.tags) {
            if (!tag.unique)
                continue;
            if (!m_s && !neueSitzung())
                return;
            const auto ist = m_s->tableDef(soll.name);
            const vz::db::TagDef *gespeichert = ist ? ist->tag(tag.name) : nullptr;
            // Left alone are tags that are missing, already unique or stored with another
            // expression; in the last case a unique key would guard something other than what is
            // declared.
            if (!gespeichert || gespeichert->unique
                || gespeichert->expression.compare(tag.expression, Qt::CaseInsensitive) != 0)
                continue;
            const QString aenderung =
                QStringLiteral("ALTER TABLE %1 ADD UNIQUE %2 TAG %3").arg(ist->name, tag.expression, tag.name);
            glWaitWindow(QStringLiteral("Datenbank %1 wird angepaßt").arg(ist->name));
            // Three outcomes are told apart below: an error, a key made unique, and a list of
            // duplicates that prevents it. If neither a key was made nor duplicates are named,
            // nothing is reported.
            auto r = vz::db::makeTagUnique(*m_s, ist->name, gespeichert->name);
            glWaitWindow(QString());
            if (!r) {
                melden(abgewiesen(ist->name, aenderung, r.error()));
                continue;
            }
            if (r->made) {
                m_erg.geaendert = true;
                glLogbuch(u"DB-Update: "_s + aenderung);
                neueSitzung();
                continue;
            }
            if (r->duplicates.isEmpty())
                continue;
            constexpr int kZeigen = 10;
            QStringList schluessel;
            // Shows at most ten keys, each with its number of rows. With 13 duplicates the text
            // names ten and ends with "und 3 weitere".
            for (const vz::db::DuplicateKey &d : r->duplicates.mid(0, kZeigen))
                schluessel.append(QStringLiteral("%1 (%2-mal)").arg(d.parts.join(u' ')).arg(d.rows));
            if (r->duplicates.size() > kZeigen)
                schluessel.append(QStringLiteral("und %1 weitere").arg(r->duplicates.size() - kZeigen));
            melden(QStringLiteral("Der Schlüssel %1 der Tabelle %2 kann nicht eindeutig werden, weil diese Werte "
                                  "mehrfach gespeichert sind: %3. Er bleibt, wie er ist; die Prüfung wird beim "
                                  "nächsten Programmstart wiederholt.")
                       .arg(tag.name, ist->name, schluessel.join(u", "_s)));
        }
    }
}

// The tables and tags this version declares that a database made before it
// lacks: the groups of special days and the number tag of the catalogue
// groups. Added as the dictionary declares them, never changing what is
// stored; a failure holds up the stamp, so the next start tries again.
void Lauf::neueTabellen()
{
    const auto &dictionary = vazidoDictionary();
    if (!dictionary)
        return; // the check at the end reports it
    // A small dictionary with just the listed tables, so that the upgrade does not add whatever
    // else the full dictionary declares; the remaining tables are the business of the steps and of
    // `pruefen`.
    vz::db::Dictionary neu;
    for (const QString &name : DatenbankUpdateNeueTabellen())
        if (const vz::db::TableDef *t = dictionary->table(name))
            neu.add(*t);
    // The upgrade works on the database, not on a session, so the run gives up its own first.
    if (m_s)
        m_s->closeAll();
    m_s.reset();
    const auto r = vz::db::upgradeDatabase(*m_db, neu);
    // sessions made from here on read the catalogue as it now stands
    vz::db::forgetCatalogue(*m_db);
    if (!r) {
        melden(QStringLiteral("Die Tabellen der Sondertage-Gruppen und der Festpreis-Gruppen können nicht angelegt "
                              "werden: %1. Die Anpassung wird beim nächsten Programmstart wiederholt.")
                   .arg(r.error().text));
        // Runs before the stamp is decided, so a failure here still holds it back, in contrast to
        // the work on tags and catalogue rows.
        m_unvollstaendig = true;
    } else if (r->changed()) {
        m_erg.geaendert = true;
        for (const QString &t : r->addedTables)
            glLogbuch(u"DB-Update: CREATE TABLE "_s + t);
        for (const QString &t : r->addedTags)
            glLogbuch(u"DB-Update: ADD TAG "_s + t);
    }
    // Made after success and failure alike, since the stamp and the later methods need a session
    // again.
    neueSitzung();
}

void Lauf::pruefen()
{
    // Compares presence only: tables and fields, not widths, tags or contents. A refused widening
    // therefore lets the program go on, while a refused new column does not.
    const auto &dictionary = vazidoDictionary();
    if (!dictionary) {
        melden(dictionary.error().text);
        return;
    }
    // the catalogue as the session holds it: read when the session was made,
    // after the last change of the update
    for (const vz::db::TableDef &soll : dictionary->tables()) {
        const auto ist = m_s->tableDef(soll.name);
        if (!ist) {
            // An optional table may be absent as a whole; where it exists, its fields are checked
            // like those of other tables.
            if (!optionaleTabelle(soll.name))
                m_erg.fehlend.append(soll.name);
            continue;
        }
        for (const FieldDef &f : soll.fields)
            if (!ist->field(f.name))
                m_erg.fehlend.append(soll.name + u'.' + f.name);
    }
    if (m_erg.fehlend.isEmpty()) {
        // The one place that gives leave to go on. The returns before it, here and in
        // `ausfuehren`, leave it unset.
        m_erg.weiter = true;
        return;
    }
    // Limits the message, not the result: of 42 missing names the message shows 30 and "und 12
    // weitere", while `fehlend` keeps all 42.
    constexpr int kZeigen = 30;
    QStringList zeilen = m_erg.fehlend.mid(0, kZeigen);
    if (m_erg.fehlend.size() > kZeigen)
        zeilen.append(QStringLiteral("und %1 weitere").arg(m_erg.fehlend.size() - kZeigen));
    melden(QStringLiteral("Die Datenbank %1 hat nicht den Stand, den diese Programmversion braucht. Es fehlen:\r%2\r"
                          "Das Programm wird beendet.")
               .arg(m_db->location(), zeilen.join(u'\r')));
}

DatenbankUpdateErgebnis Lauf::ausfuehren()
{
    if (!neueSitzung() || !versionLesen())
        return m_erg;

    for (const Schritt &s : schritte()) {
        const int vergleich = DatenversionVergleich(m_gespeichert, s.version);
        // With 5.9.302 stored, the steps of 5.9.301 are skipped and those of 5.9.302 run again.
        // The report of 5.9.307 runs only below that label, so once stamped higher, a database
        // whose user deleted it does not get it back from this step.
        if (s.nurDarunter ? vergleich >= 0 : vergleich > 0)
            continue;
        if (!m_s && !neueSitzung())
            return m_erg;
        // The index comes from the step list and is not checked against the length of
        // `berichte()`.
        if (s.bericht >= 0)
            berichtEintragen(berichte()[s.bericht]);
        else
            tabelleAnpassen(s);
    }

    neueTabellen();
    if (!m_s && !neueSitzung())
        return m_erg;
    // A database already at the program's version is stamped again at each complete run, which
    // renews the date in `upddat`. An incomplete run leaves the old version, so that its steps are
    // due again.
    if (!m_unvollstaendig && (m_erg.geaendert || DatenversionVergleich(m_gespeichert, kVersion) <= 0))
        stempeln();
    // not guarded by the version: they do not hold up the stamp
    tagsAbgleichen();
    // Comes after the tags have been brought into line, so tags just added or rebuilt are seen as
    // they now stand.
    tagsEindeutig();
    listendruckeEintragen();
    katalogErgaenzen();
    pruefen();
    return m_erg;
}

} // namespace

QString DatenbankUpdateVersion() { return kVersion; }

DatenbankUpdateSpalten DatenbankUpdateSpaltenFuer(const QString &tabelle, const QString &version)
{
    // Answers from the step list alone, without a database, which columns an update from `version`
    // would add or rename in a table. It repeats the choice made in `ausfuehren`, so both have to
    // change together. For `rechanla` and 5.9.302 it gives `dateiname` and `exportpfad`; from
    // 5.9.301 `art` comes first. Widened columns are not named, since their names stay.
    DatenbankUpdateSpalten erg;
    for (const Schritt &s : schritte()) {
        if (s.bericht >= 0 || s.tabelle.compare(tabelle, Qt::CaseInsensitive) != 0)
            continue;
        const int vergleich = DatenversionVergleich(version, s.version);
        if (s.nurDarunter ? vergleich >= 0 : vergleich > 0)
            continue;
        for (const ColumnChange &c : s.aenderungen) {
            if (c.kind == ColumnChange::Kind::Add)
                erg.neu.append(c.field.name);
            else if (c.kind == ColumnChange::Kind::Rename)
                erg.umbenannt.append({c.oldName, c.field.name});
        }
    }
    return erg;
}

QStringList DatenbankUpdateNeueTabellen()
{
    // Read by `neueTabellen`; a name the dictionary does not know is passed over there without a
    // message.
    return {u"zsongrup"_s, u"karbgrup"_s};
}

bool IstDatenversion(const QString &text)
{
    // Digits in groups parted by single dots: "5.9.600" passes, "5.9." and "5..9" do not. The
    // empty text is accepted separately below, as a database without a version yet.
    static const QRegularExpression form(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    const QString v = vz::db::trimRight(text);
    return v.isEmpty() || form.match(v).hasMatch();
}

int DatenversionVergleich(const QString &a, const QString &b)
{
    // Trailing blanks do not count, as stored character values may be padded.
    const QString x = vz::db::trimRight(a);
    const QString y = vz::db::trimRight(b);
    // An empty version is below any other: empty against "5.9.100" gives 0 - 1 = -1, and two empty
    // ones give 0.
    if (x.isEmpty() || y.isEmpty())
        return int(!x.isEmpty()) - int(!y.isEmpty());
    // Without number parts on both sides only the order as text is left; callers that need a real
    // version order check with `IstDatenversion` first.
    if (!IstDatenversion(x) || !IstDatenversion(y))
        return x.compare(y);
    const QStringList xs = x.split(u'.');
    const QStringList ys = y.split(u'.');
    for (qsizetype i = 0; i < qMax(xs.size(), ys.size()); ++i) {
        // The shorter version is filled up with empty parts, which stand for zero.
        const QString p = i < xs.size() ? teilOhneNullen(xs[i]) : QString();
        const QString q = i < ys.size() ? teilOhneNullen(ys[i]) : QString();
        // Without leading zeros the longer part is the larger number, so 5.10 is above 5.9,
        // although as text "10" comes before "9". Parts of equal length compare correctly as text,
        // and since nothing is converted to an integer, long parts cannot overflow.
        if (p.size() != q.size())
            return p.size() < q.size() ? -1 : 1;
        if (const int c = p.compare(q); c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

DatenbankUpdateErgebnis DatenbankUpdate(const std::shared_ptr<vz::db::Database> &db)
{
    // The result is handed over before `lauf` is destroyed, and its destructor then closes the
    // session and restores the earlier one.
    Lauf lauf(db);
    return lauf.ausfuehren();
}

ListenUpdateErgebnis ListenUpdate()
{
    ListenUpdateErgebnis erg;
    const QString ordner = glLokalerOrdner(ProjektUmgebung().text(u"listenpfad"_s).trimmed());
    if (ordner.isEmpty())
        return erg; // its drive is not mapped: reported
    erg.ordner = QDir::cleanPath(ordner);
    // The added slash makes this a test for a real subfolder: with the program in /app,
    // /app/listen is inside but /app2/listen is not.
    const bool innen = erg.ordner.startsWith(QDir::cleanPath(QDir::currentPath()) + u'/');
    // A missing folder is created only below the current directory. Elsewhere it counts as an
    // error, because a mistyped path or an absent share should not be answered with a new empty
    // folder.
    if (!QFileInfo(erg.ordner).isDir() && !(innen && QDir().mkpath(erg.ordner)))
        erg.fehler = QStringLiteral("Der Ordner %1 ist nicht vorhanden.").arg(erg.ordner);
    if (erg.fehler.isEmpty()) {
        const ListenErgaenzung ergaenzt = vazidoListenErgaenzen(erg.ordner);
        erg.angelegt = ergaenzt.angelegt;
        erg.fehler = ergaenzt.fehler;
    }
    // Files already created are logged even if a later one failed, so both kinds of line can
    // appear for one call.
    for (const QString &name : std::as_const(erg.angelegt))
        glLogbuch(QStringLiteral("Liste %1 angelegt").arg(name));
    if (!erg.fehler.isEmpty())
        glLogbuch(QStringLiteral("Die mitgelieferten Listen können nicht angelegt werden: %1").arg(erg.fehler));
    return erg;
}

DatenbankUpdateErgebnis DatenbankUpdate(const vz::db::DatabaseConfig &config)
{
    DatenbankUpdateErgebnis erg;
    // Does for the checks before a run what `Lauf::melden` does during it; there is no `Lauf` yet,
    // as it needs an open database.
    const auto melden = [&erg](const QString &text) {
        erg.meldungen.append(text);
        glFehler(text);
    };
    // Checked before the opening, so that a wrong path gets a message naming the folder instead of
    // an engine error.
    if (config.dataFolder.trimmed().isEmpty() || !QFileInfo(config.dataFolder).isDir()) {
        melden(QStringLiteral("Das Datenverzeichnis %1 ist nicht vorhanden. Die Datenbank wird nicht angepasst, das "
                              "Programm wird beendet.")
                   .arg(config.dataFolder));
        return erg;
    }
    auto db = vz::db::Database::open(config, vz::db::OpenMode::Existing);
    if (!db) {
        melden(QStringLiteral("Die Datenbank im Datenverzeichnis %1 kann nicht geöffnet werden: %2 Das Programm wird "
                              "beendet.")
                   .arg(config.dataFolder, db.error().text));
        return erg;
    }
    return DatenbankUpdate(*db);
}
