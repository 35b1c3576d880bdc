// The older single-entry form `veauftmob`: the quick entry's class with the
// options of the older form (no layouts, no team, no list fill, its own
// buttons, its slot and surcharge rules). Nothing in the system opens it; it
// is entered in the table of forms under its name.

#include "forms/schnellerfassung/veauftff.h"

#include "forms/fuhrpark/zahlfeld.h"
#include "klassen/buchen/suchenbuchen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/ui/formrunner.h"
#include "programs/buchutil/bhdispositionen.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>

Schnellerfassungsoptionen veauftmobOptionen()
{
    Schnellerfassungsoptionen o;
    o.formName = QStringLiteral("veauftmob");
    o.programmname = QStringLiteral("veauftff"); // the rights of the quick entry
    o.titel = QStringLiteral("Einzelerfassung");
    o.layouts = false;
    o.team = false;
    o.listeFuellen = false;
    o.einzelrahmen = true;
    o.aeltereFahrzeugregeln = true;
    o.aeltereZuschlagsregeln = true;
    o.speichern.protokoll = false;
    o.speichern.kostenpruefungen = false;
    o.speichern.erledigtStoppt = true;
    o.speichern.fahrzeugeJedenTag = true;
    o.speichern.zuschlagEntfernen = false;
    o.pauseDezimal = true;
    o.speichern.personalkostenzeile = true;
    o.speichern.limitwarnung = false;
    o.abhakenAus = false;
    o.tagJeVollerZeile = true;
    o.speichern.saldenBisTag = true;
    o.speichern.zuschlaegeJeTag = true;
    o.aeltereZeitregeln = true;
    o.speichern.mehrarbeitEntfernen = false;
    return o;
}

void veauftmobAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veauftmob"), [](const QVariantList &) {
        schnellerfassung form(veauftmobOptionen());
        vz::ui::formRunner().runModal(form);
    });
}

