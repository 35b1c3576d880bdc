/*
 * Lets the user enter, change and delete the persons of one booking through entry fields, day
 * figures, a list and buttons. The mask's shared draft (entwurf) holds the data: maskefuellen
 * copies a staged row into the fields, speichern writes the fields back as a person row and the
 * day's time values, and listboxfuellen rebuilds the list from the draft. m_neuModus decides
 * whether a take-over adds a row or changes one. Live take-overs and deletions are also remembered
 * in m_eingaben, so that tageImLevelStagen can run them again on freshly read days during the
 * save. The plan variant keeps only persons and hours and leaves the common path early in several
 * methods.
 */
#include "klassen/buchen/vebuchpers.h"

#include "klassen/buchen/listenteilhilfen.h"
#include "klassen/buchen/vebuchteile.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "platform/core/xbild.h"
#include "platform/db/cursor.h"
#include "platform/db/valuetext.h"
#include "platform/uiwidgets/farbtext.h"
#include "platform/uiwidgets/olelistbox.h"
#include "programs/bhutil46/bhtageskonten.h"
#include "programs/buchutil/buchungsentwurf.h"
#include "programs/buchutil/buchungsschluessel.h"
#include "programs/buchutil/entwurfshooks.h"
#include "programs/buchutil/personregeln.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltext.h"
#include "programs/mtutil/mtkontext.h"
#include "programs/mtutil/mtstamm.h"
#include "programs/mtutil/mttagesmodell.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/mtutil/mtzeitwert.h"
#include "programs/umgebung/umgebung.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSet>

#include <algorithm>
#include <QVBoxLayout>

#include <cmath>

