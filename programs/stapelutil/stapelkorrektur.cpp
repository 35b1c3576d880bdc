#include "programs/stapelutil/stapelkorrektur.h"

#include "platform/db/condition.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace vz::stap {

using vz::db::Condition;
using vz::db::Cursor;
using vz::db::Result;
using vz::db::Session;
using vz::db::Status;

namespace {

struct Layout {
    QLatin1StringView alias;
    const char *felder;
    QList<vz::db::WorkingTag> tags;
    const char *ordnung;
};

const QList<Layout> &layouts()
{
    static const QList<Layout> l = {
        {kCurStapel,
         "ID I,UNIT_NR C (10),PERS_NR C (10),DISP_TS T,DISPDAT D,AUFT_NR C (20),DISPVONUHR C (5),DISPBISUHR C (5),"
         "DISPANZSTD B (6),DISPANZSTDANZ B (6),DISPANZMIN I,PAUSE B (2),STATUS C (10),TEXT C (250),"
         "HINWEIS C (250),AUFT_TEXT C (250),AUFTSTATUS I,AART_NR C (10),AART_BEZ C (100),OBJE_NR C (20),"
         "OBJE_BEZ C (100),ORTS_NR I,ORTS_NRCH C (10),ORTS_BEZ C (100),STRA_NR C (10),STRA_BEZ C (100),"
         "KOST_NR C (20),KOST_BEZ C (100),EINSATZORT C (250),PLAN_NR I,PLAN_STAT I,HERKUNFT I,STAPEL I,GEBUCHT L",
         {{QStringLiteral("curStap_1"), QStringLiteral("id")}, {QStringLiteral("curStap_2"), QStringLiteral("dispvonuhr")}},
         "curStap_2"},
        {kCurPers,
         "ID I,ID_DISP I,AUFT_NR C (20),PERS_NR C (10),NAME C (50),DATUM D,UK C (3),VONUHR C (5),BISUHR C (5),"
         "ANZSTD B (6),ANZSTDANZ B (6),ANZMIN I,SOLL B (2),SOLLANZ B (2),IST B (2),ISTANZ B (2),FEHL B (2),"
         "SALDO B (2),PAUSE B (2),PAUSEANZ B (2),ZUSCHLAG L,ABF L,MEA L,ZKTO_ABF C (10),ZKTO_MEHR C (10),"
         "ERF_ARBEIT I,STAPEL I,DISP_TS T",
         {{QStringLiteral("curPers_1"), QStringLiteral("STR(id_disp,6)+name")}},
         "curPers_1"},
        {kCurFuma,
         "ID I,ID_DISP I,AUFT_NR C (20),SATZART C (1),FUMA_NR C (20),FUMA_BEZ C (100),VONUHR C (5),BISUHR C (5),"
         "ANZSTD B (6),ANZSTDANZ B (6),ANZMIN I,PAUSE B (2),KM I,PAUSCHAL I,STAPEL I,DISP_TS T",
         {{QStringLiteral("curFuma_1"), QStringLiteral("STR(id_disp,6)+STR(id,6)")}},
         "curFuma_1"},
        {kCurArti,
         "ID I,ID_DISP I,AUFT_NR C (20),ARTI_NR C (10),ARTI_TEXT C (100),MENGE N (10,2),EINHEIT I,"
         "EINHEITBEZ C (15),LORT_NR C (10),VK_PREIS B (6),ARTIART I,ARTIARTBEZ C (20),ZUSATZTEXT C (100),"
         "USTC_NR C (10),STAPEL I,DISP_TS T",
         {{QStringLiteral("curArti_1"), QStringLiteral("STR(id_disp,6)+STR(id,6)")}},
         "curArti_1"},
        {kCurZeit,
         "STAPEL I,UNIT_NR C (10),ID_DISP I,PERS_NR C (10),DATUM D,ZKTO_NR C (10),ANZMIN I,VONUHR C (5),"
         "BISUHR C (5),TEXT C (250),AUFT_NR C (20),GEBUCHT L",
         {},
         ""},
    };
    return l;
}

const Layout *layout(QLatin1StringView alias)
{
    for (const Layout &l : layouts())
        if (l.alias == alias)
            return &l;
    return nullptr;
}

Result<Cursor *> offen(Session &s, QLatin1StringView alias)
{
    return s.cursorOrError(QString(alias));
}

// Walks every row of `c` (its filter taken off and put back afterwards) in
// its order.
Status jedeZeile(Cursor &c, const std::function<void(const Cursor &)> &tun)
{
    const Condition filter = c.filter();
    if (Status st = c.setFilter({}); !st)
        return st;
    Status ergebnis = c.first();
    for (; ergebnis && !c.eof(); ergebnis = c.skip())
        tun(c);
    if (Status st = c.setFilter(filter); !st && ergebnis)
        ergebnis = st;
    return ergebnis;
}

} // namespace

