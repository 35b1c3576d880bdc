/*
 * Turns keys into display texts by seeking them in tables the caller already has open. The
 * functions with a fixed table name an alias, a tag and a small callback; nachschlagen() finds the
 * cursor, seeks, puts the sort order back and lets the callback build the text. bhBezErmitteln()
 * works out table, tag and number field from a short name at run time, then joins the same path.
 * bheinheit() asks the session by statement instead and moves no cursor. Elsewhere the caller's
 * cursor is moved, so a caller that needs its old record must remember it first.
 */
#include "programs/bhutil46/bhbezeichnungen.h"

#include "programs/bhutil46/bhtabellen_p.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/gltext.h"

#include <functional>

using vz::db::Cursor;
using vz::db::Query;

namespace {

// Seeks `schluessel` exactly in the caller's table `alias` under `tag` and
// gives the text `ergebnis` builds from the row found; "" when it is not
// found. The table keeps its order; the selection is not touched.
QString nachschlagen(Cursor &c, const QString &tag, const QVariant &schluessel,
                     const std::function<QString(const Cursor &)> &ergebnis)
{
    // Order and direction have to be read before the seek, because suchen() is given a tag and may
    // leave the table sorted by it.
    const QString ordnung = c.order();
    const bool absteigend = c.isDescending();
    const bool gefunden = bh::suchen(c, tag, schluessel);
    if (c.order() != ordnung || c.isDescending() != absteigend)
        (void)c.setOrder(ordnung, absteigend); // the cursor stays on its row
    // The callback runs after the order is back and only with a row under the cursor, so feld(),
    // zwei() and the lambdas need no check for a missing row.
    return gefunden ? ergebnis(c) : QString();
}

QString nachschlagen(const char *alias, const char *tag, const QVariant &schluessel,
                     const std::function<QString(const Cursor &)> &ergebnis)
{
    Cursor *c = bh::tabelle(QString::fromLatin1(alias));
    return c ? nachschlagen(*c, QString::fromLatin1(tag), schluessel, ergebnis) : QString();
}

// Keeps the pointer, not a copy of the name, so the name must outlive the returned function; the
// callers pass string literals.
std::function<QString(const Cursor &)> feld(const char *name)
{
    return [name](const Cursor &c) { return c.text(name); };
}

// Same pointer rule as feld(). The blank between is set unconditionally: "Frau" and "Muster" give
// "Frau Muster", an empty second part leaves "Frau " and two empty parts a single blank.
std::function<QString(const Cursor &)> zwei(const char *erstes, const char *zweites)
{
    return [erstes, zweites](const Cursor &c) {
        return vz::ohneRandBlanks(c.text(erstes)) + u' ' + vz::ohneRandBlanks(c.text(zweites));
    };
}

QString bezeichnung(const char *alias, const char *tag, const QString &schluessel)
{
    return nachschlagen(alias, tag, schluessel, feld("bez"));
}

// The text of a field of any type as the description shows it.
QString alsText(const Cursor &c, const QString &name)
{
    const vz::db::FieldDef *f = c.table().field(name);
    if (!f)
        return QString();
    const QVariant v = c.value(name);
    if (f->isText() || f->type == vz::db::FieldType::Memo)
        return v.toString();
    // Decimals are cut towards zero: a stored 12 shows as "12", and so does 12.7.
    return QString::number(qint64(v.toDouble()));
}

} // namespace

QString bhArtibez(const QString &pcarti_nr)
{
    return bezeichnung("arti", "arti_1", pcarti_nr);
}

QString bhLortbez(const QString &pclort_nr)
{
    return bezeichnung("lort", "lort_1", pclort_nr);
}

QString bhOrtsbez(double pnorts_nr)
{
    // Skips bezeichnung(), which takes only text: the number has to reach the seek as a double for
    // a numeric tag.
    return nachschlagen("ortsteil", "ortsteil_1", pnorts_nr, feld("bez"));
}

QString bhStrabez(const QString &pcstra_nr)
{
    return bezeichnung("strasse", "strasse_1", pcstra_nr);
}

QString bhObjebez(const QString &pcobje_nr)
{
    return bezeichnung("obje", "obje_1", pcobje_nr);
}

