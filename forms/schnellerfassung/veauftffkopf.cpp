// The quick entry's header steps: the Person button, the search of a
// person's bookings (getAuftPers), the order's activity list and its setting
// `auftaart`, the planned job picked with the order (`AufträgeDisponieren`),
// and the place chain of object and street. Forms of other parts open by name
// through the table of forms; a form not entered leaves the step as its
// "nothing chosen".

#include "forms/schnellerfassung/veauftff.h"

#include "klassen/buchen/suchenbuchen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/projekt/startdienste.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpression>

namespace {

QString einstellungKopf(const char *name)
{
    return ProjektUmgebung().text(QString::fromUtf8(name));
}

// ToAwKey after a selection form, cleared.
QString auswahlNehmen()
{
    const QString k = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    return k;
}

} // namespace

void schnellerfassung::kopfAnlegen()
{
    Cmdbutton1 = new cmdbutton(this);
    Cmdbutton1->setObjectName(QStringLiteral("Cmdbutton1"));
    Cmdbutton1->setCaption(QStringLiteral("\\<Person"));
    Cmdbutton1->setToolTip(
        QStringLiteral("Linke Maustaste - Auswahl nach Personalnr, Rechte Maustaste - Auswahl nach Name"));
    Cmdbutton1->setFocusPolicy(Qt::NoFocus);
    Cmdbutton1->setGeometry(660, 28, 70, 22);
    Cmdbutton1->setClick([this](bool rechts) { personKnopf(rechts); });
    Cmdbutton1->setRightClick([this] { personKnopf(true); });

    getAuftPers = new geteingabefeld(this);
    getAuftPers->setObjectName(QStringLiteral("getAuftPers"));
    getAuftPers->setToolTip(QStringLiteral("Nummer+<ENTER> = Suchen Aufträge,   Text+<STRG+ENTER> = Suchen "
                                           "Auftragstext,Person oder Tätigkeit"));
    getAuftPers->setFocusPolicy(Qt::ClickFocus); // no tab stop
    getAuftPers->setGeometry(740, 28, 150, 22);
    getAuftPers->installEventFilter(this);

    aart_auftrag = einstellungKopf("auftaart").trimmed();
    if (aart_auftrag.isEmpty())
        aart_auftrag = QStringLiteral("0");

    connect(getAuftrag, &geteingabefeld::bestaetigt, this, [this] { auftragGewaehlt(); });
    connect(getAart, &geteingabefeld::bestaetigt, this, [this] { taetigkeitGewaehlt(); });
    connect(getObje, &geteingabefeld::bestaetigt, this, [this] { objektGewaehlt(); });
    connect(getStra, &geteingabefeld::bestaetigt, this, [this] { strasseGewaehlt(); });
}

bool schnellerfassung::kopfTaste(QObject *objekt, QEvent *e)
{
    if (objekt != getAuftPers || e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    buchungenSuchen(k->modifiers().testFlag(Qt::ControlModifier) ? 2 : 1);
    return true;
}

// ------------------------------------------------------------ person

void schnellerfassung::personKnopf(bool nachName)
{
    Cmdbutton1->setEnabled(false);
    // the pending entry is taken over first; with no order in the mask there
    // is none, and the search opens at once
    const bool offen = !getAuftrag->text().trimmed().isEmpty();
    if (!offen || uebernehmen(false)) {
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("topersawneu"),
                           {false, nachName ? 4 : 3, pers_nr.isEmpty() ? QVariant() : QVariant(pers_nr)});
        const QString gewaehlt = auswahlNehmen().left(10).trimmed();
        if (!gewaehlt.isEmpty() && personName(gewaehlt) != QStringLiteral(">>>>> Fehlt <<<<<")) {
            getPerson->setText(gewaehlt);
            personSetzen(gewaehlt);
        }
        MaskeLoeschen(true);
        setModus(Modus::Neu);
        CursorFuellen();
    }
    Cmdbutton1->setEnabled(true);
}

void schnellerfassung::buchungenSuchen(int modus)
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("toauftpersaw"), {modus, getAuftPers->text(), getsuchenVonDatum->datum()});
    const QString k = auswahlNehmen();
    if (k.trimmed().isEmpty())
        return;
    // order C20 + disposition STR 6 + person C10 + running number STR 6
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"pers_nr\", \"dispdat\" FROM {auftpers} WHERE \"auft_nr\" = ? AND \"disp_nr\" = ? AND "
                       "\"pers_nr\" = ? AND \"lfd_nr\" = ?"),
        {k.left(20).trimmed(), k.mid(20, 6).trimmed().toInt(), k.mid(26, 10).trimmed(), k.mid(36, 6).trimmed().toInt()}));
    if (!r || r->rows.isEmpty())
        return;
    const QString person = r->rows.first().value(0).toString().trimmed();
    getsuchenVonDatum->setDatum(r->rows.first().value(1).toDate());
    getAuftPers->clear();
    getPerson->setText(person);
    personSetzen(person); // the team reset to that person, the list filled
}