void schnellerfassung::einzelerfassungEinrichten()
{
    const auto knopf = [this](const char *name, const char *caption, const QRect &geo) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        b->setGeometry(geo);
        return b;
    };
    const bool englisch = ProjektUmgebung().text(QStringLiteral("Sprache")).trimmed() == QLatin1String("E");
    // the day overview in place of the day button, copy and cancel beside it
    Cmdbutton2 = knopf("Cmdbutton2", "\\<Tagesübers.", butTag->geometry());
    Cmdbutton2->setFocusPolicy(Qt::NoFocus);
    connect(Cmdbutton2, &QPushButton::clicked, this, [this] {
        vz::kl::oeffneForm(QStringLiteral("vepersta"), {pers_nr.leftJustified(10), aufrufDatum()});
        TagesZeitkonten();
    });
    Butkopie1 = knopf("Butkopie1", englisch ? "\\<Copy" : "\\<Kopieren", Cmdbutton3->geometry());
    Butkopie1->setToolTip(QStringLiteral("Neue Buchung erfassen, alle Eingabefelder werden geleert ohne Speichern"));
    connect(Butkopie1, &QPushButton::clicked, this, [this] {
        // a new entry: every field cleared, nothing saved
        MaskeLoeschen(true);
        setModus(Modus::Neu);
        getAuftrag->setFocus();
    });
    Butabbrechen1 = knopf("Butabbrechen1", englisch ? "Cance\\<l" : "A\\<bbrechen",
                          butTag->geometry().translated(2 * (Cmdbutton3->x() - butTag->x()), 0));
    connect(Butabbrechen1, &QPushButton::clicked, this, [this] { escape(); });
    // two number fields like the kilometres of slots 1 to 4, in the place of 5 and 6
    const auto zahlfeld = [this](const char *name, geteingabefeld *km) {
        geteingabefeld *feld = new Zahlfeld(this, QStringLiteral("999"));
        feld->setObjectName(QString::fromLatin1(name));
        feld->setGeometry(km->geometry());
        km->hide();
        km->setEnabled(false);
        return feld;
    };
    Geteingabefeld1 = zahlfeld("Geteingabefeld1", getFumaKm[4]);
    Geteingabefeld2 = zahlfeld("Geteingabefeld2", getFumaKm[5]);
    for (geteingabefeld *km : getFumaKm)
        km->setMaske(QStringLiteral("999"));
    // what the older form lacks
    for (QWidget *w : std::initializer_list<QWidget *>{Cmdnaechster1, Cmdvorheriger1, Cmdhelp, butMaschinen, Cmdbutton3, butTag,
                                                      butZeit, getsuchenVonDatum, getsuchenBisDatum, getMenge,
                                                      getStdSatz}) {
        w->hide();
        w->setEnabled(false);
    }
    // one person only: no team box, no search of bookings
    if (!m_optionen.team)
        for (QWidget *w : std::initializer_list<QWidget *>{getAuftPers, getctrlTeamBuch}) {
            w->hide();
            w->setEnabled(false);
        }
    for (geteingabefeld *b : getZktoBetrag)
        b->hide(); // the amounts are computed, not shown
    butMaterial->setCaption(QStringLiteral("\\<Material"));
    butBuchenTouren->setToolTip(QString());
    butFahrzeuge->setToolTip(QString());
    // the closing box reads "Arbeit erledigt" and is a tab stop; its label starts shown
    getctrlErledigt->setText(QStringLiteral("Arbeit erledigt"));
    getctrlErledigt->setFocusPolicy(Qt::StrongFocus);
    labErledigt->show();
    // the street comes from the object or the order only
    getStra->setEnabled(false);
    // the special-day labels start shown with "U" and "/", the stamp label always
    for (labfuehrungstext *l : {labU1, labU2})
        l->setCaption(QStringLiteral("U")), l->show();
    labDazwischen->show();
    LabVonBisZeitstem->show();
    // the frame of the time fields keeps its designed colour (no setting)
    QPalette rahmen = Shape1->palette();
    rahmen.setColor(QPalette::Window, QColor(253, 232, 217));
    Shape1->setPalette(rahmen);
    // the fourth button ticks off the pass of the saved disposition
    butUebverloe->cmdAbhaken->setToolTip(QStringLiteral("Löschen der angezeigten Buchung "));
    disconnect(butUebverloe->cmdAbhaken, &QPushButton::clicked, this, nullptr);
    connect(butUebverloe->cmdAbhaken, &QPushButton::clicked, this, [this] { einzelAbhaken(); });
}

void schnellerfassung::einzelerfassungZeigen()
{
    // the designed arrangement: the cost vehicle beside the text in the team
    // box's place, the closing box in that of the search of bookings, the
    // done label under the order, the day figures within the form
    getFuma_Nr->setGeometry(getctrlTeamBuch->geometry().adjusted(0, 0, 110, 0));
    getctrlErledigt->setGeometry(getAuftPers->x(), getAuftPers->y(), getctrlErledigt->sizeHint().width(),
                                 getAuftPers->height());
    kopfNachLayout();
    labErledigt->setGeometry(getAuftrag->x(), getAuftrag->geometry().bottom() + 1, 120, 16);
    labErledigt->show();
    resize(std::max({width(), saySaldo2Gesamt->geometry().right() + 10, getFuma_Nr->geometry().right() + 10}),
           height());
    // a person fixed to the user's own number keeps the Person button usable
    Cmdbutton1->setEnabled(true);
}

void schnellerfassung::einzelAbhaken()
{
    if (!uebernehmen(false))
        return;
    // the pass of the booking just saved: its disposition and order current
    auto s = datensitzung();
    if (vz::db::Cursor *disp = s->cursor(QStringLiteral("auftdisp")); disp && disp->setOrder(QStringLiteral("auftdisp_1"))) {
        (void)disp->seek(m_letzterAuftrag.leftJustified(20) + QString::number(neuedisp_nr).rightJustified(6));
        if (vz::db::Cursor *kopf = s->cursor(QStringLiteral("auftkopf")); kopf && kopf->setOrder(QStringLiteral("auftkopf_1")))
            (void)kopf->seek(m_letzterAuftrag.leftJustified(20));
        bhDurchgangAbhaken();
        (void)disp->setOrder(QStringLiteral("auftdisp_3"));
    }
}
