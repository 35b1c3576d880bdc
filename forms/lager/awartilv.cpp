/*
 * Prepares and prints an issue slip for one order and booking date. Init takes the selection out
 * of a setting, cuts it into three members and starts the inherited print run, for which
 * cursor_create and Verarbeitung supply the data. Verarbeitung reads the order, its dispositions
 * and their lines and flattens them into curDrucken, one record per line, with header and address
 * repeated in each. The members must be set before the run starts, and the cursor must exist
 * before records are appended. Init returns false on every path, so the outcome is read from
 * gedruckt().
 */
#include "forms/lager/awartilv.h"

#include "klassen/glforms/frmhilfen.h"
#include "klassen/projekt/startdienste.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/bhutil46/bhbezeichnungen.h"
#include "programs/buchutil/aufmass.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

namespace {

// cursor_create closes and creates the cursor under this name and Verarbeitung fetches it again by
// the same name, so both must use the constant.
const QString kDrucken = QStringLiteral("curDrucken");

// The record layout of curDrucken. Verarbeitung fills it by field name, so a field added or
// renamed here needs the matching setzen call there.
const QString kFelder = QStringLiteral(
    "auft_nr C (20),disp_nr N (10,0),dispdat D,datum D,dauer L,firm_nr C (10),firm_bez C (30),user_nr C (10),"
    "user_Name C (50),ehst_nr C (20),ehst_bez C (50),orts_nr I,orts_bez C (30),stra_nr C (10),stra_bez C (50),"
    "obje_nr C (20),obje_bez C (50),eort C (70),uhst_nr C (20),uhst_bez C (50),kost_nr C (20),"
    "kost_bez C (50),auge_nr C (10),auge_name1 C (50),auge_name2 C (50),auge_name3 C (50),auge_Strasse C (50),"
    "auge_plz C (5),auge_ort C (50),auge_ansprech1 C (50),auge_ansprech2 C (50),auge_bem M,aart_nr C (10),"
    "aart_bez C (50),ansprech C (50),auft_text M,disp_text M,pos C (20),poskey I,arti_nr C (10),"
    "arti_bez C (100),menge N (10,4),einheit I,einheit_bez C (20),text M,aufmass M,aufmass_sm M,Titel C (50),"
    "adrs1 M");

QVariant spalte(const vz::db::QueryResult &r, int zeile, const char *name)
{
    // A column the result does not have gives an invalid QVariant, which later reads as empty
    // text, 0 or false instead of stopping the print. The row index is not checked, so callers
    // must pass an existing row.
    const int c = r.column(QString::fromLatin1(name));
    return c < 0 ? QVariant() : r.rows.at(zeile).at(c);
}

QString t(const QVariant &v)
{
    return v.toString().trimmed();
}

// A formula line's result as "###,###.##" with the decimal comma.
QString ergebnis(double wert)
{
    // The picture uses the comma for thousands and the point for decimals. These two settings swap
    // the characters in the output, so 1234.5 gets a point after the 1 and a comma before the
    // decimals.
    vz::XbildFormat f;
    f.point = u',';
    f.separator = u'.';
    return vz::xbildNumber([wert](int d) { return vz::xbildRounded(wert, d); },
                           vz::splitXbild(QStringLiteral("###,###.##")), f);
}

// The results of the non-empty formula lines, one per line; a line that is
// no expression shows as typed.
QString formelErgebnisse(const QString &aufmass)
{
    QStringList out;
    for (const vz::buch::Aufmasszeile &z : vz::buch::aufmassBerechnen(aufmass).zeilen)
        out.append(z.ok ? ergebnis(z.wert) : z.text);
    // The lines are joined by a bare carriage return, the same line separator that
    // Auftraggeber::adresse uses.
    return out.join(u'\r');
}

// The ordering party in one shape, whether it was read from the customers or from the offices.
// Verarbeitung fills it once and copies it into every record.
struct Auftraggeber {
    QString nr, name1, name2, name3, strasse, plz, ort, ansprech1, ansprech2, bem;

