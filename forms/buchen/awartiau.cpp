/*
 * Turns one booking key and a report setting into a printed material issue note. The registered
 * opener builds the form with the report text, and Init() does the whole job in one pass: it takes
 * the key from the environment, lets vorlage() settle layout and title, reads the disposition's
 * header, opens the print cursor and hands the layout to the preview. Each step that fails says
 * why or simply ends the run, and the answer is false on success too, so gedruckt() is what tells
 * the outcome.
 */
#include "forms/buchen/awartiau.h"

#include "klassen/projekt/startdienste.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/report/layout.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

namespace {

// Name of the print cursor; Init() opens and closes it by this one name.
const QString kDrucken = QStringLiteral("curDrucken");

// What vorlage() settles: the layout to print and the text that goes into column titel of each
// print row.
struct Vorlage {
    QString layout;
    QString titel;
};

// A catalogue key names the entry's layout and title; any other text is the
// layout's name. Nothing when the key's entry has no layout (said).
std::optional<Vorlage> vorlage(vz::db::Session &s, const QString &bericht)
{
    const Vorlage ausgabe{QStringLiteral("std_artiau"), QStringLiteral("Materialentnahmeschein")};
    if (bericht.trimmed().isEmpty())
        return ausgabe;
    // Longer than ten characters may be a catalogue key: "QLAGER    130" splits into "QLAGER" and
    // "130". Without a matching entry the text falls through and is taken as a layout name after
    // all.
    if (bericht.size() > 10) {
        const auto r = s.query(vz::db::Query(
            QStringLiteral("SELECT \"bez\", \"bericht\", \"berichte\" FROM {glrepo} WHERE \"regr_nr\" = ? AND "
                           "\"repo_nr\" = ? ORDER BY \"vz_recno\" LIMIT 1"),
            {vz::db::trimRight(bericht.left(10)), bericht.mid(10).trimmed()}));
        if (!r) {
            glDatenfehler(r.error());
            return std::nullopt;
        }
        if (!r->rows.isEmpty()) {
            const QList<QVariant> &z = r->rows.front();
            // berichte may hold several layouts parted by ";" and the first one counts; column
            // bericht is used when berichte is blank.
            const QString berichte = z.at(2).toString().trimmed();
            const QString layout =
                vz::report::Layout::nameOf(berichte.isEmpty() ? z.at(1).toString() : berichte.section(u';', 0, 0));
            if (layout.isEmpty()) {
                glFehler(QStringLiteral("Diesem Bericht ist kein Anwahlprogramm und keine\r\nFRX-Datei zugeordnet !"));
                return std::nullopt;
            }
            return Vorlage{layout, z.at(0).toString().trimmed()};
        }
    }
    return Vorlage{vz::report::Layout::nameOf(bericht), ausgabe.titel};
}

} // namespace

awartiau::awartiau(const QString &bericht, QWidget *parent)
    : frmbasisform(QStringLiteral("awartiau"), parent), m_bericht(bericht)
{
    setObjectName(QStringLiteral("awartiau"));
    setWindowTitle(QStringLiteral("Materialentnahmeschein"));
}

