// The quick entry's header steps: the Person button, the search of a
// person's bookings (getAuftPers), the date rules' messages, the order's
// refusal when closed, its text and place, its activity list and its setting
// `auftaart`, the planned job picked with the order (`AufträgeDisponieren`),
// the activity's surcharge account, the place chain of object and street, the
// new-order and order-overview buttons, the closing box, the text modules and
// the clock-time switch. Forms of other parts open by name through the table
// of forms; a form not entered leaves the step as its "nothing chosen".

#include "forms/schnellerfassung/veauftff.h"

#include "klassen/buchen/suchenbuchen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/projekt/startdienste.h"
#include "klassen/projekt/suchenfeld.h"
#include "klassen/projekt/textbausteine.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glrechte.h"
#include "programs/mtutil/mtzeit.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

namespace {

// ToAwKey after a selection form, cleared.
QString auswahlNehmen()
{
    // Reading also empties ToAwKey, so one form's choice can't be taken for the answer of the
    // next. The callers clear it again before opening a form, because the key is shared by the
    // forms opened here.
    const QString k = ProjektUmgebung().text(QStringLiteral("ToAwKey"));
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    return k;
}

} // namespace

// Only the header's own widgets are created here. getText, getctrlTeamBuch, getAuftrag, the date
// fields, getAart, getObje and getStra are dereferenced below, so they must exist before this
// runs. The new widgets get `this` as parent, and Qt deletes them with the form.
void schnellerfassung::kopfAnlegen()
{
    Cmdbutton1 = new cmdbutton(this);
    Cmdbutton1->setObjectName(QStringLiteral("Cmdbutton1"));
    Cmdbutton1->setCaption(QStringLiteral("\\<Person"));
    Cmdbutton1->setToolTip(
        QStringLiteral("Linke Maustaste - Auswahl nach Personalnr, Rechte Maustaste - Auswahl nach Name"));
    Cmdbutton1->setFocusPolicy(Qt::NoFocus);
    Cmdbutton1->setGeometry(660, 28, 70, 22);
    // The click handler passes on which button was used. A right click reaches personKnopf(true)
    // by either handler and searches by name.
    Cmdbutton1->setClick([this](bool rechts) { personKnopf(rechts); });
    Cmdbutton1->setRightClick([this] { personKnopf(true); });

    getAuftPers = new geteingabefeld(this);
    getAuftPers->setObjectName(QStringLiteral("getAuftPers"));
    getAuftPers->setToolTip(QStringLiteral("Nummer+<ENTER> = Suchen Aufträge,   Text+<STRG+ENTER> = Suchen "
                                           "Auftragstext,Person oder Tätigkeit"));
    getAuftPers->setFocusPolicy(Qt::ClickFocus); // no tab stop
    getAuftPers->setGeometry(740, 28, 150, 22);
    getAuftPers->installEventFilter(this);

    // The setting steers taetigkeitGewaehlt: "2" binds the activity to the order's list, a number
    // above 0 brings the hint for an activity that doesn't fit, and the fallback "0" does neither.
    aart_auftrag = ProjektUmgebung().text("auftaart").trimmed();
    if (aart_auftrag.isEmpty())
        aart_auftrag = QStringLiteral("0");

    Cmdneu1 = new cmdbutton(this);
    Cmdneu1->setObjectName(QStringLiteral("Cmdneu1"));
    Cmdneu1->setCaption(QStringLiteral("+"));
    Cmdneu1->setToolTip(QStringLiteral("Neuen Datensatz anlegen"));
    Cmdneu1->setFocusPolicy(Qt::NoFocus);
    Cmdneu1->setClick([this](bool) { neuerAuftrag(); });
    butInfoAuftrag = new cmdbutton(this);
    butInfoAuftrag->setObjectName(QStringLiteral("butInfoAuftrag"));
    butInfoAuftrag->setCaption(QStringLiteral("i"));
    butInfoAuftrag->setToolTip(QStringLiteral("Buchungen Auftrag anzeigen"));
    butInfoAuftrag->setFocusPolicy(Qt::NoFocus);
    butInfoAuftrag->setClick([this](bool) { auftragsuebersicht(); });
    getctrlErledigt = new QCheckBox(QStringLiteral("Auftrag erledigen"), this);
    getctrlErledigt->setObjectName(QStringLiteral("getctrlErledigt"));
    getctrlErledigt->setToolTip(QStringLiteral("Den aktuellen Auftrag als erledigt kennzeichnen"));
    // Locked until erledigtFreigeben has looked at the program, the user's right and the order's
    // status.
    getctrlErledigt->setEnabled(false);
    getctrlErledigt->setGeometry(825, 460, 120, 22);
    LabMengeEH = new QLabel(this);
    LabMengeEH->setObjectName(QStringLiteral("LabMengeEH"));
    LabMengeEH->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labErledigt = new QLabel(QStringLiteral("Arbeit erledigt"), this);
    labErledigt->setObjectName(QStringLiteral("labErledigt"));
    labErledigt->hide();
    butZeit = new cmdbutton(this);
    butZeit->setObjectName(QStringLiteral("butZeit"));
    butZeit->setCaption(QStringLiteral("Ze\\<it Aus"));
    butZeit->setToolTip(QStringLiteral("Zeitraum buchen - Ein oder Ausschalten"));
    butZeit->setFocusPolicy(Qt::NoFocus);
    butZeit->setGeometry(500, 530, 90, 28);
    butZeit->setClick([this](bool) { zeitSchalten(); });
    // The text field's right click and Ctrl+Enter are judged in kopfTaste, as is Enter in
    // getAuftPers.
    getText->installEventFilter(this);
    getctrlTeamBuch->setText(QStringLiteral("Teambuchung"));

    // auftragPruefen gives a verdict that can refuse the order. The steps that fill the mask from
    // an accepted order sit in auftragGewaehlt instead.
    getAuftrag->zusatzValid = [this] { return auftragPruefen(); };
    connect(getAuftrag, &geteingabefeld::bestaetigt, this, [this] { auftragGewaehlt(); });
    // after the date rules of the field (its presets and the move question)
    connect(getVonDatum, &geteingabefeld::bestaetigt, this, [this] {
        if (m_sondertag && !m_optionen.einzelrahmen)
            glMeldung(QStringLiteral("Achtung:\n\nFür diesen Mitarbeiter ist ein Sondertag (Urlaub, Krank, ...) "
                                     "eingetragen!"));
    });
    connect(getBisDatum, &geteingabefeld::bestaetigt, this, [this] { bisDatumPruefen(); });
    // The result of taetigkeitGewaehlt is dropped here, so a false from it doesn't refuse the
    // field by this path.
    connect(getAart, &geteingabefeld::bestaetigt, this, [this] { taetigkeitGewaehlt(); });
    connect(getObje, &geteingabefeld::bestaetigt, this, [this] { objektGewaehlt(); });
    connect(getStra, &geteingabefeld::bestaetigt, this, [this] { strasseGewaehlt(); });
}

