/*
 * Edits the additional posting fields of one order and puts them into the opener's `auftkopf` row.
 * Init combines that row with two values read from the database, splits `frei1` into the fields,
 * and sets defaults or fixed values depending on aktiveigen(). check_brakenfeld is the common
 * gate: it runs on opening, on the result button, before saving and before leaving. Speichern
 * joins the fields again and replaces them in the row, while Splitten and SplittAufheben change
 * `freimemo` there directly. The marker "<Splitt>" in the sender field stands for a cost centre
 * divided over several.
 */
#include "forms/auftrag/stdauftzusf.h"

#include "klassen/glbutton/befehlsgruppen.h"
#include "klassen/glbutton/cmdbutton.h"
#include "klassen/glgetlab/dekorationen.h"
#include "klassen/glgetlab/getcombobox.h"
#include "klassen/glgetlab/geteingabefeld.h"
#include "klassen/glgetlab/labels.h"
#include "klassen/glgetlab/steuerelemente.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/db/valuetext.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glprogramm.h"
#include "programs/glutil/glseek.h"
#include "programs/glutil/gltable.h"
#include "programs/umgebung/umgebung.h"

#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

const QString kAuftkopf = QStringLiteral("auftkopf");
// The marker is 8 characters long, just what the sender field admits, and so also meets the length
// test in check_brakenfeld. A longer one would be cut by the field and no longer compare equal.
const QString kSplitt = QStringLiteral("<Splitt>");

// A laenge of 0 keeps the default length limit of QLineEdit; offen = false makes the field
// read-only, so its text can still be selected and copied.
QLineEdit *feld(QWidget *form, const char *name, int laenge, bool offen = true)
{
    auto *f = new QLineEdit(form);
    f->setObjectName(QString::fromLatin1(name));
    if (laenge > 0)
        f->setMaxLength(laenge);
    f->setReadOnly(!offen);
    return f;
}

labfuehrungstext *label(QWidget *form, const QString &text, const QString &tip = {})
{
    auto *l = new labfuehrungstext(text, form);
    if (!tip.isEmpty())
        l->setToolTip(tip);
    return l;
}

// The rows "number - name" with the number as value.
QList<QList<QVariant>> auswahl(vz::db::Session &s, const QString &sql, const QVariantList &werte)
{
    // After a failed query the message is shown and the list stays empty; the caller goes on with
    // a combo box without rows.
    QList<QList<QVariant>> out;
    auto r = s.query(vz::db::Query(sql, werte));
    if (!r) {
        glDatenfehler(r.error());
        return out;
    }
    for (const auto &row : std::as_const(r->rows)) {
        const QString nr = row.value(0).toString().trimmed();
        out.append({nr + QStringLiteral(" - ") + row.value(1).toString().trimmed(), nr});
    }
    return out;
}

QString comboWert(const getcombobox *c)
{
    return c->wert().toString().trimmed();
}

} // namespace

// ------------------------------------------------------------ frei1

QString auftragZusatzfelderText(const QStringList &werte)
{
    // There are six parts whatever the input, because value(i) gives an empty text past the end: a
    // list with only "a" becomes "a;;;;;". auftragZusatzfelderLesen needs these five separators to
    // find the positions again.
    QStringList teile;
    for (int i = 0; i < 6; ++i)
        teile.append(werte.value(i).trimmed());
    return teile.join(u';');
}

QStringList auftragZusatzfelderLesen(const QString &frei1)
{
    const QStringList teile = frei1.split(u';');
    QStringList out;
    // "a;b" has one separator, so only "a" counts as closed: the result is "a", four empty values
    // and the whole "a;b" as the sixth. An empty `frei1` gives six empty values.
    if (teile.size() < 6) {
        // the values whose closing separator is missing are empty
        for (int i = 0; i < 5; ++i)
            out.append(i < teile.size() - 1 ? teile.at(i).trimmed() : QString());
        out.append(frei1.trimmed());
        return out;
    }
    for (int i = 0; i < 5; ++i)
        out.append(teile.at(i).trimmed());
    // Further separators belong to the sixth value: a text ending in "12;3" after the fifth ";"
    // gives "12;3" and loses nothing.
    out.append(teile.mid(5).join(u';').trimmed());
    return out;
}

