/*
 * Keeps the time accounts in two forms: stzkto lists them and guards deletion, stzktobe edits one
 * account. Most detail fields are bound to columns of `zkto`; the two season fields are not, so
 * MaskeFuellen and MaskeInit set them by hand and MaskeSpeichern writes them back. testen has to
 * accept the input before MaskeSpeichern runs, because the save takes the season texts as
 * readable. lGeaendert is set by the controls' signals and cleared after filling the form or a
 * successful save.
 */
#include "forms/stamm/stzkto.h"

#include "forms/stamm/zeitstamm.h"
#include "klassen/glforms/frmhilfen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "klassen/gluebersicht/olelistboxstammdaten9.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltable.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace {

const QString kTabelle = QStringLiteral("zkto");
const QString kNummer = QStringLiteral("zkto_nr");

// Gives the text of a kind for both the overview column and the combo of the detail. A kind
// without a name of its own stays visible by its number, for example 7 as "Art 7".
QString artText(int typ)
{
    switch (typ) {
    case 1:
        return QStringLiteral("Standardkonto");
    case 4:
        return QStringLiteral("Zuschlagskonto");
    default:
        return QStringLiteral("Art %1").arg(typ);
    }
}

// "TT.MM" of a season date ("" for none).
QString tagMonat(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM")) : QString();
}