QString bhObjebez(const QString &pcobje_nr, const QVariant &pnbeide)
{
    Q_UNUSED(pnbeide); // passed at all: the long form
    return nachschlagen("obje", "obje_1", pcobje_nr, zwei("bez", "objekey"));
}

QString bhObjekey(const QString &pcobje_nr)
{
    return nachschlagen("obje", "obje_1", pcobje_nr, feld("objekey"));
}

QString bhAartbez(const QString &pcaart_nr)
{
    return bezeichnung("aart", "aart_1", pcaart_nr);
}

QString bhFirmbez(const QString &pcfirm_nr)
{
    return bezeichnung("firm", "firm_1", pcfirm_nr);
}

QString bhUserbez(const QString &pcuser_nr)
{
    return nachschlagen("gluser", "user_1", pcuser_nr, zwei("anrede", "name1"));
}

QString bhSakobez(const QString &pcsako_nr)
{
    return bezeichnung("sako", "sako_1", pcsako_nr);
}

QString bhhhstbez(const QString &pctyp, const QString &pchhst_nr)
{
    // Type and post are joined without padding, "U" and "1234" giving "U1234", so the type must
    // fill its part of the key exactly.
    return bezeichnung("hhst", "hhst_1", pctyp + pchhst_nr);
}

QString bhAbambez(const QString &pcabam_nr)
{
    return bezeichnung("abam", "abam_1", pcabam_nr);
}

QString bhLiefbez(const QString &pclief_nr)
{
    return nachschlagen("lief", "lief_1", pclief_nr, feld("name1"));
}

QString bhLogpbez(const QString &pclogp_nr)
{
    return bezeichnung("logp", "logp_1", pclogp_nr);
}

QString bhKostbez(const QString &pckost_nr)
{
    return bezeichnung("kost", "kost_1", pckost_nr);
}

QString bhKostbez(const QString &pckost_nr, const QVariant &pnbeide)
{
    Q_UNUSED(pnbeide); // passed at all: the long form
    return nachschlagen("kost", "kost_1", pckost_nr, zwei("kost_nr", "bez"));
}

QString bhFumabez(const QString &pcsatzart, const QString &pcfuma_nr)
{
    return nachschlagen("fuma", "fuma_1", pcsatzart + pcfuma_nr, zwei("bez1", "bez2"));
}

QString bhFmgpbez(const QString &pcfmgp_nr)
{
    return bezeichnung("fmgp", "fmgp_1", pcfmgp_nr);
}

QString bhkundname(const QString &pckund_nr)
{
    return nachschlagen("kund", "kund_1", pckund_nr, zwei("name1", "name2"));
}

QString bhKundbez(const QString &pckund_nr)
{
    return nachschlagen("kund", "kund_1", pckund_nr, [](const Cursor &c) {
        QString zeile = vz::ohneRandBlanks(c.text("name1"));
        // Each part brings its own comma, so an empty one leaves no gap: "Muster", "" and
        // "Hauptstr. 1" give "Muster, Hauptstr. 1".
        for (const char *f : {"name2", "strasse"})
            if (const QString t = vz::ohneRandBlanks(c.text(f)); !t.isEmpty())
                zeile += QStringLiteral(", ") + t;
        // The number is padded with blanks, not zeros: 1234 becomes " 1234". Zero stands for no
        // postal code and drops the town with it.
        if (const qint64 plz = qint64(c.number("plz")); plz != 0)
            zeile += QStringLiteral(", ") + QString::number(plz).rightJustified(5, u' ') + u' '
                     + vz::ohneRandBlanks(c.text("ort"));
        return zeile;
    });
}

QString bhTepebez(const QString &pctepe_nr)
{
    return bezeichnung("tepekopf", "tepekopf_1", pctepe_nr);
}

QString bhTefmbez(const QString &pctefm_nr)
{
    return bezeichnung("tefmkopf", "tefmkopf_1", pctefm_nr);
}

QString bhpersname(const QString &pcpers_nr)
{
    return nachschlagen("pers", "pers_1", pcpers_nr, zwei("name1", "name2"));
}