// Only the first five characters decide, so "68-06" and "68-0612" both give "68305006". The empty
// result for an unlisted prefix is what makes Init refuse the order.
QString auftragEmpfaengerKostenstelle(const QString &kost_nr)
{
    static const QList<std::pair<const char *, const char *>> tabelle{
        {"68-00", "68001100"}, {"68-01", "68105001"}, {"68-02", "68205002"}, {"68-03", "68305003"},
        {"68-04", "68405004"}, {"68-05", "68505005"}, {"68-06", "68305006"}, {"68-15", "68305020"}};
    const QString anfang = kost_nr.trimmed().left(5);
    for (const auto &[von, nach] : tabelle)
        if (anfang == QLatin1String(von))
            return QString::fromLatin1(nach);
    return QString();
}

// ------------------------------------------------------------ the dialog

stdauftzusf::stdauftzusf(const QString &pcAuft_Nr, QWidget *parent)
    : frmstammdatendetail(QStringLiteral("stdauftzusf"), parent), m_auft(pcAuft_Nr)
{
    setWindowTitle(QStringLiteral("Zusatzfelder Auftrag (SAP Schnittstelle SABU)"));
    setModal(true);
    cProgrammname = QStringLiteral("stdauftzusf");
    lWebSpiegeln = false;
    InitialSelectedAlias = kAuftkopf;
    // Uses the session that is current while the dialog is being constructed, which is the
    // opener's; cursor(kAuftkopf) later has to reach the opener's row and not one of its own.
    datenumgebungImAufrufer(vz::db::currentSession());
    // the number and name of the base stay unused
    for (QWidget *w : std::initializer_list<QWidget *>{getNr, getBez, Labfuehrungstext2, Labfuehrungstext3})
        if (w)
            w->hide();

    const QString kstTip = QStringLiteral("KST wird über Referenz aus Kostenstelle Auftrag ermittelt");
    txtAuft_nr = feld(this, "txtAuft_nr", 20, false);
    txtAuft_nr->setGeometry(10, 8, 200, 22);
    labAendernNeu->setGeometry(380, 8, 100, 20);
    label(this, QStringLiteral(" Auftrag "))->setGeometry(10, 40, 80, 18);
    label(this, QStringLiteral("Bezeichnung"))->setGeometry(10, 62, 120, 18);
    txtText = feld(this, "txtText", 0, false);
    txtText->setGeometry(140, 60, 340, 22);
    txtKost = feld(this, "txtKost", 20, false);
    txtKost->setToolTip(kstTip);
    txtKost->setGeometry(140, 86, 160, 22);

    auto zeile = [this](QWidget *w, const QString &text, const QString &tip, int y) {
        label(this, text, tip)->setGeometry(10, y + 2, 125, 18);
        w->setGeometry(140, y, 240, 22);
    };
    getcboSsako = new getcombobox(this);
    getcboSsako->setObjectName(QStringLiteral("getcboSsako"));
    getcboSsako->setSpaltenbreiten(QStringLiteral("240,0"));
    getcboSsako->setGebundeneSpalte(2);
    getcboSsako->setEnabled(false);
    zeile(getcboSsako, QStringLiteral("Empf. Sachkonto"), QStringLiteral("Empfänder Sachkonto"), 120);
    txtKostEmpf = feld(this, "txtKostEmpf", 8, false);
    txtKostEmpf->setToolTip(kstTip);
    zeile(txtKostEmpf, QStringLiteral("Kostenstelle Empf."), QStringLiteral("Kostebstelle Empfänger (TDL)"), 146);
    getcboUstc = new getcombobox(this);
    getcboUstc->setObjectName(QStringLiteral("getcboUstc"));
    getcboUstc->setSpaltenbreiten(QStringLiteral("240,0"));
    getcboUstc->setGebundeneSpalte(2);
    getcboUstc->setEnabled(false);
    zeile(getcboUstc, QStringLiteral("Steuerkennz."), QStringLiteral("Steuerkennezichen"), 172);
    getcboHsako = new getcombobox(this);
    getcboHsako->setObjectName(QStringLiteral("getcboHsako"));
    getcboHsako->setSpaltenbreiten(QStringLiteral("240,0"));
    getcboHsako->setGebundeneSpalte(2);
    zeile(getcboHsako, QStringLiteral("Sender. Sachkonto"), QStringLiteral("Sender Sachkonto"), 206);
    txtKostSender = feld(this, "txtKostSender", 8);
    // The filter is needed on this field and on txtAnlage only: eventFilter checks the first and
    // refreshes the PSP text from the second when they lose the focus.
    txtKostSender->installEventFilter(this);
    zeile(txtKostSender, QStringLiteral("Kostenstelle Sender"), {}, 232);
    // Narrows the field that zeile has just set to 240 pixels, so that it ends at 260 and the
    // split button fits at 270.
    txtKostSender->setGeometry(140, 232, 120, 22);
    butSplitten = new cmdbutton(this);
    butSplitten->setObjectName(QStringLiteral("butSplitten"));
    butSplitten->setCaption(QStringLiteral("Splitten"));
    butSplitten->setToolTip(QStringLiteral("Splitten auf mehrere Kostenstellen"));
    butSplitten->setClick([this](bool) { Splitten(); });
    butSplitten->setGeometry(270, 230, 80, 26);
    butSplittAufheben = new cmdbutton(this);
    butSplittAufheben->setObjectName(QStringLiteral("butSplittAufheben"));
    butSplittAufheben->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    butSplittAufheben->setToolTip(QStringLiteral("Spittund auf Kostenstellen aufheben"));
    butSplittAufheben->setClick([this](bool) { SplittAufheben(); });
    butSplittAufheben->setGeometry(355, 230, 26, 26);
    txtAnlage = feld(this, "txtAnlage", 20);
    txtAnlage->setToolTip(QStringLiteral("Anlage Nr. nur bei aktivierten Eigenleistungen"));
    txtAnlage->setEnabled(false);
    txtAnlage->installEventFilter(this);
    labAnlage = label(this, QStringLiteral("Anlage Nr."), QStringLiteral("Referenz"));
    labAnlage->setEnabled(false);
    labAnlage->setGeometry(10, 260, 125, 18);
    txtAnlage->setGeometry(140, 258, 200, 22);
    txtAuftrag = feld(this, "txtAuftrag", 12);
    labAuftrag = label(this, QStringLiteral("Auftrag"), QStringLiteral("Referenz"));
    labAuftrag->setGeometry(10, 286, 125, 18);
    txtAuftrag->setGeometry(140, 284, 140, 22);
    txtBelegkopf = feld(this, "txtBelegkopf", 4);
    zeile(txtBelegkopf, QStringLiteral("Belegkopftext"), QStringLiteral("Referenz"), 310);
    txtBelegkopf->setGeometry(140, 310, 60, 22);
    txtPsp = feld(this, "txtPsp", 0, false);
    zeile(txtPsp, QStringLiteral("Text"), QStringLiteral("PSP / Auftragnummer"), 336);
    labAktEL = label(this, QStringLiteral("akt. EL"));
    labAktEL->setGeometry(400, 206, 80, 18);
    labAktEL->hide();
    butErgebnis = new QToolButton(this);
    butErgebnis->setObjectName(QStringLiteral("butErgebnis"));
    butErgebnis->setGeometry(420, 300, 40, 40);
    connect(butErgebnis, &QToolButton::clicked, this, [this] { check_brakenfeld(); });
    // Until the first check the dialog counts as incomplete.
    ergebnisZeigen(false);
    if (Lin3d1)
        Lin3d1->setGeometry(5, 36, 480, 2);
    if (Lin3d2)
        Lin3d2->setGeometry(5, 366, 480, 2);
    butSpeichernAbbrechen->setGeometry(270, 374, 210, 30);
    resize(490, 412);
}