// A season date from "TT.MM" (in a leap year, so that 29.02 passes; only day
// and month count); invalid for an empty text, nullopt for one that is no date.
std::optional<QDate> saisonDatum(const QString &text)
{
    const QString t = text.trimmed();
    // Empty input is a valid answer, "no season", and is returned as an invalid QDate inside a
    // filled optional. Callers have to tell this apart from nullopt, which stands for unreadable
    // input. A lone dot counts as empty too.
    if (t.isEmpty() || t == QLatin1String("."))
        return QDate();
    // One or two digits each, with an optional dot at the end: "1.5", "01.05" and "01.05." all
    // pass. A text with a year, such as "01.05.2024", does not match and is refused.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.?$"));
    const auto m = form.match(t);
    if (!m.hasMatch())
        return std::nullopt;
    // The day is captured first, but QDate wants the month before the day. "31.04" matches the
    // pattern and is then caught by isValid, as April has 30 days. Since the year is the same for
    // every date read here, two of them compare by month and day alone.
    const QDate d(2000, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

// ------------------------------------------------------------ the overview

stzkto::stzkto(QWidget *parent) : frmstammdaten9(QStringLiteral("stzkto"), parent)
{
    setObjectName(QStringLiteral("stzkto"));
    cProgrammname = QStringLiteral("stzkto");
    setWindowTitle(QStringLiteral("Zeitkonten"));
    KeyTyp = QStringLiteral("C");
    KeyFeld = kNummer;
    DataEnvironment().cursors().append(
        zeitstamm::tabellenCursor(kTabelle, QStringLiteral("zkto_1"), QStringLiteral("Cursor1")));
    InitialSelectedAlias = kTabelle;

    // Number and name come straight from their columns; the kind is computed per row by artText,
    // as the table holds only its number.
    oleListbox = listeAnlegen(
        {.spalten = {{.kopf = QStringLiteral("Nummer"), .breite = 100, .feld = kNummer},
                     {.kopf = QStringLiteral("Bezeichnung"), .breite = 300, .feld = QStringLiteral("bez")},
                     {.kopf = QStringLiteral("Art"), .breite = 120, .text = [](const vz::db::Cursor &c) {
                          return artText(c.value(QStringLiteral("typ")).toInt());
                      }}},
         .tag = QStringLiteral("zkto_1")});
    oleListbox->setGeometry(10, 40, 540, 340);
}

stzkto::~stzkto() = default;

bool stzkto::Init()
{
    if (!frmstammdaten9::Init())
        return false;
    return MaskeFuellen(QStringLiteral("A"));
}

bool stzkto::LoeschenTesten()
{
    // Without a session the references cannot be looked up, so deletion is refused.
    const auto sitzung = datensitzung();
    if (!sitzung)
        return false;
    // A grid row names its accounts in ten columns, `zkto_nr1` to `zkto_nr10`; all of them have to
    // be searched, or an account used only in a later column could be deleted.
    QStringList raster;
    for (int i = 1; i <= 10; ++i)
        raster.append(QStringLiteral("zkto_nr%1").arg(i));
    return zeitstamm::loeschenErlaubt(*sitzung, QStringLiteral("Zeitkonto"), Key.toString(),
        {zeitstamm::inSummenkonten(QStringLiteral("Zeitkontensummen")),
            zeitstamm::inTabelle(QStringLiteral("Zeitraster"), QStringLiteral("zras"), raster),
            zeitstamm::inTabelle(QStringLiteral("Sondertage"), QStringLiteral("zson"), {kNummer}),
            zeitstamm::inTabelle(QStringLiteral("Tätigkeiten"), QStringLiteral("aart"), {kNummer}),
            zeitstamm::inTabelle(QStringLiteral("Verrechnungssätze"), QStringLiteral("lobe"), {kNummer}),
            zeitstamm::inTabelle(QStringLiteral("Zeitwerte"), QStringLiteral("zeitwert"), {kNummer}),
            zeitstamm::inTabelle(QStringLiteral("Periodenwerte"), QStringLiteral("zeitperi"), {kNummer}),
            zeitstamm::inTabelle(QStringLiteral("Lohnjournal"), QStringLiteral("lohnjour"), {kNummer}),
            zeitstamm::inEinstellungen({QStringLiteral("zkto_"), QStringLiteral("mobil_zkto")})});
}

std::unique_ptr<frmstammdatendetail> stzkto::detailErzeugen(const QString &name)
{
    // The name is compared without regard to case; other names go to the base class.
    if (name.compare(QLatin1String("stzktobe"), Qt::CaseInsensitive) == 0)
        return std::make_unique<stzktobe>();
    return frmstammdaten9::detailErzeugen(name);
}

// ------------------------------------------------------------ the detail

stzktobe::stzktobe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stzktobe"), parent)
{
    setObjectName(QStringLiteral("stzktobe"));
    setWindowTitle(QStringLiteral("Zeitkonto"));
    KeyFeld = kNummer;
    neuerSchluessel = vz::kl::Schluesselpruefung(kNummer, {QStringLiteral("bez")});
    getNr->setControlSource(QStringLiteral("zkto.zkto_nr"));
    getBez->setControlSource(QStringLiteral("zkto.bez"));
    getKbez = new gettext20(this);
    getKbez->setObjectName(QStringLiteral("getKbez"));
    getKbez->setControlSource(QStringLiteral("zkto.kbez"));
    getTyp = new getcombobox(this);
    getTyp->setObjectName(QStringLiteral("getTyp"));
    // Rows consist of text and number. The second column has width 0 and is the bound one, so the
    // user picks "Zuschlagskonto" and the number 4 goes to `zkto.typ`.
    getTyp->setSpaltenbreiten(QStringLiteral("160,0"));
    getTyp->setGebundeneSpalte(2);
    getTyp->setWertAlsZahl(true);
    getTyp->setControlSource(QStringLiteral("zkto.typ"));
    artenFuellen(1);
    getFormat1 = new getnumerisch3(this);
    getFormat1->setObjectName(QStringLiteral("getFormat1"));
    getFormat1->setControlSource(QStringLiteral("zkto.format1"));
    // The season fields get no control source, since the column holds a date while the user types
    // only day and month.
    getGiltvon = new gettext6(this);
    getGiltvon->setObjectName(QStringLiteral("getGiltvon"));
    getGiltbis = new gettext6(this);
    getGiltbis->setObjectName(QStringLiteral("getGiltbis"));

    auto *raster = new QGridLayout;
    zeitstamm::zeile(raster, 0, QStringLiteral("Kurzbezeichnung"), getKbez, 0, 3);
    zeitstamm::zeile(raster, 1, QStringLiteral("Kontoart"), getTyp);
    zeitstamm::zeile(raster, 1, QStringLiteral("Format"), getFormat1, 2);
    zeitstamm::zeile(raster, 2, QStringLiteral("gültig vom (TT.MM)"), getGiltvon);
    zeitstamm::zeile(raster, 2, QStringLiteral("bis"), getGiltbis, 2);
    const char *tage[][2] = {{"giltammo", "Mo"}, {"giltamdi", "Di"}, {"giltammi", "Mi"}, {"giltamdo", "Do"},
        {"giltamfr", "Fr"}, {"giltamsa", "Sa"}, {"giltamso", "So"}, {"giltamfe", "Feiertag"}};
    int i = 0;
    // Four switches per row: i / 4 picks the row and i % 4 the column. "Sa" has i = 5 and lands in
    // row 4, column 2; "Feiertag" with i = 7 ends the second row.
    for (const auto &t : tage) {
        raster->addWidget(
            zeitstamm::schalter(this, QString::fromUtf8(t[1]), QStringLiteral("zkto.") + QLatin1String(t[0])),
            3 + i / 4, 1 + i % 4);
        ++i;
    }
    auto *rahmen = new QWidget(this);
    rahmen->setLayout(raster);
    rahmen->setGeometry(10, 100, 520, 170);
    resize(qMax(width(), 540), qMax(height(), 330));
    // Has to stay behind the creation of the controls, as findChildren sees only those that exist
    // by now. It searches all levels, so the controls inside the frame are found as well.
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *f = qobject_cast<geteingabefeld *>(w))
            connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
        else if (auto *k = qobject_cast<getcombobox *>(w))
            connect(k, &getcombobox::bestaetigt, this, [this] { lGeaendert = true; });
        else if (auto *s = qobject_cast<getkontroll *>(w))
            connect(s, &getkontroll::bestaetigt, this, [this] { lGeaendert = true; });
}

stzktobe::~stzktobe() = default;

void stzktobe::artenFuellen(int gespeichert)
{
    // The rows are replaced as a whole, so an extra kind offered for the previous account does not
    // linger in the list.
    QList<QList<QVariant>> zeilen{{artText(1), 1}, {artText(4), 4}};
    if (gespeichert != 1 && gespeichert != 4)
        zeilen.append({artText(gespeichert), gespeichert});
    getTyp->setZeilen(zeilen);
}

bool stzktobe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    // The kinds are filled before Refresh, so that the list already holds the stored kind when the
    // bound combo is refreshed. Without a current row, kind 1 and an empty season are used.
    artenFuellen(zeile ? c->value(QStringLiteral("typ")).toInt() : 1);
    Refresh();
    getGiltvon->setWert(zeile ? tagMonat(c->value(QStringLiteral("giltvon")).toDate()) : QString());
    getGiltbis->setWert(zeile ? tagMonat(c->value(QStringLiteral("giltbis")).toDate()) : QString());
    getNr->setEnabled(false);
    // Cleared after the fields have been set, so that filling the form does not count as a change
    // by the user.
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

bool stzktobe::MaskeInit()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    // the new account is a row of the table from the start; the fields write into it
    const vz::db::Status s = c->append({{kNummer, QString()}, {QStringLiteral("typ"), 1}});
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    artenFuellen(1);
    Refresh();
    getGiltvon->setWert(QString());
    getGiltbis->setWert(QString());
    // The code can be typed only here, for a new account; MaskeFuellen closes the field.
    getNr->setEnabled(true);
    getNr->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

bool stzktobe::testen()
{
    // This comes first because the checks of code and name below read the cursor row, not the
    // fields.
    if (!vz::kl::fokusFeldSchreiben(this) || !frmstammdatendetail::testen())
        return false;
    const auto sitzung = datensitzung();
    const vz::db::Cursor *c = hauptTabelle();
    if (!sitzung || !c || !c->onRow())
        return false;
    if (!zeitstamm::neuerSchluesselFrei(*sitzung, *c, kTabelle, kNummer))
        return false;
    if (c->value(QStringLiteral("bez")).toString().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const auto von = saisonDatum(getGiltvon->text());
    const auto bis = saisonDatum(getGiltbis->text());
    // Only unreadable texts are caught here; empty ones pass. If both are unreadable, the focus
    // goes to the start.
    if (!von || !bis) {
        glFehler(QStringLiteral("Der Gültigkeitszeitraum wird als Tag und Monat (TT.MM) angegeben."));
        (von ? getGiltbis : getGiltvon)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Both empty or both filled is accepted; "01.05" with an empty end is refused.
    if (von->isValid() != bis->isValid()) {
        glFehler(QStringLiteral("Der Gültigkeitszeitraum braucht Beginn und Ende."));
        return false;
    }
    // Start and end on the same day pass. A season across the turn of the year is refused: "01.11"
    // to "28.02" gives an end before the start, as both are read in the same year.
    if (von->isValid() && *bis < *von) {
        glFehler(QStringLiteral("Das Ende des Gültigkeitszeitraums liegt vor seinem Beginn; das Zeitkonto würde "
                                "nie gelten."));
        getGiltbis->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool stzktobe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c || !c->onRow())
        return false;
    tabelleWaehlen(c->alias());
    // Both texts are read again and dereferenced without a check, so this relies on testen having
    // accepted them. An empty text writes an invalid date, which tagMonat shows as empty again.
    const vz::db::Status s = c->replace({{QStringLiteral("giltvon"), *saisonDatum(getGiltvon->text())},
        {QStringLiteral("giltbis"), *saisonDatum(getGiltbis->text())}});
    if (!s.ok()) {
        glDatenfehler(s.error());
        return false;
    }
    // A negative record number is taken as a new row; only then is the code registered for the key
    // check. An account stored before skips this step.
    if (c->recno() < 0 && !neuerSchluessel.vormerken(*c))
        return false;
    bool gespeichert;
    {
        // The guard lives only for the update and ends with the inner block, before the result is
        // looked at.
        vz::kl::EigeneTabellen eigene(this);
        gespeichert = glTableUpdate();
    }
    if (!gespeichert)
        return false;
    // Reached only after a successful update; after a failed one the form still counts as changed.
    lGeaendert = false;
    return true;
}