// ------------------------------------------------------------ order and activity

QStringList schnellerfassung::auftragsTaetigkeiten(const QString &auftNr) const
{
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"beweg\" FROM {grup} WHERE \"typ\" = 'T' AND \"grup_nr\" = ?"), {auftNr.left(20).trimmed()}));
    if (!r || r->rows.isEmpty())
        return {};
    QStringList out;
    for (const QString &z : r->rows.first().value(0).toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        out << z.trimmed();
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

void schnellerfassung::auftragGewaehlt()
{
    const QString vorher = m_kopfAuftrag;
    const QString auft = getAuftrag->text().trimmed();
    m_kopfAuftrag = auft;
    mxAart.clear();
    if (auft.isEmpty())
        return;
    // the steps run only for an order that exists
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT 1 FROM {auftkopf} WHERE \"auft_nr\" = ?"), {auft}));
    if (!r || r->rows.isEmpty())
        return;
    mxAart = auftragsTaetigkeiten(auft);
    // the planned job of the order
    if (einstellungKopf("AufträgeDisponieren").trimmed() != QLatin1String("1") || (auft == vorher && plan_nr != 0))
        return;
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("toauftplanaw"), {1, auft});
    const QString k = auswahlNehmen();
    if (k.trimmed().isEmpty())
        return;
    auto p = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"plan_nr\", \"anfrage_nr\", \"obje_nr\", \"stra_nr\", \"orts_nr\", \"kost_nr\", \"text\", "
                       "\"aart_nr\" FROM {auftplan} WHERE \"auft_nr\" = ? AND \"plan_nr\" = ?"),
        {k.left(20).trimmed(), k.mid(20, 6).trimmed().toInt()}));
    if (!p || p->rows.isEmpty())
        return;
    const QList<QVariant> &z = p->rows.first();
    butUebverloe->cmdAbhaken->setEnabled(true);
    plan_nr = z.value(0).toInt();
    anfrage_nr = z.value(1).toInt();
    getObje->setText(z.value(2).toString().trimmed());
    getStra->setText(z.value(3).toString().trimmed());
    getOrts->setWert(z.value(4).toDouble());
    getKost->setText(z.value(5).toString().trimmed());
    getText->setText(z.value(6).toString());
    getAart->setText(z.value(7).toString().trimmed());
}

bool schnellerfassung::taetigkeitGewaehlt()
{
    const auto inListe = [this](const QString &aart) {
        for (const QString &a : std::as_const(mxAart))
            if (a.leftJustified(10) == aart.leftJustified(10))
                return true;
        return false;
    };
    QString aart = getAart->text().trimmed();
    if (!mxAart.isEmpty() && aart_auftrag == QLatin1String("2")) {
        if (inListe(aart))
            return true; // accepted as it stands
        getAart->clear();
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("toaartauftaw"), {getAuftrag->text().trimmed()});
        aart = auswahlNehmen().left(10).trimmed();
        if (aart.isEmpty())
            return false; // nothing chosen: empty, no hint
        getAart->setText(aart);
    }
    if (aart.isEmpty())
        return false;
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT 1 FROM {aart} WHERE \"aart_nr\" = ? AND (\"deaktiv\" IS NULL OR \"deaktiv\" = ?)"),
        {aart, false}));
    const bool gefunden = r && !r->rows.isEmpty();
    const bool passt = gefunden && (mxAart.isEmpty() || inListe(aart));
    if (!passt && aart_auftrag.toInt() > 0)
        glMeldung(QStringLiteral("Diese Tätigkeit passt möglicherweise nicht zu diesem Auftrag!"));
    return gefunden;
}

// ------------------------------------------------------------ place chain

void schnellerfassung::objektGewaehlt()
{
    const QString obje = getObje->text().trimmed();
    if (obje.isEmpty())
        return;
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"stra_nr\", \"orts_nr\", \"kost_nr\" FROM {obje} WHERE \"obje_nr\" = ?"), {obje}));
    if (!r || r->rows.isEmpty())
        return;
    const QList<QVariant> &z = r->rows.first();
    getStra->setText(z.value(0).toString().trimmed());
    getOrts->setWert(z.value(1).toDouble());
    if (getKost->text().trimmed().isEmpty())
        getKost->setText(z.value(2).toString().trimmed());
}

void schnellerfassung::strasseGewaehlt()
{
    const QString stra = getStra->text().trimmed();
    if (stra.isEmpty())
        return;
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"orts_nr\" FROM {strasse} WHERE \"stra_nr\" = ?"), {stra}));
    if (!r || r->rows.isEmpty())
        return;
    if (const double orts = r->rows.first().value(0).toDouble(); orts != 0)
        getOrts->setWert(orts);
}