QString stapelcursorFelder(QLatin1StringView alias)
{
    const Layout *l = layout(alias);
    return l ? QString::fromLatin1(l->felder) : QString();
}

Status stapelcursorAnlegen(Session &sitzung)
{
    for (const Layout &l : layouts()) {
        const QString alias(l.alias);
        if (sitzung.cursor(alias))
            sitzung.close(alias);
        auto c = sitzung.createCursor(alias, QString::fromLatin1(l.felder), l.tags);
        if (!c)
            return c.error();
        if (*l.ordnung)
            if (Status st = (*c)->setOrder(QString::fromLatin1(l.ordnung)); !st)
                return st;
    }
    return {};
}

Status stapelcursorLeeren(Session &sitzung)
{
    for (const Layout &l : layouts()) {
        auto c = offen(sitzung, l.alias);
        if (!c)
            return c.error();
        if (Status st = (*c)->setFilter({}); !st)
            return st;
        QList<qint64> saetze;
        Status st = (*c)->first();
        for (; st && !(*c)->eof(); st = (*c)->skip())
            saetze.append((*c)->recno());
        if (!st)
            return st;
        if (!saetze.isEmpty())
            if (Status weg = (*c)->removeRecords(saetze); !weg)
                return weg;
    }
    return {};
}

quint64 stapelcursorStand(Session &sitzung)
{
    quint64 stand = 0;
    for (const Layout &l : layouts())
        if (const Cursor *c = sitzung.cursor(QString(l.alias)))
            stand += c->changeSerial();
    return stand;
}

