/*
 * Collects date, store, storage place and the closing choice for an inventory and hands them to
 * the count form. The constructor builds the fields and wires the two tick boxes, Init fills the
 * presets once the base form has started, and weiter reads the fields, runs the checks and opens
 * the count form. An empty storage place stands for all places throughout, so the tick boxes work
 * by emptying and locking the place field. Nothing is written to the database here.
 */
#include "forms/lager/veartiinko.h"

#include "forms/lager/inventurstart.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/getdatumkalender.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/db/dataenvironment.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "platform/ui/formrunner.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

veartiinko::veartiinko(QWidget *parent) : frmbasisform(QStringLiteral("veartiinko"), parent)
{
    setObjectName(QStringLiteral("veartiinko"));
    // the overview's right: who may not start there may not start here
    cProgrammname = QStringLiteral("veartiinveue");
    setWindowTitle(QStringLiteral("Inventur"));
    // Both lookup tables are opened read-only under their own names, each with the order named
    // after it: `lage` gets `lage_1`, `lort` gets `lort_1`.
    for (const char *t : {"lage", "lort"}) {
        vz::db::CursorObject c;
        c.name = QString::fromLatin1(t);
        c.database = vz::db::kDatabaseFile;
        c.cursorSource = QString::fromLatin1(t);
        c.order = QString::fromLatin1(t) + QStringLiteral("_1");
        c.buffering = vz::db::Buffering::Table;
        c.readOnly = true;
        DataEnvironment().cursors().append(c);
    }

    const auto beschriftung = [this](const QString &text, int y) {
        auto *l = new labfuehrungstext(text, this);
        l->setGeometry(10, y + 3, 110, 18);
        return l;
    };
    beschriftung(QStringLiteral("Inventur - Datum"), 10);
    getDatum = new getdatumkalender(this);
    getDatum->setObjectName(QStringLiteral("getDatum"));
    getDatum->setGeometry(120, 10, 130, 24);
    vz::lager::inventurDatumPruefen(getDatum->getDatum);
    beschriftung(QStringLiteral("Lager"), 42);
    getLage = vz::kl::suchenErzeugen(QStringLiteral("suchenlage"), this);
    getLage->setObjectName(QStringLiteral("getLage"));
    getLage->setGeometry(120, 42, 270, 22);
    beschriftung(QStringLiteral("Lagerort"), 72);
    getLort = vz::kl::suchenErzeugen(QStringLiteral("suchenlort"), this);
    getLort->setObjectName(QStringLiteral("getLort"));
    getLort->setGeometry(120, 72, 270, 22);
    vz::lager::inventurLagerKoppeln(getLage, getLort);
    getchkAlle = new getkontroll(this);
    getchkAlle->setObjectName(QStringLiteral("getchkAlle"));
    getchkAlle->setCaption(QStringLiteral("Alle"));
    getchkAlle->setGeometry(400, 72, 60, 22);
    // Ticking "Alle" empties the place before locking it, so a key chosen earlier cannot travel on
    // to the count form. Clearing the tick only unlocks the field; if it then stays empty, the
    // start again covers all places.
    connect(getchkAlle, &QCheckBox::clicked, this, [this](bool an) {
        if (an)
            vz::lager::suchfeldLeeren(getLort);
        getLort->setEnabled(!an);
    });
    getchkAbschluss = new getkontroll(this);
    getchkAbschluss->setObjectName(QStringLiteral("getchkAbschluss"));
    getchkAbschluss->setCaption(QStringLiteral("Abschluss-Inventur"));
    getchkAbschluss->setGeometry(120, 102, 200, 22);
    // Qt sends clicked for user clicks only, not when code changes the tick, so code that changes
    // this box must also call abschlussGewaehlt itself.
    connect(getchkAbschluss, &QCheckBox::clicked, this, [this](bool an) { abschlussGewaehlt(an); });

    const auto knopf = [this](const char *name, const QString &caption, int x) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(caption);
        b->setGeometry(x, 140, 110, 26);
        return b;
    };
    butWeiter = knopf("butWeiter", QStringLiteral("\\<Weiter"), 240);
    butWeiter->setClick([this](bool) { weiter(); });
    butAbbrechen = knopf("butAbbrechen", QStringLiteral("A\\<bbrechen"), 360);
    butAbbrechen->setClick([this](bool) { Verlassen(); });
    resize(480, 180);
}

veartiinko::~veartiinko() = default;

bool veartiinko::Init()
{
    if (!frmbasisform::Init())
        return false;
    const auto s = datensitzung();
    if (!s)
        return false;
    // The base Init and the session come first, because the presets below need the settings and a
    // query.
    getDatum->getDatum->setDatum(ProjektUmgebung().date("aktujahr"));
    // the first store by key
    auto r = s->query(vz::db::Query(QStringLiteral("SELECT \"lage_nr\" FROM {lage} ORDER BY \"lage_nr\" LIMIT 1")));
    if (!r) {
        glDatenfehler(r.error());
        return false;
    }
    // With no store in the table the query gives no row and both fields start with an empty key.
    // Otherwise the key loses its trailing blanks before it is set.
    vz::lager::inventurLagerSetzen(getLage, getLort,
                                   r->rows.isEmpty() ? QString() : vz::db::trimRight(r->rows.front().value(0).toString()));
    // The lock on the place and the tick on "Alle" belong together; both are set by hand because
    // the click handler does not run here.
    getLort->setEnabled(false);
    getchkAlle->setWert(true);
    getchkAbschluss->setWert(false);
    butWeiter->setEnabled(nStatus >= 2);
    return true;
}

// A closing inventory covers all places: the place is emptied and locked, and "Alle" is ticked and
// locked too. Clearing the choice unlocks both and leaves "Alle" unticked, which differs from the
// state Init sets, where "Alle" is ticked.
void veartiinko::abschlussGewaehlt(bool an)
{
    if (an)
        vz::lager::suchfeldLeeren(getLort);
    getLort->setEnabled(!an);
    getchkAlle->setWert(an);
    getchkAlle->setEnabled(!an);
}

void veartiinko::weiter()
{
    // The same limit as for the button, repeated because weiter is public and can be called
    // without it.
    if (nStatus < 2)
        return;
    const QDate datum = getDatum->getDatum->datum();
    const QString lage = vz::db::trimRight(getLage->schluesselText());
    // Comes before the closing question, so the user is not asked about a start that is refused
    // anyway. On refusal the dialog stays open with its entries.
    if (!vz::lager::inventurStartFrei(*datensitzung(), datum, lage, getDatum->getDatum, getLage->textfeld()))
        return;
    const bool abschluss = getchkAbschluss->wert().toBool();
    if (abschluss && !vz::lager::abschlussinventurBeginnen()) {
        // Declining takes back the whole closing choice: first the place and "Alle" are released,
        // then the box itself is cleared. The dialog stays open for an ordinary inventory.
        abschlussGewaehlt(false);
        getchkAbschluss->setWert(false);
        return;
    }
    const QString lort = abschluss ? QString() : vz::db::trimRight(getLort->schluesselText());
    // The count form reads these by position: number, date, store, closing flag, status text,
    // place. The seventh value, the flag for inactive articles, is not passed and so reads as
    // false there.
    vz::kl::oeffneForm(QStringLiteral("veartiinve"), {0, datum, lage, abschluss, QStringLiteral("IN ARBEIT"), lort});
    Verlassen();
}

void veartiinkoAnmelden()
{
    vz::kl::formAnmelden(QStringLiteral("veartiinko"), [](const QVariantList &) {
        veartiinko form;
        vz::ui::formRunner().runModal(form);
    });
}