// Puts the cost vehicle and the hourly rate in one row below the activity field and returns the
// row's bottom edge, so that the caller can go on below it. The geometry of getAart must be final
// before this runs.
int schnellerfassung::kopfPlatzieren()
{
    static constexpr int kAbstand = 40;
    const QRect aart = getAart->geometry();
    const int y = aart.y() + kAbstand;
    const int satzBreite = 80;
    // The two fields share the activity's width with a gap of 10. With getAart at x 10 and 300
    // wide, the vehicle takes 10 to 219 and the rate 230 to 309, which is also the right edge of
    // getAart, since QRect::right() is x + width - 1.
    getFuma_Nr->setGeometry(aart.x(), y, aart.width() - satzBreite - 10, aart.height());
    getStdSatz->setGeometry(aart.right() - satzBreite + 1, y, satzBreite, aart.height());
    // Both fields have their place now, so they leave the list m_unterhalb and aren't handled a
    // second time through it.
    m_unterhalb.removeAll(getStdSatz);
    m_unterhalb.removeAll(getFuma_Nr);
    for (const auto &[feld, text] : {std::pair<QWidget *, const char *>{getFuma_Nr, "Kostenfahrzeug"},
                                     std::pair<QWidget *, const char *>{getStdSatz, "Stundensatz"}}) {
        auto *l = new labfuehrungstext(QString::fromUtf8(text), this);
        // The caption starts 18 above its field and is 16 high, leaving 2 free. With the row
        // distance of 40 it begins 22 below the top of getAart, so an activity field of up to 22
        // in height isn't covered.
        l->setGeometry(feld->x(), feld->y() - 18, feld->width(), 16);
        l->show();
    }
    // the switches of the entry in one row beside the team box
    getctrlTeamBuch->resize(getctrlTeamBuch->sizeHint().width(), getctrlTeamBuch->height());
    getctrlErledigt->setGeometry(getctrlTeamBuch->geometry().right() + 10, getctrlTeamBuch->y(),
                                 getctrlErledigt->sizeHint().width(), getctrlTeamBuch->height());
    return getFuma_Nr->geometry().bottom();
}

