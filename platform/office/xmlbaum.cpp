#include "platform/office/xmlbaum.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vz::office {

QString XmlKnoten::attribut(QLatin1String n) const
{
    for (const auto &a : attribute)
        if (a.first == n)
            return a.second;
    return {};
}

bool XmlKnoten::hatAttribut(QLatin1String n) const
{
    for (const auto &a : attribute)
        if (a.first == n)
            return true;
    return false;
}

void XmlKnoten::setzeAttribut(const QString &n, const QString &wert)
{
    for (auto &a : attribute)
        if (a.first == n) {
            a.second = wert;
            return;
        }
    attribute.append({n, wert});
}

void XmlKnoten::entferneAttribut(QLatin1String n)
{
    for (qsizetype i = attribute.size() - 1; i >= 0; --i)
        if (attribute[i].first == n)
            attribute.removeAt(i);
}

const XmlKnoten *XmlKnoten::kind(QLatin1String n) const
{
    for (const XmlKnoten &k : kinder)
        if (k.ist(n))
            return &k;
    return nullptr;
}

XmlKnoten *XmlKnoten::kind(QLatin1String n)
{
    for (XmlKnoten &k : kinder)
        if (k.ist(n))
            return &k;
    return nullptr;
}

QString XmlKnoten::alleTexte() const
{
    if (istText)
        return text;
    QString out;
    for (const XmlKnoten &k : kinder)
        out += k.alleTexte();
    return out;
}

namespace {

void schreibe(QXmlStreamWriter &w, const XmlKnoten &k)
{
    if (k.istText) {
        w.writeCharacters(xmlTauglich(k.text));
        return;
    }
    if (k.kinder.empty())
        w.writeEmptyElement(k.name);
    else
        w.writeStartElement(k.name);
    for (const auto &a : k.attribute)
        w.writeAttribute(a.first, xmlTauglich(a.second));
    if (k.kinder.empty())
        return;
    for (const XmlKnoten &kind : k.kinder)
        schreibe(w, kind);
    w.writeEndElement();
}

} // namespace

QString XmlKnoten::alsText() const
{
    QString out;
    QXmlStreamWriter w(&out);
    schreibe(w, *this);
    return out;
}

bool xmlLesen(const QByteArray &xml, XmlKnoten *wurzel, QString *fehler)
{
    QXmlStreamReader r(xml);
    std::vector<XmlKnoten> stapel;
    bool gefunden = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlKnoten k = XmlKnoten::element(r.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration &ns : r.namespaceDeclarations())
                k.attribute.append({ns.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                          : QStringLiteral("xmlns:") + ns.prefix().toString(),
                                    ns.namespaceUri().toString()});
            for (const QXmlStreamAttribute &a : r.attributes())
                k.attribute.append({a.qualifiedName().toString(), a.value().toString()});
            stapel.push_back(std::move(k));
            break;
        }
        case QXmlStreamReader::EndElement: {
            XmlKnoten k = std::move(stapel.back());
            stapel.pop_back();
            if (stapel.empty()) {
                *wurzel = std::move(k);
                gefunden = true;
            } else {
                stapel.back().kinder.push_back(std::move(k));
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stapel.empty()) {
                auto &kinder = stapel.back().kinder;
                if (!kinder.empty() && kinder.back().istText)
                    kinder.back().text += r.text();
                else
                    kinder.push_back(XmlKnoten::textKnoten(r.text().toString()));
            }
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !gefunden) {
        if (fehler)
            *fehler = r.hasError() ? r.errorString() : QStringLiteral("kein Element");
        return false;
    }
    return true;
}

QByteArray xmlSchreiben(const XmlKnoten &wurzel)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    schreibe(w, wurzel);
    w.writeEndDocument();
    return out;
}

QString xmlTauglich(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        out += c;
    }
    return out;
}

} // namespace vz::office
