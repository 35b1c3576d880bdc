#include "klassen/projekt/druckpanels.h"

#include "klassen/glbasis/aktiveform.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/listenleser.h"
#include "platform/db/session.h"
#include "platform/ui/terminplaner.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhfaktura.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QTabWidget>

// ---- druckenregr ----------------------------------------------------------------------------

druckenregr::druckenregr(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("druckenregr"));
    getctrlEinzel = new getkontroll(this);
    getctrlEinzel->setObjectName(QStringLiteral("getctrlEinzel"));
    getctrlEinzel->setCaption(QStringLiteral("Einzeln"));
    getctrlEinzel->setWert(true);
    getctrlEinzel->setGeometry(0, 2, 70, 20);
    getcboglRegr = new getcombobox(this);
    getcboglRegr->setObjectName(QStringLiteral("getcboglRegr"));
    getcboglRegr->setSpaltenbreiten(QStringLiteral("250,0,0"));
    getcboglRegr->setGebundeneSpalte(2);
    getcboglRegr->setGeometry(75, 0, 250, 24);
    butDrucken = new cmdbutton(this);
    butDrucken->setObjectName(QStringLiteral("butDrucken"));
    butDrucken->setCaption(QStringLiteral("Drucken"));
    butDrucken->setGeometry(330, 0, 80, 24);
    butDrucken->setClick([this](bool) { drucken(); });
    resize(412, 24);
    vz::kl::listeLesenUndNachlesen(this, [this] { Init(); });
}

QString druckenregr::regrkey() const
{
    return window()->property("regrkey").toString();
}

void druckenregr::Init()
{
    const QString gruppe = regrkey().trimmed();
    const auto sitzung = vz::kl::lesesitzung(this).sitzung;
    // 1: the reports of the group
    const vz::db::Query berichte(QStringLiteral("SELECT \"bez\", \"repo_nr\", \"regr_nr\" FROM {glrepo} "
                                                "WHERE \"regr_nr\" = ? AND \"anzeigen\" = ? "
                                                "ORDER BY \"regr_nr\", \"repo_nr\""),
                                 {gruppe, true});
    if (const auto cursor = vz::kl::cursorsitzung(this)) {
        if (cursor->cursor(QStringLiteral("curRegr")))
            cursor->close(QStringLiteral("curRegr"));
        const QString gewaehlt = cursor->selectedAlias();
        if (const auto c = cursor->createCursorFromQuery(QStringLiteral("curRegr"), berichte); !c)
            glDatenfehler(c.error());
        if (!gewaehlt.isEmpty() && cursor->cursor(gewaehlt))
            (void)cursor->select(gewaehlt);
    }
    QList<QList<QVariant>> zeilen;
    for (const auto &z : vz::kl::zeilenLesen(sitzung, berichte).value_or(QList<QList<QVariant>>()))
        zeilen.append({z.value(0).toString().trimmed(), z.value(1).toString().trimmed(), z.value(2).toString().trimmed()});
    getcboglRegr->setZeilen(zeilen);
    getcboglRegr->setListIndex(zeilen.isEmpty() ? 0 : 1);

    // 2: the user's right to the group
    bool recht = false;
    const auto byte = vz::kl::zeilenLesen(
        sitzung, vz::db::Query(QStringLiteral("SELECT \"byte\" FROM {glregr} WHERE \"regr_nr\" = ? ORDER BY \"vz_recno\""),
                               {gruppe}));
    if (byte && !byte->isEmpty())
        recht = glAuswertungsRecht(byte->first().value(0).toInt());
    for (QWidget *w : {static_cast<QWidget *>(getctrlEinzel), static_cast<QWidget *>(getcboglRegr),
                       static_cast<QWidget *>(butDrucken)})
        w->setEnabled(recht);
}

