/*
 * Takes deliveries of xBase tables, alone or in a zip archive, into the session's database and
 * lists the imports that fit this installation. importieren calls the reader that belongs to each
 * chosen key. A reader that stores data loads the member tables into memory first, then writes
 * them through buffered cursors inside one transaction, so a delivery is taken whole or not at
 * all. Movement archives are only tested for completeness and readability, and fuel data is handed
 * to a separate program. Reading backups is left to a function that setSicherungseinleser must
 * have set before; it is the one piece of state kept between calls.
 */
#include "programs/austausch/lieferungen.h"

#include "platform/core/clock.h"
#include "platform/db/cursor.h"
#include "platform/db/dictionary.h"
#include "platform/db/numbers.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/db/xbase.h"
#include "platform/office/zip.h"
#include "programs/bhutil46/bhwartenfenster.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/glzip.h"
#include "programs/stapelutil/textstapelspeichern.h"
#include "programs/umgebung/umgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using vz::db::Buffering;
using vz::db::Cursor;
using vz::db::CursorOptions;
using vz::db::FieldDef;
using vz::db::FieldType;
using vz::db::Query;
using vz::db::RowValues;
using vz::db::SaveLevel;
using vz::db::Session;
using vz::db::Status;
using vz::db::TableDef;
using vz::db::Transaction;
using vz::db::XbaseTable;
using namespace Qt::StringLiterals;