    QString adresse() const
    {
        // name1 is the first line even when it is empty; the other parts are added only when they
        // hold text. name3 and ansprech2 are not part of the block and reach the record through
        // their own fields.
        QStringList z{name1};
        for (const QString &s : {name2, ansprech1, strasse})
            if (!s.isEmpty())
                z.append(s);
        // An empty line separates the postcode line from the lines above. The town is printed only
        // together with a postcode; without one the block ends with the street or the last part
        // before it.
        if (!plz.isEmpty()) {
            z.append(QString());
            z.append(plz + u' ' + ort);
        }
        return z.join(u'\r');
    }
};

QString plzText(const QVariant &v)
{
    // A numeric postcode gets its leading zeros back: 1067 becomes "01067". Text that is no whole
    // number, including an empty one, is returned trimmed but otherwise unchanged.
    const QString s = t(v);
    bool zahl = false;
    const qlonglong n = s.toLongLong(&zahl);
    return zahl ? QString::number(n).rightJustified(5, u'0') : s;
}

} // namespace

awartilv::awartilv(const QString &bericht, QWidget *parent) : frmvonbisnurorder(QStringLiteral("awartilv"), parent)
{
    setObjectName(QStringLiteral("awartilv"));
    setWindowTitle(QStringLiteral("Drucken Ausgabebeleg"));
    cProgrammname = QStringLiteral("awartiau");
    cbericht = bericht.trimmed();
    // the names the print record carries are looked up in these tables
    struct T {
        const char *alias, *tabelle, *tag;
        bool nurLesen;
    };
    // The lookup functions called in Verarbeitung find their tables through this form's session,
    // so a table missing here would be missing for the names. gluser is the one entry that is not
    // marked read-only.
    for (const T &x : {T{"auftkopf", "auftkopf", "auftkopf_1", true}, T{"auftdisp", "auftdisp", "auftdisp_1", true},
                       T{"auftarti", "auftarti", "auftarti_1", true}, T{"firm", "firm", "firm_1", true},
                       T{"gluser", "gluser", "user_1", false}, T{"hhst", "hhst", "hhst_1", true},
                       T{"ortsteil", "ortsteil", "ortsteil_1", true}, T{"strasse", "strasse", "strasse_1", true},
                       T{"obje", "obje", "obje_1", true}, T{"kost", "kost", "kost_1", true},
                       T{"aart", "aart", "aart_1", true}, T{"artieinh", "artieinh", "artieinh_1", true}})
        DataEnvironment().cursors().append(vz::kl::tabellenObjekt(x.alias, x.tabelle, x.tag, x.nurLesen));
    InitialSelectedAlias = QStringLiteral("auftkopf");
}

awartilv::~awartilv() = default;

bool awartilv::Init()
{
    // Reset first, so a run that stops early does not report the success of an earlier one.
    m_gedruckt = false;
    projektumgebung &env = ProjektUmgebung();
    // The setting is emptied before the base Init can fail; otherwise a selection that was never
    // printed would wait for the next opening of the form.
    const QString uebergabe = env.text(QStringLiteral("Auft_Nr"));
    env.set(QStringLiteral("Auft_Nr"), QString());
    if (!frmvonbisnurorder::Init())
        return false;
    // The text is cut by position: characters 0 to 19 are the order, 20 to 25 the disposition
    // number, 26 to 33 the date. The order must therefore arrive padded to 20 characters, or the
    // later parts shift.
    if (!uebergabe.isEmpty()) {
        auftkopf_nr = uebergabe.left(20);
        auftdisp_nr = uebergabe.mid(20, 6);
        dispdatum = uebergabe.mid(26, 8);
    }
    m_gedruckt = Drucken(false);
    // the form itself is never shown
    return false;
}

bool awartilv::cursor_create()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    // A cursor left from an earlier run is closed first, so the new one starts without old
    // records.
    s->close(kDrucken);
    const auto c = s->createCursor(kDrucken, kFelder);
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    return true;
}

