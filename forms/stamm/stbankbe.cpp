/*
 * Edits one bank in fields that are not bound to the cursor: MaskeFuellen copies the current row
 * into them, MaskeInit empties them for a new bank, and MaskeSpeichern writes them back after
 * testen has accepted them. StammdatenModus decides between changing the current row and appending
 * one. For a new bank the id on screen is only a proposal from neueId, and the final one is
 * assigned during the save. m_angehaengt remembers between save attempts that the new row is
 * already in the cursor's buffer.
 */
#include "forms/stamm/stbankbe.h"

#include "klassen/glgetlab/eingabeformat.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glneuenummer.h"
#include "programs/glutil/gltable.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Returns the widget with its own type, so creating, naming and assigning it to a member fit in
// one expression.
template <class T>
T *mitName(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

stbankbe::stbankbe(QWidget *parent) : frmstammdatendetail(QStringLiteral("stbankbe"), parent)
{
    setObjectName(QStringLiteral("stbankbe"));
    setWindowTitle(QStringLiteral("Bank"));
    KeyFeld = QStringLiteral("STR(blz,8)+STR(blzid,6)");
    // The pattern has to accept fewer than 8 digits, or the code could not be typed digit by
    // digit; testen asks for the full length.
    getNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), getNr));
    getNr->setToolTip(QStringLiteral("Bankleitzahl"));
    getId = mitName(new geteingabefeld(this), "getId");
    getId->setEnabled(false);
    getKbez = mitName(new gettext30(this), "getKbez");
    getPlz = mitName(new geteingabefeld(this), "getPlz");
    getPlz->setMaxLaenge(5);
    getOrt = mitName(new gettext30(this), "getOrt");
    getBic = mitName(new getbic(this), "getBic");
    int y = 130;
    // Caption and field share a row, and rows are 28 pixels apart from y = 130: ID at 130,
    // Kurzbezeichnung at 158, down to BIC at 242.
    for (auto [text, feld] : {std::pair<const char *, QWidget *>{"ID", getId}, {"Kurzbezeichnung", getKbez},
                              {"PLZ", getPlz}, {"Ort", getOrt}, {"BIC", getBic}}) {
        auto *lab = new labfuehrungstext(QString::fromUtf8(text), this);
        lab->setGeometry(10, y, 110, 20);
        feld->setGeometry(125, y, 200, 22);
        y += 28;
    }
    // getId is left out because the program fills it, so it never counts as a change by the user.
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getNr), static_cast<geteingabefeld *>(getBez),
                              static_cast<geteingabefeld *>(getKbez), getPlz, static_cast<geteingabefeld *>(getOrt),
                              static_cast<geteingabefeld *>(getBic)})
        connect(f, &geteingabefeld::interaktivGeaendert, this, [this] { lGeaendert = true; });
    // the id a new bank code would get
    connect(getNr, &geteingabefeld::bestaetigt, this, [this] {
        if (StammdatenModus == QLatin1String("N") && blz() > 0)
            getId->setWert(QString::number(neueId(blz())));
    });
}

stbankbe::~stbankbe() = default;