stdauftzusf::~stdauftzusf() = default;

bool stdauftzusf::Init()
{
    // the dialog fills itself from the opener's row: no mode of the overview
    if (!frmbasisform::Init())
        return false;
    txtAuft_nr->setText(m_auft.trimmed());
    auto s = datensitzung();
    vz::db::Cursor *kopf = cursor(kAuftkopf);
    if (!s || !kopf) {
        glMeldung(QStringLiteral("Auftrag kann nicht gelesen werden!"));
        return false;
    }
    // These two values come from the table and not from the opener's cursor, so the order must
    // already be stored: one that exists only in the opener's buffer finds no row, and the dialog
    // does not open.
    auto gelesen = s->query(vz::db::Query(QStringLiteral("SELECT \"kost_nr\", \"aktiveigen\" FROM {auftkopf} WHERE "
                                                         "\"auft_nr\" = ?"),
                                          {vz::db::trimRight(m_auft)}));
    if (!gelesen || gelesen->rows.isEmpty()) {
        if (!gelesen)
            glDatenfehler(gelesen.error());
        glMeldung(QStringLiteral("Auftrag kann nicht gelesen werden!"));
        return false;
    }
    const QString kost = gelesen->rows.front().value(0).toString().trimmed();
    m_aktiveigen = gelesen->rows.front().value(1).toInt();

    // `sako_art` 1 supplies the receiver accounts and 2 the sender accounts. The lists are filled
    // before the stored values are set further down.
    getcboSsako->setZeilen(auswahl(*s, QStringLiteral("SELECT \"sako_nr\", \"bez\" FROM {sako} WHERE \"sako_art\" = ? "
                                                      "ORDER BY \"sako_nr\""),
                                   {1}));
    getcboHsako->setZeilen(auswahl(*s, QStringLiteral("SELECT \"sako_nr\", \"bez\" FROM {sako} WHERE \"sako_art\" = ? "
                                                      "ORDER BY \"sako_nr\""),
                                   {2}));
    getcboUstc->setZeilen(auswahl(*s, QStringLiteral("SELECT \"ustc_nr\", \"bez\" FROM {ustc} WHERE \"bez\" LIKE ? "
                                                     "ORDER BY \"bez\""),
                                  {QStringLiteral("STKZ%")}));

    const QString ssako = kopf->value(QStringLiteral("ssako_nr")).toString().trimmed();
    // Decided before the defaults are set, since afterwards the receiver account would no longer
    // be empty and each order would show "Bearbeiten".
    labAendernNeu->setCaption(ssako.isEmpty() ? QStringLiteral("Neu") : QStringLiteral("Bearbeiten"));
    txtText->setText(kopf->value(QStringLiteral("auft_text")).toString().trimmed());
    txtKost->setText(kost);
    getcboSsako->setWert(ssako);
    getcboHsako->setWert(kopf->value(QStringLiteral("hsako_nr")).toString().trimmed());
    // Value 0, the receiver cost centre, is not taken over from `frei1`; it is derived anew from
    // the order's cost centre at the end, so a change there reaches the dialog.
    const QStringList w = auftragZusatzfelderLesen(kopf->value(QStringLiteral("frei1")).toString());
    txtKostSender->setText(w.value(1));
    getcboUstc->setWert(w.value(2));
    txtAnlage->setText(w.value(3));
    txtBelegkopf->setText(w.value(4));
    txtAuftrag->setText(w.value(5));
    txtPsp->setText(m_auft.trimmed());

    // A split is removed through SplittAufheben, which also empties `freimemo`; typing over the
    // marker would leave the two out of step.
    if (txtKostSender->text() == kSplitt)
        txtKostSender->setReadOnly(true);
    if (comboWert(getcboUstc).isEmpty())
        getcboUstc->setWert(QStringLiteral("A0"));
    // Ordinary orders get a default only where an account is empty, so stored choices survive.
    if (!aktiveigen()) {
        if (comboWert(getcboHsako).isEmpty())
            getcboHsako->setWert(QStringLiteral("48116801"));
        if (comboWert(getcboSsako).isEmpty())
            getcboSsako->setWert(QStringLiteral("38116801"));
    } else {
        // With aktiveigen set, splitting is locked, the sender cost centre is emptied, and both
        // accounts are overwritten whatever was stored. In exchange the asset number opens up,
        // which check_brakenfeld then demands together with the order.
        butSplitten->setEnabled(false);
        butSplittAufheben->setEnabled(false);
        labAuftrag->setForeColor(Qt::blue);
        txtAnlage->setEnabled(true);
        labAnlage->setEnabled(true);
        labAktEL->show();
        txtKostSender->clear();
        txtKostSender->setReadOnly(true);
        getcboSsako->setWert(QStringLiteral("37110099"));
        getcboHsako->setWert(QStringLiteral("78730098"));
        getcboHsako->setEnabled(false);
    }
    pspZeigen();
    // Without a receiver cost centre the dialog does not open; the cost centre has to be corrected
    // in the order itself.
    const QString empfaenger = auftragEmpfaengerKostenstelle(kost);
    if (empfaenger.isEmpty()) {
        glMeldung(QStringLiteral("Empfänger Kostenstelle ungültig - Bitte KST im Auftrag prüfen"));
        return false;
    }
    txtKostEmpf->setText(empfaenger);
    butSpeichernAbbrechen->Command1->setEnabled(nStatus == 2);
    // The result is ignored on purpose of opening: missing entries set the icon and show the
    // message, but the user must get in to fill them.
    check_brakenfeld();
    return true;
}