// Needs the finished layout, since it reads the geometry and visibility of the order and quantity
// fields. The order field is made 48 narrower on each run, so the layout must have set its width
// anew before this is called again.
void schnellerfassung::kopfNachLayout()
{
    // the order's two buttons at the right end of its field
    if (getAuftrag->width() > 100) {
        // The geometry is copied before the resize, because the buttons are placed by the old
        // right edge. For a field at x 100 and 200 wide that edge is 299: the field then ends at
        // 251, Cmdneu1 covers 254 to 275 and butInfoAuftrag 278 to 299.
        const QRect g = getAuftrag->geometry();
        getAuftrag->resize(g.width() - 48, g.height());
        Cmdneu1->setGeometry(g.right() - 45, g.y(), 22, g.height());
        butInfoAuftrag->setGeometry(g.right() - 21, g.y(), 22, g.height());
    }
    // isVisibleTo(this) tells whether the field would show once the form does. isVisible() would
    // be false for as long as the form itself is still hidden.
    for (QWidget *w : {static_cast<QWidget *>(Cmdneu1), static_cast<QWidget *>(butInfoAuftrag)})
        w->setVisible(getAuftrag->isVisibleTo(this));
    labErledigt->setGeometry(getAuftrag->x() + 60, getAuftrag->y() - 18, 120, 16);
    // the unit at the right end of the quantity's caption row
    LabMengeEH->setGeometry(getMenge->geometry().right() - 59, getMenge->y() - 18, 60, 16);
    LabMengeEH->setVisible(getMenge->isVisibleTo(this));
    labErledigt->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    // no new order in the booking-only and the planning program
    if (programm == QLatin1String("VR_BUCHEN") || programm == QLatin1String("VR_PLANUNG")) {
        // This has to follow the loop above, which would show the button again wherever the order
        // field is visible.
        Cmdneu1->hide();
        Cmdneu1->setEnabled(false);
    }
    // a layout whose from-time is a tab stop needs no switch
    butZeit->setEnabled(m_layout.butZeitAktiv);
    m_zeitEin = false;
    erledigtFreigeben();
}

// True means the event is used up and the field doesn't see it; false leaves it to normal
// handling. For getText, true also keeps the field's own context menu from opening.
bool schnellerfassung::kopfTaste(QObject *objekt, QEvent *e)
{
    if (objekt == getText) {
        // a right click, or Ctrl+Enter, appends text modules
        const bool rechts = e->type() == QEvent::ContextMenu;
        bool strgEnter = false;
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            // Qt reports the main Enter key as Key_Return and the one on the number pad as
            // Key_Enter, so both are tested.
            strgEnter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                        k->modifiers().testFlag(Qt::ControlModifier);
        }
        if (!rechts && !strgEnter)
            return false;
        textbausteine();
        return true;
    }
    if (objekt != getAuftPers || e->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // Enter alone searches by number (1), with Ctrl by text, person or activity (2), as the
    // field's tooltip promises.
    buchungenSuchen(k->modifiers().testFlag(Qt::ControlModifier) ? 2 : 1);
    return true;
}

