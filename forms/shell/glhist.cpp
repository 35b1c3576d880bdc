/*
 * Adds entries on top of a history text and exchanges its results through the settings ToAwKey and
 * ToRepoKey, which outlive the form. Init takes the rejection marker out of ToAwKey, Eintrag
 * extends m_historie and puts its text into ToRepoKey, and the two ways out settle what both hold.
 * Each way out first asks begruendungVorhanden, so a refused close leaves the settings untouched.
 * They are written before closeForm, so the caller finds them ready.
 */
#include "forms/shell/glhist.h"

#include "forms/shell/glmemo.h"
#include "forms/shell/textzeilen.h"
#include "platform/core/clock.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/gltext.h"
#include "programs/umgebung/umgebung.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCR = QStringLiteral("\r");
const QString kAbgelehnt = QStringLiteral("ABGELEHNT");

void setzen(const char *name, const QString &wert)
{
    ProjektUmgebung().set(QString::fromLatin1(name), wert);
}

} // namespace

glhist::glhist(const QString &historie, const QString &titel, QWidget *parent)
    : frmbasisform(QStringLiteral("glhist"), parent), m_historie(historie)
{
    setObjectName(QStringLiteral("glhist"));
    cProgrammname = QStringLiteral("veangeposilt");
    QString caption = QStringLiteral("Historie bearbeiten");
    if (!titel.isEmpty())
        caption += QStringLiteral(" ---> ") + titel;
    setWindowTitle(caption);
    // With CustomizeWindowHint only the hints named here apply; as the close button is not among
    // them, the window has none.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);

    edtHistorie = new QPlainTextEdit(this);
    edtHistorie->setObjectName(QStringLiteral("edtHistorie"));
    edtHistorie->setReadOnly(true);
    edtEintrag = new QPlainTextEdit(this);
    edtEintrag->setObjectName(QStringLiteral("edtEintrag"));
    edtEintrag->setTabChangesFocus(true);
    chkEmail = new QCheckBox(QStringLiteral("E-Mail senden"), this);
    chkEmail->setObjectName(QStringLiteral("chkEmail"));
    chkEmail->setToolTip(QStringLiteral("Der letzte Eintrag wird als E-Mail versendet"));

    butEintrag = new QPushButton(QStringLiteral("+ Eintrag"), this);
    butEintrag->setObjectName(QStringLiteral("butEintrag"));
    butEintrag->setToolTip(QStringLiteral("Text in Hinweisfeld oben anfügen"));
    butSpeichern = new QPushButton(QStringLiteral("Speichern + Verlassen"), this);
    butSpeichern->setObjectName(QStringLiteral("butSpeichern"));
    butAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    butAbbrechen->setObjectName(QStringLiteral("butAbbrechen"));
    butHinweise = new QPushButton(QStringLiteral("Hinweise bearbeiten"), this);
    butHinweise->setObjectName(QStringLiteral("butHinweise"));
    butHinweise->setToolTip(QStringLiteral("Bearbeiten des gesamten Textes in einem eigenen Fenster"));
    // Hidden and disabled: HinweiseBearbeiten returns at once while the button is disabled, even
    // when called directly.
    butHinweise->setVisible(false);
    butHinweise->setEnabled(false);
    // Otherwise Enter in the check box could press one of the buttons, as QDialog gives push
    // buttons that role by default.
    for (QPushButton *b : {butEintrag, butSpeichern, butAbbrechen, butHinweise})
        b->setAutoDefault(false);
    connect(butEintrag, &QPushButton::clicked, this, [this] { Eintrag(); });
    connect(butSpeichern, &QPushButton::clicked, this, [this] { SpeichernVerlassen(); });
    connect(butAbbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    connect(butHinweise, &QPushButton::clicked, this, [this] { HinweiseBearbeiten(); });

    auto *eintrag = new QHBoxLayout;
    eintrag->addWidget(edtEintrag, 1);
    auto *seite = new QVBoxLayout;
    seite->addWidget(butEintrag);
    seite->addWidget(chkEmail);
    seite->addStretch(1);
    eintrag->addLayout(seite);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(butHinweise);
    knoepfe->addStretch(1);
    knoepfe->addWidget(butSpeichern);
    knoepfe->addWidget(butAbbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtHistorie, 3);
    layout->addLayout(eintrag, 1);
    layout->addLayout(knoepfe);
    resize(640, 480);

    historieZeigen();
}

bool glhist::Init()
{
    if (!frmbasisform::Init())
        return false;
    // Read only after the base form has agreed to open; if it refuses, the marker stays in the
    // setting.
    m_ablehnung = ProjektUmgebung().text("ToAwKey") == kAbgelehnt;
    // Read once: from here on the slot is the form's result.
    setzen("ToAwKey", QString());
    if (m_ablehnung) {
        chkEmail->setChecked(true);
        edtEintrag->setPlainText(fuerEingabefeld(QStringLiteral("Auftrag kann nicht durchgeführt werden, ") + kCR
                                                 + QStringLiteral("weil")));
    } else {
        chkEmail->setChecked(false);
        edtEintrag->clear();
    }
    return true;
}

void glhist::historieZeigen()
{
    edtHistorie->setPlainText(fuerEingabefeld(m_historie));
}

void glhist::Eintrag()
{
    // The field's line ends become CR here, the same separator the header line and the stored
    // history use.
    const QString eintrag = ausEingabefeld(edtEintrag->toPlainText(), kCR);
    if (eintrag.isEmpty())
        return;
    // Date and time come from one reading of the clock, so they belong together even around
    // midnight.
    const QDateTime jetzt = vz::Clock::now();
    // Gives ten dashes, the date and then, for user "abc" at five past two, " - 14:05:00 --- abc".
    const QString kopf = QString(10, QLatin1Char('-')) + vz::datumText(jetzt.date()) + QStringLiteral(" - ")
        + jetzt.time().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" --- ")
        + ProjektUmgebung().text("kennwort").trimmed() + kCR;
    // The newest entry stands first: with the old history "x" the result is header CR entry CR
    // "x".
    m_historie = kopf + eintrag + kCR + m_historie;
    // Each entry replaces the one before, so only the last one added is there to be mailed.
    setzen("ToRepoKey", eintrag);
    m_eintragHinzugefuegt = true;
    edtEintrag->clear();
    historieZeigen();
}