bool awartilv::Verarbeitung()
{
    const auto s = datensitzung();
    if (!s)
        return false;
    // The key is bound without its padding blanks, because the number was cut from a field of
    // fixed width.
    const auto kopf = s->query(vz::db::Query(QStringLiteral("SELECT * FROM {auftkopf} WHERE \"auft_nr\" = ?"),
                                             {vz::db::trimRight(auftkopf_nr)}));
    if (!kopf) {
        glDatenfehler(kopf.error());
        return false;
    }
    // An empty order number and an unknown one end with the same message. From here on the header
    // result has a row 0, which the reader k relies on.
    if (auftkopf_nr.trimmed().isEmpty() || kopf->rows.isEmpty()) {
        glFehler(QStringLiteral("Auftrag kann nicht gelesen werden!"));
        return false;
    }
    // A date text such as "20240315" gives 15 March 2024. Anything that is not a valid date in
    // this form ends the run without a message.
    const QDate tag = QDate::fromString(dispdatum, QStringLiteral("yyyyMMdd"));
    if (!tag.isValid())
        return false;
    auto k = [&](const char *name) { return spalte(*kopf, 0, name); };

    const auto disps = s->query(vz::db::Query(
        QStringLiteral("SELECT * FROM {auftdisp} WHERE \"auft_nr\" = ? AND \"dispdat\" = ? AND \"efeskostbg\" <> 0 "
                       "ORDER BY \"disp_nr\""),
        {vz::db::trimRight(auftkopf_nr), tag}));
    if (!disps) {
        glDatenfehler(disps.error());
        return false;
    }
    // With no matching disposition the run ends silently and the cursor is not even created.
    if (disps->rows.isEmpty() || !cursor_create())
        return false;
    vz::db::Cursor *drucken = s->cursor(kDrucken);
    // the names are looked up in the form's own tables
    vz::db::CurrentSessionScope eigene(s);

    // the ordering party: the customer of an external order, else the office
    const bool extern_ = k("typ").toBool();
    Auftraggeber a;
    a.nr = t(extern_ ? k("kund_nr") : k("abam_nr"));
    // Both queries return nine columns in the same order, because the result is read by position
    // below. The office has no third name, second contact or remark, so empty texts hold those
    // places.
    const auto partei = s->query(vz::db::Query(
        extern_ ? QStringLiteral("SELECT \"name1\", \"name2\", \"name3\", \"strasse\", \"plz\", \"ort\", \"ansprech1\", "
                                 "\"ansprech2\", \"bemerkung\" FROM {kund} WHERE \"kund_nr\" = ?")
                : QStringLiteral("SELECT \"bez\", \"bez2\", '', \"strasse\", \"plz\", \"ort\", \"ansprech\", '', '' "
                                 "FROM {abam} WHERE \"abam_nr\" = ?"),
        {vz::db::trimRight(extern_ ? k("kund_nr").toString() : k("abam_nr").toString())}));
    if (!partei) {
        glDatenfehler(partei.error());
        return false;
    }
    // A missing party does not stop the slip: the notice takes the place of name1, and since the
    // other parts stay empty it is the whole address block.
    if (partei->rows.isEmpty()) {
        a.name1 = extern_ ? QStringLiteral("<<<<< Kunde: %1 nicht vorhanden! >>>>>").arg(a.nr)
                          : QStringLiteral("<<<<< Amt %1 nicht vorhanden! >>>>>").arg(a.nr);
    } else {
        const QList<QVariant> &p = partei->rows.front();
        a.name1 = t(p.at(0));
        a.name2 = t(p.at(1));
        a.name3 = t(p.at(2));
        a.strasse = t(p.at(3));
        a.plz = plzText(p.at(4));
        a.ort = t(p.at(5));
        a.ansprech1 = t(p.at(6));
        a.ansprech2 = t(p.at(7));
        a.bem = p.at(8).toString();
    }
    const QString adresse = a.adresse();

    // A failed append ends both loops through their conditions, and the error is shown once after
    // them.
    vz::db::Status st;
    for (int i = 0; i < disps->rows.size() && st.ok(); ++i) {
        auto d = [&](const char *name) { return spalte(*disps, i, name); };
        // district, street, object and cost centre: the disposition's when set
        const auto vonDisp = [&](const char *feld) { return t(d(feld)).isEmpty() ? t(k(feld)) : t(d(feld)); };
        // For the district number 0 means not set: a disposition with 0 under a header with 12
        // prints 12, while a disposition with 7 prints 7.
        const double ortsNr = d("orts_nr").toDouble() != 0 ? d("orts_nr").toDouble() : k("orts_nr").toDouble();
        const QString stra = vonDisp("stra_nr"), obje = vonDisp("obje_nr"), kost = vonDisp("kost_nr");
        const QString uhst = t(k("uhst_nr"));
        // A disposition without lines adds no record, so it does not appear on the slip at all.
        const auto zeilen = s->query(vz::db::Query(
            QStringLiteral("SELECT * FROM {auftarti} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ? ORDER BY \"lfd_nr\""),
            {vz::db::trimRight(auftkopf_nr), d("disp_nr")}));
        if (!zeilen) {
            glDatenfehler(zeilen.error());
            return false;
        }
        for (int z = 0; z < zeilen->rows.size() && st.ok(); ++z) {
            auto l = [&](const char *name) { return spalte(*zeilen, z, name); };
            vz::db::RowValues r;
            auto setzen = [&r](const char *feld, const QVariant &wert) { r.insert(QString::fromLatin1(feld), wert); };
            setzen("auft_nr", k("auft_nr"));
            setzen("disp_nr", d("disp_nr"));
            setzen("dispdat", l("dispdat"));
            setzen("datum", k("datum"));
            setzen("dauer", false);
            setzen("firm_nr", k("firm_nr"));
            setzen("firm_bez", bhFirmbez(t(k("firm_nr"))));
            setzen("user_nr", k("user_nr"));
            setzen("user_Name", bhUserbez(t(k("user_nr"))));
            setzen("ehst_nr", k("ehst_nr"));
            setzen("ehst_bez", bhhhstbez(QStringLiteral("E"), t(k("ehst_nr"))));
            setzen("orts_nr", ortsNr);
            // Here and for the other optional keys the name is looked up only when the key is set;
            // an empty key leaves the name empty.
            setzen("orts_bez", ortsNr != 0 ? bhOrtsbez(ortsNr) : QString());
            setzen("stra_nr", stra);
            setzen("stra_bez", stra.isEmpty() ? QString() : bhStrabez(stra));
            setzen("obje_nr", obje);
            setzen("obje_bez", obje.isEmpty() ? QString() : bhObjebez(obje));
            setzen("eort", k("einsatzort"));
            setzen("uhst_nr", k("uhst_nr"));
            setzen("uhst_bez", uhst.isEmpty() ? QString() : bhhhstbez(QStringLiteral("U"), uhst));
            setzen("kost_nr", kost);
            setzen("kost_bez", kost.isEmpty() ? QString() : bhKostbez(kost));
            setzen("auge_nr", a.nr);
            setzen("auge_name1", a.name1);
            setzen("auge_name2", a.name2);
            setzen("auge_name3", a.name3);
            setzen("auge_Strasse", a.strasse);
            setzen("auge_plz", a.plz);
            setzen("auge_ort", a.ort);
            setzen("auge_ansprech1", a.ansprech1);
            setzen("auge_ansprech2", a.ansprech2);
            setzen("auge_bem", a.bem);
            setzen("aart_nr", d("aart_nr"));
            setzen("aart_bez", t(d("aart_nr")).isEmpty() ? QString() : bhAartbez(t(d("aart_nr"))));
            setzen("ansprech", k("ansprech"));
            setzen("auft_text", k("auft_text"));
            setzen("disp_text", QString());
            setzen("pos", l("pos"));
            setzen("poskey", l("poskey"));
            setzen("arti_nr", l("arti_nr"));
            setzen("arti_bez", l("bez"));
            setzen("menge", l("liefermenge"));
            setzen("einheit", l("einheit"));
            setzen("einheit_bez", bheinheit(l("einheit").toDouble()));
            setzen("text", l("text"));
            setzen("aufmass", l("aufmass"));
            setzen("aufmass_sm", formelErgebnisse(l("aufmass").toString()));
            // Cut to 50 characters because the field Titel is declared as C (50).
            setzen("Titel", t(d("text")).left(50));
            setzen("adrs1", adresse);
            st = drucken->append(r);
        }
    }
    if (!st) {
        glDatenfehler(st.error());
        return false;
    }
    (void)drucken->first();
    // If no disposition had a line the cursor stands on no record and the result is false, so an
    // empty slip counts as nothing to print.
    return drucken->onRow();
}

void awartilvAnmelden()
{
    // The first argument is the layout name; a missing one becomes an empty text. The form lives
    // on the stack of this function, so it exists exactly as long as the modal run.
    vz::kl::formAnmelden(QStringLiteral("awartilv"), [](const QVariantList &a) {
        awartilv form(a.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