// ------------------------------------------------------------ person

void schnellerfassung::personKnopf(bool nachName)
{
    // the pending entry is taken over first; with no order in the mask there
    // is none, and the search opens at once (the older form then does nothing)
    const bool offen = !getAuftrag->text().trimmed().isEmpty();
    // With an empty order field, the older form stops here. Otherwise uebernehmen decides below
    // whether the search may open; if it returns false, the mask stays as it is.
    if (!offen && m_optionen.einzelrahmen)
        return;
    // The button is locked while the form is open, so that a second click can't start the search
    // again. There is no return between here and the line that enables it again.
    Cmdbutton1->setEnabled(false);
    if (!offen || uebernehmen(false)) {
        ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
        vz::kl::oeffneForm(QStringLiteral("topersawneu"),
                           {false, nachName ? 4 : 3, pers_nr.isEmpty() ? QVariant() : QVariant(pers_nr)});
        // The person number is the first 10 characters of the key, padded with blanks, hence the
        // trim after the cut.
        const QString gewaehlt = auswahlNehmen().left(10).trimmed();
        // personName answers an unknown number with this marker text instead of an empty one, so
        // the comparison must match it exactly.
        if (!gewaehlt.isEmpty() && personName(gewaehlt) != QStringLiteral(">>>>> Fehlt <<<<<")) {
            getPerson->setText(gewaehlt);
            personSetzen(gewaehlt);
        }
        // Runs even when nobody was chosen: the pending entry has been taken over by then, so the
        // mask starts again as a new entry and the list is refilled.
        MaskeLoeschen(true);
        setModus(Modus::Neu);
        CursorFuellen();
    }
    Cmdbutton1->setEnabled(true);
}

// Opens the search form with the text and start date typed in, then reads the chosen booking again
// from the database and moves the mask to its person and date. If nothing is chosen or the booking
// isn't found, the mask is left untouched.
void schnellerfassung::buchungenSuchen(int modus)
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("toauftpersaw"), {modus, getAuftPers->text(), getsuchenVonDatum->datum()});
    const QString k = auswahlNehmen();
    // Trimmed for this test only. The key has fixed columns: order at 0 to 19, disposition at 20
    // to 25, person at 26 to 35, running number at 36 to 41. Trimming k itself could remove
    // leading blanks and shift them all.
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
    // The booking's planned date becomes the start date before personSetzen fills the list, so the
    // list is not built while the old date is still in the field.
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
    // No record, or a failed query, gives an empty list, which taetigkeitGewaehlt takes as "no
    // restriction", not as "nothing allowed".
    if (!r || r->rows.isEmpty())
        return {};
    // One text field holds the whole list, one activity per line. "\r\n" stands first in the
    // pattern so that a Windows line end isn't split twice. "10\r\n20\r\n" gives "10", "20" and an
    // empty entry, which is then dropped as trailing; empty entries between others stay.
    QStringList out;
    for (const QString &z : r->rows.first().value(0).toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        out << z.trimmed();
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Refuses only a closed order, and only for a new entry. An empty field, a booking being changed,
// an unknown order number and a failed query all pass.
bool schnellerfassung::auftragPruefen()
{
    // Hidden before the early returns, so that the mark of the order checked before can't stay
    // beside another one.
    labErledigt->hide();
    if (!m_optionen.einzelrahmen)
        for (const auto &[feld, label] : std::as_const(m_feldLabels))
            if (feld == getAart)
                label->setText(QStringLiteral("Tätigkeit"));
    const QString auft = getAuftrag->text().trimmed();
    if (auft.isEmpty() || m_modus != Modus::Neu)
        return true;
    auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"status\" FROM {auftkopf} WHERE \"auft_nr\" = ?"), {auft}));
    if (!r || r->rows.isEmpty())
        return true;
    const int status = r->rows.first().value(0).toInt();
    // Status 3 is closed: message, field emptied, refused. Status 5 is accepted and only shows the
    // red "Arbeit erledigt" above the field.
    if (status == 3) {
        glMeldung(QStringLiteral("Dieser Auftrag ist bereits als erledigt gekennzeichnet!"));
        getAuftrag->clear();
        return false; // the focus stays in the field
    }
    labErledigt->setVisible(status == 5);
    return true;
}

