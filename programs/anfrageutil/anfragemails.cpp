/*
 * Builds the German reply mails of the request desk as plain values and sends them in a separate
 * last step. Feedback and price replies yield one finished mail each; rejections, finished work
 * and take-overs add a line to a caller-owned list in which mailFuer keeps one mail per address.
 * Nothing leaves the program until mailsSenden walks such a list, so a caller can collect lines
 * during its work and send afterwards. No state is kept between calls.
 */
#include "programs/anfrageutil/anfragemails.h"

#include "platform/core/runden.h"
#include "platform/office/mail.h"
#include "programs/glutil/glmail.h"
#include "programs/glutil/gltext.h"

#include <QLocale>

namespace vz::anfr {

namespace {

const QString kStriche(10, u'_');

// Finds the mail by its trimmed address, compared case-sensitively, or appends a new one. The
// reference points into the list and holds only until the next append, so callers add their line
// at once. Since an existing mail keeps its subject, each kind of notice needs its own list;
// otherwise a take-over line could land under a rejection subject.
Anfragemail &mailFuer(QList<Anfragemail> &mails, const QString &adresse, const QString &betreff)
{
    const QString an = adresse.trimmed();
    for (Anfragemail &m : mails)
        if (m.adresse == an)
            return m;
    mails.append({an, betreff, {}});
    return mails.last();
}

QString tag(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString zeileMitAuftrag(qint64 anfrageNr, const QString &auftNr, const QString &anfrageText)
{
    QString z = QStringLiteral("- Anfrage: ") + mailNummer(anfrageNr) + QStringLiteral("     ");
    if (!auftNr.trimmed().isEmpty())
        z += QStringLiteral("Auftrag: ") + auftNr.trimmed() + QStringLiteral("     ");
    return z + mailAnfragetext(anfrageText) + QStringLiteral("\n\r");
}

} // namespace

QString mailNummer(qint64 anfrageNr)
{
    // Pads but never cuts: 1234 becomes two blanks and "1234", while a seven-digit number keeps
    // all its digits.
    return QString::number(anfrageNr).rightJustified(6, u' ');
}

QString mailAnfragetext(const QString &anfrageText)
{
    return glMemofilter(anfrageText).left(150);
}

Anfragemail rueckmeldungMail(const QString &adresse, const Rueckmeldungsinhalt &i)
{
    Anfragemail m;
    m.adresse = adresse.trimmed();
    m.betreff = QStringLiteral("Rückmeldung Anfrage-Nr. ") + QString::number(i.anfrageNr) + u' '
                + glMemofilter(i.anfrageText).left(200);
    // The entry wins even when the feedback text is filled too. The feedback text is compared
    // untrimmed with the request text, so an unchanged copy of the request is not sent back as an
    // answer.
    if (!i.eintrag.isEmpty())
        m.text += QStringLiteral("Rückmeldung: ") + i.eintrag + kStriche;
    else if (!i.rueckText.trimmed().isEmpty() && i.rueckText != i.anfrageText)
        m.text += QStringLiteral("Rückmeldung: ") + i.rueckText + kStriche;
    if (!i.statusText.trimmed().isEmpty())
        m.text += QStringLiteral("Rückmelde Status: ") + i.statusText.trimmed() + kStriche;
    if (!i.userName1.trimmed().isEmpty())
        m.text += QStringLiteral(" Von: ") + i.userName1.trimmed() + QStringLiteral(", ") + i.userName2.trimmed()
                  + QStringLiteral("\r\r");
    return m;
}

Anfragemail preisantwortMail(const QString &adresse, qint64 anfrageNr, const QString &anfrageText,
                             const QString &eintrag, double preis, const QString &userName1,
                             const QString &userName2)
{
    Anfragemail m;
    m.adresse = adresse.trimmed();
    // Unlike the feedback subject, runs of blanks are collapsed before the cut, so the 200
    // characters are not spent on them.
    m.betreff = QStringLiteral("Rückmeldung Anfrage-Nr. ") + QString::number(anfrageNr) + u' '
                + glMemofilter(anfrageText).simplified().left(200);
    if (const QString t = eintrag.trimmed(); !t.isEmpty())
        m.text += QStringLiteral("Rückmeldung: ") + t + kStriche;
    m.text += QStringLiteral("Rückmelde Status: Preisanfrage") + kStriche;
    // Rounded before formatting, so toString only has to write the two decimals; with the German
    // locale 1234.5 reads "1.234,50".
    m.text += QStringLiteral("Betrag: ") + QLocale(QLocale::German, QLocale::Germany).toString(vz::runden(preis, 2), 'f', 2)
              + kStriche;
    if (!userName1.trimmed().isEmpty())
        m.text += QStringLiteral(" Von: ") + userName1.trimmed() + QStringLiteral(", ") + userName2.trimmed()
                  + QStringLiteral("\r\r");
    return m;
}

void ablehnungZeile(QList<Anfragemail> &mails, const QString &adresse, qint64 anfrageNr, const QString &anfrageText,
                    const QDate &heute)
{
    // A request without a reply address leaves no entry, so mailsSenden does not later name it as
    // an invalid address.
    if (adresse.trimmed().isEmpty())
        return;
    // The subject carries the number of the address's first rejection only: with requests 12 and
    // 15 rejected for one address, it names 12 and the body lists both.
    Anfragemail &m = mailFuer(mails, adresse,
                              QStringLiteral("Vazido Rückmeldung: Anfrage ") + mailNummer(anfrageNr)
                                  + QStringLiteral(" kann leider nicht durchgeführt werden! - ") + tag(heute));
    m.text += QStringLiteral("Anfrage: ") + mailNummer(anfrageNr) + QStringLiteral("     ") + mailAnfragetext(anfrageText)
              + QStringLiteral("\r\n");
}

void arbeitErledigtZeile(QList<Anfragemail> &mails, const QString &adresse, qint64 anfrageNr, const QString &auftNr,
                         const QString &anfrageText, const QDate &datum)
{
    if (adresse.trimmed().isEmpty())
        return;
    Anfragemail &m = mailFuer(mails, adresse,
                              QStringLiteral("Vazido Rückmeldung: Anfragen mit Status ARBEIT ERLEDIGT  - ") + tag(datum));
    m.text += zeileMitAuftrag(anfrageNr, auftNr, anfrageText);
}

void uebernahmeZeile(QList<Anfragemail> &mails, const QString &adresse, qint64 anfrageNr, const QString &auftNr,
                     const QString &anfrageText, const QDate &heute)
{
    if (adresse.trimmed().isEmpty())
        return;
    Anfragemail &m = mailFuer(mails, adresse,
                              QStringLiteral("Vazido Rückmeldung: Anfragen mit Status ÜBERNOMMEN! - ") + tag(heute));
    m.text += zeileMitAuftrag(anfrageNr, auftNr, anfrageText);
}

QString ungueltigeAdresse(const QString &adresse)
{
    return QStringLiteral("Die E-Mail-Adresse '%1' ist ungültig; an sie wurde keine E-Mail gesendet.")
        .arg(glMemofilter(adresse).trimmed());
}

Mailversand mailsSenden(const QList<Anfragemail> &mails, const QString &art)
{
    Mailversand v;
    // With sending switched off the result stays empty altogether: invalid addresses are not
    // checked or named either.
    const QString weg = art.trimmed();
    if (weg.isEmpty() || weg == u"0")
        return v;
    for (const Anfragemail &m : mails) {
        if (!vz::office::mailAdresseGueltig(m.adresse)) {
            v.ungueltig.append(ungueltigeAdresse(m.adresse));
            continue;
        }
        // A mail that fails is noted by its address and the loop goes on, so one bad recipient
        // does not hold up the others.
        if (glMailVerschickt(glMailTo(m.adresse, m.betreff, m.text, QString(), weg)))
            ++v.gesendet;
        else
            v.fehlgeschlagen.append(m.adresse);
    }
    return v;
}

} // namespace vz::anfr