bool glhist::begruendungVorhanden()
{
    // The flag is needed besides the field, because Eintrag empties the field: without it, a
    // reason already added would not count and the form could not be closed.
    if (!m_ablehnung || m_eintragHinzugefuegt || !edtEintrag->toPlainText().isEmpty())
        return true;
    glMeldung(QStringLiteral(
        "Es muss ein Begrüngung eingegeben werden, warum der Auftrag nicht ausgeführt werden kann."));
    edtEintrag->setFocus();
    return false;
}

void glhist::SpeichernVerlassen()
{
    if (isClosed() || !begruendungVorhanden())
        return;
    // Hands back m_historie, which contains only what Eintrag has added; text still in the field
    // is not part of it.
    setzen("ToAwKey", m_historie);
    if (!chkEmail->isChecked())
        setzen("ToRepoKey", QString());
    closeForm(QDialog::Accepted);
}

// Abbrechen may be refused for want of a reason, so the answer is whether the form really closed.
bool glhist::Verlassen()
{
    Abbrechen();
    return isClosed();
}

void glhist::Abbrechen()
{
    if (isClosed() || !begruendungVorhanden())
        return;
    setzen("ToAwKey", QString());
    // The entries are dropped: their text must not reach a later mail.
    if (m_eintragHinzugefuegt)
        setzen("ToRepoKey", QString());
    closeForm(QDialog::Rejected);
}

void glhist::HinweiseBearbeiten()
{
    if (!butHinweise->isEnabled())
        return;
    // Emptied first, so that a text found there afterwards can only have been put there while the
    // memo form ran.
    setzen("ToAwKey", QString());
    // An empty text is not taken over; the history then stays as it was.
    if (glmemoBearbeiten(m_historie, QStringLiteral("Historie ")) && !ProjektUmgebung().text("ToAwKey").isEmpty()) {
        m_historie = ProjektUmgebung().text("ToAwKey");
        // The value has been taken over, so the setting is freed again for this form's own result.
        setzen("ToAwKey", QString());
        historieZeigen();
    }
}

// The edited history is not part of the answer; the caller reads it from ToAwKey.
bool glhistBearbeiten(const QString &historie, const QString &titel)
{
    glhist form(historie, titel);
    return vz::ui::formRunner().runModal(form);
}