// The order is the storage order of `frei1`. Init reads positions 1 to 5 back into the same
// fields, so both places must change together.
QStringList stdauftzusf::werte() const
{
    return {txtKostEmpf->text(), txtKostSender->text(), comboWert(getcboUstc), txtAnlage->text(),
            txtBelegkopf->text(), txtAuftrag->text()};
}

// Shows the order number alone, or with an asset number both, as in "4711 - 99". The text is for
// display only and is not among the values saved.
void stdauftzusf::pspZeigen()
{
    const QString anlage = txtAnlage->text().trimmed();
    txtPsp->setText(anlage.isEmpty() ? m_auft.trimmed() : m_auft.trimmed() + QStringLiteral(" - ") + anlage);
}

// Keeps m_ok, the icon and the widget property "ok" in step; a new result should be set only
// through here.
void stdauftzusf::ergebnisZeigen(bool ok)
{
    m_ok = ok;
    butErgebnis->setIcon(style()->standardIcon(ok ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton));
    butErgebnis->setProperty("ok", ok);
}

// Empty and the split marker pass, because whether a sender is required is decided in
// check_brakenfeld. "1234567" fails for its length, "1234567A" because it is no number, and
// "00000000" gets the second message since its value is below 1.
bool stdauftzusf::senderPruefen()
{
    const QString text = txtKostSender->text().trimmed();
    if (text.isEmpty() || text == kSplitt)
        return true;
    bool zahl = false;
    const qint64 wert = text.toLongLong(&zahl);
    QString fehler;
    if (text.size() < 8 || !zahl)
        fehler = QStringLiteral("Kostenstelle 8 Stellen und Wert nicht = 0");
    else if (wert < 1)
        fehler = QStringLiteral("00000000 ist keine gültige Kostenstelle");
    if (fehler.isEmpty())
        return true;
    glMeldung(fehler);
    return false;
}