QString bheinheit(double pnkey)
{
    const auto s = bh::sitzung();
    if (!s) {
        (void)bh::tabelle(QStringLiteral("artieinh")); // reports that no form is active
        return QString();
    }
    // The sort by record number makes the choice repeatable when several rows carry the same
    // number.
    const auto r = s->query(Query(QStringLiteral("SELECT \"bez\" FROM {artieinh} WHERE \"artieinh_nr\" = ? "
                                                 "ORDER BY \"vz_recno\" LIMIT 1"),
                                  {pnkey}));
    if (!r) {
        bh::datenfehler(r.error());
        return QString();
    }
    if (r->rows.isEmpty())
        return QString();
    const auto def = s->tableDef(QStringLiteral("artieinh"));
    const vz::db::FieldDef *bez = def ? def->field(u"bez") : nullptr;
    const QString text = r->rows.front().front().toString();
    return bez ? bh::breit(text, bez->width) : text; // at its stored width, as a cursor reads it
}

QString bhMeinheitenbez(const QVariant &pnkey)
{
    Q_UNUSED(pnkey);
    return QString();
}

QString bhBezErmitteln(const QVariant &pckey, const QString &pctabelle, bool pnbeide)
{
    struct Ziel {
        const char *kurz;
        const char *tabelle;
        const char *nummer;
        const char *vorsatz;
        const char *tag;
    };
    // Holds just the short names whose table, number field, tag or key prefix differ from the
    // pattern built below; UHST and EHST share the table hhst and are told apart by the prefix.
    static const Ziel ziele[] = {
        {"AUFT", "auftkopf", "auft_nr", "", "auftkopf_1"},       {"ORTS", "ortsteil", "orts_nr", "", "ortsteil_1"},
        {"STRA", "strasse", "stra_nr", "", "strasse_1"},         {"UHST", "hhst", "hhst_nr", "U", "hhst_1"},
        {"EHST", "hhst", "hhst_nr", "E", "hhst_1"},              {"AUGE", "abam", "abam_nr", "", "abam_1"},
        {"LIEFKOPF", "liefkopf", "liefkopf_nr", "", "liefkopf_2"},
    };
    const QString kurz = pctabelle.toUpper();
    // Default for a name not listed: "firm" leads to table FIRM, number field FIRM_NR and tag
    // FIRM_1, with no prefix.
    QString tabelle = kurz, nummer = kurz + QStringLiteral("_NR"), vorsatz, tag = kurz + QStringLiteral("_1");
    for (const Ziel &z : ziele)
        if (kurz == QLatin1String(z.kurz)) {
            tabelle = QString::fromLatin1(z.tabelle);
            nummer = QString::fromLatin1(z.nummer);
            vorsatz = QString::fromLatin1(z.vorsatz);
            tag = QString::fromLatin1(z.tag);
        }

    // only a table the caller has open under that name
    Cursor *c = bh::tabelle(tabelle, false);
    if (!c)
        return QString();
    // The tag is needed before the seek because its key type decides below whether a text key must
    // become a number.
    const vz::db::TagDef *t = c->table().tag(tag);
    if (!t)
        return QString();
    QVariant schluessel = pckey;
    // A prefixed key is always text, so the number conversion is skipped; 1234 for UHST is sought
    // as "U1234".
    if (!vorsatz.isEmpty())
        schluessel = vorsatz + pckey.toString();
    else if (!t->key.isText() && pckey.typeId() == QMetaType::QString) {
        // For a numeric tag " 42 " is sought as 42, while "" or "4a" ends here instead of being
        // sought as 0.
        bool zahl = false;
        const double wert = pckey.toString().trimmed().toDouble(&zahl);
        if (!zahl)
            return QString();
        schluessel = wert;
    }

    const vz::db::TableDef &def = c->table();
    const auto hat = [&def](const char *f) { return def.field(QString::fromLatin1(f)) != nullptr; };
    return nachschlagen(*c, t->name, schluessel, [&](const Cursor &z) {
        if (!pnbeide)
            return hat("bez") ? z.text("bez") : QString();
        QString text;
        if (hat("bez"))
            text = z.text("bez");
        else if (hat("name1"))
            text = z.text("name1") + (hat("name2") ? u' ' + z.text("name2") : QString());
        else if (hat("text"))
            text = alsText(z, QStringLiteral("text"));
        // A text that stayed empty still gets the blank, so number 42 alone gives " 42".
        if (def.field(nummer))
            text += u' ' + alsText(z, nummer);
        return text;
    });
}