namespace vz::kl {

using vz::buch::Personmodus;
using vz::buch::Staging;
using vz::db::RowValues;

namespace {

// Both counts include the row key, which sits in the last column with width 0. loeschen uses these
// constants to find that column, so a new column must go before the key and raise the count.
constexpr int kSpalten = 9;
constexpr int kPlanSpalten = 4; // the plan variant: number, name, hours, key

// Person and account numbers are compared here with both sides brought to ten places, so that
// differing padding does not make equal numbers look different.
QString code(const QString &wert) { return vz::buch::schluesselfeld(wert, 10); }

// A number of the list: the picture's places with the decimal comma.
QString listenzahl(double wert, const char *bild)
{
    // With the comma as decimal sign and the point as separator, 1234.5 in the picture "##,###.##"
    // reads 1.234,50. maskefuellen turns such list texts back into numbers with glListVal.
    vz::XbildFormat format;
    format.point = u',';
    format.separator = u'.';
    return vz::xbildNumber([wert](int stellen) { return vz::xbildRounded(wert, stellen); },
                           vz::splitXbild(QString::fromLatin1(bild)), format);
}

// An inactive field is for display only: it is disabled and also loses its focus policy, so the
// keyboard passes over it. The code still writes to it through setZahl.
geteingabefeld *zahlfeld(QWidget *parent, const char *name, const QString &maske, QLayout *l, bool aktiv = true)
{
    auto *f = new getbetrag(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setMaske(maske);
    f->setWert(0.0);
    f->setEnabled(aktiv);
    if (!aktiv)
        f->setFocusPolicy(Qt::NoFocus);
    l->addWidget(f);
    return f;
}

// The picture of a surcharge amount: euros, or marks with setting EingabeWährung "DM".
QString betragsbild()
{
    // The setting is trimmed and raised to capitals before the comparison, so " dm " counts as DM.
    // Any other text, an empty one included, gives the euro picture.
    return ProjektUmgebung().text(QStringLiteral("EingabeWährung")).trimmed().toUpper() == u"DM"
               ? QStringLiteral("#,###.## DM")
               : QStringLiteral("#,###.## €");
}

// A frame in the colour of a setting ("r,g,b"); another text leaves it as it is.
void rahmenFaerben(QWidget *rahmen, const QString &farbe)
{
    const std::optional<QColor> f = vz::ui::farbeAusText(farbe);
    if (!f)
        return;
    QPalette p = rahmen->palette();
    p.setColor(QPalette::Window, *f);
    rahmen->setPalette(p);
    // A child widget does not paint its own Window colour unless auto-fill is on; without this
    // line the changed palette would not show.
    rahmen->setAutoFillBackground(true);
}

} // namespace

vz::mt::Kontext &vebuchpers::kontext() const { return m_maske.form().kontext(); }

// Builds the rows from top to bottom, connects the handlers and then removes what the plan variant
// lacks. The widgets are created in both variants, so methods such as maskeloeschen can write to
// the fields without asking which variant is running.
vebuchpers::vebuchpers(vebuchmaske &maske)
    : QWidget(&maske), m_maske(maske)
{
    setObjectName(QStringLiteral("oPersonen"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    Shape1 = new QWidget(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    auto *zeile1 = new QHBoxLayout(Shape1);
    zeile1->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Shape1);
    QList<QWidget *> nurLive; // what the plan variant lacks
    const auto beschriftung = [&](const char *text, QHBoxLayout *h) {
        auto *l = new labfuehrungstext(this);
        l->setCaption(QString::fromUtf8(text));
        h->addWidget(l);
        return l;
    };
    beschriftung("Person", zeile1);
    getPers_Nr = suchenErzeugen(QStringLiteral("suchenpers"), this);
    getPers_Nr->setObjectName(QStringLiteral("getPers_Nr"));
    getPers_Nr->pflichtfeld = true;
    // The class's own click handling runs first, so that personGewaehlt already sees the chosen
    // number. Its result is kept and returned even if personGewaehlt has blanked the field again
    // because the person was already booked.
    getPers_Nr->eigenesKlicken = [this](int modus) {
        const bool ok = getPers_Nr->klassenKlicken(modus);
        personGewaehlt();
        return ok;
    };
    zeile1->addWidget(getPers_Nr);
    nurLive.append(beschriftung("Von", zeile1));
    getZeitVon = new ::getzeit(this);
    getZeitVon->setObjectName(QStringLiteral("getZeitVon"));
    zeile1->addWidget(getZeitVon);
    nurLive.append(beschriftung("Bis", zeile1));
    getZeitBis = new ::getzeit(this);
    getZeitBis->setObjectName(QStringLiteral("getZeitBis"));
    zeile1->addWidget(getZeitBis);
    nurLive.append(beschriftung("Pause", zeile1));
    getPause = zahlfeld(this, "getPause", QStringLiteral("##.##"), zeile1);
    labfuehrungstext *labIst = beschriftung("IST", zeile1);
    getIst = zahlfeld(this, "getIst", QStringLiteral("###.##"), zeile1);
    getStdSatz = zahlfeld(this, "getStdSatz", QStringLiteral("###,###.##"), zeile1, false);
    getGesamt = zahlfeld(this, "getGesamt", QStringLiteral("###,###.##"), zeile1, false);

    auto *rahmenZuschlaege = new QWidget(this);
    auto *zeile2 = new QHBoxLayout(rahmenZuschlaege);
    zeile2->setContentsMargins(0, 0, 0, 0);
    v->addWidget(rahmenZuschlaege);
    beschriftung("Zuschläge", zeile2);
    for (int i = 0; i < 5; ++i) {
        getZkto_ZS[std::size_t(i)] = suchenErzeugen(QStringLiteral("suchenzkto"), this);
        suchenfeld *konto = getZkto_ZS[std::size_t(i)];
        konto->setObjectName(QStringLiteral("getZkto_ZS%1").arg(i + 1));
        konto->setEigenschaft(QStringLiteral("typ"), 4);
        zeile2->addWidget(konto);
        getZS[std::size_t(i)] =
            zahlfeld(this, QStringLiteral("getZS%1").arg(i + 1).toLatin1().constData(), vz::buch::mengenbild(0), zeile2);
        sayZSBetrag[std::size_t(i)] =
            zahlfeld(this, QStringLiteral("sayZS%1Betrag").arg(i + 1).toLatin1().constData(), betragsbild(), zeile2, false);
        // The amounts are computed and written while the fields are hidden;
        // personenbuchungAnzeigen makes them visible.
        sayZSBetrag[std::size_t(i)]->setVisible(false);
        // i and konto are captured by value because the handler runs long after the loop has
        // ended. slotBild comes first so that the quantity field has the picture of the new
        // account before a quantity is written into it. The amounts are then worked out from the
        // quantity now in the field.
        konto->eigenesKlicken = [this, i, konto](int modus) {
            const bool ok = konto->klassenKlicken(modus);
            slotBild(i);
            if (!konto->schluesselLeer()) {
                vz::buch::Zuschlagsslot slot{konto->schluesselText(), zahl(getZS[std::size_t(i)]), betrag[std::size_t(i)]};
                vz::buch::zuschlagskontoGewaehlt(slot, kontoformat(slot.zkto_nr), zahl(getIst));
                setZahl(getZS[std::size_t(i)], slot.menge);
                zuschlagsbetraegeermitteln();
            }
            return ok;
        };
        getZS[std::size_t(i)]->zusatzValid = [this, i] { return zuschlagPruefen(i); };
    }

    Shape3 = new QWidget(this);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    auto *zeile3 = new QHBoxLayout(Shape3);
    zeile3->setContentsMargins(0, 0, 0, 0);
    v->addWidget(Shape3);
    rahmenFehlzeit = new QWidget(this);
    rahmenFehlzeit->setObjectName(QStringLiteral("rahmenFehlzeit"));
    auto *fehl = new QHBoxLayout(rahmenFehlzeit);
    beschriftung("Soll", zeile3);
    saySoll = zahlfeld(this, "saySoll", QStringLiteral("###.##"), zeile3, false);
    labAnwesend = beschriftung("Anw.", zeile3);
    sayAnwesend = zahlfeld(this, "sayAnwesend", QStringLiteral("###.##"), zeile3, false);
    labGestempelt = beschriftung("anw. Ze", zeile3);
    sayGestempelt = zahlfeld(this, "sayGestempelt", QStringLiteral("###.##"), zeile3, false);
    labGestempelt->setVisible(false);
    sayGestempelt->setVisible(false);
    beschriftung("Saldo", zeile3);
    saySaldo = zahlfeld(this, "saySaldo", QStringLiteral("###.##"), zeile3, false);
    saySaldoGesamt = zahlfeld(this, "saySaldoGesamt", QStringLiteral("###.##"), zeile3, false);
    beschriftung("Saldo 2", zeile3);
    saySaldo2 = zahlfeld(this, "saySaldo2", QStringLiteral("###.##"), zeile3, false);
    saySaldo2Gesamt = zahlfeld(this, "saySaldo2Gesamt", QStringLiteral("###.##"), zeile3, false);
    zeile3->addWidget(rahmenFehlzeit);
    {
        auto *l = new labfuehrungstext(rahmenFehlzeit);
        l->setCaption(QStringLiteral("Fehlzeit"));
        fehl->addWidget(l);
    }
    getFehl = zahlfeld(rahmenFehlzeit, "getFehl", QStringLiteral("###.## Std"), fehl, false);
    getZkto_Fehl = suchenErzeugen(QStringLiteral("suchenzkto"), rahmenFehlzeit);
    getZkto_Fehl->setObjectName(QStringLiteral("getZkto_Fehl"));
    getZkto_Fehl->setEigenschaft(QStringLiteral("typ"), 3);
    fehl->addWidget(getZkto_Fehl);
    // the marks of the two half-day special days
    for (auto [lab, name, text] : {std::tuple{&labU1, "labU1", "U"}, std::tuple{&labDazwischen, "labDazwischen", "/"},
                                   std::tuple{&labU2, "labU2", "U"}}) {
        *lab = new labfuehrungstext(Shape3);
        (*lab)->setObjectName(QString::fromLatin1(name));
        (*lab)->setCaption(QString::fromLatin1(text));
        (*lab)->setVisible(false);
        zeile3->addWidget(*lab);
    }
    {
        // rahmenFehlzeit is coloured separately from the row around it because tageszeitkonten may
        // turn it red and later puts it back to this same setting.
        const projektumgebung &env = ProjektUmgebung();
        rahmenFaerben(rahmenFehlzeit, env.text(QStringLiteral("veauftpeColorZeitkonten")));
        rahmenFaerben(Shape3, env.text(QStringLiteral("veauftpeColorZeitkonten")));
        rahmenFaerben(Shape1, env.text(QStringLiteral("veauftpeColorZeiten")));
    }

    oleListbox = new olelistbox(this);
    oleListbox->setObjectName(QStringLiteral("oleListbox"));
    // The column count and the widths below must agree. The last width is 0 in both variants,
    // which keeps the row key out of sight.
    oleListbox->setColumnCount(m_maske.plan() ? kPlanSpalten : kSpalten);
    oleListbox->setColumnWidths(m_maske.plan() ? QStringLiteral("60;200;60;0")
                                               : QStringLiteral("60;160;60;70;50;50;50;50;0"));
    connect(oleListbox, &olelistbox::DblClick, this, [this] { maskefuellen(); });
    if (m_maske.plan()) // a single click opens the row too
        connect(oleListbox, &olelistbox::Click, this, [this] { maskefuellen(); });
    v->addWidget(oleListbox);

    butUebVerLoe = new butuebverloe(this);
    butUebVerLoe->setObjectName(QStringLiteral("butUebVerLoe"));
    // uebernehmen treats an empty person as nothing to do and succeeds silently, so the message
    // for a click without a person has to be given here.
    butUebVerLoe->cmdUebernehmen->setClick([this](bool) {
        if (code(personNr()).trimmed().isEmpty())
            glMeldung(QStringLiteral("Sie müssen eine Person auswählen !"));
        else
            uebernehmen();
    });
    butUebVerLoe->cmdVerwerfen->setClick([this](bool) { verwerfen(); });
    // loeschen ends in new mode by itself when it succeeds. The extra NeuModus covers its early
    // returns, for instance when no row is selected.
    butUebVerLoe->cmdLoeschen->setClick([this](bool) {
        loeschen();
        NeuModus();
    });
    v->addWidget(butUebVerLoe);
    auto *knoepfe = new QHBoxLayout;
    v->addLayout(knoepfe);
    // The handler is passed as a member function pointer, so a method used for these buttons must
    // take no arguments and return nothing.
    const auto knopf = [&](const char *name, const char *caption, void (vebuchpers::*handlung)()) {
        auto *b = new cmdbutton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setCaption(QString::fromUtf8(caption));
        b->setClick([this, handlung](bool) { (this->*handlung)(); });
        knoepfe->addWidget(b);
        return b;
    };
    butZuschlaege = knopf("butZuschlaege", "\\<Zuschläge", &vebuchpers::zuschlaegeOeffnen);
    butUrlaub = knopf("butUrlaub", "\\<Sondertage", &vebuchpers::sondertageOeffnen);
    butTagesuebersicht = knopf("butTagesuebersicht", "\\<Tagesübers.", &vebuchpers::tagesuebersichtOeffnen);
    if (m_maske.plan()) {
        // persons with their hours only ("Dauer"); the teams can be looked at
        labIst->setCaption(QStringLiteral("Dauer"));
        // Adding a widget to a layout moves it into the frame that owns the layout. Naming
        // rahmenZuschlaege and Shape3 therefore covers the fields laid out in them, while the
        // first row has to be listed field by field because the person and the hours stay.
        nurLive << getZeitVon << getZeitBis << getPause << getStdSatz << getGesamt << rahmenZuschlaege << Shape3
                << butZuschlaege << butUrlaub << butTagesuebersicht;
        fehltImPlan(nurLive);
        Cmdsuchen1 = teamknopf(this, QStringLiteral("totepeawneu"));
        knoepfe->addWidget(Cmdsuchen1);
    }

    // The handler returns true whatever zeitenrechnen works out, so a change of the times is never
    // refused here. The argument false says that the pause was not what the user typed.
    getZeitVon->zusatzValid = [this] {
        zeitenrechnen(false);
        return true;
    };
    getZeitBis->zusatzValid = getZeitVon->zusatzValid;
    getPause->zusatzValid = [this] { return pausePruefen(); };
    // Unlike the two time fields, the pause and hours fields can refuse their input, because their
    // handlers return the result of a check.
    getIst->zusatzValid = [this] { return istPruefen(); };

    projektumgebung &env = ProjektUmgebung();
    // The setting only takes the three fields out of the keyboard order. They stay enabled and go
    // on taking part in the calculation.
    if (env.text(QStringLiteral("VonBisVebuch")) == u"1")
        for (QWidget *w : {static_cast<QWidget *>(getZeitVon), static_cast<QWidget *>(getZeitBis),
                           static_cast<QWidget *>(getPause)})
            w->setFocusPolicy(Qt::NoFocus);
    if (env.text(QStringLiteral("ZusVebuch")) == u"1")
        for (int i = 0; i < 5; ++i) {
            // Focus policy is not inherited by child widgets, and a search field is made up of
            // several, so each child has to be changed as well.
            getZkto_ZS[std::size_t(i)]->setFocusPolicy(Qt::NoFocus);
            for (QWidget *k : getZkto_ZS[std::size_t(i)]->findChildren<QWidget *>())
                k->setFocusPolicy(Qt::NoFocus);
            getZS[std::size_t(i)]->setFocusPolicy(Qt::NoFocus);
        }
    // This has to stay behind the creation of the fields and of butUebVerLoe, since it writes to
    // them and switches the buttons to new mode.
    maskeloeschen();
}

vebuchpers::~vebuchpers() = default;

QWidget *vebuchpers::schluesselfeld() { return getPers_Nr->textfeld(); }

// The key of the person in the entry field. Without a person it may consist of blanks, which is
// why callers test it with trimmed().isEmpty() and not with isEmpty() alone.
QString vebuchpers::personNr() const { return code(getPers_Nr->schluesselText()); }

double vebuchpers::zahl(const geteingabefeld *f) const { return f->wert().toDouble(); }

void vebuchpers::setZahl(geteingabefeld *f, double wert) { f->setWert(wert); }

// Gives 0 when the order cursor is missing or not on a row, so callers need no check of their own.
int vebuchpers::wiesatz() const
{
    const vz::db::Cursor *a = m_maske.entwurf().cursor(Staging::Auft);
    return a && a->onRow() ? a->value(QStringLiteral("wiesatz")).toInt() : 0;
}

// If the disposition cursor is not on a row, it is moved to the first one and stays there, which
// other users of the shared draft will see. Without a row the status is 0, and that counts as open
// for changes because the limit tested in this class is 5.
int vebuchpers::auftstatus() const
{
    vz::db::Cursor *d = m_maske.entwurf().cursor(Staging::Disp);
    if (d && !d->onRow())
        (void)d->first();
    return d && d->onRow() ? d->value(QStringLiteral("auftstatus")).toInt() : 0;
}

// The key under which time values belong to this booking. It is compared with the auft_nr of a
// time value after that has been brought to 30 places.
QString vebuchpers::buchung() const
{
    return vz::buch::buchungsschluessel(m_maske.werte().cAuft_Nr, m_maske.werte().nDisp_Nr);
}

// Reads the format that governs the quantity of an account. An account that is not found gives 0,
// the same format an empty slot uses.
int vebuchpers::kontoformat(const QString &zkto)
{
    const auto z = kontext().stammzeile(QStringLiteral("zkto"), QStringLiteral("zkto_1"), code(zkto), true);
    return z ? z->value(QStringLiteral("format1")).toInt() : 0;
}

// Fits the picture of the quantity field to the slot's account. An empty account also sets the
// quantity to 0, which maskeloeschen relies on. Format 7 uses the picture of format 4 unless
// kmBild is set.
void vebuchpers::slotBild(int slot)
{
    suchenfeld *konto = getZkto_ZS[std::size_t(slot)];
    if (konto->schluesselLeer()) {
        getZS[std::size_t(slot)]->setMaske(vz::buch::mengenbild(0));
        setZahl(getZS[std::size_t(slot)], 0);
        return;
    }
    konto->setText(konto->schluesselText().trimmed());
    const int format = kontoformat(konto->schluesselText());
    getZS[std::size_t(slot)]->setMaske(format == 7 && !kmBild ? vz::buch::mengenbild(4) : vz::buch::mengenbild(format));
}

// Collects the five slots as the calculation needs them. The amount comes from the member betrag
// and not from the display field, and an empty account becomes an empty string instead of ten
// blanks.
vz::buch::Zuschlagsslots vebuchpers::zuschlaege() const
{
    vz::buch::Zuschlagsslots felder;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        felder[i].zkto_nr = getZkto_ZS[i]->schluesselLeer() ? QString() : code(getZkto_ZS[i]->schluesselText());
        felder[i].menge = zahl(getZS[i]);
        felder[i].betrag = betrag[i];
    }
    return felder;
}

// For each slot the account is set first, then slotBild chooses the picture, and only then is the
// quantity written. The other way round the quantity would be entered under the old account's
// picture. A slot without an account gets quantity 0.
void vebuchpers::setZuschlaege(const vz::buch::Zuschlagsslots &felder)
{
    for (std::size_t i = 0; i < felder.size(); ++i) {
        getZkto_ZS[i]->setSchluessel(felder[i].belegt() ? code(felder[i].zkto_nr) : QString(10, u' '));
        getZkto_ZS[i]->Refresh();
        slotBild(int(i));
        setZahl(getZS[i], felder[i].belegt() ? felder[i].menge : 0);
        betrag[i] = felder[i].betrag;
    }
    betraegeZeigen();
}

void vebuchpers::betraegeZeigen()
{
    for (std::size_t i = 0; i < betrag.size(); ++i)
        setZahl(sayZSBetrag[i], betrag[i]);
}

void vebuchpers::personenbuchungAnzeigen(bool gestempelt)
{
    for (geteingabefeld *f : sayZSBetrag)
        f->setVisible(true);
    labGestempelt->setVisible(gestempelt);
    sayGestempelt->setVisible(gestempelt);
}

// The result is in minutes, unlike the hours in the fields. A day that cannot be read gives 0.
double vebuchpers::gestempeltMinuten(const QString &persNr, const QDate &datum) const
{
    const auto tag = m_maske.entwurf().personentag(persNr, datum);
    return tag ? tag->summe(persNr, datum, code(ProjektUmgebung().text(QStringLiteral("zkto_anwze")))) : 0;
}

// In new mode the whole person choice runs again, because the employment check, the stored day and
// the rate depend on the date. In change mode only the pause rules and day figures are renewed:
// personGewaehlt would find the open row itself and reject the person as already booked.
void vebuchpers::datumGewaehlt()
{
    if (personNr().trimmed().isEmpty())
        return;
    if (m_neuModus) {
        personGewaehlt();
        return;
    }
    pausenregelnLesen();
    tageszeitkonten();
}

// ------------------------------------------------------------------ list

void vebuchpers::listboxfuellen()
{
    // The list is emptied before the draft is read, so a failed read leaves an empty list and not
    // an outdated one.
    oleListbox->ClearList();
    const auto w = m_maske.entwurf().werte();
    if (!w) {
        glMeldung(w.error().text);
        return;
    }
    for (const vz::buch::Entwurfszeile &p : w->pers) {
        // Deleted persons stay in the draft with this mark, which lets personGewaehlt offer to
        // restore them. They must not appear in the list.
        if (p.zustand == vz::buch::zustand::Geloescht)
            continue;
        const QString nr = p.text("pers_nr");
        const auto pers = kontext().stammzeile(QStringLiteral("pers"), QStringLiteral("pers_1"), code(nr), true);
        // A person missing from the master data keeps the row and gets an empty name.
        const QString name = pers ? pers->value(QStringLiteral("name1")).toString().trimmed() + QStringLiteral(", ")
                                        + pers->value(QStringLiteral("name2")).toString().trimmed()
                                  : QString();
        // the booking's pause: its value on the pause account
        QString pause;
        // Without a configured pause account the column stays empty. Otherwise the pause is the
        // first time value, not deleted, that matches person, date, account and booking.
        if (const QString konto = ProjektUmgebung().text(QStringLiteral("zkto_pause")); !konto.trimmed().isEmpty()) {
            const QString schluessel = vz::buch::buchungsschluessel(p.text("auft_nr"), qRound(p.zahl("disp_nr")));
            for (const vz::buch::Entwurfszeile &z : w->zeitwert)
                if (code(z.text("pers_nr")) == code(nr) && z.datum("datum") == p.datum("dispdat")
                    && code(z.text("zkto_nr")) == code(konto)
                    && vz::buch::schluesselfeld(z.text("auft_nr"), 30) == schluessel
                    && z.zustand != vz::buch::zustand::Geloescht) {
                    // Time values are stored in minutes, so a pause of 45 is shown as 0.75 hours.
                    pause = listenzahl(z.zahl("wert") / 60.0, "##.##");
                    break;
                }
        }
        const double satz = p.zahl("estdsatz");
        const double stunden = p.zahl("anzstd");
        if (m_maske.plan()) {
            const int z = oleListbox->AddItem(QString());
            const QStringList plan{nr, name, listenzahl(stunden, "##.##"),
                                   vz::buch::zeilenschluessel(vz::buch::Listenteil::Personen, p.werte)};
            // Cell columns are numbered from 1 while the string list starts at 0, hence s + 1.
            for (int s = 0; s < kPlanSpalten; ++s)
                oleListbox->setCellText(z, s + 1, plan[s]);
            continue;
        }
        // Other methods read these cells by position: column 1 as person, column 3 as rate, column
        // 7 as pause and the last as row key. Moving a column means changing those places too. The
        // amount is the rate times the hours, so 20.00 and 7.5 give 150.00.
        const QStringList spalten{nr,
                                  name,
                                  listenzahl(satz, "###.##"),
                                  listenzahl(glRound(satz * stunden, 2), "##,###.##"),
                                  p.text("vonuhr"),
                                  p.text("bisuhr"),
                                  pause,
                                  listenzahl(stunden, "##.##"),
                                  vz::buch::zeilenschluessel(vz::buch::Listenteil::Personen, p.werte)};
        const int z = oleListbox->AddItem(QString());
        for (int s = 0; s < kSpalten; ++s)
            oleListbox->setCellText(z, s + 1, spalten[s]);
    }
    // Taking over is possible up to status 5; AendernModus draws the line at the same value.
    butUebVerLoe->cmdUebernehmen->setEnabled(auftstatus() <= 5);
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
}

// Opens the selected list row for changing. The list only says which person is meant; in the live
// variant most values come from the staged row, so the fields get full values and not the rounded
// list texts.
void vebuchpers::maskefuellen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie müssen eine Person auswählen!"));
        return;
    }
    // the row opens with its staged values, found by its key
    const auto w = m_maske.entwurf().werte();
    // The pointer refers to a row inside w, so w has to stay alive until the last use of gefunden.
    const vz::buch::Entwurfszeile *gefunden = nullptr;
    if (w)
        for (const vz::buch::Entwurfszeile &p : w->pers)
            if (p.zustand != vz::buch::zustand::Geloescht
                && code(p.text("pers_nr")) == code(oleListbox->CellText(zeile, 1))) {
                gefunden = &p;
                break;
            }
    if (!gefunden) {
        glMeldung(QStringLiteral("Dieser Datensatz kann in der temporären Tabelle nicht gefunden werden"));
        return;
    }
    getPers_Nr->setSchluessel(code(gefunden->text("pers_nr")));
    getPers_Nr->Refresh();
    if (m_maske.plan()) { // the hours of the list row
        setZahl(getIst, glListVal(oleListbox->CellText(zeile, 3)));
        AendernModus();
        // The person number stays locked while a row is being changed, because staffzeileStagen
        // finds the staged row by the number in this field. maskeloeschen unlocks it.
        getPers_Nr->setEnabled(false);
        return;
    }
    getZeitVon->setWert(gefunden->text("vonuhr"));
    getZeitBis->setWert(gefunden->text("bisuhr"));
    // The pause is a time value of its own and not part of the person row, so it is read back from
    // its list column.
    setZahl(getPause, glListVal(oleListbox->CellText(zeile, 7)));
    setZahl(getIst, gefunden->zahl("anzstd"));
    setZahl(getStdSatz, gefunden->zahl("estdsatz"));
    setZahl(getGesamt, glRound(gefunden->zahl("estdsatz") * gefunden->zahl("anzstd"), 2));
    pausenregelnLesen();
    // This needs the person number set above. Besides the day figures it brings the booking's
    // surcharges into the slots.
    tageszeitkonten();
    AendernModus();
    getPers_Nr->setEnabled(false);
}

// Puts the whole entry back to its empty state: fields blank, person field enabled, new mode on.
// The draft and the list are left alone, so staged rows survive it.
void vebuchpers::maskeloeschen()
{
    for (std::size_t i = 0; i < 5; ++i) {
        getZkto_ZS[i]->setSchluessel(QString(10, u' '));
        getZkto_ZS[i]->Refresh();
        // The account has just been blanked, so this call also resets the quantity to 0 and its
        // picture to format 0. Only the amount needs a reset of its own.
        slotBild(int(i));
        betrag[i] = 0;
    }
    betraegeZeigen();
    getPers_Nr->setSchluessel(QString(10, u' '));
    getZeitVon->setWert(QStringLiteral("  :  "));
    getZeitBis->setWert(QStringLiteral("  :  "));
    for (geteingabefeld *f : {getPause, getIst, getStdSatz, getGesamt, saySoll, sayAnwesend, sayGestempelt, saySaldo,
                              saySaldo2, saySaldoGesamt, saySaldo2Gesamt, getFehl})
        setZahl(f, 0);
    getZkto_Fehl->setSchluessel(QString(10, u' '));
    getZkto_Fehl->Refresh();
    getPers_Nr->Refresh();
    getPers_Nr->setEnabled(true);
    NeuModus();
}

void vebuchpers::NeuModus()
{
    m_neuModus = true;
    zeilenknoepfeModus(*butUebVerLoe, true, m_maske.plan() ? 0 : 1, false);
}

void vebuchpers::AendernModus()
{
    // Switches uebernehmen from adding a row to changing one. The last argument tells the buttons
    // whether the disposition's status is already above 5.
    m_neuModus = false;
    zeilenknoepfeModus(*butUebVerLoe, false, m_maske.plan() ? 0 : 1, auftstatus() > 5);
}

// ------------------------------------------------------------------ entry

void vebuchpers::pausenregelnLesen()
{
    // The rules are read only after the lookup has found the person. If there is no person, or no
    // rules come back, czpau_nr1 and czpau_nr2 keep the values they had.
    if (personNr().trimmed().isEmpty()
        || !getPers_Nr->suchenIn(QStringLiteral("pers"), QStringLiteral("pers_1"), personNr()))
        return;
    if (const auto regeln = vz::buch::pausenregeln(kontext(), QStringLiteral("pers"), m_maske.werte().dDispDat)) {
        czpau_nr1 = regeln->first;
        czpau_nr2 = regeln->second;
    }
}

// Runs after a person is chosen, and again when the date changes in new mode. A person already
// staged on this disposition is refused, a deleted one can be restored, and any other gets the
// stored day loaded and then, in the live variant, the day figures and the rate.
void vebuchpers::personGewaehlt()
{
    const QString pers = personNr();
    const QDate datum = m_maske.werte().dDispDat;
    if (!pers.trimmed().isEmpty()) {
        // The person's eindat and ausdat are checked against the booking date. The entry goes on
        // whatever the check finds.
        if (const vz::db::Cursor *p = getPers_Nr->cursor(QStringLiteral("pers")); p && p->onRow())
            mtPersTesten(datum, p->value(QStringLiteral("eindat")).toDate(), p->value(QStringLiteral("ausdat")).toDate(),
                         true);
        if (!m_maske.plan())
            pausenregelnLesen();
    }
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    const QString schluessel = vz::buch::dispositionsschluessel(m_maske.werte().cAuft_Nr, m_maske.werte().nDisp_Nr);
    if (const auto w = e.werte(); w && !pers.trimmed().isEmpty())
        for (const vz::buch::Entwurfszeile &p : w->pers) {
            // Both the person and the disposition must match, since the same person under another
            // disposition is not a duplicate.
            if (code(p.text("pers_nr")) != pers
                || vz::buch::dispositionsschluessel(p.text("auft_nr"), qRound(p.zahl("disp_nr"))) != schluessel)
                continue;
            // Empties the person field and returns the cursor to it, so that another number can be
            // entered straight away.
            const auto zurueck = [this] {
                getPers_Nr->setSchluessel(QString(10, u' '));
                getPers_Nr->Refresh();
                getPers_Nr->textfeld()->setFocus();
            };
            if (p.zustand != vz::buch::zustand::Geloescht) {
                glMeldung(QStringLiteral("Diese Person haben Sie bereits gebucht!"));
                zurueck();
                return;
            }
            if (!glFrageJN(QStringLiteral("Die Buchung für diese Person haben Sie gelöscht!\nWollen Sie die Daten "
                                          "jetzt wieder herstellen?"))) {
                zurueck();
                return;
            }
            // restored: the row as loaded, the booking's values as display rows, then the stored day
            if (auto tag = e.personentag(pers, datum)) {
                // personentag hands out a day that is edited here on its own; the new marks reach
                // the draft only through personentagAnwenden.
                for (vz::buch::Zeitwert &z : tag->zeilen)
                    if (vz::buch::schluesselfeld(z.auft_nr, 30) == buchung())
                        z.nGeaendert = vz::buch::zustand::Anzeige;
                if (const vz::db::Status st = e.personentagAnwenden(pers, datum, *tag); !st) {
                    glMeldung(st.error().text);
                    return;
                }
            }
            // p.satz is the number of the staged row, which puts the cursor on exactly the row
            // found above. Clearing the deleted mark makes it an unchanged row again, so
            // listboxfuellen will show it.
            if (vz::db::Cursor *c = e.cursor(Staging::Pers); c && c->go(p.satz).ok())
                if (const vz::db::Status st = c->replace(QStringLiteral("ngeaendert"), vz::buch::zustand::Unveraendert);
                    !st) {
                    glMeldung(st.error().text);
                    return;
                }
            if (const vz::db::Status st = e.cursorzeitwertfuellen(pers, datum); !st)
                glMeldung(st.error().text);
            // The restored person is not left in the entry fields, where taking it over in new
            // mode would count as a duplicate. The user opens it from the rebuilt list.
            maskeloeschen();
            listboxfuellen();
            return;
        }
    if (const vz::db::Status st = e.cursorzeitwertfuellen(pers, datum); !st)
        glMeldung(st.error().text);
    if (m_maske.plan())
        return; // no day figures and no rate
    // The day figures come first because they load the booking's surcharges into the slots;
    // stundensatzermitteln then works out the amounts for those slots.
    tageszeitkonten();
    stundensatzermitteln();
}

// Collects the fields into one input, lets the shared rule function calculate and writes pause,
// hours, total and surcharges back. plPause is true only when the user has just typed the pause,
// so that the rule can tell a typed pause from other changes.
void vebuchpers::zeitenrechnen(bool plPause)
{
    vz::buch::Zeiteneingabe e;
    e.von = getZeitVon->text();
    e.bis = getZeitBis->text();
    e.pause = zahl(getPause);
    e.ist = zahl(getIst);
    e.pauseGetippt = plPause;
    e.zpau1 = czpau_nr1;
    e.zpau2 = czpau_nr2;
    // the activity's own account (the mask's accepted activity)
    if (const QString aart = m_maske.werte().cAart_Nr; !aart.trimmed().isEmpty())
        if (const auto a = kontext().stammzeile(QStringLiteral("aart"), QStringLiteral("aart_1"), aart, true))
            e.aartZkto = a->value(QStringLiteral("zkto_nr")).toString();
    e.zsonZras = m_maske.werte().cZsonZras_Nr;
    e.pers_nr = personNr();
    e.datum = m_maske.werte().dDispDat;
    e.stundensatz = zahl(getStdSatz);
    e.zuschlaege = zuschlaege();
    const vz::buch::Zeitenergebnis r = vz::buch::zeitenrechnen(kontext(), e);
    setZahl(getPause, r.pause);
    setZahl(getIst, r.ist);
    setZahl(getGesamt, r.gesamt);
    setZuschlaege(r.zuschlaege);
    // The draft is marked as changed although the entry is not staged yet, so a calculated but not
    // taken-over entry already counts as a change.
    m_maske.entwurf().geaendert = true;
}

// The typed value is checked before it is rounded. On false neither the pause nor the other fields
// are touched.
bool vebuchpers::pausePruefen()
{
    if (!vz::buch::stundenwertPruefen(zahl(getPause)))
        return false;
    setZahl(getPause, glTimeExact(zahl(getPause)));
    zeitenrechnen(true);
    return true;
}

bool vebuchpers::istPruefen()
{
    const double ist = zahl(getIst);
    if (!vz::buch::stundenwertPruefen(ist))
        return false;
    // The plan variant leaves before the comparison with the attendance and the recalculation,
    // since it keeps no times, pause or rate.
    if (m_maske.plan()) { // whole minutes, nothing recomputed
        setZahl(getIst, glTimeExact(ist));
        return true;
    }
    // The comparison uses the hours as typed and does not stop the entry. The hours are rounded
    // afterwards and before zeitenrechnen, so the calculation starts from the rounded value.
    vz::buch::anwesenheitPruefen(zahl(sayAnwesend), ist);
    setZahl(getIst, glTimeExact(ist));
    zeitenrechnen(false);
    return true;
}

bool vebuchpers::zuschlagPruefen(int slot)
{
    suchenfeld *konto = getZkto_ZS[std::size_t(slot)];
    const int format = konto->schluesselLeer() ? 0 : kontoformat(konto->schluesselText());
    // With this switch on, an hours value over 24 is only reported and then accepted: 25 brings
    // the message, 24 does not. With it off, zuschlagsmengePruefen decides and can refuse the
    // input.
    if (zuschlagUeber24Warnen) {
        if (vz::buch::stundenformat(format) && zahl(getZS[std::size_t(slot)]) > 24)
            glMeldung(QStringLiteral("Achtung: Der Wert ist grösser als 24 Stunden!"));
    } else if (!vz::buch::zuschlagsmengePruefen(format, zahl(getZS[std::size_t(slot)]))) {
        return false;
    }
    setZahl(getZS[std::size_t(slot)], glTimeExact(zahl(getZS[std::size_t(slot)])));
    m_maske.entwurf().geaendert = true;
    return true;
}

// ------------------------------------------------------------------ rates and day figures

void vebuchpers::stundensatzermitteln()
{
    if (m_maske.plan())
        return;
    // The activity in the open entry field takes precedence over the accepted one, so the rate
    // follows a choice that has not been accepted yet.
    const QString aart = m_maske.oTaetigkeit ? m_maske.oTaetigkeit->taetigkeit() : m_maske.werte().cAart_Nr;
    // If no rate is found, the previous rate and total stay in the fields. The surcharge amounts
    // are worked out again either way.
    if (const auto satz = vz::buch::stundensatzermitteln(wiesatz(), aart, personNr(), m_maske.werte().dDispDat,
                                                         nurInterneSaetze)) {
        setZahl(getStdSatz, *satz);
        setZahl(getGesamt, glRound(zahl(getIst) * *satz, 2));
    }
    zuschlagsbetraegeermitteln();
}

// Works out the amounts from the slots, the rate and the kind of rate, and takes over nothing but
// the amounts; accounts and quantities stay as entered. With nurInterneSaetze set, kind 4 is
// calculated as kind 1, while other kinds are passed on unchanged.
void vebuchpers::zuschlagsbetraegeermitteln()
{
    vz::buch::Zuschlagsslots felder = zuschlaege();
    // (the older staff form: internal II surcharges from the internal value)
    const int art = nurInterneSaetze && wiesatz() == 4 ? 1 : wiesatz();
    vz::buch::zuschlagsbetraegeermitteln(felder, art, zahl(getStdSatz), personNr(), m_maske.werte().dDispDat);
    for (std::size_t i = 0; i < felder.size(); ++i)
        betrag[i] = felder[i].betrag;
    betraegeZeigen();
}

void vebuchpers::sondertageZeigen()
{
    const QString pers = personNr();
    // The text holds two numbers of ten places each, one for each half of the day. It starts as 20
    // blanks and is padded to 20, so that a short result or a missing person still gives two clean
    // halves that hide their marks.
    QString tage(20, u' ');
    if (!pers.trimmed().isEmpty() && getPers_Nr->suchenIn(QStringLiteral("pers"), QStringLiteral("pers_1"), pers))
        tage = mtSondertag(kontext(), QStringLiteral("pers"), m_maske.werte().dDispDat).leftJustified(20, u' ');
    for (int haelfte = 0; haelfte < 2; ++haelfte) {
        labfuehrungstext *lab = haelfte == 0 ? labU1 : labU2;
        const QString nr = tage.mid(haelfte * 10, 10);
        lab->setVisible(!nr.trimmed().isEmpty());
        if (nr.trimmed().isEmpty())
            continue;
        vz::mt::Sondertag tag;
        // A number without a matching record is shown as a red "!" instead of being hidden. A
        // record whose colour text cannot be read gets green.
        if (mtZsonLesen(kontext(), tag, nr)) {
            lab->setCaption(tag.zbez.trimmed());
            lab->setToolTip(tag.bez.trimmed());
            lab->setForeColor(vz::ui::farbeAusText(tag.color).value_or(QColor(0, 255, 0)));
        } else {
            lab->setCaption(QStringLiteral("!"));
            lab->setToolTip(QString::fromUtf16(fehltText));
            lab->setForeColor(QColor(255, 0, 0));
        }
    }
    // isVisibleTo asks whether the label would show once this widget is shown. isVisible would
    // give false while the mask itself is still hidden, and the slash would then be missing.
    labDazwischen->setVisible(labU2->isVisibleTo(this));
}

// Shows the person's day from the draft's current state, staged changes included, so speichern
// calls it again after staging. It fills the target, attendance and balance figures, the absence,
// the special day marks and the booking's surcharges.
void vebuchpers::tageszeitkonten()
{
    const QString pers = personNr();
    const QDate datum = m_maske.werte().dDispDat;
    vz::buch::Zeitwertliste tag;
    // If the day cannot be read, tag stays empty and the figures are worked out from an empty day.
    if (auto t = m_maske.entwurf().personentag(pers, datum))
        tag = *t;
    const vz::buch::Tagesfiguren f =
        vz::buch::tageszeitkontenberechnen(kontext(), tag, pers, datum, vz::buch::buchungsschluessel(QString(), 0));
    // The rule function returns minutes while the fields show hours: 450 minutes become 7.5.
    setZahl(saySoll, glTimeRound(f.soll / 60.0));
    setZahl(sayAnwesend, glTimeRound(f.anwesend / 60.0));
    const QString anwze = code(ProjektUmgebung().text(QStringLiteral("zkto_anwze")));
    setZahl(sayGestempelt, glTimeRound(tag.summe(pers, datum, anwze) / 60.0));
    setZahl(saySaldo, glTimeRound(f.saldo / 60.0));
    setZahl(saySaldo2, glTimeRound(f.saldo2 / 60.0));
    const double fehl = glTimeRound(f.fehl / 60.0);
    // The rounded value decides, so a remainder that rounds to 0 hours does not count as absence.
    // Without absence the frame returns to its configured colour, which also removes an earlier
    // red.
    if (fehl > 0) {
        setZahl(getFehl, fehl);
        getZkto_Fehl->setSchluessel(code(ProjektUmgebung().text(QStringLiteral("zkto_fehl"))));
        if (fehlzeitRot)
            rahmenFaerben(rahmenFehlzeit, QStringLiteral("255,0,0"));
    } else {
        setZahl(getFehl, 0);
        getZkto_Fehl->setSchluessel(QString(10, u' '));
        rahmenFaerben(rahmenFehlzeit, ProjektUmgebung().text(QStringLiteral("veauftpeColorZeitkonten")));
    }
    getZkto_Fehl->Refresh();
    sondertageZeigen();
    // the surcharges of the booking fill the felder in turn
    const QList<vz::buch::Zuschlagsslot> eigene =
        vz::buch::buchungszuschlaege(kontext(), tag, pers, datum, buchung());
    // The present slots are the starting point and the booking's own surcharges overwrite them
    // from the front. With two stored surcharges the first two slots are replaced and the other
    // three keep their entries; with none, nothing is written. Anything beyond five has no slot
    // and is left out.
    vz::buch::Zuschlagsslots felder = zuschlaege();
    for (int i = 0; i < eigene.size() && i < 5; ++i)
        felder[std::size_t(i)] = eigene[i];
    if (!eigene.isEmpty())
        setZuschlaege(felder);
    const bhSalden gesamt = bhSaldenBis(pers, datum);
    setZahl(saySaldoGesamt, glTimeRound(gesamt.saldo / 60.0));
    setZahl(saySaldo2Gesamt, glTimeRound(gesamt.saldo2 / 60.0));
}

// ------------------------------------------------------------------ staging

bool vebuchpers::staffzeileStagen(Personmodus modus, const RowValues &zeile)
{
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    // A new person is appended to the draft. For a change the row is looked up by person among
    // those not deleted and rewritten through its row number.
    if (modus == Personmodus::Neu) {
        if (const auto r = e.hinzufuegen(Staging::Pers, zeile); !r) {
            glMeldung(r.error().text);
            return false;
        }
        return true;
    }
    const QString pers = personNr();
    if (const auto w = e.werte())
        for (const vz::buch::Entwurfszeile &p : w->pers)
            if (p.zustand != vz::buch::zustand::Geloescht && code(p.text("pers_nr")) == pers) {
                if (const vz::db::Status st = e.aendern(Staging::Pers, p.satz, zeile); !st) {
                    glMeldung(st.error().text);
                    return false;
                }
                break;
            }
    return true;
}

// Stages a person of the plan: the person row with its hours, and one attendance time value in
// minutes. For a deletion it only locks the person field, because loeschen has already dealt with
// the row.
bool vebuchpers::planSpeichern(Personmodus modus)
{
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    const QString pers = personNr();
    const QDate datum = m_maske.werte().dDispDat;
    const double ist = zahl(getIst);
    if (modus != Personmodus::Geloescht) {
        if (!m_maske.testen())
            return false;
        // A change rewrites only these three columns. A new row also needs its key and defaults
        // for the times and rates, which the plan does not ask for.
        RowValues zeile{{QStringLiteral("dispdat"), datum},
                        {QStringLiteral("anzstd"), ist},
                        {QStringLiteral("ustc_nr"), m_maske.werte().cUstc_Nr}};
        if (modus == Personmodus::Neu) {
            zeile.insert(QStringLiteral("pers_nr"), pers);
            zeile.insert(QStringLiteral("vonuhr"), QString());
            zeile.insert(QStringLiteral("bisuhr"), QString());
            zeile.insert(QStringLiteral("vonfv"), QStringLiteral(" "));
            zeile.insert(QStringLiteral("bisfv"), QStringLiteral(" "));
            zeile.insert(QStringLiteral("estdsatz"), 0.0);
            zeile.insert(QStringLiteral("ezuskostbg"), 0.0);
        }
        if (!staffzeileStagen(modus, zeile))
            return false;
        // the one time value of the person on the disposition: the attendance
        const QString konto = code(ProjektUmgebung().text(QStringLiteral("zkto_anwesend")));
        // Hours become whole minutes, so 7.75 gives 465. Rounding also removes the small binary
        // remainder a decimal fraction can leave, which matters for the comparison with the stored
        // value below.
        const double minuten = std::round(ist * 60);
        const auto w = e.werte();
        if (!w) {
            glMeldung(w.error().text);
            return false;
        }
        const vz::buch::Entwurfszeile *anwesend = nullptr;
        for (const vz::buch::Entwurfszeile &z : w->zeitwert)
            if (z.zustand != vz::buch::zustand::Geloescht && code(z.text("pers_nr")) == pers && z.datum("datum") == datum
                && vz::buch::schluesselfeld(z.text("auft_nr"), 30) == buchung() && code(z.text("zkto_nr")) == konto) {
                anwesend = &z;
                break;
            }
        vz::db::Status st;
        if (anwesend) {
            // The value is written only if it differs, so an unchanged attendance does not touch
            // its row.
            if (anwesend->zahl("wert") != minuten)
                st = e.aendern(Staging::Zeitwert, anwesend->satz, {{QStringLiteral("wert"), minuten}});
        } else if (const auto r = e.hinzufuegen(Staging::Zeitwert,
                                                {{QStringLiteral("pers_nr"), pers},
                                                 {QStringLiteral("datum"), datum},
                                                 {QStringLiteral("kst3_nr"), QString(20, u' ')},
                                                 {QStringLiteral("zkto_nr"), konto},
                                                 {QStringLiteral("wert"), minuten},
                                                 {QStringLiteral("auft_nr"), buchung()},
                                                 {QStringLiteral("status"), 1}});
                   !r) {
            st = r.error();
        }
        if (!st) {
            glMeldung(st.error().text);
            return false;
        }
    }
    getPers_Nr->setEnabled(false);
    return true;
}

// Stages the entry in a fixed order: check the header and the hours, write the person row, apply
// the booking rules to the day, store the day in the draft. For a deletion the first two steps are
// skipped and only the time values are processed.
bool vebuchpers::speichern(Personmodus modus)
{
    if (m_maske.plan())
        return planSpeichern(modus);
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    const QString pers = personNr();
    const QDate datum = m_maske.werte().dDispDat;
    const double ist = zahl(getIst);
    if (modus != Personmodus::Geloescht) {
        // The header is tested first, so the question about the hours does not appear for a
        // booking that would be refused anyway.
        if (!m_maske.testen() || !vz::buch::istZeitBestaetigt(ist))
            return false;
        const QString von = getZeitVon->text();
        const QString bis = getZeitBis->text();
        RowValues zeile{{QStringLiteral("pers_nr"), pers},
                        {QStringLiteral("dispdat"), datum},
                        {QStringLiteral("vonuhr"), von},
                        {QStringLiteral("vonfv"), QStringLiteral(" ")},
                        {QStringLiteral("bisuhr"), bis},
                        {QStringLiteral("bisfv"), vz::buch::bisKennung(von, bis)},
                        {QStringLiteral("anzstd"), ist},
                        {QStringLiteral("estdsatz"), zahl(getStdSatz)},
                        {QStringLiteral("ustc_nr"), m_maske.werte().cUstc_Nr}};
        if (!staffzeileStagen(modus, zeile))
            return false;
    }
    // The day is fetched after the person row has been staged and is worked on outside the draft.
    // What personStagen changes in it takes effect with personentagAnwenden further down.
    auto tag = e.personentag(pers, datum);
    if (!tag) {
        glMeldung(tag.error().text);
        return false;
    }
    if (modus == Personmodus::Neu) // the display rows of the day become staged rows
        for (vz::buch::Zeitwert &z : tag->zeilen)
            if (z.nGeaendert == vz::buch::zustand::Anzeige)
                z.nGeaendert = vz::buch::zustand::Unveraendert;
    vz::buch::Personeneingabe eingabe;
    eingabe.pers_nr = pers;
    eingabe.datum = datum;
    eingabe.schluessel = buchung();
    eingabe.ist = ist;
    eingabe.pause = zahl(getPause);
    eingabe.zuschlaege = zuschlaege();
    eingabe.fehlZkto = getZkto_Fehl->schluesselLeer() ? QString() : getZkto_Fehl->schluesselText();
    eingabe.fehlStunden = zahl(getFehl);
    vz::buch::Entwurfshooks hooks(e);
    const vz::buch::Tagesfiguren figuren = vz::buch::personStagen(kontext(), *tag, eingabe, modus, hooks);
    if (const vz::db::Status st = e.personentagAnwenden(pers, datum, *tag); !st) {
        glMeldung(st.error().text);
        return false;
    }
    // remembered for the save's level (a later take-over of the person replaces it)
    m_eingaben.erase(std::remove_if(m_eingaben.begin(), m_eingaben.end(),
                                    [&](const auto &a) { return code(a.first.pers_nr) == code(pers) && a.first.datum == datum; }),
                     m_eingaben.end());
    // The input is stored as a copy together with its mode, so clearing the fields later does not
    // alter it. Deletions are remembered too, because they have to be repeated on the reread day
    // as well.
    m_eingaben.append({eingabe, modus});
    // The fields still show the figures from before the take-over; this brings them in line with
    // the day just staged.
    tageszeitkonten();
    getPers_Nr->setEnabled(false);
    getZkto_Fehl->setEnabled(true);
    if (modus != Personmodus::Geloescht && sollzeitHinweis)
        vz::buch::sollzeitPruefen(figuren);
    return true;
}

// Repeats the remembered entries on the days as they are stored now, so that values changed by
// others since the take-over are taken into account. Each person is locked before the day is read
// again, as values read earlier could still change. The first failure ends the run with false.
bool vebuchpers::tageImLevelStagen()
{
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    for (const auto &[eingabe, modus] : std::as_const(m_eingaben)) {
        if (!mtZeitwertSperren(kontext(), eingabe.pers_nr)) {
            glMeldung(QStringLiteral("Die Zeitwerte der Person ") + eingabe.pers_nr.trimmed()
                      + QStringLiteral(" konnten nicht gesperrt werden!"));
            return false;
        }
        if (const vz::db::Status st = e.personentagNeuLesen(eingabe.pers_nr, eingabe.datum); !st) {
            glMeldung(st.error().text);
            return false;
        }
        auto tag = e.personentag(eingabe.pers_nr, eingabe.datum);
        if (!tag) {
            glMeldung(tag.error().text);
            return false;
        }
        // the stored rows count as loaded for the rules; those they leave as they were stay display rows
        QSet<qint64> anzeige;
        // The display rows are noted by row number before their mark is changed, since afterwards
        // they could not be told apart from rows that were unchanged from the start.
        for (vz::buch::Zeitwert &z : tag->zeilen)
            if (z.nGeaendert == vz::buch::zustand::Anzeige) {
                anzeige.insert(z.satz);
                z.nGeaendert = vz::buch::zustand::Unveraendert;
            }
        vz::buch::Entwurfshooks hooks(e);
        vz::buch::personStagen(kontext(), *tag, eingabe, modus, hooks);
        // Only rows that the rules left unchanged go back to display. If three display rows were
        // read and the rules changed one, that one keeps its new mark and the other two become
        // display rows again.
        for (vz::buch::Zeitwert &z : tag->zeilen)
            if (z.nGeaendert == vz::buch::zustand::Unveraendert && anzeige.contains(z.satz))
                z.nGeaendert = vz::buch::zustand::Anzeige;
        if (const vz::db::Status st = e.personentagAnwenden(eingabe.pers_nr, eingabe.datum, *tag); !st) {
            glMeldung(st.error().text);
            return false;
        }
    }
    return true;
}

// Takes the entry into the draft and prepares the fields for the next person. An empty person is
// nothing to do and gives true; false means the entry is still in the fields.
bool vebuchpers::uebernehmen()
{
    const QString pers = personNr();
    if (pers.trimmed().isEmpty())
        return true;
    // The list is searched only in new mode; in change mode the person is of course in it already.
    if (m_neuModus)
        for (int z = 0; z < oleListbox->ListCount(); ++z)
            if (code(oleListbox->CellText(z, 1)) == pers) {
                glMeldung(QStringLiteral("Diese Person haben Sie bereits gebucht!"));
                return false;
            }
    // speichern does the same for the live variant but branches off to planSpeichern before that
    // point, so the plan has to do it here.
    if (m_neuModus && m_maske.plan()) // the person's display rows of the day become staged rows
        if (auto tag = m_maske.entwurf().personentag(pers, m_maske.werte().dDispDat)) {
            for (vz::buch::Zeitwert &z : tag->zeilen)
                if (z.nGeaendert == vz::buch::zustand::Anzeige)
                    z.nGeaendert = vz::buch::zustand::Unveraendert;
            if (const vz::db::Status st = m_maske.entwurf().personentagAnwenden(pers, m_maske.werte().dDispDat, *tag);
                !st) {
                glMeldung(st.error().text);
                return false;
            }
        }
    if (!speichern(m_neuModus ? Personmodus::Neu : Personmodus::Geaendert))
        return false;
    listboxfuellen();
    // listboxfuellen has selected the first row, so the person just taken over has to be selected
    // again.
    for (int z = 0; z < oleListbox->ListCount(); ++z)
        if (code(oleListbox->CellText(z, 1)) == pers)
            oleListbox->setListIndex(z);
    maskeloeschen();
    getPers_Nr->textfeld()->setFocus();
    m_maske.entwurf().geaendert = true;
    return true;
}

// Deletes the person of the selected list row, not the one in the entry field. The row key
// identifies the staged row, and pers is then set to that row's person for the steps that follow.
bool vebuchpers::loeschen()
{
    const int zeile = oleListbox->ListIndex();
    if (zeile < 0) {
        glMeldung(QStringLiteral("Sie haben keine Person ausgewählt !"));
        return false;
    }
    vz::buch::Buchungsentwurf &e = m_maske.entwurf();
    QString pers = personNr();
    const QString schluessel = oleListbox->CellText(zeile, m_maske.plan() ? kPlanSpalten : kSpalten);
    if (const auto w = e.werte())
        for (const vz::buch::Entwurfszeile &p : w->pers)
            if (p.zustand != vz::buch::zustand::Geloescht
                && vz::buch::zeilenschluessel(vz::buch::Listenteil::Personen, p.werte) == schluessel) {
                pers = code(p.text("pers_nr"));
                // The values are taken out of the day before the person row is deleted, and a
                // failure here leaves that row as it was.
                if (p.zustand == vz::buch::zustand::Neu) {
                    // new since the last save: every staged value of the person goes with it
                    if (auto tag = e.personentag(pers, m_maske.werte().dDispDat)) {
                        tag->personEntfernen(pers, buchung(), true);
                        if (const vz::db::Status st = e.personentagAnwenden(pers, m_maske.werte().dDispDat, *tag);
                            !st) {
                            glMeldung(st.error().text);
                            return false;
                        }
                    }
                }
                if (const vz::db::Status st = e.loeschen(Staging::Pers, p.satz); !st) {
                    glMeldung(st.error().text);
                    return false;
                }
                oleListbox->RemoveItem(zeile);
                // The selection stays at the same position or moves to the new last row: after row
                // 2 of rows 0 to 2 is removed, two rows remain and row 1 is selected.
                if (oleListbox->ListCount() > 0)
                    oleListbox->setListIndex(qMin(zeile, oleListbox->ListCount() - 1));
                break;
            }
    // speichern reads the person from the entry field, so the deleted person has to be placed
    // there first. maskeloeschen clears it again and unlocks the field that speichern has locked.
    getPers_Nr->setSchluessel(pers);
    speichern(Personmodus::Geloescht);
    maskeloeschen();
    getPers_Nr->textfeld()->setFocus();
    e.geaendert = true;
    return true;
}

void vebuchpers::verwerfen()
{
    // Only the entry fields are given up. What has already been staged for the person stays in the
    // draft.
    maskeloeschen();
    getPers_Nr->textfeld()->setFocus();
}

void vebuchpers::LetzteBuchungChecken()
{
    if (!personNr().trimmed().isEmpty())
        uebernehmen();
}

// ------------------------------------------------------------------ other forms

bool vebuchpers::vorherSpeichern()
{
    // a pending entry under a header the save refuses stays in its fields, and the refusal is said once
    if (!personNr().trimmed().isEmpty() && !m_maske.testen())
        return false;
    // A pending entry is staged first so that the save includes it. A successful take-over empties
    // the person field, in which case the second call after the save finds nothing to do.
    LetzteBuchungChecken();
    if (!m_maske.form().speichern())
        return false;
    LetzteBuchungChecken();
    return true;
}

void vebuchpers::zuschlaegeOeffnen()
{
    if (!vorherSpeichern())
        return;
    // The form opens for the person in the first list row, whatever row is selected, and gets that
    // row's rate from column 3. With an empty list no form opens.
    const bool zeilen = oleListbox->ListCount() > 0;
    if (zeilen) {
        const QString pers = code(oleListbox->CellText(0, 1));
        if (!pers.trimmed().isEmpty())
            oeffneForm(QStringLiteral("beperszkto"),
                       {pers, m_maske.oDatum ? m_maske.oDatum->datum() : m_maske.werte().dDispDat,
                        m_maske.werte().cAuft_Nr, m_maske.werte().nDisp_Nr, false,
                        glListVal(oleListbox->CellText(0, 3))});
    }
    // The cursors are filled again after the form closes, so that changes made there show up here.
    m_maske.form().CursorFuellen();
    if (zeilen && oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
}

void vebuchpers::sondertageOeffnen()
{
    const int zeile = oleListbox->ListIndex();
    const QDate datum = m_maske.oDatum ? m_maske.oDatum->datum() : m_maske.werte().dDispDat;
    // Without a selected row the form is opened with ten blanks as the person.
    QString pers(10, u' ');
    if (zeile < 0) {
        if (!vorherSpeichern())
            return;
    } else {
        // the calendar's change reloads the disposition: unsaved entries are asked for first
        if (!m_maske.speicherFrage())
            return;
        pers = code(oleListbox->CellText(zeile, 1));
    }
    const std::optional<QVariant> geaendert = oeffneFormWert(QStringLiteral("befzpers"), {pers, false, datum});
    // The pause rules are read again whether or not the form reports a change. The costlier reload
    // of the booking happens only when a row was selected and the form returned true.
    pausenregelnLesen();
    if (zeile >= 0 && geaendert && geaendert->toBool()) {
        m_maske.form().CursorFuellen();
        // After the reload the list may be shorter, so the old position is selected only if it
        // still exists.
        if (zeile < oleListbox->ListCount())
            oleListbox->setListIndex(zeile);
    }
}

void vebuchpers::tagesuebersichtOeffnen()
{
    if (!vorherSpeichern())
        return;
    // Without persons the overview opens with no arguments, and since nothing here depends on it,
    // the booking is not reloaded.
    if (oleListbox->ListCount() == 0) {
        oeffneForm(QStringLiteral("vepersta"));
        return;
    }
    oeffneForm(QStringLiteral("vepersta"), {code(oleListbox->CellText(0, 1)),
                                            m_maske.oDatum ? m_maske.oDatum->datum() : m_maske.werte().dDispDat});
    m_maske.form().CursorFuellen();
    if (oleListbox->ListCount() > 0)
        oleListbox->setListIndex(0);
}

void vebuchpers::ListboxKorrigieren()
{
    listenschriftKorrigieren(*oleListbox);
}

void vebuchpersAnmelden()
{
    // Registers how to build this part under its name, so this must have run before a mask asks
    // for "vebuchpers". The mask becomes the Qt parent of the new widget and deletes it along with
    // itself.
    listenteilAnmelden(QStringLiteral("vebuchpers"), [](vebuchmaske &maske) { return new vebuchpers(maske); });
}

} // namespace vz::kl