bool stdauftzusf::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // A read-only field is skipped, as the user could not correct it. Returning false lets the
        // line edit still handle its own loss of focus after the focus has been requested back.
        if (watched == txtKostSender && !txtKostSender->isReadOnly() && !senderPruefen()) {
            txtKostSender->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (watched == txtAnlage)
            pspZeigen();
    }
    return frmstammdatendetail::eventFilter(watched, event);
}

// Collects all gaps into one message instead of stopping at the first. Each call of fehlt
// overwrites fokus, so the cursor lands in the last field reported: if asset number and order are
// both missing, that is txtAuftrag.
bool stdauftzusf::check_brakenfeld()
{
    QString text;
    QWidget *fokus = nullptr;
    auto fehlt = [&](const char *meldung, QWidget *feld) {
        text += QString::fromUtf8(meldung) + u'\r';
        fokus = feld;
    };
    if (comboWert(getcboSsako).isEmpty())
        fehlt("Empfänger Sachonto fehlt", getcboSsako);
    if (comboWert(getcboUstc).isEmpty())
        fehlt("Empfänger Steuerkennzeichen fehlt", getcboUstc);
    const QString sender = txtKostSender->text().trimmed();
    if (!aktiveigen()) {
        const QString hsako = comboWert(getcboHsako);
        if (hsako.isEmpty())
            fehlt("Sender Sackonto fehlt", getcboHsako);
        // The default "48116801" passes; "78730098", which Init sets for aktiveigen, would be
        // refused here and is valid only in the other branch.
        if (!hsako.startsWith(u'4'))
            fehlt("Dieses Sachkonto kann nur bei aktivierten Eigenleistungen verwendet werden.", getcboHsako);
        // Either a sender cost centre or an order is enough. A cost centre that is entered must
        // still have 8 characters, even when an order is given.
        if (sender.isEmpty() && txtAuftrag->text().trimmed().isEmpty())
            fehlt("Sender Kostenstelle oder Auftrag fehlt", txtKostSender);
        else if (!sender.isEmpty() && sender.size() < 8)
            fehlt("Sender Kostenstelle ist nicht 8 stellig", txtKostSender);
    } else {
        // The sender account needs no test in this branch, since Init has set it and disabled its
        // box.
        if (txtAnlage->text().trimmed().isEmpty())
            fehlt("Sender Anlage Nr muss eingetragen werden ", txtAnlage);
        if (txtAuftrag->text().trimmed().isEmpty())
            fehlt("Sender Auftrag muss eingetragen werden ", txtAuftrag);
    }
    ergebnisZeigen(text.isEmpty());
    if (text.isEmpty())
        return true;
    if (fokus)
        fokus->setFocus(Qt::OtherFocusReason);
    glMeldung(QStringLiteral("Achtung:\r\r") + text);
    return false;
}

