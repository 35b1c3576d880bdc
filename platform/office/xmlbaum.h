#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

namespace vz::office {

// A small XML tree for the parts of office documents: elements keep their
// names and attributes exactly as written (qualified names with their
// prefixes, namespace declarations as attributes "xmlns:w"), in their order,
// so a part read and written again says the same to the program that reads
// it. Comments and processing instructions are dropped; the XML declaration
// is written anew.
struct XmlKnoten {
    bool istText = false;
    QString name;                           // element: the qualified name ("w:p")
    QString text;                           // text node: its characters
    QList<QPair<QString, QString>> attribute;
    std::vector<XmlKnoten> kinder;

    static XmlKnoten element(const QString &name) { XmlKnoten k; k.name = name; return k; }
    static XmlKnoten textKnoten(const QString &text) { XmlKnoten k; k.istText = true; k.text = text; return k; }

    bool ist(QLatin1String n) const { return !istText && name == n; }
    // The attribute's value; empty when it is missing.
    QString attribut(QLatin1String n) const;
    bool hatAttribut(QLatin1String n) const;
    void setzeAttribut(const QString &n, const QString &wert);
    void entferneAttribut(QLatin1String n);
    // The first child element of that name, or nullptr.
    const XmlKnoten *kind(QLatin1String n) const;
    XmlKnoten *kind(QLatin1String n);
    // The characters of every text node below, in order.
    QString alleTexte() const;
    // The element written as XML text (for comparisons of properties).
    QString alsText() const;
};

// Reads `xml`; false with the reason in `*fehler` when it is not well formed.
bool xmlLesen(const QByteArray &xml, XmlKnoten *wurzel, QString *fehler);
// The tree as a UTF-8 document with an XML declaration (standalone).
QByteArray xmlSchreiben(const XmlKnoten &wurzel);

// `text` without the characters that XML 1.0 cannot hold (controls other than
// tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF).
QString xmlTauglich(const QString &text);

} // namespace vz::office