// Gives 0 for an empty or unreadable code; the id proposal in the constructor is skipped for that
// value.
qint64 stbankbe::blz() const
{
    bool ok = false;
    const qint64 n = getNr->text().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

qint64 stbankbe::neueId(qint64 blz)
{
    const auto sitzung = datensitzung();
    if (!sitzung)
        return 0;
    const auto r =
        sitzung->query(vz::db::Query(QStringLiteral("SELECT max(\"blzid\") FROM {bank} WHERE \"blz\" = ?"), {blz}));
    if (!r) {
        glDatenfehler(r.error());
        return 0;
    }
    // For a code without banks max() yields one row holding NULL, which reads as 0 and gives id 1.
    // With ids 1, 2 and 5 stored the result is 6; gaps are not filled.
    return (r->rows.isEmpty() ? 0 : r->rows.front().value(0).toLongLong()) + 1;
}

// Without a current row all fields become empty rather than showing a 0 for code and id. The code
// is closed here because it is part of the key of a stored bank.
bool stbankbe::MaskeFuellen()
{
    const vz::db::Cursor *c = hauptTabelle();
    const bool zeile = c && c->onRow();
    const auto text = [&](const char *f) {
        return zeile ? c->value(QString::fromLatin1(f)).toString().trimmed() : QString();
    };
    getNr->setWert(zeile ? QString::number(c->value(QStringLiteral("blz")).toLongLong()) : QString());
    getId->setWert(zeile ? QString::number(c->value(QStringLiteral("blzid")).toLongLong()) : QString());
    getBez->setWert(text("bez"));
    getKbez->setWert(text("kbez"));
    getPlz->setWert(text("plz"));
    getOrt->setWert(text("ort"));
    getBic->setWert(text("bic"));
    getNr->setEnabled(false);
    // Reset after the fields are filled, so that the form counts as unchanged until the user
    // types.
    lGeaendert = false;
    return frmstammdatendetail::MaskeFuellen();
}

// Unlike MaskeFuellen this opens the code for typing and puts the focus there; the id stays empty
// until a code is confirmed.
bool stbankbe::MaskeInit()
{
    for (geteingabefeld *f : {static_cast<geteingabefeld *>(getNr), getId, static_cast<geteingabefeld *>(getBez),
                              static_cast<geteingabefeld *>(getKbez), getPlz, static_cast<geteingabefeld *>(getOrt),
                              static_cast<geteingabefeld *>(getBic)})
        f->setWert(QString());
    getNr->setEnabled(true);
    getNr->setFocus(Qt::OtherFocusReason);
    lGeaendert = false;
    return true;
}

bool stbankbe::testen()
{
    if (!frmstammdatendetail::testen())
        return false;
    // Only a new bank is checked for length, since the code of a stored one is closed and could
    // not be corrected here.
    if (StammdatenModus == QLatin1String("N") && getNr->text().trimmed().size() != 8) {
        glMeldung(QStringLiteral("Die Bankleitzahl muss 8 Stellen haben!"));
        getNr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (getBez->text().trimmed().isEmpty()) {
        glMeldung(QStringLiteral("Bitte Füllen Sie das Feld Bezeichnung aus!"));
        getBez->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // bicFehler returns the message to show, and an empty string means that the BIC is accepted.
    if (const QString fehler = vz::kl::bicFehler(getBic->text().trimmed()); !fehler.isEmpty()) {
        glMeldung(fehler);
        getBic->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Discarding ends the attempt with the buffered row, so the next save of a new bank must append
// again.
bool stbankbe::Verwerfen()
{
    m_angehaengt = false;
    return frmstammdatendetail::Verwerfen();
}

// Puts the field values into the cursor's row first and then saves. False keeps lGeaendert set, so
// the input still counts as unsaved.
bool stbankbe::MaskeSpeichern()
{
    vz::db::Cursor *c = hauptTabelle();
    if (!c)
        return false;
    tabelleWaehlen(c->alias());
    vz::db::RowValues werte{{QStringLiteral("bez"), getBez->text().trimmed()},
                            {QStringLiteral("kbez"), getKbez->text().trimmed()},
                            {QStringLiteral("plz"), getPlz->text().trimmed()},
                            {QStringLiteral("ort"), getOrt->text().trimmed()},
                            {QStringLiteral("bic"), getBic->text().trimmed().toUpper()}};
    vz::db::Status s;
    if (StammdatenModus == QLatin1String("N")) {
        werte.insert(QStringLiteral("blz"), blz());
        // On a repeated save after a failure the appended row is still in the buffer, recognised
        // by its negative record number. It is overwritten, because a second append would leave
        // two new rows for one bank.
        if (m_angehaengt && c->onRow() && c->recno() < 0)
            s = c->replace(werte);
        else {
            s = c->append(werte);
            m_angehaengt = s.ok();
        }
        if (!s.ok()) {
            glDatenfehler(s.error());
            return false;
        }
        // the id under the bank code's number lock, inside the save
        const auto id = glSpeichernMitNeuerNummer(datensitzung(), c->alias(), QStringLiteral("blzid"), 1,
                                                  {{QStringLiteral("blz"), blz()}});
        // m_angehaengt stays true on this path, which lets the next attempt reuse the buffered
        // row.
        if (!id)
            return false;
        m_angehaengt = false;
        // Shows the id really assigned, which can differ from the proposal if another workstation
        // saved a bank under this code meanwhile.
        getId->setWert(QString::number(*id));
    } else if (c->onRow()) {
        // For a stored bank werte holds neither code nor id, so the key cannot change.
        if (s = c->replace(werte); !s.ok()) {
            glDatenfehler(s.error());
            return false;
        }
        if (!speichernUndSpiegeln())
            return false;
    }
    lGeaendert = false;
    return true;
}