bool stdauftzusf::QueryUnload()
{
    // left only with complete entries
    if (!check_brakenfeld())
        return false;
    return frmbasisform::QueryUnload();
}

void stdauftzusf::Unload()
{
    // what "Speichern" wrote stays in the opener's buffer for its own save
    frmbasisform::Unload();
}

// Puts the values into the opener's row and closes the dialog. If the replace fails, the dialog
// stays open with the entries intact; if the order is not found, it closes as well, and only the
// return value false tells the caller.
bool stdauftzusf::Speichern()
{
    if (nStatus != 2 || !check_brakenfeld())
        return false;
    vz::db::Cursor *kopf = cursor(kAuftkopf);
    // The seek puts the cursor on this order's row, so that the replace cannot hit another one the
    // opener has moved to. The number is padded to the 20 characters of the key: "4711" is
    // followed by 16 blanks.
    const bool gefunden = kopf && glSeek(m_auft.leftJustified(20, u' '), kAuftkopf, QStringLiteral("auftkopf_1"));
    if (!gefunden) {
        glMeldung(m_auft.trimmed() + QStringLiteral(": Auftrag kann nicht gelesen werden!"));
    } else {
        const vz::db::Status st = kopf->replace({{QStringLiteral("ssako_nr"), comboWert(getcboSsako)},
                                                 {QStringLiteral("hsako_nr"), comboWert(getcboHsako)},
                                                 {QStringLiteral("frei1"), auftragZusatzfelderText(werte())}});
        if (!st.ok()) {
            glDatenfehler(st.error());
            return false;
        }
    }
    Verlassen();
    return gefunden;
}