// Fills the mask in layers: first the order's own text and place, then, if the setting asks for
// it, the values of a planned job, which replace them. It may leave after each layer, and what was
// filled until then stays.
void schnellerfassung::auftragGewaehlt()
{
    // The order handled last is kept before it is overwritten, because the tests for a new choice
    // and for the planned job both compare against it.
    const QString vorher = m_kopfAuftrag;
    const QString auft = getAuftrag->text().trimmed();
    m_kopfAuftrag = auft;
    // Emptied before the returns, so that an empty or unknown order doesn't keep the activity list
    // of the one before.
    mxAart.clear();
    if (auft.isEmpty())
        return;
    // the steps run only for an order that exists
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"status\", \"auft_text\", \"obje_nr\", \"aart_nr\", \"stra_nr\", \"orts_nr\", "
                       "\"kost_nr\" FROM {auftkopf} WHERE \"auft_nr\" = ?"),
        {auft}));
    if (!r || r->rows.isEmpty())
        return;
    mxAart = auftragsTaetigkeiten(auft);
    const QList<QVariant> &a = r->rows.first();
    if (programm != QLatin1String("VR_BUCHEN") || programm == QLatin1String("VR_PLANUNG"))
        getctrlErledigt->setChecked(a.value(0).toInt() == 3);
    // the order's text, and its object for an empty one (an order confirmed
    // again unchanged is no new choice: what the entry holds stays)
    const bool neueWahl = getAuftrag->textBeimEintritt().trimmed() != auft || vorher != auft;
    // Confirming 4711 again, when it was in the field on entry and was also the order handled
    // last, is no new choice, and a text edited by the user survives. If either of the two
    // differs, the order's text replaces it.
    if (neueWahl)
        getText->setText(a.value(1).toString());
    // Unlike the text, the object is filled for a repeated order too, but only into an empty
    // field.
    if (getObje->text().trimmed().isEmpty())
        getObje->setText(a.value(2).toString().trimmed());
    // the layouts that show the order's place take all of it
    // (the older form has no layouts: all of it, for every entry)
    if (neueWahl && (!m_optionen.layouts || QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7"),
                                QStringLiteral("8")}
                        .contains(m_layout.code))) {
        // An order without an activity leaves the one already entered. Object, street, place and
        // cost centre below are overwritten even by empty values, so that they describe one and
        // the same place.
        if (const QString aart = a.value(3).toString().trimmed(); !aart.isEmpty())
            getAart->setText(aart);
        getObje->setText(a.value(2).toString().trimmed());
        getStra->setText(a.value(4).toString().trimmed());
        getOrts->setWert(a.value(5).toDouble());
        getKost->setText(a.value(6).toString().trimmed());
    }
    // the planned job of the order
    if (!ProjektUmgebung().trimmedFlag("AufträgeDisponieren") || (auft == vorher && plan_nr != 0))
        return;
    // Reached only with the setting on. For an unchanged order that already has a planned job
    // (plan_nr not 0) the question isn't repeated; with plan_nr 0 the form opens again.
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("toauftplanaw"), {1, auft});
    const QString k = auswahlNehmen();
    // The order fills the first 20 characters of this key and the plan number the next 6, so
    // "4711" padded to 20 and followed by "    12" means plan 12 of order 4711.
    if (k.trimmed().isEmpty())
        return;
    auto p = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"plan_nr\", \"anfrage_nr\", \"obje_nr\", \"stra_nr\", \"orts_nr\", \"kost_nr\", \"text\", "
                       "\"aart_nr\", \"satzart\", \"fuma_nr\" FROM {auftplan} WHERE \"auft_nr\" = ? AND \"plan_nr\" = ?"),
        {k.left(20).trimmed(), k.mid(20, 6).trimmed().toInt()}));
    if (!p || p->rows.isEmpty())
        return;
    const QList<QVariant> &z = p->rows.first();
    // Enabled only once the planned job has been found in the table, together with the plan and
    // inquiry numbers kept below.
    butUebverloe->cmdAbhaken->setEnabled(true);
    plan_nr = z.value(0).toInt();
    anfrage_nr = z.value(1).toInt();
    getObje->setText(z.value(2).toString().trimmed());
    getStra->setText(z.value(3).toString().trimmed());
    getOrts->setWert(z.value(4).toDouble());
    getKost->setText(z.value(5).toString().trimmed());
    getText->setText(z.value(6).toString());
    getAart->setText(z.value(7).toString().trimmed());
    // the plan's vehicle carries the costs
    kostenfahrzeugSetzen(z.value(8).toString(), z.value(9).toString());
}

