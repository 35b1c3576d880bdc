/*
 * Turns a list of input mask fields into an XML document and writes it to disk. The fixed table of
 * defaults supplies the starting list, which a caller can change before passing it on. The
 * document is built completely in memory, with field texts escaped on the way, and then replaces
 * the target file in one step, so a failed write leaves the previous file in place.
 */
#include "programs/stapelutil/mastxml.h"

#include "platform/db/errors.h"

#include <QSaveFile>

namespace vz::stap {

namespace {

// Works in one pass over the source text, so the ampersand of an inserted entity is not escaped a
// second time. Quotes stay as they are, which is enough for element content but not for attribute
// values.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

} // namespace

// The entries are filled by position, so a new member or a changed order in Maskenfeldvorgabe has
// to be followed in each row. An empty label stands where a control has none, as for "Datum".
const QList<Maskenfeldvorgabe> &maskenfeldvorgaben()
{
    // title, control, label, guide text, text editable,
    // mandatory (locked), hint (locked), shown (locked)
    static const QList<Maskenfeldvorgabe> felder = {
        {QStringLiteral("Auftrag"), QStringLiteral("txtAuftrag"), QStringLiteral("labAuftrag"), QStringLiteral("Auftrag"),
         true, true, true, false, true, true, true},
        {QStringLiteral("Auftragstext"), QStringLiteral("txtAufttext"), QString(), QStringLiteral("Auftragstext"), false,
         false, false, false, false, true, false},
        {QStringLiteral("Datum"), QStringLiteral("dDispdat"), QString(), QStringLiteral("Datum"), false, true, true, false,
         true, true, true},
        {QStringLiteral("Dauer"), QStringLiteral("txtDauer"), QStringLiteral("labDauer"), QStringLiteral("Dauer"), true,
         false, false, true, false, true, false},
        {QStringLiteral("Von"), QStringLiteral("txtVonZeit"), QStringLiteral("labVon"), QStringLiteral("Von"), true, false,
         false, false, false, true, false},
        {QStringLiteral("Bis"), QStringLiteral("txtBisZeit"), QStringLiteral("labBis"), QStringLiteral("Bis"), true, false,
         false, false, false, true, false},
        {QStringLiteral("Menge"), QStringLiteral("txtMenge"), QStringLiteral("labMenge"), QStringLiteral("Menge"), true,
         false, false, false, false, true, false},
        {QStringLiteral("Tätigkeit"), QStringLiteral("txtTaetigkeit"), QStringLiteral("labTaetigkeit"),
         QStringLiteral("Taetigk."), true, false, false, true, false, true, false},
        {QStringLiteral("Objekt"), QStringLiteral("txtObjekt"), QStringLiteral("labObje"), QStringLiteral("Objekt"), true,
         false, false, false, false, true, false},
        {QStringLiteral("Personen"), QStringLiteral("lbPersonen"), QStringLiteral("labPersUe"), QStringLiteral("Personen"),
         false, false, false, true, false, true, false},
        {QStringLiteral("Fahrzeuge"), QStringLiteral("lbFahrzeug"), QStringLiteral("labFumaUe"),
         QStringLiteral("Fahrzeuge"), true, false, false, false, false, true, true},
        {QStringLiteral("Material"), QStringLiteral("lbMaterial"), QStringLiteral("labArtiUe"), QStringLiteral("Material"),
         true, false, false, false, false, true, true},
    };
    return felder;
}

QList<Maskenfeld> maskenfelderVorgabe()
{
    QList<Maskenfeld> felder;
    // Title, editability and locks are not carried over. The last two values mean no message of
    // its own, so mastXml writes the standard one.
    for (const Maskenfeldvorgabe &v : maskenfeldvorgaben())
        felder << Maskenfeld{v.objekt, v.label, v.fuehrungstext, v.pflicht, v.hinweis, v.anzeigen, false, QString()};
    return felder;
}

QByteArray mastXml(const QList<Maskenfeld> &felder)
{
    QString text;
    // Ends each line with carriage return and line feed, whatever the platform.
    const auto zeile = [&](const QString &z) { text += z + QStringLiteral("\r\n"); };
    // Only `inhalt` is escaped; `name` and `danach` go out as given, the latter behind the closing
    // tag.
    const auto element = [&](const char *name, const QString &inhalt, const QString &danach = {}) {
        const QString n = QString::fromLatin1(name);
        zeile(u'<' + n + u'>' + escaped(inhalt) + QStringLiteral("</") + n + u'>' + danach);
    };
    zeile(QStringLiteral("<?xml version='1.0'?>"));
    zeile(QStringLiteral("<ArrayOfItemMast xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                         "xmlns:xsd='http://www.w3.org/2001/XMLSchema'>"));
    zeile(QString());
    for (const Maskenfeld &f : felder) {
        zeile(QStringLiteral("<ItemMast>"));
        element("Objekt", f.objekt);
        element("Label", f.label);
        element("LabelCaption", f.fuehrungstext);
        // Mandatory outranks hint: a field with both marks gets "2". By default "Auftrag" gives
        // "2", "Dauer" as a hint "1" and "Menge" "0".
        element("MastTyp", f.pflicht ? QStringLiteral("2") : f.hinweis ? QStringLiteral("1") : QStringLiteral("0"));
        element("Visible", f.anzeigen ? QStringLiteral("1") : QStringLiteral("0"));
        // A field's own message is used even when it is empty. Otherwise the text comes from the
        // guide text, for "Dauer" "Das Feld Dauer ist leer!", with a tab after the closing tag.
        if (f.meldung)
            element("Meldung", f.meldungstext.trimmed());
        else
            element("Meldung", QStringLiteral("Das Feld ") + f.fuehrungstext.trimmed() + QStringLiteral(" ist leer!"),
                    QStringLiteral("\t"));
        zeile(QStringLiteral("</ItemMast>"));
        zeile(QString());
    }
    zeile(QStringLiteral("</ArrayOfItemMast>"));
    // The XML declaration names no encoding, and XML then takes UTF-8 as the default, so the bytes
    // must stay UTF-8.
    return text.toUtf8();
}

vz::db::Status mastXmlSchreiben(const QString &pfad, const QList<Maskenfeld> &felder)
{
    QSaveFile datei(pfad);
    const QByteArray inhalt = mastXml(felder);
    // The order matters: QSaveFile writes to a temporary file and only commit() puts it in the
    // target's place. A short write stops before that, and the unfinished file is discarded.
    // Failures in opening, writing and committing share one message.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit())
        return vz::db::makeError(0, QStringLiteral("Datei kann nicht geöffnet oder erzeugt werden!"));
    return vz::db::Status();
}

} // namespace vz::stap