// Marks the sender as split and then runs the configured split form, if there is one. A cost
// centre already entered is replaced only after the user agrees; otherwise the field keeps its
// text in normal weight.
void stdauftzusf::Splitten()
{
    const QString sender = txtKostSender->text().trimmed();
    if (!sender.isEmpty() && sender != kSplitt) {
        if (!glFrageJN(QStringLiteral("Soll die bestehende Kostenstelle Sender entfernt werden?"))) {
            QFont f = txtKostSender->font();
            f.setBold(false);
            txtKostSender->setFont(f);
            return;
        }
    }
    txtKostSender->setText(kSplitt);
    txtKostSender->setReadOnly(true);
    QFont f = txtKostSender->font();
    f.setBold(true);
    txtKostSender->setFont(f);
    // With no name configured the method ends here, and the marker set above stays in the field.
    const QString name = ProjektUmgebung().text(QStringLiteral("fxp_zusatzfelderimauftrag")).trimmed();
    vz::db::Cursor *kopf = cursor(kAuftkopf);
    if (name.isEmpty() || !kopf)
        return;
    // the split form gets the order's one record (the order table's own
    // field names do not all fit an exchange file) and keeps the split in
    // freimemo, which goes back into the opener's row
    auto s = datensitzung();
    if (!s)
        return;
    const QString alias = QStringLiteral("curZusatzfelder");
    // Closes a cursor that may still be open under this alias before a new one is created. From
    // here on, every way out closes it again.
    s->close(alias);
    auto c = s->createCursor(alias, QStringLiteral("AUFT_NR C (20),KOST_NR C (20),FREIMEMO M"));
    vz::db::Status st = c ? vz::db::Status() : vz::db::Status(c.error());
    if (st.ok())
        st = (*c)->append({{QStringLiteral("auft_nr"), m_auft},
                           {QStringLiteral("kost_nr"), kopf->value(QStringLiteral("kost_nr"))},
                           {QStringLiteral("freimemo"), kopf->value(QStringLiteral("freimemo"))}});
    if (st.ok())
        st = (*c)->setBuffering(vz::db::Buffering::Table);
    if (!st.ok()) {
        s->close(alias);
        glDatenfehler(st.error());
        return;
    }
    // The condition limits the exchange to this order's record.
    glHookAustausch austausch{*c, vz::db::Condition::eq(QStringLiteral("auft_nr"), vz::db::trimRight(m_auft))};
    const glHookErgebnis e = glHookAusfuehren(glHookOrdner(), name, {m_auft.trimmed(), alias}, &austausch);
    if (e.status == glHookStatus::NameAbgelehnt)
        glMeldung(QStringLiteral("Die Zusatzmaske „%1“ wird nicht ausgeführt: ihr Name darf keinen Ordner enthalten.")
                      .arg(name));
    // The memo is taken over only if the hook reports a takeover and the exchange cursor still has
    // a row. The seek comes last, right before the replace, so that the memo goes into this
    // order's row wherever the cursor stood after the hook ran.
    if (e.uebernommen && (*c)->first().ok() && (*c)->onRow()
        && glSeek(m_auft.leftJustified(20, u' '), kAuftkopf, QStringLiteral("auftkopf_1"))) {
        st = kopf->replace(QStringLiteral("freimemo"), (*c)->value(QStringLiteral("freimemo")));
        if (!st.ok())
            glDatenfehler(st.error());
    }
    s->close(alias);
}

// Asks first, writes the log entry, then empties `freimemo` in the opener's row. `frei1` still
// holds the old sender value until Speichern writes it.
void stdauftzusf::SplittAufheben()
{
    if (!glFrageJN(QStringLiteral("Soll die Aufsplittung der Kostenstellen aufgehoben werden?")))
        return;
    glLogbuch(m_auft.trimmed() + QStringLiteral(" -- Aufsplittung der Kostenstellen aufgehoben"));
    vz::db::Cursor *kopf = cursor(kAuftkopf);
    const bool gefunden = kopf && glSeek(m_auft.leftJustified(20, u' '), kAuftkopf, QStringLiteral("auftkopf_1"));
    if (!gefunden) {
        glMeldung(m_auft.trimmed() + QStringLiteral(" -- Auftrag kann nicht gelesen werden!"));
        return;
    }
    const vz::db::Status st = kopf->replace(QStringLiteral("freimemo"), QString());
    if (!st.ok()) {
        glDatenfehler(st.error());
        return;
    }
    // The field is released only after the replace has succeeded. On the earlier returns the
    // marker and the read-only state remain, matching the split that is still in `freimemo`.
    txtKostSender->clear();
    txtKostSender->setReadOnly(false);
    QFont f = txtKostSender->font();
    f.setBold(false);
    txtKostSender->setFont(f);
}