// Takes one of three ways: the older form's checks, the strict choice from the order's list
// (setting "2"), or the plain check against the table of activities. True means the activity is
// accepted; false means it is empty or wasn't found.
bool schnellerfassung::taetigkeitGewaehlt()
{
    // Both sides are padded to 10 characters, so trailing blanks make no difference: "12" matches
    // "12" followed by eight blanks. Longer values aren't cut and must match in full.
    const auto inListe = [this](const QString &aart) {
        for (const QString &a : std::as_const(mxAart))
            if (a.leftJustified(10) == aart.leftJustified(10))
                return true;
        return false;
    };
    QString aart = getAart->text().trimmed();
    if (m_optionen.einzelrahmen) {
        // the older form: no list, no setting; deactivated ones are taken, the
        // hint whenever the activity is unknown or outside the order's list
        const auto satz = aart.isEmpty() ? std::nullopt : taetigkeit();
        // Only a hint. An activity that exists but isn't in the order's list goes on to the
        // surcharge and vehicle steps; an unknown one ends at the next test.
        if (!satz || (!mxAart.isEmpty() && !inListe(aart)))
            glMeldung(QStringLiteral("Diese Tätigkeit passt möglicherweise nicht zu diesem Auftrag!"));
        if (!satz)
            return false;
        const QString konto = satz->value(QStringLiteral("zkto_nr")).toString().trimmed();
        if (!konto.isEmpty() && getZkto[0]->text().trimmed() != konto &&
            (getZkto[0]->text().trimmed().isEmpty() ||
             glFrageJN(QStringLiteral("Wollen Sie den Zuschlag 1 durch das tätigkeitsbezogene Zeitkonto ersetzen ?")))) {
            // An empty slot is filled without asking, a different account only after a yes, and
            // the same account needs nothing. The test for empty stands before the question, so
            // the question appears only when something would be lost.
            getZkto[0]->setText(konto);
            zuschlagskontoVerlassen(0);
        }
        kostenfahrzeugNachTaetigkeit(satz->value(QStringLiteral("fumabuch")).toString());
        return true;
    }
    // The strict way needs a list. An order without one goes through the plain check below even
    // with setting "2".
    if (!mxAart.isEmpty() && aart_auftrag == QLatin1String("2")) {
        // Ends here for a listed activity, so the surcharge, quantity and vehicle steps below
        // don't run for it. They do run for one picked in the form.
        if (inListe(aart))
            return true; // accepted as it stands
        // The unsuitable activity is removed before the form opens, so leaving the form without a
        // choice leaves the field empty.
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
    // A deactivated activity counts as not found here, while a NULL in deaktiv counts as active.
    const bool gefunden = r && !r->rows.isEmpty();
    // With a list of 10 and 20, an existing activity 30 is found but doesn't fit: setting "1"
    // shows the hint and the steps below still run, "0" stays silent. An empty list fits whatever
    // is found.
    const bool passt = gefunden && (mxAart.isEmpty() || inListe(aart));
    if (!passt && aart_auftrag.toInt() > 0)
        glMeldung(QStringLiteral("Diese Tätigkeit passt möglicherweise nicht zu diesem Auftrag!"));
    if (!gefunden)
        return false;
    // the activity's own time account in surcharge slot 1
    const auto satz = taetigkeit();
    const QString konto = satz ? satz->value(QStringLiteral("zkto_nr")).toString().trimmed() : QString();
    const QString slot1 = getZkto[0]->text().trimmed();
    // m_aartZkto remembers which account slot 1 has from the activity. After a no to the question,
    // both the slot and this memory stay as they were.
    if (!konto.isEmpty()) {
        if (slot1 != konto &&
            (slot1.isEmpty() ||
             glFrageJN(QStringLiteral("Wollen Sie den Zuschlag 1 durch das tätigkeitsbezogene Zeitkonto ersetzen ?")))) {
            getZkto[0]->setText(konto);
            m_aartZkto = konto;
            zuschlagskontoVerlassen(0, false); // the slot redrawn with the activity's account
        } else if (slot1 == konto) {
            // An account that was already in the slot is remembered as the activity's too, so a
            // later activity without an account clears it.
            m_aartZkto = konto;
        }
    } else if (!m_aartZkto.isEmpty()) {
        // The new activity has no account, but an earlier one had brought one: the account, its
        // value and its amount go together, so no hours or money remain without an account. If
        // nothing is remembered, the slot isn't touched.
        m_aartZkto.clear();
        getZkto[0]->clear();
        getZktoWert[0]->setWert(0.0);
        getZktoBetrag[0]->setWert(0.0);
    }
    mengeNachTaetigkeit(satz);
    kostenfahrzeugNachTaetigkeit(satz ? satz->value(QStringLiteral("fumabuch")).toString() : QString());
    return true;
}

// Starts from "no quantity" and enables the field only when it is shown in this layout, the
// activity has a unit and that unit is found. The unit's name then appears above the field.
void schnellerfassung::mengeNachTaetigkeit(const std::optional<vz::db::RowValues> &satz)
{
    LabMengeEH->clear();
    getMenge->setEnabled(false);
    // No record and an empty unit both become 0, which stands for "no unit".
    const int einheit = satz ? satz->value(QStringLiteral("einheit")).toInt() : 0;
    if (!getMenge->isVisibleTo(this) || einheit == 0)
        return;
    const auto r = datensitzung()->query(
        vz::db::Query(QStringLiteral("SELECT \"bez\" FROM {artieinh} WHERE \"artieinh_nr\" = ?"), {einheit}));
    if (r && !r->rows.isEmpty()) {
        LabMengeEH->setText(r->rows.first().value(0).toString().trimmed());
        getMenge->setEnabled(true);
    } else {
        // The unit's number has no record, so a quantity entered before would have no unit and is
        // set to 0.
        getMenge->setWert(0.0);
    }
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
    // Street and place follow the object even when its fields are empty. The cost centre is
    // treated with more care below: outside the older form, one already entered is kept.
    getStra->setText(z.value(0).toString().trimmed());
    getOrts->setWert(z.value(1).toDouble());
    // the older form always takes the object's cost centre
    if (getKost->text().trimmed().isEmpty() || m_optionen.einzelrahmen)
        getKost->setText(z.value(2).toString().trimmed());
}

// Fills only the place, and only if the street has one: 0 means none, and the place already
// entered stays.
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

// ------------------------------------------------------------ the to-date

void schnellerfassung::bisDatumPruefen()
{
    // the person's entry and leaving date: a warning, the date is kept
    const QDate d = getBisDatum->datum();
    // Without a person or a valid date there is nothing to compare, and no query is made.
    if (pers_nr.isEmpty() || !d.isValid())
        return;
    auto r = datensitzung()->query(vz::db::Query(
        QStringLiteral("SELECT \"eindat\", \"ausdat\" FROM {pers} WHERE \"pers_nr\" = ?"), {pers_nr}));
    if (r && !r->rows.isEmpty())
        mtPersTesten(d, r->rows.first().value(0).toDate(), r->rows.first().value(1).toDate(), true);
}

// ------------------------------------------------------------ order buttons

void schnellerfassung::neuerAuftrag()
{
    ProjektUmgebung().set(QStringLiteral("ToAwKey"), QString());
    vz::kl::oeffneForm(QStringLiteral("auftrag"));
    const QString nr = auswahlNehmen().trimmed();
    // only a new entry takes it; the order steps do not run for it
    if (!nr.isEmpty() && getAuftrag->isEnabled() && m_modus == Modus::Neu) {
        getAuftrag->setText(nr);
        // Remembered as the order handled last, so that auftragGewaehlt doesn't see a change from
        // an older order when the field is confirmed later.
        m_kopfAuftrag = nr;
    }
}

// The order of the tests matters: the question comes only with unsaved changes, and saving starts
// only after a yes. A no opens the overview without saving; a failed save keeps the user in the
// mask.
void schnellerfassung::auftragsuebersicht()
{
    if (lGeaendert && glFrageJN(QStringLiteral("Wollen Sie die aktuelle Buchung erst speichern?")) && !Speichern())
        return;
    // Noted before the form opens and tested again afterwards, so the booking is reloaded only if
    // the mask was in change mode both times.
    const bool aendern = m_modus == Modus::Aendern;
    vz::kl::oeffneForm(QStringLiteral("veauftueau"), {getAuftrag->text().trimmed(), 2});
    // the overview may have changed the loaded booking: it is read again
    if (aendern && m_modus == Modus::Aendern)
        MaskeFuellen();
}

// Sets the closing box from the order's stored status. Without a number, or when the order isn't
// found, the status stays 0: unchecked, and enabled if program and right allow it.
void schnellerfassung::erledigtFreigeben(const QString &auftNr)
{
    int auftStatus = 0;
    if (!auftNr.trimmed().isEmpty())
        if (auto r = datensitzung()->query(vz::db::Query(
                QStringLiteral("SELECT \"status\" FROM {auftkopf} WHERE \"auft_nr\" = ?"), {auftNr.trimmed()}));
            r && !r->rows.isEmpty())
            auftStatus = r->rows.first().value(0).toInt();
    // The booking-only program rules it out first, and the user's right isn't even asked for
    // there.
    const bool erlaubt = programm != QLatin1String("VR_BUCHEN") && glFunktionenRechte(10, false);
    // A closed order shows the box checked and locked, so a closing can't be taken back here.
    getctrlErledigt->setChecked(auftStatus == 3);
    getctrlErledigt->setEnabled(erlaubt && auftStatus != 3);
}

// ------------------------------------------------------------ text and times

void schnellerfassung::textbausteine()
{
    // The result is optional: without one, the text stays exactly as it was.
    if (const auto text = vz::kl::textbausteineAnhaengen(*datensitzung(), getText->text()))
        getText->setText(*text);
}

// Switches whether the two clock times are stops of the Tab key. They can be clicked in either
// state, since StrongFocus is Tab plus click and ClickFocus is click alone.
void schnellerfassung::zeitSchalten()
{
    // Flipped first, because colour, caption, focus rule and the final focus below all follow the
    // new state.
    m_zeitEin = !m_zeitEin;
    QPalette p = butZeit->palette();
    p.setColor(QPalette::ButtonText, m_zeitEin ? QColor(255, 0, 0) : QColor(0, 0, 0));
    butZeit->setPalette(p);
    butZeit->setCaption(m_zeitEin ? QStringLiteral("Ze\\<it Ein") : QStringLiteral("Ze\\<it Aus"));
    for (QWidget *w : {static_cast<QWidget *>(getZeitVon), static_cast<QWidget *>(getZeitBis)})
        w->setFocusPolicy(m_zeitEin ? Qt::StrongFocus : Qt::ClickFocus);
    // The cursor goes where the entry continues: to the from-time when times are booked, otherwise
    // to the number of hours.
    if (m_zeitEin)
        getZeitVon->setFocus();
    else
        getAnzStd->setFocus();
}