namespace vz::austausch {

namespace {

Sicherungseinleser &einleser()
{
    // A static inside the function exists from its first use, so the reader can be set during
    // start-up whatever the order in which other globals are built. The reference lets the setter
    // and importieren share the one object.
    static Sicherungseinleser e;
    return e;
}

QString mitTrenner(const QString &ordner)
{
    // An empty text stays empty, so a caller can still tell that no folder was given. Otherwise
    // "C:\DATEN" becomes "C:\DATEN\", and a file name can be appended directly.
    if (ordner.isEmpty() || ordner.endsWith(u'\\') || ordner.endsWith(u'/'))
        return ordner;
    return ordner + u'\\';
}

// The file of a folder of this machine whose name equals `name` ignoring
// case; "" when there is none.
QString dateiImOrdner(const QString &ordner, const QString &name)
{
    const QDir d(ordner);
    // The name as given is tried first. The scan below matters on file systems that tell upper
    // from lower case, where an archive may have delivered DZPERS.DBF and dzpers.dbf is asked for.
    if (QFileInfo(d.filePath(name)).isFile())
        return d.filePath(name);
    for (const QString &f : d.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(f);
    return {};
}

// A fresh private work folder inside the temporary folder, removed with the
// object; reported and invalid when it cannot be made.
std::unique_ptr<QTemporaryDir> arbeitsordner()
{
    const QString temp = glTempPfad();
    // Qt replaces the XXXXXX with random letters, so two imports running at once get different
    // folders.
    auto d = std::make_unique<QTemporaryDir>(QDir(temp).filePath(QStringLiteral("lieferung-XXXXXX")));
    if (!d->isValid()) {
        glFehler(QStringLiteral("Im temporären Ordner %1 kann nichts angelegt werden.").arg(temp));
        return nullptr;
    }
    return d;
}

// xBase names hold at most 10 characters: a longer name of the table is
// written cut to them in a member.
QString xbaseName(const QString &name)
{
    // For example "rechnungsnummer" becomes "rechnungsn"; a name of 10 characters or fewer comes
    // back unchanged.
    return name.left(10);
}

// Unpacks a delivery into the work folder: every member must be a file at
// the archive's top level (a delivery holds tables, never folders); the zip
// layer's guard then writes all members or none. False after the message.
bool entpacken(const QString &archivText, const QString &ziel, bool ersetzen = false)
{
    const QString archiv = glLokalerPfad(archivText);
    if (archiv.isEmpty())
        return false; // reported
    QList<vz::office::ZipMember> mitglieder;
    if (const vz::office::ZipResult r = vz::office::ZipArchive(archiv).list(&mitglieder); !r.ok()) {
        glFehler(r.error);
        return false;
    }
    // The names are checked from the archive's listing, before a file is written, so one entry
    // with a folder turns down the whole archive and leaves the work folder empty.
    for (const vz::office::ZipMember &m : mitglieder)
        if (m.folder || m.name.contains(u'/') || m.name.contains(u'\\') || m.name.contains(u':')) {
            glFehler(QStringLiteral("Das Archiv %1 enthält den Eintrag „%2“ mit einem Ordner; eine Lieferung enthält nur "
                                    "Tabellen. Es wurde nichts übernommen.")
                         .arg(archivText, m.name));
            return false;
        }
    return ersetzen ? glUnZipExt(archivText, ziel) : glUnZip(archivText, ziel);
}

// Fields that are the same kind of value for a copy by position.
int art(FieldType t)
{
    // The three number types share a kind because a number can pass from one to the other as a
    // value; each other type matches only itself. There is no default branch, so a compiler can
    // warn when a new FieldType has no kind yet.
    switch (t) {
    case FieldType::Character:
        return 1;
    case FieldType::Numeric:
    case FieldType::Integer:
    case FieldType::Double:
        return 2;
    case FieldType::Logical:
        return 3;
    case FieldType::Date:
        return 4;
    case FieldType::DateTime:
        return 5;
    case FieldType::Memo:
        return 6;
    case FieldType::MemoBinary:
        return 7;
    }
    return 0;
}

// "" when the member's fields are the table's, in the same order and of the
// same kinds (a text no wider than the table's); otherwise the first field
// that differs.
QString ersteAbweichung(const XbaseTable &mitglied, const TableDef &tabelle)
{
    const QList<FieldDef> felder = mitglied.fieldDefs();
    // The longer of the two lists sets the number of steps, so that a missing or surplus field at
    // the end is found too. With 5 fields in the member and 7 in the table, the step with i = 5
    // names the table's sixth field.
    const qsizetype n = std::max(felder.size(), tabelle.fields.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (i >= felder.size())
            return tabelle.fields.at(i).name;
        if (i >= tabelle.fields.size())
            return felder.at(i).name;
        const FieldDef &m = felder.at(i);
        const FieldDef &t = tabelle.fields.at(i);
        // The member can only hold the cut name, so the table's name is cut before the two are
        // compared. A text of width 20 fits a field of width 30 and passes, one of width 40 is a
        // difference. Widths of numbers are not compared.
        if (m.name.compare(xbaseName(t.name), Qt::CaseInsensitive) != 0 || art(m.type) != art(t.type)
            || (m.isText() && m.width > t.width))
            return m.name;
    }
    return {};
}

QString aufbauFehler(const QString &lieferung, const QString &mitglied, const QString &tabelle, const QString &feld)
{
    // One arg call with four texts fills the places in a single pass, so a "%1" inside a file name
    // is not mistaken for a place to fill.
    return QStringLiteral("Die Datei %1 in %2 hat nicht den Aufbau der Tabelle %3 (erstes abweichendes Feld: %4). "
                          "Es wurde nichts übernommen.")
        .arg(mitglied, lieferung, tabelle, feld);
}

// The message of a delivery rolled back; `tabelle` "" when the failure
// belongs to no one table (the level could not begin or end).
QString nichtsUebernommen(const QString &lieferung, const QString &tabelle, const QString &grund)
{
    if (tabelle.isEmpty())
        return QStringLiteral("Die Lieferung %1 wurde nicht übernommen: %2\rEs wurde nichts verändert.").arg(lieferung, grund);
    return QStringLiteral("Die Lieferung %1 wurde nicht übernommen: Tabelle %2: %3\rEs wurde nichts verändert.")
        .arg(lieferung, tabelle, grund);
}

// The aliases a delivery opened, closed when it ends.
class Aliase {
public:
    // Only a reference is kept, so the session must outlive this object. The readers create it
    // before the block that holds their transaction, so the aliases are closed after the
    // transaction has ended.
    explicit Aliase(Session &s) : m_s(s) {}
    ~Aliase()
    {
        for (const QString &a : m_namen)
            m_s.close(a);
    }
    // A copy would close the same aliases a second time when it ends.
    Aliase(const Aliase &) = delete;
    Aliase &operator=(const Aliase &) = delete;

    vz::db::Result<Cursor *> oeffnen(const QString &tabelle, const QString &tag, Buffering b)
    {
        // The prefix keeps the delivery's cursor apart from an alias under the table's own name:
        // "auft" is opened as "lief_auft". Closing that name first frees it should it still be in
        // use.
        const QString alias = QStringLiteral("lief_") + tabelle;
        m_s.close(alias);
        auto c = m_s.use(tabelle, alias, CursorOptions::ordered(tag, b));
        // Only an alias that was opened is noted, so closing and dropping changes later touch
        // nothing else.
        if (c)
            m_namen.append(alias);
        return c;
    }
    const QStringList &namen() const { return m_namen; }

private:
    Session &m_s;
    QStringList m_namen;
};

// A member table of a delivery opened through the codec, or the German
// message naming the delivery and the member.
struct Mitglied {
    // When fehler is filled, the table is null and saetze is empty, so a caller has to test fehler
    // before it uses either.
    std::unique_ptr<XbaseTable> tabelle;
    QList<vz::db::XbaseRecord> saetze; // not deleted, in file order
    QString fehler;
};

Mitglied mitgliedLesen(const QString &pfad, const QString &lieferung)
{
    Mitglied m;
    const QString name = QFileInfo(pfad).fileName();
    auto t = XbaseTable::open(pfad);
    if (!t) {
        m.fehler = QStringLiteral("Die Datei %1 in %2 kann nicht gelesen werden: %3\rEs wurde nichts übernommen.")
                       .arg(name, lieferung, t.error().text);
        return m;
    }
    auto alle = (*t)->readAll();
    if (!alle) {
        m.fehler = QStringLiteral("Die Datei %1 in %2 kann nicht gelesen werden: %3\rEs wurde nichts übernommen.")
                       .arg(name, lieferung, alle.error().text);
        return m;
    }
    // An xBase file keeps a deleted record and only marks it, so without this test deleted rows
    // would come back to life in the database.
    for (auto &s : *alle)
        if (!s.deleted)
            m.saetze.append(std::move(s));
    // The open table is handed over along with its records, because callers still need its field
    // list to match them to the stored table. It goes in last, when nothing can fail any more.
    m.tabelle = std::move(*t);
    return m;
}

// For each field of the member the table's field of that name: the same name,
// else the one field whose name cut to 10 characters it is; nullptr when there
// is none (or more than one).
QList<const FieldDef *> zuordnung(const XbaseTable &mitglied, const TableDef &tabelle)
{
    // The list runs parallel to the member's fields, with a nullptr where none fits, because
    // nachNamen pairs it with a record's values by position. The pointers lead into `tabelle`,
    // which must outlive the list.
    QList<const FieldDef *> out;
    for (const vz::db::XbaseField &x : mitglied.fields()) {
        const FieldDef *f = tabelle.field(x.name);
        if (!f) {
            for (const FieldDef &t : tabelle.fields) {
                // Only a name of more than 10 characters can have been cut. If the table has both
                // "lieferant_nr" and "lieferant_name", each is cut to "lieferant_"; a member field
                // of that name then gets nullptr, and its value is left out.
                if (t.name.size() > 10 && xbaseName(t.name).compare(x.name, Qt::CaseInsensitive) == 0) {
                    if (f) {
                        f = nullptr; // two fields of the table: taken for neither
                        break;
                    }
                    f = &t;
                }
            }
        }
        out.append(f);
    }
    return out;
}

// The values of a record by name, of the fields the table has.
RowValues nachNamen(const QList<const FieldDef *> &felder, const vz::db::XbaseRecord &satz)
{
    RowValues werte;
    for (qsizetype i = 0; i < felder.size() && i < satz.values.size(); ++i) {
        const FieldDef *f = felder.at(i);
        // A field the table does not know is passed over, so a delivery with extra fields can
        // still be taken.
        if (!f)
            continue;
        const QVariant &v = satz.values.at(i);
        if (v.isNull() && !f->nullable)
            continue; // the field's empty value
        werte.insert(f->name, v);
    }
    return werte;
}

// The values of a record by position, as the table's fields name them.
RowValues nachPosition(const vz::db::XbaseRecord &satz, const TableDef &tabelle, bool ohneMemos = false,
                       const QString &memo = {})
{
    // The names in the file play no part here: value 3 goes to field 3. That holds only after
    // ersteAbweichung has found no difference, which the callers check before they open a
    // transaction.
    RowValues werte;
    for (qsizetype i = 0; i < satz.values.size() && i < tabelle.fields.size(); ++i) {
        const FieldDef &f = tabelle.fields.at(i);
        // With ohneMemos set, the memo fields are left out of the values handed to the cursor,
        // except the one named by `memo`. By default they are copied like other fields.
        if (ohneMemos && (f.type == FieldType::Memo || f.type == FieldType::MemoBinary) && f.name != memo)
            continue;
        const QVariant &v = satz.values.at(i);
        if (v.isNull() && !f.nullable)
            continue;
        werte.insert(f.name, v);
    }
    return werte;
}

QString fehlerText(const Status &st)
{
    return st.ok() ? QString() : st.error().text;
}

// Saves the cursors in their order into the open level `t` and commits it:
// `tabelle` then names the table whose save failed (empty for the commit). A
// failure gives the level up and every alias drops its changes.
Status speichernUndAbschliessen(Session &sitzung, Transaction &t, const Aliase &aliase,
                                std::initializer_list<std::pair<Cursor *, const char *>> folge, QString &tabelle,
                                Status st)
{
    // `st` brings in the outcome of the caller's own steps. An error there skips the saves and the
    // commit, goes straight to the clean-up and leaves `tabelle` at the table the caller named. It
    // also keeps a cursor that could not be opened, and is therefore null, from being used.
    for (const auto &[c, name] : folge) {
        if (!st)
            break;
        tabelle = QString::fromLatin1(name);
        st = c->save(SaveLevel::Caller);
    }
    if (st) {
        tabelle.clear();
        st = t.commit();
    }
    if (!st) {
        // Both sides are undone: the transaction in the database, and the rows that still wait in
        // the buffers of the open aliases.
        t.abandon();
        sitzung.abandonChanges(aliase.namen());
    }
    return st;
}

QString fuelProgrammName(const QString &ort)
{
    // The place becomes part of a file name: " Ulm " gives "Ulm_tankdaten". A text with a
    // separator, a colon or ".." could lead out of the program folder, so it gives an empty name,
    // as does an empty place.
    const QString o = ort.trimmed();
    if (o.isEmpty() || o.contains(u'/') || o.contains(u'\\') || o.contains(u':') || o.contains(QStringLiteral("..")))
        return {};
    return o + QStringLiteral("_tankdaten");
}

QString infoText(Session &s, const char *feld)
{
    // The field's name is pasted into the SQL, so it has to be a fixed literal of the program and
    // not input. A failed query and a table without rows both give "", which callers cannot tell
    // apart.
    auto r = s.query(Query(QStringLiteral("SELECT \"%1\" FROM {info}").arg(QLatin1String(feld))));
    return r && !r->rows.isEmpty() ? r->rows.front().value(0).toString() : QString();
}

} // namespace

const QStringList &stammtabellen()
{
    // This is also the order in which stammdatenEinlesen replaces the tables. A name is looked up
    // in the delivery with "dz" in front, so "pers" is read from dzpers.dbf.
    static const QStringList t = {
        u"aart"_s,     u"abam"_s,     u"artigrup"_s, u"arti"_s,     u"budg"_s,     u"firm"_s,
        u"fmgp"_s,     u"fuma"_s,     u"fumateda"_s, u"fumavesa"_s, u"glregr"_s,   u"glrepo"_s,
        u"grup"_s,     u"hhst"_s,     u"kost"_s,     u"kund"_s,     u"lbed"_s,     u"lief"_s,
        u"lobe"_s,     u"logp"_s,     u"lort"_s,     u"obje"_s,     u"ortsteil"_s, u"pegp"_s,
        u"pers"_s,     u"purl"_s,     u"strasse"_s,  u"tefm"_s,     u"tefmkopf"_s, u"tepe"_s,
        u"tepekopf"_s, u"term"_s,     u"text"_s,     u"tourkopf"_s, u"tourplan"_s, u"ustc"_s,
        u"verm"_s,     u"wart"_s,     u"zbed"_s,     u"zkal"_s,     u"zkar"_s,     u"zkto"_s,
        u"zktogrup"_s, u"zktosumm"_s, u"zmod"_s,     u"zmodtage"_s, u"zpau"_s,     u"zras"_s,
        u"zson"_s,     u"zsongrup"_s, u"ztag"_s,     u"artieinh"_s, u"teba"_s,     u"tebagrup"_s,
        u"bank"_s,     u"sako"_s,
    };
    return t;
}

const QStringList &bewegungstabellen()
{
    // A movement archive counts as complete only if it holds a file for each of these names, with
    // "bw" in front. A name added here makes archives without that file incomplete.
    static const QStringList t = {
        u"artibest"_s, u"auftarti"_s, u"auftdisp"_s, u"auftfuma"_s, u"auftkonr"_s, u"auftkopf"_s,
        u"auftpers"_s, u"fumakost"_s, u"fumawart"_s, u"liefrech"_s, u"rechkonr"_s, u"zeit"_s,
        u"zeitperi"_s, u"zeitstem"_s, u"zeitwert"_s, u"zpla"_s,     u"arti"_s,     u"info"_s,
        u"auftrech"_s, u"liefkopf"_s, u"liefbewe"_s,
    };
    return t;
}

QString importordnerVorgabe()
{
    // The result is the text as configured, with its separator; the local path only serves to test
    // that the folder exists. If nothing is configured or the folder is missing, the default is
    // empty.
    const QString text = mitTrenner(ProjektUmgebung().text("importpfad").trimmed());
    if (text.isEmpty())
        return {};
    const QString lokal = glLokalerOrdner(text);
    return !lokal.isEmpty() && QFileInfo(lokal).isDir() ? text : QString();
}

QString tankdatenprogramm(Session &sitzung)
{
    const QString name = fuelProgrammName(infoText(sitzung, "ort"));
    if (name.isEmpty())
        return {};
    // The path returned here is also the key of the fuel entry in importliste, and importieren
    // recognises the entry by comparing with it. An empty result means there is no such program,
    // which is why importieren rules out an empty key before it compares.
    const QString pfad = glPfad(QStringLiteral("fxp\\") + name);
    return !pfad.isEmpty() && QFileInfo(pfad).isFile() ? pfad : QString();
}

QList<Importeintrag> importliste(Session &sitzung)
{
    const projektumgebung &e = ProjektUmgebung();
    // Only the value "1" makes a central installation; an empty or different setting counts as
    // decentral.
    const bool zentrale = e.text("zentrale").trimmed() == QLatin1String("1");
    QList<Importeintrag> liste;
    liste.append({QStringLiteral("Anfragen importieren"), QString::fromUtf16(kAnfragen)});
    // Here only "0" switches the entry off, so a central installation without this setting still
    // shows it.
    if (zentrale && e.text("mobil").trimmed() != QLatin1String("0"))
        liste.append({QStringLiteral("Buchungsstapel  von mobiler Erfassung"), QString::fromUtf16(kMobil)});
    if (zentrale)
        liste.append({QStringLiteral("Bewegungsdaten von externen Betrieben"), QString::fromUtf16(kBewegung)});
    // Master data and standing orders are offered only where the installation is not central, so
    // these two entries and the movement data above do not appear together.
    if (!zentrale) {
        liste.append({QStringLiteral("Stammdaten für dezentrale Erfassung"), QString::fromUtf16(kStamm)});
        liste.append({QStringLiteral("Daueraufträge für dezentrale Erfassung"), QString::fromUtf16(kDauer)});
    }
    if (const QString tank = tankdatenprogramm(sitzung); !tank.isEmpty())
        liste.append({QStringLiteral("Tankdaten einlesen"), tank});
    liste.append({QStringLiteral("Sicherung der Listen einlesen"), QString::fromUtf16(kSicherungListen)});
    liste.append({QStringLiteral("Datensicherung einlesen"), QString::fromUtf16(kSicherung)});
    // The import of a whole client is offered only where the installation's name begins with TEST
    // in any case: "Testbetrieb" qualifies, "Betrieb Test" does not.
    if (infoText(sitzung, "name1").trimmed().startsWith(QLatin1String("TEST"), Qt::CaseInsensitive))
        liste.append({QStringLiteral("Mandant importieren"), QString::fromUtf16(kMandant)});
    return liste;
}

void setSicherungseinleser(Sicherungseinleser e)
{
    // A later call replaces the reader set before. With an empty one, importieren shows its
    // message instead of reading.
    einleser() = std::move(e);
}

void importieren(Session &sitzung, const QString &ordnerText, const QStringList &schluessel)
{
    // The upper-case folder serves the deliveries and their messages; the fuel program further
    // down gets the text as it was entered.
    const QString ordner = mitTrenner(ordnerText.trimmed().toUpper());
    // This stops the whole run, even if only a backup was chosen, which makes no use of the folder
    // here.
    if (ordner.isEmpty()) {
        glMeldung(QString::fromUtf16(kKeinPfad));
        return;
    }
    // The keys are worked through in the order given. One that fails has reported it already and
    // does not keep the next from running.
    for (const QString &s : schluessel) {
        if (s == QString::fromUtf16(kSicherung) || s == QString::fromUtf16(kSicherungListen)
            || s == QString::fromUtf16(kMandant)) {
            if (einleser())
                einleser()(s);
            else
                glMeldung(QStringLiteral("Das Einlesen von Sicherungen ist in diesem Programm nicht enthalten."));
        } else if (s == QString::fromUtf16(kBewegung)) {
            bewegungsdatenEinlesen(sitzung, ordner);
        } else if (s == QString::fromUtf16(kAnfragen) || s == QString::fromUtf16(kMobil)
                   || s == QString::fromUtf16(kStamm) || s == QString::fromUtf16(kDauer)) {
            // For these four the key is itself the file name, so folder and key together give the
            // file to read.
            const QString datei = ordner + s.toUpper();
            const QString lokal = glLokalerPfad(datei);
            if (lokal.isEmpty() || !QFileInfo(lokal).isFile()) {
                glMeldung(QStringLiteral("Die Datei ") + datei + QStringLiteral(" konnte nicht gefunden werden!"));
                continue;
            }
            // It starts as not taken, and a reader sets uebernommen only after its commit.
            Lieferergebnis e;
            if (s == QString::fromUtf16(kAnfragen))
                e = anfragenEinlesen(sitzung, datei);
            else if (s == QString::fromUtf16(kMobil))
                e = mobileStapelEinlesen(sitzung, datei);
            else if (s == QString::fromUtf16(kStamm))
                e = stammdatenEinlesen(sitzung, datei);
            else
                e = dauerauftraegeEinlesen(sitzung, datei);
            // Without uebernommen there is no closing message: the reader has reported an error,
            // the user has declined, or there was nothing new to take. A hint is added below the
            // closing text.
            if (e.uebernommen)
                glMeldung(e.hinweis.isEmpty() ? QString::fromUtf16(kAbgeschlossen)
                                              : QString::fromUtf16(kAbgeschlossen) + u'\r' + e.hinweis);
        } else if (!s.isEmpty() && s == tankdatenprogramm(sitzung)) {
            // the fuel-data program, by its path, with the folder as shown
            tankdatenEinlesen(sitzung, ordnerText.trimmed());
        }
        glKommentar(QString());
    }
    // The continue for a missing file jumps past the clearing inside the loop, so the progress
    // text is cleared once more at the end.
    glKommentar(QString());
}

// ---- requests

Lieferergebnis anfragenEinlesen(Session &sitzung, const QString &dateiText)
{
    Lieferergebnis ergebnis;
    const QString datei = glLokalerPfad(dateiText);
    const QString name = QFileInfo(datei).fileName();
    const auto auft = sitzung.tableDef(QStringLiteral("auft"));
    if (datei.isEmpty() || !auft) {
        if (!auft)
            glFehler(QStringLiteral("Die Tabelle auft ist in dieser Datenbank nicht vorhanden."));
        return ergebnis;
    }
    Mitglied m = mitgliedLesen(datei, dateiText);
    if (!m.fehler.isEmpty()) {
        glFehler(m.fehler);
        return ergebnis;
    }
    // The records are copied by position further down, so one field out of place would put values
    // into the wrong columns. A difference therefore ends the import before the transaction
    // begins.
    if (const QString feld = ersteAbweichung(*m.tabelle, *auft); !feld.isEmpty()) {
        glFehler(aufbauFehler(dateiText, name, QStringLiteral("auft"), feld));
        return ergebnis;
    }

    Aliase aliase(sitzung);
    QString fehler;
    QString tabelle;
    {
        Transaction t(sitzung);
        Status st = t.status();
        // the first import after the previous year was closed starts from an empty table
        const int vorjahr = ProjektUmgebung().date("aktujahr").year() - 1;
        if (st) {
            tabelle = QStringLiteral("jaab");
            // With a current year of 2025 this reads the row of 2024. If there is none, the stored
            // requests stay and the import goes on.
            auto r = sitzung.query(Query(QStringLiteral("SELECT \"funktion\" FROM {jaab} WHERE \"jahr\" = ?"), {vorjahr}));
            if (!r) {
                st = r.error();
            } else if (!r->rows.isEmpty()) {
                // Filling up to 100 characters makes sure that the third and fourth characters
                // exist, even if the stored text is short or empty.
                QString funktion = r->rows.front().value(0).toString().leftJustified(100, u' ');
                // The third character must be "1" and the fourth "0" for the table to be emptied.
                // The fourth is then set to "1", so "1110" turns into "1111" and the next import
                // leaves the requests alone.
                if (funktion.at(2) == u'1' && funktion.at(3) == u'0') {
                    // The deletion and the mark belong to the same transaction as the new rows, so
                    // a later failure brings back the old requests together with the old mark.
                    auto geloescht = sitzung.execute(Query(QStringLiteral("DELETE FROM {auft}")));
                    if (!geloescht) {
                        st = geloescht.error();
                        tabelle = QStringLiteral("auft");
                    } else {
                        funktion[3] = u'1';
                        auto gesetzt = sitzung.execute(
                            Query(QStringLiteral("UPDATE {jaab} SET \"funktion\" = ? WHERE \"jahr\" = ?"),
                                  {funktion, vorjahr}));
                        if (!gesetzt)
                            st = gesetzt.error();
                    }
                }
            }
        }
        Cursor *c = nullptr;
        if (st) {
            tabelle = QStringLiteral("auft");
            // The cursor is opened only after the possible deletion, so its searches work on what
            // is left of the table.
            auto o = aliase.oeffnen(QStringLiteral("auft"), QStringLiteral("auft_1"), Buffering::Table);
            if (o)
                c = *o;
            else
                st = o.error();
        }
        for (const auto &satz : m.saetze) {
            if (!st)
                break;
            const QVariant nr = satz.values.value(auft->fieldIndex(u"anfrage_nr"));
            // The cursor is not null here: a failed opening has put an error into `st`, and the
            // loop has ended above.
            Cursor &a = *c;
            auto gefunden = a.seek(nr.toInt(), vz::db::SeekMode::Exact, false);
            if (!gefunden) {
                st = gefunden.error();
                break;
            }
            // Of the memo fields only auft_text is taken from the delivery.
            const RowValues werte = nachPosition(satz, *auft, true, QStringLiteral("auft_text"));
            // An unknown request is appended. A stored one is overwritten only while its status is
            // below 5: with status 3 it is replaced, with status 5 (taken over) or higher it keeps
            // its stored values.
            if (!*gefunden)
                st = a.append(werte);
            else if (a.number("status") < 5)
                st = a.replace(werte);
        }
        st = speichernUndAbschliessen(sitzung, t, aliase, {{c, "auft"}}, tabelle, st);
        if (!st)
            fehler = fehlerText(st);
    }
    if (!fehler.isEmpty()) {
        glFehler(nichtsUebernommen(dateiText, tabelle, fehler));
        return ergebnis;
    }
    ergebnis.uebernommen = true;
    m.tabelle.reset(); // the files are closed before they are deleted
    // the delivery's files go only after the commit
    const QFileInfo fi(datei);
    // All files with this base name go, whatever their ending, so a memo file beside the table is
    // removed with it. exauft.dbf and EXAUFT.FPT match; exauft.alt.dbf does not, because only the
    // last ending is cut off.
    QStringList nichtGeloescht;
    for (const QString &f : fi.dir().entryList(QDir::Files | QDir::Hidden))
        if (QFileInfo(f).completeBaseName().compare(QLatin1String("exauft"), Qt::CaseInsensitive) == 0
            && !QFile::remove(fi.dir().filePath(f)))
            nichtGeloescht.append(f);
    // The data is already committed, so a file that cannot be deleted gives a hint and not a
    // failure.
    if (!nichtGeloescht.isEmpty())
        ergebnis.hinweis = QStringLiteral("Die Datei %1 konnte nicht gelöscht werden.").arg(nichtGeloescht.join(u", "));
    return ergebnis;
}

// ---- master data

Lieferergebnis stammdatenEinlesen(Session &sitzung, const QString &archivText)
{
    Lieferergebnis ergebnis;
    const QString werke = ProjektUmgebung().text("user_firm_nr");
    // The list of works later selects the rows of pers. With "*" the import ends here, before a
    // folder is made or a table touched.
    if (werke.trimmed() == QLatin1String("*")) {
        glMeldung(QString::fromUtf16(kAlleWerke));
        return ergebnis;
    }
    // The folder belongs to this pointer, so each return further down removes it with the unpacked
    // files.
    auto arbeit = arbeitsordner();
    if (!arbeit)
        return ergebnis;
    glKommentar(QStringLiteral("Dateien werden entpackt!"));
    if (!entpacken(archivText, arbeit->path()))
        return ergebnis;
    glKommentar(QStringLiteral("Dateien werden abgeglichen!"));

    Aliase aliase(sitzung);
    QString fehler;
    // Counts tables, not rows: a delivered table without records counts as well.
    int genommen = 0;
    {
        Transaction t(sitzung);
        if (!t.ok())
            fehler = nichtsUebernommen(archivText, QString(), t.error().text);
        for (const QString &name : stammtabellen()) {
            if (!fehler.isEmpty())
                break;
            // A table whose file is not in the archive is passed over and keeps its stored rows.
            const QString pfad = dateiImOrdner(arbeit->path(), QStringLiteral("dz") + name + QStringLiteral(".dbf"));
            const auto def = sitzung.tableDef(name);
            if (pfad.isEmpty() || !def)
                continue; // a table not delivered, or none of this database
            glKommentar(QStringLiteral("Dateien werden abgeglichen! :") + name);
            Mitglied m = mitgliedLesen(pfad, archivText);
            if (!m.fehler.isEmpty()) {
                fehler = m.fehler;
                break;
            }
            // The table is claimed before it is emptied. If that fails, nothing more is done to it
            // and the whole delivery is given up, including the tables already replaced.
            Status st = vz::db::takeForSoleUse(sitzung, name);
            if (st) {
                // The delivery replaces the stored rows and is not merged with them: a record
                // missing from the file is gone afterwards, and a file without records leaves the
                // table empty.
                auto geloescht = sitzung.execute(Query(QStringLiteral("DELETE FROM {%1}").arg(name)));
                if (!geloescht)
                    st = geloescht.error();
            }
            Cursor *c = nullptr;
            if (st) {
                // No index order is given, since the rows are only appended and nothing is
                // searched for.
                auto o = aliase.oeffnen(name, QString(), Buffering::Table);
                if (o)
                    c = *o;
                else
                    st = o.error();
            }
            // Master data is matched by field name and not by position, so the order of the fields
            // may differ and fields may be missing on either side.
            const QList<const FieldDef *> felder = zuordnung(*m.tabelle, *def);
            const bool nurWerke = name == QLatin1String("pers");
            const int ogr3 = m.tabelle->fieldIndex(QStringLiteral("ogr3"));
            for (const auto &satz : m.saetze) {
                if (!st)
                    break;
                // Only persons whose ogr3 is in the user's list of works are taken. If the file
                // has no such field, the index is -1 and no person is taken; the test also keeps
                // -1 away from at().
                if (nurWerke && (ogr3 < 0 || !listeEnthaelt(werke, satz.values.at(ogr3).toString())))
                    continue;
                st = c->append(nachNamen(felder, satz));
            }
            // Each table is saved before the next one begins, so an error can name the table it
            // belongs to. The rows become final only with the commit after the loop.
            if (st)
                st = c->save(SaveLevel::Caller);
            if (!st) {
                fehler = nichtsUebernommen(archivText, name, st.error().text);
                break;
            }
            ++genommen;
        }
        if (fehler.isEmpty())
            if (const Status st = t.commit(); !st)
                fehler = nichtsUebernommen(archivText, QString(), st.error().text);
        // Tested anew, because the commit just above can fail too and then needs the same clean-up
        // as a failed table.
        if (!fehler.isEmpty()) {
            t.abandon();
            sitzung.abandonChanges(aliase.namen());
        }
    }
    if (!fehler.isEmpty()) {
        glFehler(fehler);
        return ergebnis;
    }
    // An archive with none of the known tables passes through without an error but reports nothing
    // taken.
    ergebnis.uebernommen = genommen > 0;
    return ergebnis;
}

// ---- standing orders

Lieferergebnis dauerauftraegeEinlesen(Session &sitzung, const QString &archivText)
{
    Lieferergebnis ergebnis;
    auto arbeit = arbeitsordner();
    if (!arbeit)
        return ergebnis;
    glKommentar(QStringLiteral("Dateien werden entpackt!"));
    if (!entpacken(archivText, arbeit->path()))
        return ergebnis;
    glKommentar(QStringLiteral("Dateien werden abgeglichen!"));
    const QString pfad = dateiImOrdner(arbeit->path(), QStringLiteral("dzauftkopf.dbf"));
    const auto kopf = sitzung.tableDef(QStringLiteral("auftkopf"));
    if (pfad.isEmpty() || !kopf || !sitzung.tableDef(QStringLiteral("auftkonr")))
        return ergebnis; // nothing delivered
    glKommentar(QStringLiteral("Dateien werden abgeglichen! :auftkopf"));
    Mitglied m = mitgliedLesen(pfad, archivText);
    if (!m.fehler.isEmpty()) {
        glFehler(m.fehler);
        return ergebnis;
    }
    // The orders are copied by position, so the layout must agree before the first one is stored.
    if (const QString feld = ersteAbweichung(*m.tabelle, *kopf); !feld.isEmpty()) {
        glFehler(aufbauFehler(archivText, QFileInfo(pfad).fileName(), QStringLiteral("auftkopf"), feld));
        return ergebnis;
    }

    Aliase aliase(sitzung);
    QString fehler;
    QString tabelle;
    int neu = 0;
    {
        Transaction t(sitzung);
        Status st = t.status();
        Cursor *pool = nullptr;
        Cursor *auftraege = nullptr;
        if (st) {
            auto p = aliase.oeffnen(QStringLiteral("auftkonr"), QStringLiteral("auftkonr_3"), Buffering::Table);
            auto k = aliase.oeffnen(QStringLiteral("auftkopf"), QStringLiteral("auftkopf_1"), Buffering::Table);
            // Both tables have been tried by now; if both failed, the error of auftkonr is the one
            // reported. The cursors are set only when both are open.
            if (!p)
                st = p.error();
            else if (!k)
                st = k.error();
            else {
                pool = *p;
                auftraege = *k;
            }
        }
        const int feldNr = kopf->fieldIndex(u"auft_nr");
        for (const auto &satz : m.saetze) {
            if (!st)
                break;
            // Text fields in xBase files are filled up with blanks, so the number is trimmed
            // before it is searched for and stored in the pool.
            const QString nr = vz::db::trimRight(satz.values.value(feldNr).toString());
            if (nr.isEmpty())
                continue; // an order without number is no order
            tabelle = QStringLiteral("auftkopf");
            // Known orders are sorted out before the pool is touched, so an order already stored
            // changes neither table.
            auto da = auftraege->seek(nr, vz::db::SeekMode::Exact, false);
            if (!da) {
                st = da.error();
                break;
            }
            if (*da)
                continue; // a stored order stays as it is
            tabelle = QStringLiteral("auftkonr");
            auto imPool = pool->seek(nr, vz::db::SeekMode::Exact, false);
            if (!imPool) {
                st = imPool.error();
                break;
            }
            // Afterwards the pool shows the number as taken: a missing number is added with belegt
            // 1, one with belegt 0 is set to 1, and another value stays. This keeps the number of
            // an imported order from standing as free.
            if (!*imPool)
                st = pool->append({{QStringLiteral("auft_nr"), nr}, {QStringLiteral("belegt"), 1}});
            else if (pool->number("belegt") == 0)
                st = pool->replace(QStringLiteral("belegt"), 1);
            if (!st)
                break;
            tabelle = QStringLiteral("auftkopf");
            // The memos are copied too, unlike with the requests, since this call leaves ohneMemos
            // at false.
            st = auftraege->append(nachPosition(satz, *kopf));
            // The count also rises if the append has failed, but then the delivery is rolled back
            // and the function returns before it looks at `neu`.
            ++neu;
        }
        // The number pool is saved before the orders that use its numbers, and both become final
        // in the same commit.
        st = speichernUndAbschliessen(sitzung, t, aliase, {{pool, "auftkonr"}, {auftraege, "auftkopf"}}, tabelle, st);
        if (!st)
            fehler = fehlerText(st);
    }
    if (!fehler.isEmpty()) {
        glFehler(nichtsUebernommen(archivText, tabelle, fehler));
        return ergebnis;
    }
    // If all delivered orders are stored already, nothing was taken and no closing message
    // follows.
    ergebnis.uebernommen = neu > 0;
    return ergebnis;
}

// ---- mobile batches

Lieferergebnis mobileStapelEinlesen(Session &sitzung, const QString &archivText)
{
    Lieferergebnis ergebnis;
    const QString archiv = glLokalerPfad(archivText);
    if (archiv.isEmpty())
        return ergebnis;
    // The time of the archive is shown in the question, so the user can recognise an old file
    // before agreeing.
    const QDateTime zeit = QFileInfo(archiv).lastModified();
    const QString frage = QStringLiteral("Um die Buchungsstapel einlesen zu können,\r"
                                         "müssen alle anderen Benutzer das Programm\r"
                                         "<Mobile Datenerfassung> beenden.\r\r"
                                         "Sicherungsdatei: MOBIL\r\r"
                                         "vom: %1 um: %2\r\r"
                                         "Soll der Import jetzt gestartet werden?")
                              .arg(zeit.date().toString(QStringLiteral("dd.MM.yyyy")),
                                   zeit.time().toString(QStringLiteral("hh:mm:ss")));
    if (!glFrageJN(frage))
        return ergebnis;
    bhWartenFenster(QStringLiteral("Import der Buchungsstapel läuft - Bitte Warten"));
    // The destructor takes the waiting window down on whichever return ends the function, so no
    // exit below has to think of it.
    struct Ende {
        ~Ende() { bhWartenFenster(QString(), 0); }
    } ende;
    auto arbeit = arbeitsordner();
    if (!arbeit)
        return ergebnis;
    if (!entpacken(archivText, arbeit->path(), true))
        return ergebnis;
    const auto kopfDef = sitzung.tableDef(QStringLiteral("stapko"));
    const auto zeileDef = sitzung.tableDef(QStringLiteral("stappo"));
    if (!kopfDef || !zeileDef) {
        glFehler(QStringLiteral("Die Tabellen stapko und stappo sind in dieser Datenbank nicht vorhanden."));
        return ergebnis;
    }
    // Both files are read completely before the transaction begins, so a missing or unreadable one
    // ends the import with the database untouched.
    Mitglied koepfe;
    Mitglied zeilen;
    for (auto [name, ziel] : {std::pair{QStringLiteral("stapko.dbf"), &koepfe}, std::pair{QStringLiteral("stappo.dbf"), &zeilen}}) {
        const QString pfad = dateiImOrdner(arbeit->path(), name);
        if (pfad.isEmpty()) {
            glFehler(QStringLiteral("Die Datei %1 fehlt in %2. Es wurde nichts übernommen.").arg(name, archivText));
            return ergebnis;
        }
        *ziel = mitgliedLesen(pfad, archivText);
        if (!ziel->fehler.isEmpty()) {
            glFehler(ziel->fehler);
            return ergebnis;
        }
    }

    // The fields are matched by name, so the files need not have the layout of the stored tables.
    // The number fields are looked up separately below, because their values are needed as keys.
    const QList<const FieldDef *> kopfFelder = zuordnung(*koepfe.tabelle, *kopfDef);
    const QList<const FieldDef *> zeilenFelder = zuordnung(*zeilen.tabelle, *zeileDef);
    Aliase aliase(sitzung);
    QString fehler;
    QString tabelle;
    // Numbers of batches that are already booked. Their lines are passed over by this list, and
    // the closing hint names them.
    QList<qint64> gebucht;
    {
        Transaction t(sitzung);
        Status st = t.status();
        Cursor *k = nullptr;
        Cursor *p = nullptr;
        if (st) {
            auto ko = aliase.oeffnen(QStringLiteral("stapko"), QStringLiteral("stapko_1"), Buffering::Table);
            auto po = aliase.oeffnen(QStringLiteral("stappo"), QStringLiteral("stappo_1"), Buffering::Table);
            if (!ko)
                st = ko.error();
            else if (!po)
                st = po.error();
            else {
                k = *ko;
                p = *po;
            }
        }
        tabelle = QStringLiteral("stapko");
        const int kNr = koepfe.tabelle->fieldIndex(QStringLiteral("stapko_nr"));
        for (const auto &satz : koepfe.saetze) {
            if (!st)
                break;
            // The test stands inside the loop, so a file without records is not turned down for a
            // missing field. It must come before at(), which cannot take -1.
            if (kNr < 0) {
                st = vz::db::Error{9, QStringLiteral("Das Feld stapko_nr fehlt."), {}, {}};
                break;
            }
            const qint64 nr = satz.values.at(kNr).toLongLong();
            // a booking of the batch holds this lock while it reads the batch
            st = vz::stap::textstapelSperren(sitzung, nr);
            if (!st)
                break;
            auto da = k->seek(double(nr), vz::db::SeekMode::Exact, false);
            if (!da) {
                st = da.error();
                break;
            }
            // Status 3 marks a booked batch. Its head stays as stored and the number is noted, so
            // that the loop over the lines leaves its lines alone as well.
            if (*da && k->number("status") == 3) {
                gebucht.append(nr);
                continue;
            }
            // After a hit the cursor stands on the stored head, so replace changes that one;
            // without a hit the head is new.
            st = *da ? k->replace(nachNamen(kopfFelder, satz))
                     : k->append(nachNamen(kopfFelder, satz));
        }
        tabelle = QStringLiteral("stappo");
        const int pNr = zeilen.tabelle->fieldIndex(QStringLiteral("stapko_nr"));
        const int pPos = zeilen.tabelle->fieldIndex(QStringLiteral("stappo_nr"));
        for (const auto &satz : zeilen.saetze) {
            if (!st)
                break;
            if (pNr < 0 || pPos < 0) {
                st = vz::db::Error{9, QStringLiteral("Die Felder stapko_nr und stappo_nr fehlen."), {}, {}};
                break;
            }
            const qint64 nr = satz.values.at(pNr).toLongLong();
            if (gebucht.contains(nr))
                continue;
            // The lock is asked for again because a line may belong to a batch whose head is not
            // in the delivery and was therefore not locked above.
            st = vz::stap::textstapelSperren(sitzung, nr);
            if (!st)
                break;
            // a line of a batch whose stored head is booked (not delivered) stays too
            auto kopfDa = k->seek(double(nr), vz::db::SeekMode::Exact, false);
            if (!kopfDa) {
                st = kopfDa.error();
                break;
            }
            if (*kopfDa && k->number("status") == 3) {
                // Once noted, the number is caught by the contains test for the batch's further
                // lines, so they need neither a lock nor a search.
                gebucht.append(nr);
                continue;
            }
            const QString schluessel = QString::number(nr).rightJustified(6, u' ')
                                       + QString::number(satz.values.at(pPos).toLongLong()).rightJustified(6, u' ');
            auto da = p->seek(schluessel, vz::db::SeekMode::Exact, false);
            if (!da) {
                st = da.error();
                break;
            }
            st = *da ? p->replace(nachNamen(zeilenFelder, satz))
                     : p->append(nachNamen(zeilenFelder, satz));
        }
        // The heads are saved before their lines. If saving the lines fails, the heads are rolled
        // back with them.
        st = speichernUndAbschliessen(sitzung, t, aliase, {{k, "stapko"}, {p, "stappo"}}, tabelle, st);
        if (!st)
            fehler = fehlerText(st);
    }
    if (!fehler.isEmpty()) {
        glFehler(nichtsUebernommen(archivText, tabelle, fehler));
        return ergebnis;
    }
    // This also holds if all batches were booked already and nothing was written; the hint then
    // tells the user so.
    ergebnis.uebernommen = true;
    if (!gebucht.isEmpty()) {
        QStringList nummern;
        for (qint64 n : gebucht)
            nummern.append(QString::number(n));
        // For the batches 12 and 15 the hint names "12, 15" in the plural sentence; importieren
        // shows it below the closing message.
        ergebnis.hinweis = (gebucht.size() == 1
                                ? QStringLiteral("Der Buchungsstapel %1 ist bereits gebucht und wurde nicht überschrieben.")
                                : QStringLiteral("Die Buchungsstapel %1 sind bereits gebucht und wurden nicht überschrieben."))
                               .arg(nummern.join(u", "));
    }
    return ergebnis;
}

// ---- movement data

void bewegungsdatenEinlesen(Session &, const QString &ordnerText)
{
    const QString ordner = glLokalerOrdner(ordnerText);
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir()) {
        // a folder that is not there holds no archive either: said as for the other deliveries
        glMeldung(QStringLiteral("Die Datei ") + mitTrenner(ordnerText) + QStringLiteral("BEWEG.ZIP konnte nicht gefunden werden!"));
        return;
    }
    // A folder may hold several archives, such as beweg01.zip and BEWEG02.ZIP. They are taken in
    // the order of their names, and if there is none the function ends without a message.
    QStringList archive;
    for (const QString &f : QDir(ordner).entryList(QDir::Files, QDir::Name))
        if (f.startsWith(QLatin1String("beweg"), Qt::CaseInsensitive) && f.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
            archive.append(f);
    for (const QString &name : archive) {
        // Each archive gets a folder of its own, so a table left from one cannot make the next
        // look complete.
        auto arbeit = arbeitsordner();
        if (!arbeit)
            return;
        glKommentar(QStringLiteral("Dateien von Archiv ") + name + QStringLiteral(" werden entpackt!"));
        if (!entpacken(QDir(ordner).filePath(name), arbeit->path()))
            continue; // reported; the next archive follows
        bool vollstaendig = true;
        QString fehler;
        for (const QString &t : bewegungstabellen()) {
            const QString pfad = dateiImOrdner(arbeit->path(), QStringLiteral("bw") + t + QStringLiteral(".dbf"));
            if (pfad.isEmpty()) {
                // A missing table outweighs an unreadable one, so the search can stop here,
                // whatever error has been noted before.
                vollstaendig = false;
                break;
            }
            // Only the first unreadable file is noted. The loop still goes on, because a table
            // missing further down changes the message.
            if (fehler.isEmpty())
                if (auto o = XbaseTable::open(pfad); !o)
                    fehler = QStringLiteral("Die Datei %1 in %2 kann nicht gelesen werden: %3")
                                 .arg(QFileInfo(pfad).fileName(), name, o.error().text);
        }
        // One message is shown for each unpacked archive, and none of the three ways writes to the
        // database.
        if (!vollstaendig)
            glMeldung(QString::fromUtf16(kNichtAlleDateien));
        else if (!fehler.isEmpty())
            glFehler(fehler);
        else
            glMeldung(QString::fromUtf16(kAbgleichFehlt));
    }
}

// ---- fuel data

bool tankdatenEinlesen(Session &sitzung, const QString &ordner)
{
    const QString ort = infoText(sitzung, "ort").trimmed();
    // tankdatenprogramm returns "" both for an unusable place and for a missing file. Testing the
    // name first lets the user see which of the two it is.
    if (fuelProgrammName(ort).isEmpty()) {
        glFehler(QStringLiteral("Der Ort „%1“ der Installation ergibt keinen gültigen Programmnamen; die Tankdaten "
                                "werden nicht eingelesen.")
                     .arg(ort));
        return false;
    }
    const QString programm = tankdatenprogramm(sitzung);
    if (programm.isEmpty()) {
        glFehler(QStringLiteral("Das Programm '%1' ist nicht vorhanden.").arg(fuelProgrammName(ort)));
        return false;
    }
    // The folder is passed as the program's only argument, and the result of the start is handed
    // back to the caller.
    return glProgrammStarten(programm, {ordner});
}

} // namespace vz::austausch