Result<Stapelkorrektur> korrekturAusCursorn(Session &sitzung, qint64 stapel)
{
    Stapelkorrektur k;
    k.stapel = stapel;

    auto zeilen = offen(sitzung, kCurStapel);
    if (!zeilen)
        return zeilen.error();
    if (Status st = jedeZeile(**zeilen, [&](const Cursor &c) {
            Korrekturzeile z;
            z.id = c.value(QStringLiteral("id")).toInt();
            z.disp_ts = c.value(QStringLiteral("disp_ts")).toDateTime();
            z.pers_nr = c.trimmedText("pers_nr");
            z.dispdat = c.date("dispdat");
            z.auft_nr = c.trimmedText("auft_nr");
            z.auft_text = c.trimmedText("auft_text");
            z.dispvonuhr = c.trimmedText("dispvonuhr");
            z.dispbisuhr = c.trimmedText("dispbisuhr");
            z.dispanzstd = c.number("dispanzstd");
            z.dispanzmin = int(c.number("dispanzmin"));
            z.hinweis = c.trimmedText("hinweis");
            z.aart_nr = c.trimmedText("aart_nr");
            z.orts_nr = int(c.number("orts_nr"));
            z.stra_nr = c.trimmedText("stra_nr");
            z.obje_nr = c.trimmedText("obje_nr");
            z.kost_nr = c.trimmedText("kost_nr");
            z.einsatzort = c.trimmedText("einsatzort");
            z.plan_nr = int(c.number("plan_nr"));
            z.plan_stat = int(c.number("plan_stat"));
            z.herkunft = int(c.number("herkunft"));
            z.auftstatus = int(c.number("auftstatus"));
            k.zeilen.append(z);
        });
        !st)
        return st.error();

    auto personen = offen(sitzung, kCurPers);
    if (!personen)
        return personen.error();
    QSet<QString> tage;
    if (Status st = jedeZeile(**personen, [&](const Cursor &c) {
            Korrekturperson p;
            p.id = int(c.number("id"));
            p.id_disp = int(c.number("id_disp"));
            p.disp_ts = c.value(QStringLiteral("disp_ts")).toDateTime();
            p.pers_nr = c.trimmedText("pers_nr");
            p.name = c.trimmedText("name");
            p.vonuhr = c.trimmedText("vonuhr");
            p.bisuhr = c.trimmedText("bisuhr");
            p.anzstd = c.number("anzstd");
            p.anzmin = int(c.number("anzmin"));
            p.erf_arbeit = int(c.number("erf_arbeit"));
            k.personen.append(p);
            const QDate datum = c.date("datum");
            const QString schluessel = p.pers_nr + u'|' + datum.toString(Qt::ISODate);
            if (p.pers_nr.isEmpty() || tage.contains(schluessel))
                return;
            tage.insert(schluessel);
            k.tage.append({p.pers_nr, datum, c.number("ist"), c.number("soll"), c.text("zkto_abf"),
                           c.text("zkto_mehr")});
        });
        !st)
        return st.error();

    auto fahrzeuge = offen(sitzung, kCurFuma);
    if (!fahrzeuge)
        return fahrzeuge.error();
    if (Status st = jedeZeile(**fahrzeuge, [&](const Cursor &c) {
            Korrekturfahrzeug f;
            f.id = int(c.number("id"));
            f.id_disp = int(c.number("id_disp"));
            f.disp_ts = c.value(QStringLiteral("disp_ts")).toDateTime();
            f.satzart = c.trimmedText("satzart");
            f.fuma_nr = c.trimmedText("fuma_nr");
            f.vonuhr = c.trimmedText("vonuhr");
            f.bisuhr = c.trimmedText("bisuhr");
            f.anzstd = c.number("anzstd");
            f.anzmin = int(c.number("anzmin"));
            f.km = int(c.number("km"));
            f.pauschal = int(c.number("pauschal"));
            k.fahrzeuge.append(f);
        });
        !st)
        return st.error();

    auto material = offen(sitzung, kCurArti);
    if (!material)
        return material.error();
    if (Status st = jedeZeile(**material, [&](const Cursor &c) {
            Korrekturmaterial m;
            m.id = int(c.number("id"));
            m.id_disp = int(c.number("id_disp"));
            m.disp_ts = c.value(QStringLiteral("disp_ts")).toDateTime();
            m.arti_nr = c.trimmedText("arti_nr");
            m.arti_text = c.trimmedText("arti_text");
            m.menge = c.number("menge");
            m.einheit = int(c.number("einheit"));
            m.einheitbez = c.trimmedText("einheitbez");
            m.lort_nr = c.trimmedText("lort_nr");
            m.artiart = int(c.number("artiart"));
            m.zusatztext = c.trimmedText("zusatztext");
            m.vk_preis = c.number("vk_preis");
            m.ustc_nr = c.trimmedText("ustc_nr");
            k.material.append(m);
        });
        !st)
        return st.error();

    auto zeiten = offen(sitzung, kCurZeit);
    if (!zeiten)
        return zeiten.error();
    if (Status st = jedeZeile(**zeiten, [&](const Cursor &c) {
            Stapelzeit z;
            z.pers_nr = c.trimmedText("pers_nr");
            z.datum = c.date("datum");
            z.zkto_nr = c.text("zkto_nr");
            z.minuten = int(c.number("anzmin"));
            z.text = c.trimmedText("text");
            z.vonuhr = c.trimmedText("vonuhr");
            z.bisuhr = c.trimmedText("bisuhr");
            z.auft_nr = c.trimmedText("auft_nr");
            z.gebucht = c.flag("gebucht");
            z.id_disp = int(c.number("id_disp"));
            k.zeiten.append(z);
        });
        !st)
        return st.error();
    return k;
}

} // namespace vz::stap