bool awartiau::Init()
{
    m_gedruckt = false;
    if (!frmbasisform::Init())
        return false;
    projektumgebung &env = ProjektUmgebung();
    const QString schluessel = env.text(QStringLiteral("Auft_Nr"));
    // Cleared before the key is checked, so a later run that sets no key gets the message below
    // instead of the previous booking.
    env.set(QStringLiteral("Auft_Nr"), QString());
    // Order in 20 characters, then the number in 6: "A100" padded to 20 and "    12" give order
    // "A100", disposition 12. A shorter text leaves the number empty, toInt fails and the run
    // ends.
    const QString auftNr = vz::db::trimRight(schluessel.left(20));
    bool zahl = false;
    const int dispNr = schluessel.mid(20, 6).trimmed().toInt(&zahl);
    if (auftNr.trimmed().isEmpty() || !zahl) {
        glMeldung(QStringLiteral("Es ist keine Buchung für den Materialentnahmeschein angegeben."));
        return false;
    }
    const auto s = datensitzung() ? datensitzung() : vz::db::currentSession();
    if (!s)
        return false;
    const auto wahl = vorlage(*s, m_bericht);
    if (!wahl)
        return false;

    // Left joins keep the header when a master record is missing; object and activity then show
    // their number in place of the name.
    const auto kopf = s->query(vz::db::Query(
        QStringLiteral("SELECT d.\"dispdat\", COALESCE(o.\"bez\", d.\"obje_nr\"), COALESCE(t.\"bez\", d.\"aart_nr\"), "
                       "d.\"kost_nr\", d.\"text\", COALESCE(k.\"auft_text\", '') FROM {auftdisp} d "
                       "LEFT JOIN {auftkopf} k ON k.\"auft_nr\" = d.\"auft_nr\" "
                       "LEFT JOIN {obje} o ON o.\"obje_nr\" = d.\"obje_nr\" "
                       "LEFT JOIN {aart} t ON t.\"aart_nr\" = d.\"aart_nr\" "
                       "WHERE d.\"auft_nr\" = ? AND d.\"disp_nr\" = ?"),
        {auftNr, dispNr}));
    if (!kopf) {
        glDatenfehler(kopf.error());
        return false;
    }
    const QString buchung = auftNr.trimmed() + u'/' + QString::number(dispNr);
    if (kopf->rows.isEmpty()) {
        glMeldung(QStringLiteral("Die Buchung %1 ist nicht vorhanden!").arg(buchung));
        return false;
    }
    const QList<QVariant> &k = kopf->rows.front();

    // Frees the name in case an earlier cursor still holds it.
    s->close(kDrucken);
    // The header values are repeated as constant columns in each row. They bind by position, which
    // is not the order of k: the order text k.at(5) comes right after the date. Lines with an
    // empty artiart drop out too, since NULL < 4 is not true.
    const auto c = s->createCursorFromQuery(
        kDrucken,
        vz::db::Query(
            QStringLiteral(
                "SELECT ? AS \"titel\", a.\"auft_nr\", a.\"disp_nr\", ? AS \"dispdat\", ? AS \"auft_text\", "
                "? AS \"obje\", ? AS \"aart\", ? AS \"kost_nr\", ? AS \"disp_text\", a.\"lfd_nr\", a.\"arti_nr\", "
                "a.\"bez\", a.\"lort_nr\", COALESCE(l.\"bez\", '') AS \"lort\", a.\"liefermenge\" AS \"menge\", "
                "COALESCE(e.\"bez\", '') AS \"einheittext\", a.\"eeinzelpreis\", a.\"miete\", a.\"artiart\" "
                "FROM {auftarti} a LEFT JOIN {lort} l ON l.\"lort_nr\" = a.\"lort_nr\" "
                "LEFT JOIN {artieinh} e ON e.\"artieinh_nr\" = a.\"einheit\" "
                "WHERE a.\"auft_nr\" = ? AND a.\"disp_nr\" = ? AND a.\"artiart\" < 4 ORDER BY a.\"lfd_nr\""),
            {wahl->titel, k.at(0).toDate(), k.at(5).toString().trimmed(), k.at(1).toString().trimmed(),
             k.at(2).toString().trimmed(), k.at(3).toString().trimmed(), k.at(4).toString().trimmed(), auftNr,
             dispNr}));
    if (!c) {
        glDatenfehler(c.error());
        return false;
    }
    // A failed read and an empty result share the way out but not the message; the cursor is
    // closed in both cases.
    if (const vz::db::Status st = (*c)->first(); !st || !(*c)->onRow()) {
        if (!st)
            glDatenfehler(st.error());
        else
            glMeldung(QStringLiteral("Die Buchung %1 enthält kein Material.").arg(buchung));
        s->close(kDrucken);
        return false;
    }
    // The cursor stays open until the preview call returns, because the layout takes its rows from
    // it.
    m_gedruckt = berichtDrucken(wahl->layout);
    s->close(kDrucken);
    // the form itself is never shown
    return false;
}

void awartiauAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("awartiau"), [](const QVariantList &a) {
        // Without an argument the text is empty and vorlage() falls back to the standard layout.
        // The form lives just for this run.
        awartiau form(a.value(0).toString());
        vz::ui::formRunner().runModal(form);
    });
}