void druckenregr::drucken()
{
    projektumgebung &env = ProjektUmgebung();
    // 1 to 3: the keys of the report, and the report start
    if (getctrlEinzel->wert().toBool() && ckey)
        env.set(QStringLiteral("toawkey"), ckey());
    env.set(QStringLiteral("torepokey"), regrkey().leftJustified(10, QLatin1Char(' '), true)
                                             + getcboglRegr->wert().toString().trimmed().leftJustified(6, QLatin1Char(' ')));
    bhReport();
    // 4: both transfer values cleared
    env.set(QStringLiteral("toawkey"), QString());
    env.set(QStringLiteral("torepokey"), QString());
    // 5: the list of the first page gets the focus back
    auto *rahmen = qobject_cast<QTabWidget *>(vz::kl::kindNamens(window(), QStringLiteral("Pageframe1")));
    if (rahmen && rahmen->count() > 0 && rahmen->currentIndex() == 0)
        if (auto *liste = qobject_cast<olelistbox *>(vz::kl::kindNamens(rahmen->widget(0), QStringLiteral("olelistbox"))))
            liste->setFocus();
}

// ---- druckschedulervonbis -------------------------------------------------------------------

druckschedulervonbis::druckschedulervonbis(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("druckschedulervonbis"));
    getDatumVon = new getdatumkalender(this);
    getDatumVon->setObjectName(QStringLiteral("getDatumVon"));
    getDatumVon->setGeometry(0, 0, 110, 24);
    labBis = new labfuehrungstext(QStringLiteral("bis"), this);
    labBis->setObjectName(QStringLiteral("labBis"));
    labBis->setGeometry(114, 4, 20, 16);
    getDatumBis = new getdatumkalender(this);
    getDatumBis->setObjectName(QStringLiteral("getDatumBis"));
    getDatumBis->setGeometry(136, 0, 110, 24);
    Cmdbutton1 = new cmdbutton(this);
    Cmdbutton1->setObjectName(QStringLiteral("Cmdbutton1"));
    Cmdbutton1->setCaption(QStringLiteral("Drucken"));
    Cmdbutton1->setGeometry(250, 0, 80, 24);
    Cmdbutton1->setClick([this](bool) { drucken(); });
    resize(332, 24);
    setEnabled(false); // no scheduler named yet
}

void druckschedulervonbis::setSchedulename(const QString &name)
{
    m_schedulename = name;
    setEnabled(!name.trimmed().isEmpty());
}

vz::ui::Terminplaner *druckschedulervonbis::terminplaner() const
{
    QStringList teile = m_schedulename.trimmed().split(QLatin1Char('.'));
    if (!teile.isEmpty() && teile.first().trimmed().compare(QLatin1String("thisform"), Qt::CaseInsensitive) == 0)
        teile.removeFirst();
    QWidget *ziel = window();
    for (const QString &teil : teile) {
        if (!ziel || teil.trimmed().isEmpty())
            return nullptr;
        ziel = vz::kl::kindNamens(ziel, teil.trimmed());
    }
    return ziel ? dynamic_cast<vz::ui::Terminplaner *>(ziel) : nullptr;
}

bool druckschedulervonbis::drucken()
{
    // 2: the period
    const QDate von = getDatumVon->getDatum->datum();
    const QDate bis = getDatumBis->getDatum->datum();
    if (!von.isValid() || !bis.isValid()) {
        glMeldung(QStringLiteral("Sie müssen einen Zeitraum einstellen!"));
        getDatumVon->getDatum->setFocus();
        return false;
    }
    vz::ui::Terminplaner *plan = terminplaner();
    if (!plan) {
        glFehler(QStringLiteral("Der Terminplan „") + m_schedulename.trimmed()
                 + QStringLiteral("“ ist auf dieser Maske nicht vorhanden."));
        return false;
    }
    // 3 to 6: the chosen period printed with its titles, the former one shown again
    const QDate anfang = plan->zeitraumAnfang();
    const QDate ende = plan->zeitraumEnde();
    plan->setZeitraum(von, bis);
    if (ckopfzeile.isEmpty())
        plan->setDrucktitel(QStringLiteral("Ausdruck"), QStringLiteral("Übersicht"));
    else
        plan->setDrucktitel(ckopfzeile, cdetailzeile);
    const bool gedruckt = plan->terminplanDrucken();
    plan->setZeitraum(anfang, ende);
    return gedruckt;
}
