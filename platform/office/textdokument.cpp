/*
 * Reads a DOCX package into an editable model, changes it through a cursor with a selection, and
 * writes it back as a package. Leser flattens the XML of the body into blocks and character items,
 * and Schreiber builds the XML again from them; elements outside the model are, with few
 * exceptions, carried along as read. The editing methods share the selection in Daten: they take
 * it in order, split text items at its edges, change the items and then set the selection anew,
 * since places hold raw pointers to paragraphs. The remaining package parts stay as bytes, except
 * that macro parts are dropped on reading. Mail merge works on the XML from Schreiber and reads
 * the result into a new document.
 */
#include "platform/office/textdokument.h"

#include "platform/office/xmlbaum.h"
#include "platform/office/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>

namespace vz::office {

namespace {

using Attribute = QList<QPair<QString, QString>>;

const QLatin1String kP("w:p");
const QLatin1String kR("w:r");
const QLatin1String kT("w:t");
const QLatin1String kPPr("w:pPr");
const QLatin1String kRPr("w:rPr");
const QLatin1String kTbl("w:tbl");
const QLatin1String kTr("w:tr");
const QLatin1String kTc("w:tc");
const QLatin1String kTcPr("w:tcPr");
const QLatin1String kBody("w:body");
const QLatin1String kSectPr("w:sectPr");
const QLatin1String kMarkeAnfang("w:bookmarkStart");
const QLatin1String kMarkeEnde("w:bookmarkEnd");

// The content type of the main part is what tells a document from a template: paket() writes one
// of these two texts into the package's type list, and the rest of the package is the same for
// both.
const QString kDokumentTyp =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString kVorlageTyp =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");

// ------------------------------------------------------------------ model

struct Stueck {
    // The first four kinds stand for characters, the last three have no length. The cursor steps
    // over the latter without counting them, and deleting a range leaves them in the paragraph.
    enum class Art { Text, Tab, Umbruch, Seitenumbruch, MarkeAnfang, MarkeEnde, Fremd };
    Art art = Art::Text;
    QString text;     // Text
    XmlKnoten rPr;    // the run properties; an empty name: none
    XmlKnoten knoten; // Umbruch: the w:br or w:cr element; Fremd: the element as read
    int marke = 0;    // MarkeAnfang, MarkeEnde: pairs start and end, also the w:id written
    QString name;     // MarkeAnfang
    Attribute markenAttribute; // MarkeAnfang: the other attributes (columns of a table bookmark)

    // Length in UTF-16 units, so a character outside the basic plane counts as two. The tab and
    // both breaks count as one, which matches the single character stueckText gives for them;
    // bookmarks and foreign elements count as none.
    int laenge() const
    {
        switch (art) {
        case Art::Text: return int(text.size());
        case Art::Tab:
        case Art::Umbruch:
        case Art::Seitenumbruch: return 1;
        default: return 0;
        }
    }
    // Also decides what Schreiber puts into a run. A text item that is empty would count as having
    // no format and would not be written, so code that makes text items leaves empty ones out.
    bool traegtFormat() const { return laenge() > 0; }
};

struct Behaelter;
struct Zelle;
struct Zeile;
struct Tabelle;

// The kind is fixed by the constructor of the derived type, and the static_casts in this code rely
// on it. `eltern` does not own anything; whoever moves a block into another container must set it,
// because splitting, joining and finding the cell go through it.
struct Block {
    enum class Art { Absatz, Tabelle, Fremd };
    explicit Block(Art a) : art(a) {}
    virtual ~Block() = default;
    Art art;
    Behaelter *eltern = nullptr;
};

// The paragraph holds its items in one flat list: runs are dissolved on reading and each item with
// characters carries a copy of its run's properties. Schreiber gathers neighbours of equal format
// into runs again.
struct Absatz : Block {
    Absatz() : Block(Art::Absatz) {}
    Attribute attribute;
    XmlKnoten pPr; // an empty name: none
    std::vector<Stueck> stuecke;
};

// A block the model has no type for, such as a content control around paragraphs. It is written
// back as read, and its text is not seen by the cursor, by text() or by the bookmark search.
struct FremdBlock : Block {
    FremdBlock() : Block(Art::Fremd) {}
    XmlKnoten knoten;
};

// Blocks are held by pointer, so the address of a paragraph stays the same when the list grows or
// blocks are inserted before it. Erasing a block makes each Stelle that points to it invalid.
struct Behaelter {
    virtual ~Behaelter() = default;
    std::vector<std::unique_ptr<Block>> bloecke;
    Zelle *zelle = nullptr; // the cell this container is; nullptr for the body
};

// Entering itself in `zelle` lets a paragraph find its cell through eltern->zelle. `zeile` points
// back to the owning row and is set by whoever puts the cell into a row.
struct Zelle : Behaelter {
    Zelle() { zelle = this; }
    Attribute attribute;
    XmlKnoten tcPr;
    Zeile *zeile = nullptr;
};

// Either `zelle` is set or `fremd` holds the element. Both kinds stay in one list so that the
// order of a row's children survives; test `zelle` before using it.
struct ZeilenTeil {
    std::unique_ptr<Zelle> zelle; // or
    XmlKnoten fremd;              // w:trPr, w:tblPrEx and what else a row holds
};

struct Zeile {
    Attribute attribute;
    std::vector<ZeilenTeil> teile;
    Tabelle *tabelle = nullptr;
};

// The same scheme one level up: a row or another child of the table. Because properties and grid
// take places in this list, an index into it is not a row number.
struct TabellenTeil {
    std::unique_ptr<Zeile> zeile; // or
    XmlKnoten fremd;              // w:tblPr, w:tblGrid, ...
};

struct Tabelle : Block {
    Tabelle() : Block(Art::Tabelle) {}
    Attribute attribute;
    std::vector<TabellenTeil> teile;
};

// A place between two characters of a paragraph: before item `i`, or inside
// the text item `i` before its character `v` (0 < v < its length).
struct Stelle {
    // The comparison is field by field, yet the end of item 2 and the start of item 3 are the same
    // spot. Bring both places through Daten::normal before comparing them.
    Absatz *a = nullptr;
    int i = 0;
    int v = 0;
    bool operator==(const Stelle &) const = default;
};

// Used when a paragraph or row is copied or split. These two attributes identify one paragraph
// within a document, so a copy must not carry them on.
Attribute ohneKennungen(const Attribute &attribute)
{
    Attribute out;
    for (const auto &a : attribute)
        if (a.first != QLatin1String("w14:paraId") && a.first != QLatin1String("w14:textId"))
            out.append(a);
    return out;
}

// A w:b without a value means on; "0", "false" and "off" mean off. The run's own properties alone
// are looked at, so bold that comes from a style is not reported.
bool istFett(const XmlKnoten &rPr)
{
    const XmlKnoten *b = rPr.name.isEmpty() ? nullptr : rPr.kind(QLatin1String("w:b"));
    if (!b)
        return false;
    const QString v = b->attribut(QLatin1String("w:val")).toLower();
    return v != QLatin1String("0") && v != QLatin1String("false") && v != QLatin1String("off");
}

// Drops the old w:b and w:bCs and puts a new pair in their proper place. With rStyle, b, sz the
// result is rStyle, b, bCs, sz. Empty properties are first made into a w:rPr element, otherwise
// they would count as none when written.
void setzeFett(XmlKnoten &rPr, bool an)
{
    if (rPr.name.isEmpty())
        rPr = XmlKnoten::element(kRPr);
    std::vector<XmlKnoten> kinder;
    for (XmlKnoten &k : rPr.kinder)
        if (!k.ist(QLatin1String("w:b")) && !k.ist(QLatin1String("w:bCs")))
            kinder.push_back(std::move(k));
    // w:b follows w:rStyle and w:rFonts in the order of the run properties.
    std::size_t stelle = 0;
    // The search stops at the first child that is neither text, w:rStyle nor w:rFonts, so the pair
    // lands before everything that comes later in the order.
    while (stelle < kinder.size()
           && (kinder[stelle].istText || kinder[stelle].ist(QLatin1String("w:rStyle"))
               || kinder[stelle].ist(QLatin1String("w:rFonts"))))
        ++stelle;
    XmlKnoten b = XmlKnoten::element(QStringLiteral("w:b"));
    XmlKnoten bcs = XmlKnoten::element(QStringLiteral("w:bCs"));
    // Off is written out as the value 0 instead of leaving the elements away, because without them
    // a bold style would still apply to the run.
    if (!an) {
        b.setzeAttribut(QStringLiteral("w:val"), QStringLiteral("0"));
        bcs.setzeAttribut(QStringLiteral("w:val"), QStringLiteral("0"));
    }
    kinder.insert(kinder.begin() + std::ptrdiff_t(stelle), {b, bcs});
    rPr.kinder = std::move(kinder);
}

// ------------------------------------------------------------------ reading the body

void sichere(Behaelter &b);

// One reader serves one body. Its id table belongs to that body, while the key counter belongs to
// the document that receives the blocks, so bookmarks read from another document get keys that are
// still free here.
struct Leser {
    int *naechsteMarke;
    QHash<QString, int> markenIds; // w:id as read -> key

    // A start takes a new key even when its id was seen before; an end takes the key of the latest
    // start with its id. With the counter at 7, start 0, end 0, start 0, end 0 become 7, 7, 8, 8.
    // An end without an earlier start gets a key of its own and so stays without a partner.
    int markeFuer(const QString &id, bool anfang)
    {
        if (anfang || !markenIds.contains(id)) {
            const int k = (*naechsteMarke)++;
            markenIds.insert(id, k);
            return k;
        }
        return markenIds.value(id);
    }

    // The id is replaced by the key, and the name goes into its own field. What else a start
    // carries, such as the columns of a table bookmark, is kept so that Schreiber can append it
    // again.
    Stueck marke(const XmlKnoten &k)
    {
        Stueck s;
        const bool anfang = k.ist(kMarkeAnfang);
        s.art = anfang ? Stueck::Art::MarkeAnfang : Stueck::Art::MarkeEnde;
        s.marke = markeFuer(k.attribut(QLatin1String("w:id")), anfang);
        if (anfang) {
            s.name = k.attribut(QLatin1String("w:name"));
            for (const auto &a : k.attribute)
                if (a.first != QLatin1String("w:id") && a.first != QLatin1String("w:name"))
                    s.markenAttribute.append(a);
        }
        return s;
    }

    // Takes a run apart, child by child. A run with a text, a tab and a drawing gives three items:
    // the first two with a copy of the run's properties, the third as a foreign item without
    // length.
    void lauf(const XmlKnoten &r, std::vector<Stueck> &out)
    {
        XmlKnoten rPr;
        if (const XmlKnoten *p = r.kind(kRPr))
            rPr = *p;
        for (const XmlKnoten &k : r.kinder) {
            // The properties were taken above. w:lastRenderedPageBreak only records where a page
            // ended at the last layout, which no longer holds once the text is edited.
            if (k.istText || k.ist(kRPr) || k.ist(QLatin1String("w:lastRenderedPageBreak")))
                continue;
            Stueck s;
            s.rPr = rPr;
            if (k.ist(kT)) {
                s.text = k.alleTexte();
                if (s.text.isEmpty())
                    continue;
            } else if (k.ist(QLatin1String("w:tab"))) {
                s.art = Stueck::Art::Tab;
            } else if (k.ist(QLatin1String("w:br")) && k.attribut(QLatin1String("w:type")) == QLatin1String("page")) {
                s.art = Stueck::Art::Seitenumbruch;
            } else if (k.ist(QLatin1String("w:br")) || k.ist(QLatin1String("w:cr"))) {
                s.art = Stueck::Art::Umbruch;
                // The element is kept because a break may carry a type or other attributes, for
                // instance a column break; Schreiber writes it back unchanged.
                s.knoten = k;
            } else {
                // The element is wrapped in a run of its own, properties included, because foreign
                // items are written directly below the paragraph, where a bare run child would not
                // be allowed. With the properties inside the wrapper, the item's own rPr is
                // cleared.
                s.art = Stueck::Art::Fremd;
                s.knoten = XmlKnoten::element(kR);
                if (!rPr.name.isEmpty())
                    s.knoten.kinder.push_back(rPr);
                s.knoten.kinder.push_back(k);
                s.rPr = {};
            }
            out.push_back(std::move(s));
        }
    }

    // Builds the item list from the direct children of the paragraph. w:proofErr marks spelling
    // results of an earlier text and is dropped. The caller must still set `eltern`.
    std::unique_ptr<Absatz> absatz(const XmlKnoten &p)
    {
        auto a = std::make_unique<Absatz>();
        a->attribute = p.attribute;
        for (const XmlKnoten &k : p.kinder) {
            if (k.istText || k.ist(QLatin1String("w:proofErr")))
                continue;
            if (k.ist(kPPr)) {
                a->pPr = k;
            } else if (k.ist(kR)) {
                lauf(k, a->stuecke);
            } else if (k.ist(kMarkeAnfang) || k.ist(kMarkeEnde)) {
                a->stuecke.push_back(marke(k));
            } else {
                // A hyperlink, a tracked insertion or a field element comes in whole as one item
                // without length. Text inside it is kept in the file, but is not counted, selected
                // or returned.
                Stueck s;
                s.art = Stueck::Art::Fremd;
                s.knoten = k;
                a->stuecke.push_back(std::move(s));
            }
        }
        return a;
    }

    // The cell properties go into their own field, and bloecke() is told to pass over them. The
    // call of sichere makes sure that the cell holds a paragraph; selecting a cell and placing the
    // cursor in it depend on that.
    std::unique_ptr<Zelle> zelle(const XmlKnoten &tc)
    {
        auto z = std::make_unique<Zelle>();
        z->attribute = tc.attribute;
        if (const XmlKnoten *p = tc.kind(kTcPr))
            z->tcPr = *p;
        bloecke(tc, *z, true);
        sichere(*z);
        return z;
    }

    // Rows and cells get their back pointers here. They point to objects on the heap, so they stay
    // right when the owning unique_ptr is moved into the lists below.
    std::unique_ptr<Tabelle> tabelle(const XmlKnoten &tbl)
    {
        auto t = std::make_unique<Tabelle>();
        t->attribute = tbl.attribute;
        for (const XmlKnoten &k : tbl.kinder) {
            if (k.istText)
                continue;
            TabellenTeil teil;
            if (k.ist(kTr)) {
                teil.zeile = std::make_unique<Zeile>();
                teil.zeile->attribute = k.attribute;
                teil.zeile->tabelle = t.get();
                for (const XmlKnoten &c : k.kinder) {
                    if (c.istText)
                        continue;
                    ZeilenTeil zt;
                    if (c.ist(kTc)) {
                        zt.zelle = zelle(c);
                        zt.zelle->zeile = teil.zeile.get();
                    } else {
                        zt.fremd = c;
                    }
                    teil.zeile->teile.push_back(std::move(zt));
                }
            } else {
                teil.fremd = k;
            }
            t->teile.push_back(std::move(teil));
        }
        return t;
    }

    // The blocks of `el` into `b`. Bookmarks between blocks go to the
    // paragraph after them (a start) or before them (an end).
    void bloecke(const XmlKnoten &el, Behaelter &b, bool zelle, XmlKnoten *sectPr = nullptr)
    {
        // Bookmark marks that wait for the next paragraph. A table or foreign block does not take
        // them: with a start, a table and a paragraph in this order, the start ends up in the
        // paragraph after the table.
        std::vector<Stueck> offen;
        auto letzterAbsatz = [&]() -> Absatz * {
            if (!b.bloecke.empty() && b.bloecke.back()->art == Block::Art::Absatz)
                return static_cast<Absatz *>(b.bloecke.back().get());
            return nullptr;
        };
        for (std::size_t n = 0; n < el.kinder.size(); ++n) {
            const XmlKnoten &k = el.kinder[n];
            if (k.istText || (zelle && k.ist(kTcPr)))
                continue;
            // Taken out only when the caller asks for it and it is the last child; koerperXml
            // appends it again at the end. Elsewhere such an element becomes a foreign block.
            if (sectPr && k.ist(kSectPr) && n + 1 >= el.kinder.size()) {
                *sectPr = k;
                continue;
            }
            std::unique_ptr<Block> block;
            if (k.ist(kP)) {
                auto a = absatz(k);
                // The waiting marks go before the paragraph's first item, so a bookmark that began
                // between two blocks covers the paragraph from its start.
                a->stuecke.insert(a->stuecke.begin(), offen.begin(), offen.end());
                offen.clear();
                block = std::move(a);
            } else if (k.ist(kTbl)) {
                block = tabelle(k);
            } else if (k.ist(kMarkeEnde) && letzterAbsatz()) {
                letzterAbsatz()->stuecke.push_back(marke(k));
                continue;
            } else if (k.ist(kMarkeAnfang) || k.ist(kMarkeEnde)) {
                offen.push_back(marke(k));
                continue;
            } else {
                auto f = std::make_unique<FremdBlock>();
                f->knoten = k;
                block = std::move(f);
            }
            block->eltern = &b;
            b.bloecke.push_back(std::move(block));
        }
        // No further paragraph came. The marks go to the end of the last block if that is a
        // paragraph; otherwise a new empty paragraph is made to hold them, since a mark can live
        // only in a paragraph's item list.
        if (!offen.empty()) {
            if (Absatz *a = letzterAbsatz()) {
                a->stuecke.insert(a->stuecke.end(), offen.begin(), offen.end());
            } else {
                auto neu = std::make_unique<Absatz>();
                neu->stuecke = offen;
                neu->eltern = &b;
                b.bloecke.push_back(std::move(neu));
            }
        }
    }
};

// The largest w:id of any bookmark below `k`.
int groessteMarkenId(const XmlKnoten &k)
{
    // Starts at -1, so a document without bookmarks gives -1 and its first free key is 0. An id
    // that is not a number is passed over.
    int m = -1;
    if (k.ist(kMarkeAnfang) || k.ist(kMarkeEnde)) {
        bool ok = false;
        const int id = k.attribut(QLatin1String("w:id")).toInt(&ok);
        if (ok)
            m = id;
    }
    for (const XmlKnoten &c : k.kinder)
        m = qMax(m, groessteMarkenId(c));
    return m;
}

// ------------------------------------------------------------------ writing the body

struct Schreiber {
    QSet<int> ganz; // keys of bookmarks whose start comes before their end

    static XmlKnoten mitAttributen(const QString &name, const Attribute &attribute)
    {
        XmlKnoten k = XmlKnoten::element(name);
        k.attribute = attribute;
        return k;
    }

    // Without xml:space an XML reader may drop blanks at the edges of the text. The attribute is
    // therefore set for a blank at the start or end and for two blanks in a row; "a b" does
    // without it.
    static XmlKnoten textElement(const QString &text)
    {
        XmlKnoten t = XmlKnoten::element(kT);
        if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace() || text.contains(QLatin1String("  "))))
            t.setzeAttribut(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        t.kinder.push_back(XmlKnoten::textKnoten(text));
        return t;
    }

    // Joins neighbouring items of equal format into one run and closes the open run at a format
    // change or at an item without characters. The many small items that splitting leaves behind
    // thus do not show in the written file.
    XmlKnoten absatz(const Absatz &a) const
    {
        XmlKnoten p = mitAttributen(kP, a.attribute);
        if (!a.pPr.name.isEmpty())
            p.kinder.push_back(a.pPr);
        std::optional<XmlKnoten> lauf;
        QString laufFormat;
        auto abschliessen = [&] {
            if (lauf)
                p.kinder.push_back(std::move(*lauf));
            lauf.reset();
        };
        for (const Stueck &s : a.stuecke) {
            if (s.traegtFormat()) {
                // Formats are compared by their XML text. Two w:rPr with the same meaning but
                // another order of children count as different, which costs an extra run and
                // changes nothing in the look.
                const QString format = s.rPr.name.isEmpty() ? QString() : s.rPr.alsText();
                if (lauf && format != laufFormat)
                    abschliessen();
                if (!lauf) {
                    lauf = XmlKnoten::element(kR);
                    if (!s.rPr.name.isEmpty())
                        lauf->kinder.push_back(s.rPr);
                    laufFormat = format;
                }
                switch (s.art) {
                case Stueck::Art::Text:
                    // Text items next to each other in one run are one w:t.
                    if (!lauf->kinder.empty() && lauf->kinder.back().ist(kT)) {
                        // The element is built again from the joined text, so that xml:space fits
                        // the whole: "a " needs it, but joined with "b" to "a b" it no longer
                        // does.
                        XmlKnoten &t = lauf->kinder.back();
                        t = textElement(t.alleTexte() + s.text);
                    } else {
                        lauf->kinder.push_back(textElement(s.text));
                    }
                    break;
                case Stueck::Art::Tab: lauf->kinder.push_back(XmlKnoten::element(QStringLiteral("w:tab"))); break;
                case Stueck::Art::Umbruch:
                    // A break that came from inserted text has no element stored and is written as
                    // a plain w:br.
                    lauf->kinder.push_back(s.knoten.name.isEmpty() ? XmlKnoten::element(QStringLiteral("w:br")) : s.knoten);
                    break;
                case Stueck::Art::Seitenumbruch: {
                    XmlKnoten br = XmlKnoten::element(QStringLiteral("w:br"));
                    br.setzeAttribut(QStringLiteral("w:type"), QStringLiteral("page"));
                    lauf->kinder.push_back(br);
                    break;
                }
                default: break;
                }
                continue;
            }
            // Bookmarks and foreign elements are siblings of the runs, so the run must be closed
            // first; otherwise the characters before the mark would be written after it.
            abschliessen();
            switch (s.art) {
            case Stueck::Art::MarkeAnfang:
                // A start or end that lost its partner in an edit is left out here. The key is
                // written as the w:id, which gives start and end the same number.
                if (ganz.contains(s.marke)) {
                    XmlKnoten k = XmlKnoten::element(kMarkeAnfang);
                    k.setzeAttribut(QStringLiteral("w:id"), QString::number(s.marke));
                    k.setzeAttribut(QStringLiteral("w:name"), s.name);
                    k.attribute.append(s.markenAttribute);
                    p.kinder.push_back(k);
                }
                break;
            case Stueck::Art::MarkeEnde:
                if (ganz.contains(s.marke)) {
                    XmlKnoten k = XmlKnoten::element(kMarkeEnde);
                    k.setzeAttribut(QStringLiteral("w:id"), QString::number(s.marke));
                    p.kinder.push_back(k);
                }
                break;
            case Stueck::Art::Fremd: p.kinder.push_back(s.knoten); break;
            default: break;
            }
        }
        abschliessen();
        return p;
    }

    // The counterpart of Leser::bloecke, recursing through the cells in the same way. Cell
    // properties go in before the blocks because they must be the first child of w:tc. The section
    // properties are not written here but by koerperXml.
    void bloecke(const Behaelter &b, XmlKnoten &el) const
    {
        for (const auto &block : b.bloecke) {
            switch (block->art) {
            case Block::Art::Absatz: el.kinder.push_back(absatz(static_cast<const Absatz &>(*block))); break;
            case Block::Art::Fremd: el.kinder.push_back(static_cast<const FremdBlock &>(*block).knoten); break;
            case Block::Art::Tabelle: {
                const auto &t = static_cast<const Tabelle &>(*block);
                XmlKnoten tbl = mitAttributen(kTbl, t.attribute);
                for (const TabellenTeil &teil : t.teile) {
                    if (!teil.zeile) {
                        tbl.kinder.push_back(teil.fremd);
                        continue;
                    }
                    XmlKnoten tr = mitAttributen(kTr, teil.zeile->attribute);
                    for (const ZeilenTeil &zt : teil.zeile->teile) {
                        if (!zt.zelle) {
                            tr.kinder.push_back(zt.fremd);
                            continue;
                        }
                        XmlKnoten tc = mitAttributen(kTc, zt.zelle->attribute);
                        if (!zt.zelle->tcPr.name.isEmpty())
                            tc.kinder.push_back(zt.zelle->tcPr);
                        bloecke(*zt.zelle, tc);
                        tr.kinder.push_back(std::move(tc));
                    }
                    tbl.kinder.push_back(std::move(tr));
                }
                el.kinder.push_back(std::move(tbl));
                break;
            }
            }
        }
    }
};

// Collects paragraphs in document order, going through a table row by row and cell by cell. This
// order is what "before" and "after" mean for the cursor, the selection and the search for
// bookmarks. Paragraphs inside foreign blocks are not included.
void sammleAbsaetze(const Behaelter &b, std::vector<Absatz *> &out)
{
    for (const auto &block : b.bloecke) {
        if (block->art == Block::Art::Absatz) {
            out.push_back(static_cast<Absatz *>(block.get()));
        } else if (block->art == Block::Art::Tabelle) {
            for (const TabellenTeil &teil : static_cast<Tabelle &>(*block).teile)
                if (teil.zeile)
                    for (const ZeilenTeil &zt : teil.zeile->teile)
                        if (zt.zelle)
                            sammleAbsaetze(*zt.zelle, out);
        }
    }
}

// The first and last paragraph in a container (descending into tables).
Absatz *ersterAbsatz(const Behaelter &b)
{
    std::vector<Absatz *> alle;
    sammleAbsaetze(b, alle);
    return alle.empty() ? nullptr : alle.front();
}

Absatz *letzterAbsatz(const Behaelter &b)
{
    std::vector<Absatz *> alle;
    sammleAbsaetze(b, alle);
    return alle.empty() ? nullptr : alle.back();
}

// A container ends with a paragraph (a cell must, and the body's last
// paragraph carries the section after a table).
void sichere(Behaelter &b)
{
    if (b.bloecke.empty() || b.bloecke.back()->art != Block::Art::Absatz) {
        auto a = std::make_unique<Absatz>();
        a->eltern = &b;
        b.bloecke.push_back(std::move(a));
    }
}

// Compares addresses, not contents. Callers look in the block's own `eltern`, where it is found;
// -1 is the answer for a block that is not directly in this container, also when it sits in a
// table below.
int blockIndex(const Behaelter &b, const Block *block)
{
    for (std::size_t n = 0; n < b.bloecke.size(); ++n)
        if (b.bloecke[n].get() == block)
            return int(n);
    return -1;
}

// One character for each item that counts as one, so that an index into absatzText equals the
// offset Daten::zeichen gives. satzMarkieren depends on this match. The vertical tab is also the
// character zeileEinfuegen turns into a line break.
QString stueckText(const Stueck &s)
{
    switch (s.art) {
    case Stueck::Art::Text: return s.text;
    case Stueck::Art::Tab: return QStringLiteral("\t");
    case Stueck::Art::Umbruch: return QStringLiteral("\v");
    case Stueck::Art::Seitenumbruch: return QStringLiteral("\f");
    default: return {};
    }
}

QString absatzText(const Absatz &a)
{
    QString out;
    for (const Stueck &s : a.stuecke)
        out += stueckText(s);
    return out;
}

// A paragraph ends with a line feed, a cell with a tab and a row with a line feed: a row with the
// cells A and B gives "A", tab, "B", tab, line feed. The line feed of a cell's last paragraph is
// cut off, those between its paragraphs remain.
void behaelterText(const Behaelter &b, QString &out)
{
    for (const auto &block : b.bloecke) {
        if (block->art == Block::Art::Absatz) {
            out += absatzText(static_cast<const Absatz &>(*block)) + u'\n';
        } else if (block->art == Block::Art::Tabelle) {
            for (const TabellenTeil &teil : static_cast<const Tabelle &>(*block).teile) {
                if (!teil.zeile)
                    continue;
                for (const ZeilenTeil &zt : teil.zeile->teile) {
                    if (!zt.zelle)
                        continue;
                    QString zelle;
                    behaelterText(*zt.zelle, zelle);
                    if (zelle.endsWith(u'\n'))
                        zelle.chop(1);
                    out += zelle + u'\t';
                }
                out += u'\n';
            }
        }
    }
}

// ------------------------------------------------------------------ the package

struct Paket {
    // A list and not a map, so the parts go back into the archive in the order in which they were
    // read.
    QList<QPair<QString, QByteArray>> teile;

    // Part names of a package are compared without regard to case, so a relationship may spell a
    // name differently from the archive.
    int index(const QString &name) const
    {
        for (int n = 0; n < int(teile.size()); ++n)
            if (teile[n].first.compare(name, Qt::CaseInsensitive) == 0)
                return n;
        return -1;
    }
    // A missing part and an empty one give the same empty bytes; use index() where the difference
    // matters.
    QByteArray teil(const QString &name) const
    {
        const int n = index(name);
        return n < 0 ? QByteArray() : teile[n].second;
    }
    // Replacing keeps the part's position and the spelling of its stored name; a name not yet
    // present goes to the end.
    void setze(const QString &name, const QByteArray &bytes)
    {
        const int n = index(name);
        if (n < 0)
            teile.append({name, bytes});
        else
            teile[n].second = bytes;
    }
    void entferne(const QString &name)
    {
        const int n = index(name);
        if (n >= 0)
            teile.removeAt(n);
    }
};

// The part a relationship of the part `quelle` points to ("word/x.xml").
QString zielTeil(const QString &quelle, const QString &ziel)
{
    // A target with a leading slash counts from the package root, others from the folder of the
    // source part. From "word/document.xml", "styles.xml" becomes "word/styles.xml" and
    // "../customXml/item1.xml" becomes "customXml/item1.xml". An empty source stands for the
    // package itself.
    if (ziel.startsWith(u'/'))
        return ziel.mid(1);
    const QString ordner = quelle.contains(u'/') ? QFileInfo(quelle).path() : QString();
    const QString pfad = ordner.isEmpty() || ordner == QLatin1String(".") ? ziel : ordner + u'/' + ziel;
    return QDir::cleanPath(pfad);
}

// "word/document.xml" gives "word/_rels/document.xml.rels"; a part at the root, "a.xml", gives
// "_rels/a.xml.rels".
QString beziehungenTeil(const QString &teil)
{
    const QFileInfo f(teil);
    const QString ordner = f.path() == QLatin1String(".") ? QString() : f.path() + u'/';
    return ordner + QStringLiteral("_rels/") + f.fileName() + QStringLiteral(".rels");
}

// The parts of a new document. The names here carry a leading slash and must agree with the part
// names the default constructor enters, and with the targets in the two relationship parts below.
const char *kLeerTypen =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(</Types>)";

const char *kLeerBeziehungen =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

const char *kLeerDokumentBeziehungen =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Font sizes count in half points, so 22 is 11 pt, and a line value of 240 with the rule "auto" is
// single spacing. The one style is marked as default and therefore applies to paragraphs that name
// no style.
const char *kLeerFormate =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/>)"
    R"(<w:sz w:val="22"/><w:szCs w:val="22"/><w:lang w:val="de-DE"/></w:rPr></w:rPrDefault>)"
    R"(<w:pPrDefault><w:pPr><w:spacing w:after="0" w:line="240" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Standard"><w:name w:val="Normal"/><w:qFormat/></w:style>)"
    R"(</w:styles>)";

// Page sizes count in twentieths of a point: 11906 by 16838 is A4 upright. The body needs at least
// the w:body element, since the constructor reads it without a test.
const char *kLeerDokument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<w:body><w:p/><w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
    R"(<w:pgMar w:top="1417" w:right="1417" w:bottom="1134" w:left="1417" w:header="708" w:footer="708" w:gutter="0"/>)"
    R"(</w:sectPr></w:body></w:document>)";

// Relationships whose parts carry macros or refer to them.
bool istMakroBeziehung(const QString &typ)
{
    // The end of the type is compared, so the namespace in front of it makes no difference.
    return typ.endsWith(QLatin1String("/vbaProject")) || typ.endsWith(QLatin1String("/keyMapCustomizations"))
           || typ.endsWith(QLatin1String("/attachedToolbars")) || typ.endsWith(QLatin1String("/wordVbaData"));
}

} // namespace

// ------------------------------------------------------------------ data

struct TextDokument::Daten {
    // The bytes of the main part in here are not kept up to date while editing; in a new document
    // they are even empty. paket() puts the current XML into a copy of the list.
    Paket paket;
    // The usual name, used when the package's relationships name no other; lesen replaces it by
    // the name found there.
    QString hauptteil = QStringLiteral("word/document.xml");
    XmlKnoten wurzel; // w:document; its body is written from the model
    Attribute koerperAttribute;
    Behaelter koerper;
    XmlKnoten sectPr;
    // The next free bookmark key. Keys are handed out upward and are written as w:id, so this must
    // lie above the ids that foreign elements carry with them.
    int naechsteMarke = 1;

    // The selection runs between these two places, and `ende` is the side that moves. `anker` may
    // come after `ende`; use bereich() for the places in order. Both must point to a paragraph of
    // this document.
    Stelle anker, ende;
    // Bold as switched for the text inserted next. No value means that the text follows its
    // surroundings; moving the cursor takes the value away.
    std::optional<bool> fett;
    // While the selection is extended, it runs over what it held when the
    // extension began and up to the place moved to.
    bool erweitern = false;
    // The selection at the moment the extension began, in order. It is used only while `erweitern`
    // is set.
    std::pair<Stelle, Stelle> basis;
    // Further places that teile() must correct when it splits an item. They belong to callers and
    // are entered through Verfolgen for the length of a scope.
    std::vector<Stelle *> verfolgt;

    // -------------------------------------------------------------- body in and out

    void koerperLesen(const XmlKnoten &body)
    {
        // This frees the old paragraphs. Until the cursor is set again at the end, `anker` and
        // `ende` may point to paragraphs that are gone.
        koerper.bloecke.clear();
        koerperAttribute = body.attribute;
        sectPr = {};
        Leser l{&naechsteMarke, {}};
        l.bloecke(body, koerper, false, &sectPr);
        sichere(koerper);
        // The call of sichere before it guarantees a paragraph, also for a body without blocks, so
        // the cursor has a place to stand.
        setze({ersterAbsatz(koerper), 0, 0});
    }

    // Goes over the marks once before writing to find the bookmarks whose start precedes their end
    // in document order. Marks of other keys, left alone by a deletion, do not reach the XML. The
    // model itself is not changed.
    XmlKnoten koerperXml() const
    {
        Schreiber s;
        QSet<int> anfaenge;
        for (Absatz *a : absaetze())
            for (const Stueck &st : a->stuecke) {
                if (st.art == Stueck::Art::MarkeAnfang)
                    anfaenge.insert(st.marke);
                else if (st.art == Stueck::Art::MarkeEnde && anfaenge.contains(st.marke))
                    s.ganz.insert(st.marke);
            }
        XmlKnoten body = XmlKnoten::element(kBody);
        body.attribute = koerperAttribute;
        s.bloecke(koerper, body);
        if (!sectPr.name.isEmpty())
            body.kinder.push_back(sectPr);
        return body;
    }

    // -------------------------------------------------------------- places

    std::vector<Absatz *> absaetze() const
    {
        std::vector<Absatz *> out;
        sammleAbsaetze(koerper, out);
        return out;
    }

    // Walks the whole body on each call, and gives -1 for a paragraph that is not in it. Loops
    // over many paragraphs should fetch absaetze() once, as the callers here do.
    int absatzIndex(const Absatz *a) const
    {
        const auto alle = absaetze();
        for (std::size_t n = 0; n < alle.size(); ++n)
            if (alle[n] == a)
                return int(n);
        return -1;
    }

    static int laenge(const Absatz *a)
    {
        int n = 0;
        for (const Stueck &s : a->stuecke)
            n += s.laenge();
        return n;
    }

    // Turns "at the end of item i" into "before item i + 1": in the text "abc" the place v = 3
    // becomes i + 1 with v = 0. A place before a bookmark and one behind it stay different, since
    // neither lies inside an item.
    static Stelle normal(Stelle s)
    {
        if (s.a && s.v > 0 && s.i < int(s.a->stuecke.size()) && s.v >= s.a->stuecke[s.i].laenge())
            return {s.a, s.i + 1, 0};
        return s;
    }

    // The number of characters before the place. Marks count as nothing, so the places on both
    // sides of a bookmark have the same offset; nachZeichen and vorZeichen choose between them on
    // the way back.
    static int zeichen(const Stelle &s)
    {
        int n = 0;
        for (int k = 0; k < s.i && k < int(s.a->stuecke.size()); ++k)
            n += s.a->stuecke[k].laenge();
        return n + s.v;
    }

    // The place right after the c-th character (before the bookmarks that
    // follow it).
    static Stelle nachZeichen(Absatz *a, int c)
    {
        // Take the items "ab", a bookmark and "cd": for c = 2 the loop stops at "ab" and normal()
        // gives the place before item 1, in front of the bookmark. Zero means the very start of
        // the paragraph, and a number beyond its length means the end.
        if (c <= 0)
            return {a, 0, 0};
        int n = 0;
        for (int k = 0; k < int(a->stuecke.size()); ++k) {
            const int l = a->stuecke[k].laenge();
            if (l > 0 && c <= n + l)
                return normal({a, k, c - n});
            n += l;
        }
        return {a, int(a->stuecke.size()), 0};
    }

    // The place right before character c (after the bookmarks before it).
    static Stelle vorZeichen(Absatz *a, int c)
    {
        // With the same items "ab", a bookmark and "cd", c = 2 is not below 2, so the loop passes
        // "ab" and the bookmark and answers the place before "cd". A number at or beyond the
        // length gives the end of the paragraph.
        int n = 0;
        for (int k = 0; k < int(a->stuecke.size()); ++k) {
            const int l = a->stuecke[k].laenge();
            if (l > 0 && c < n + l)
                return {a, k, qMax(0, c - n)};
            n += l;
        }
        return {a, int(a->stuecke.size()), 0};
    }

    // A strict order: for the same place it is false both ways. Within a paragraph the item counts
    // first and then the character; between paragraphs their order in the document decides.
    bool vor(Stelle x, Stelle y) const
    {
        x = normal(x);
        y = normal(y);
        if (x.a != y.a)
            return absatzIndex(x.a) < absatzIndex(y.a);
        return x.i != y.i ? x.i < y.i : x.v < y.v;
    }

    // Answers copies. They do not follow when an item is split afterwards, so a caller that goes
    // on to split enters them in a Verfolgen first.
    std::pair<Stelle, Stelle> bereich() const
    {
        return vor(ende, anker) ? std::pair{ende, anker} : std::pair{anker, ende};
    }

    // Compares places, not characters: a selection that spans nothing but a bookmark is not empty.
    bool leer() const { return normal(anker) == normal(ende); }

    // Sets a bare cursor and forgets the switched bold. Callers that want the bold to last must
    // save it or set the two places directly.
    void setze(Stelle s)
    {
        anker = ende = normal(s);
        fett.reset();
    }

    // Starting again while extending takes the selection reached so far as the new base.
    void erweiterungBeginnen()
    {
        erweitern = true;
        basis = bereich();
    }

    // Moves the selection to the range from `von` to `bis` (a place when
    // they are the same), or, while extending, extends it there.
    void bewege(Stelle von, Stelle bis)
    {
        von = normal(von);
        bis = normal(bis);
        // When extending, the base stays inside the selection and the moving side becomes `ende`.
        // With a base from 5 to 8, going to 3 gives anker 8 and ende 3, going to 10 gives 5 and
        // 10, and going to 6 leaves 5 and 8.
        if (!erweitern) {
            anker = von;
            ende = bis;
        } else if (vor(von, basis.first)) {
            anker = vor(basis.second, bis) ? bis : basis.second;
            ende = von;
        } else {
            anker = basis.first;
            ende = vor(bis, basis.second) ? basis.second : bis;
        }
        fett.reset();
    }

    void bewege(Stelle s) { bewege(s, s); }

    // Splits the text item i of `a` before its character v; answers the
    // index of the item after the split. Places held by the selection and
    // by the tracked places stay where they were in the text.
    int teile(Absatz *a, int i, int v)
    {
        // At the edges of the item nothing is split: the answer is then the item itself or the one
        // after it. An insertion at the answered index goes to the wanted place in each of the
        // three cases.
        if (v <= 0)
            return i;
        Stueck &st = a->stuecke[std::size_t(i)];
        // Only text can be longer than one, so what passes this test is a text item, and cutting
        // its string is enough. The copy made below carries the same format.
        if (v >= st.laenge())
            return i + 1;
        Stueck rest = st;
        rest.text = st.text.mid(v);
        st.text.truncate(v);
        a->stuecke.insert(a->stuecke.begin() + i + 1, std::move(rest));
        // Places in later items move up by one. A place in the split item at or after the cut goes
        // to the new item: splitting "Hallo" at 2 turns character 4 of item i into character 2 of
        // item i + 1.
        auto anpassen = [&](Stelle &t) {
            if (t.a != a)
                return;
            if (t.i > i)
                ++t.i;
            else if (t.i == i && t.v >= v) {
                t.i = i + 1;
                t.v -= v;
            }
        };
        anpassen(anker);
        anpassen(ende);
        // The selection's own places may be in the list too; they were corrected above and must
        // not be shifted twice.
        for (Stelle *t : verfolgt)
            if (t != &anker && t != &ende)
                anpassen(*t);
        return i + 1;
    }

    // Makes `s` a place between items; answers its item index.
    int luecke(Stelle &s)
    {
        // Needed before inserting or erasing at a place, as both work on whole items. `s` itself
        // is brought up to date here; other places the caller holds are corrected only if they are
        // tracked.
        s = normal(s);
        if (s.v > 0) {
            const int i = teile(s.a, s.i, s.v);
            s = {s.a, i, 0};
        }
        return s.i;
    }

    // Tracks the given places until the end of the scope. The destructor cuts the last n entries
    // off the list, so these objects must end in the reverse order of their making, which nested
    // scopes ensure. The places must outlive the object.
    struct Verfolgen {
        Daten &d;
        std::size_t n;
        Verfolgen(Daten &dd, std::initializer_list<Stelle *> s) : d(dd), n(s.size())
        {
            d.verfolgt.insert(d.verfolgt.end(), s.begin(), s.end());
        }
        ~Verfolgen() { d.verfolgt.resize(d.verfolgt.size() - n); }
        Verfolgen(const Verfolgen &) = delete;
        Verfolgen &operator=(const Verfolgen &) = delete;
    };

    // -------------------------------------------------------------- deleting

    // Deletes the characters from `von` to `bis` of one paragraph; bookmarks
    // and other items without characters stay. Answers the place.
    Stelle loescheImAbsatz(Stelle von, Stelle bis)
    {
        Verfolgen v(*this, {&von, &bis});
        // Splitting may touch the same item twice. For "Hallo" from 1 to 3 the first split gives
        // "Hal" and "lo", the second "H", "al" and "lo"; the tracked `bis` moves from item 1 to
        // item 2, and item 1, "al", is deleted.
        luecke(bis);
        luecke(von);
        auto &st = von.a->stuecke;
        // Backwards, so that erasing does not shift the items still to be looked at. The selection
        // is not corrected for the erased items; the callers set it from the answered place.
        for (int k = bis.i - 1; k >= von.i; --k)
            if (st[std::size_t(k)].laenge() > 0)
                st.erase(st.begin() + k);
        return {von.a, von.i, 0};
    }

    Stelle loescheBereich(Stelle von, Stelle bis)
    {
        // Accepts the places in either order. One paragraph, paragraphs in different containers
        // and paragraphs in the same container are handled apart, and the answer lies in the
        // paragraph of the earlier place.
        von = normal(von);
        bis = normal(bis);
        if (vor(bis, von))
            std::swap(von, bis);
        if (von == bis)
            return von;
        if (von.a == bis.a)
            return loescheImAbsatz(von, bis);
        Absatz *p1 = von.a;
        Absatz *p2 = bis.a;
        if (p1->eltern != p2->eltern) {
            // Across cells or into a table: the characters go, the structure stays.
            const auto alle = absaetze();
            const int i1 = absatzIndex(p1);
            const int i2 = absatzIndex(p2);
            // The last paragraph loses its beginning, those between lose all their characters and
            // the first loses its rest. No paragraph is removed, so cells and rows remain and the
            // pointers in `alle` stay valid.
            loescheImAbsatz({p2, 0, 0}, bis);
            for (int k = i2 - 1; k > i1; --k)
                loescheImAbsatz({alle[std::size_t(k)], 0, 0},
                                {alle[std::size_t(k)], int(alle[std::size_t(k)]->stuecke.size()), 0});
            return loescheImAbsatz(von, {p1, int(p1->stuecke.size()), 0});
        }
        Behaelter &b = *p1->eltern;
        loescheImAbsatz({p2, 0, 0}, bis);
        const Stelle ort = loescheImAbsatz(von, {p1, int(p1->stuecke.size()), 0});
        // the blocks between the two paragraphs go; the second paragraph's
        // rest joins the first
        const int i1 = blockIndex(b, p1);
        const int i2 = blockIndex(b, p2);
        // The first paragraph keeps its own properties and takes over what is left of the second,
        // bookmarks included. The erase then frees the second paragraph and the blocks between,
        // with the marks inside those blocks. Places in them are invalid from here on.
        p1->stuecke.insert(p1->stuecke.end(), p2->stuecke.begin(), p2->stuecke.end());
        b.bloecke.erase(b.bloecke.begin() + i1 + 1, b.bloecke.begin() + i2 + 1);
        return ort;
    }

    // -------------------------------------------------------------- inserting

    XmlKnoten formatBei(const Absatz *a, int i) const
    {
        // The format for new characters at item i: that of the nearest character to the left, else
        // to the right, else that of the paragraph mark. Typing after a bold word therefore goes
        // on in bold, and an empty paragraph still supplies its font.
        for (int k = i - 1; k >= 0; --k)
            if (a->stuecke[std::size_t(k)].traegtFormat())
                return a->stuecke[std::size_t(k)].rPr;
        for (int k = i; k < int(a->stuecke.size()); ++k)
            if (a->stuecke[std::size_t(k)].traegtFormat())
                return a->stuecke[std::size_t(k)].rPr;
        if (!a->pPr.name.isEmpty())
            if (const XmlKnoten *r = a->pPr.kind(kRPr)) {
                // the paragraph mark's properties, without its revision marks
                XmlKnoten format = *r;
                std::erase_if(format.kinder, [](const XmlKnoten &k) {
                    return k.ist(QLatin1String("w:ins")) || k.ist(QLatin1String("w:del"))
                           || k.ist(QLatin1String("w:moveFrom")) || k.ist(QLatin1String("w:moveTo"));
                });
                return format;
            }
        return {};
    }

    // Inserts one line (no paragraph ends) at `s`; answers the place after it.
    Stelle zeileEinfuegen(Stelle s, const QString &zeile)
    {
        const int i = luecke(s);
        XmlKnoten format = formatBei(s.a, i);
        // A bold switched by the user wins over the surroundings, while font and size still come
        // from them.
        if (fett)
            setzeFett(format, *fett);
        std::vector<Stueck> neu;
        QString text;
        auto textAbschliessen = [&] {
            if (text.isEmpty())
                return;
            Stueck st;
            st.text = text;
            st.rPr = format;
            neu.push_back(std::move(st));
            text.clear();
        };
        // Tabs and character 11 become items of their own, and other characters below a blank are
        // dropped. "a", tab, "b" gives three items, and the place answered is three items further
        // on.
        for (const QChar c : xmlTauglich(zeile)) {
            if (c == u'\t' || c == QChar(11)) {
                textAbschliessen();
                Stueck st;
                st.art = c == u'\t' ? Stueck::Art::Tab : Stueck::Art::Umbruch;
                st.rPr = format;
                neu.push_back(std::move(st));
            } else if (c.unicode() >= 0x20) {
                text += c;
            }
        }
        textAbschliessen();
        s.a->stuecke.insert(s.a->stuecke.begin() + i, neu.begin(), neu.end());
        return {s.a, i + int(neu.size()), 0};
    }

    // Ends the paragraph at `s`; answers the start of the new paragraph.
    Stelle absatzTeilen(Stelle s)
    {
        // The items from here on, bookmarks included, go to a new paragraph right after the old
        // one, with the same properties but without its identifying attributes. At the end of a
        // paragraph the new one is simply empty.
        const int i = luecke(s);
        Absatz *a = s.a;
        auto neu = std::make_unique<Absatz>();
        neu->attribute = ohneKennungen(a->attribute);
        neu->pPr = a->pPr;
        neu->stuecke.assign(a->stuecke.begin() + i, a->stuecke.end());
        a->stuecke.erase(a->stuecke.begin() + i, a->stuecke.end());
        Behaelter &b = *a->eltern;
        neu->eltern = &b;
        Absatz *q = neu.get();
        b.bloecke.insert(b.bloecke.begin() + blockIndex(b, a) + 1, std::move(neu));
        return {q, 0, 0};
    }

    // The pair CR LF is replaced first so that it counts as one line end. "a", line end, "b" makes
    // one split. An empty text still gives one empty line, for which nothing is inserted.
    Stelle textEinfuegen(Stelle s, const QString &text)
    {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(u'\r', u'\n');
        const QStringList zeilen = t.split(u'\n');
        for (int n = 0; n < int(zeilen.size()); ++n) {
            if (n > 0)
                s = absatzTeilen(s);
            s = zeileEinfuegen(s, zeilen[n]);
        }
        return s;
    }

    // -------------------------------------------------------------- bookmarks

    struct MarkenOrt {
        // The item indexes of the two marks themselves; the content lies between anfang + 1 and
        // ende. They hold until the next change to the items of these paragraphs.
        Absatz *anfangAbsatz = nullptr;
        int anfang = -1;
        Absatz *endeAbsatz = nullptr;
        int ende = -1;
    };

    // The first bookmark of that name whose end follows its start (a start
    // or end left alone by an edit that removed its partner does not count).
    std::optional<MarkenOrt> finde(const QString &name) const
    {
        // `offen` and `marken` run in step: the position of a key in one is the position of its
        // start in the other. Where several bookmarks share the name, the one whose end comes
        // first is answered. Case and outer blanks of the name asked for do not count.
        std::vector<MarkenOrt> offen; // starts of that name whose end is still to come
        QList<int> marken;
        for (Absatz *a : absaetze())
            for (int k = 0; k < int(a->stuecke.size()); ++k) {
                const Stueck &s = a->stuecke[std::size_t(k)];
                if (s.art == Stueck::Art::MarkeAnfang && s.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
                    offen.push_back({a, k, nullptr, -1});
                    marken << s.marke;
                } else if (s.art == Stueck::Art::MarkeEnde && marken.contains(s.marke)) {
                    MarkenOrt o = offen[std::size_t(marken.indexOf(s.marke))];
                    o.endeAbsatz = a;
                    o.ende = k;
                    return o;
                }
            }
        return std::nullopt;
    }

    // The keys of every start of a bookmark of that name.
    QSet<int> markenNamens(const QString &name) const
    {
        QSet<int> out;
        for (Absatz *a : absaetze())
            for (const Stueck &s : a->stuecke)
                if (s.art == Stueck::Art::MarkeAnfang && s.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                    out.insert(s.marke);
        return out;
    }

    // Removes items without characters; the selection keeps its place.
    template <class Wahl>
    void entferneOhneZeichen(Wahl wahl)
    {
        // Takes the items from the back so that the indexes still to come stay right, and moves a
        // selection place down by one for each item erased before it. The test on the length keeps
        // characters out of reach of `wahl`.
        for (Absatz *p : absaetze())
            for (int k = int(p->stuecke.size()) - 1; k >= 0; --k)
                if (p->stuecke[std::size_t(k)].laenge() == 0 && wahl(p->stuecke[std::size_t(k)])) {
                    p->stuecke.erase(p->stuecke.begin() + k);
                    for (Stelle *t : {&anker, &ende})
                        if (t->a == p && t->i > k)
                            --t->i;
                }
    }

    // -------------------------------------------------------------- tables

    static Zelle *zelleVon(const Absatz *a) { return a && a->eltern ? a->eltern->zelle : nullptr; }

    // The cell must hold a paragraph; reading and neueZeile both see to that. In an empty cell the
    // two places are the same, so the result is a plain cursor.
    void zelleMarkieren(Zelle &z)
    {
        Absatz *erster = ersterAbsatz(z);
        Absatz *letzter = letzterAbsatz(z);
        anker = {erster, 0, 0};
        ende = {letzter, int(letzter->stuecke.size()), 0};
        fett.reset();
    }

    // The index counts all parts of the table: after w:tblPr and w:tblGrid the first row has index
    // 2. It is meant for access to `teile`, not for showing a row number.
    static int zeilenIndex(const Tabelle &t, const Zeile *z)
    {
        for (std::size_t n = 0; n < t.teile.size(); ++n)
            if (t.teile[n].zeile.get() == z)
                return int(n);
        return -1;
    }

    // Adds an empty row after the given one and answers its first cell. Row and cell properties
    // are taken over, and each new cell gets one paragraph with the properties of the first
    // paragraph in its model cell, so typed text looks alike.
    Zelle *neueZeile(Zeile &vorlage)
    {
        Tabelle &t = *vorlage.tabelle;
        auto z = std::make_unique<Zeile>();
        z->attribute = ohneKennungen(vorlage.attribute);
        z->tabelle = &t;
        Zelle *erste = nullptr;
        for (const ZeilenTeil &teil : vorlage.teile) {
            ZeilenTeil neu;
            if (!teil.zelle) {
                // A copied mark would repeat the id of the bookmark in the model row.
                if (teil.fremd.ist(kMarkeAnfang) || teil.fremd.ist(kMarkeEnde))
                    continue;
                neu.fremd = teil.fremd;
            } else {
                neu.zelle = std::make_unique<Zelle>();
                neu.zelle->attribute = teil.zelle->attribute;
                neu.zelle->tcPr = teil.zelle->tcPr;
                neu.zelle->zeile = z.get();
                auto a = std::make_unique<Absatz>();
                if (const Absatz *muster = ersterAbsatz(*teil.zelle)) {
                    a->pPr = muster->pPr;
                    a->attribute = ohneKennungen(muster->attribute);
                }
                a->eltern = neu.zelle.get();
                neu.zelle->bloecke.push_back(std::move(a));
                if (!erste)
                    erste = neu.zelle.get();
            }
            z->teile.push_back(std::move(neu));
        }
        const int n = zeilenIndex(t, &vorlage);
        TabellenTeil tt;
        tt.zeile = std::move(z);
        t.teile.insert(t.teile.begin() + n + 1, std::move(tt));
        return erste;
    }

    // Looks in the rest of the row first, then for the first cell of a later row. Past the last
    // cell of the table it adds a row, so calling this can change the document.
    Zelle *naechsteZelle(Zelle &z)
    {
        Zeile &zeile = *z.zeile;
        bool gefunden = false;
        for (ZeilenTeil &teil : zeile.teile) {
            if (!teil.zelle)
                continue;
            if (gefunden)
                return teil.zelle.get();
            gefunden = teil.zelle.get() == &z;
        }
        Tabelle &t = *zeile.tabelle;
        for (int n = zeilenIndex(t, &zeile) + 1; n < int(t.teile.size()); ++n)
            if (t.teile[std::size_t(n)].zeile)
                for (ZeilenTeil &teil : t.teile[std::size_t(n)].zeile->teile)
                    if (teil.zelle)
                        return teil.zelle.get();
        return neueZeile(zeile);
    }
};

// ------------------------------------------------------------------ construction

TextDokument::TextDokument() : d(std::make_unique<Daten>())
{
    // The main part is entered empty to hold its place and name. Its content is parsed from
    // kLeerDokument below and comes into the package when paket() is called.
    d->paket.teile = {{QStringLiteral("[Content_Types].xml"), kLeerTypen},
                      {QStringLiteral("_rels/.rels"), kLeerBeziehungen},
                      {QStringLiteral("word/_rels/document.xml.rels"), kLeerDokumentBeziehungen},
                      {QStringLiteral("word/document.xml"), QByteArray()},
                      {QStringLiteral("word/styles.xml"), kLeerFormate}};
    xmlLesen(kLeerDokument, &d->wurzel, nullptr);
    d->koerperLesen(*d->wurzel.kind(kBody));
}

TextDokument::TextDokument(std::unique_ptr<Daten> daten) : d(std::move(daten)) {}
TextDokument::~TextDokument() = default;
TextDokument::TextDokument(TextDokument &&) noexcept = default;
TextDokument &TextDokument::operator=(TextDokument &&) noexcept = default;

// Looks for the signature of a ZIP entry in the first four bytes. The length is given because the
// signature is compared as bytes, not as a text. A file that cannot be opened or is shorter gives
// false.
bool TextDokument::istPaket(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4);
}

// Builds everything in a new Daten and hands it over at the end, so `dokument` is unchanged when
// reading fails. Messages use `gezeigt` in place of the path when it is given.
bool TextDokument::lesen(const QString &pfad, TextDokument *dokument, QString *fehler, const QString &gezeigt)
{
    const QString name = gezeigt.isEmpty() ? pfad : gezeigt;
    const auto scheitern = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    const QFileInfo info(pfad);
    if (!info.exists())
        return scheitern(QStringLiteral("Die Datei '%1' ist nicht vorhanden.").arg(name));
    if (!info.isFile())
        return scheitern(QStringLiteral("'%1' ist keine Datei.").arg(name));
    const QString keinDocx =
        QStringLiteral("Die Datei '%1' ist kein Word-Dokument im Format DOCX und kann hier nicht bearbeitet werden.")
            .arg(name);
    if (!istPaket(pfad))
        return scheitern(keinDocx);

    // The folder is deleted with its content when the function returns; by then the parts have
    // been read into memory.
    QTemporaryDir ordner;
    if (!ordner.isValid())
        return scheitern(QStringLiteral("Für das Lesen der Datei '%1' lässt sich kein temporärer Ordner anlegen.").arg(name));
    const ZipArchive zip(pfad);
    QList<ZipMember> mitglieder;
    ZipResult r = zip.list(&mitglieder);
    if (r.ok())
        r = zip.extract(ordner.path(), {});
    if (!r.ok())
        return scheitern(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: %2").arg(name, r.error));

    auto daten = std::make_unique<Daten>();
    for (const ZipMember &m : mitglieder) {
        if (m.folder)
            continue;
        const QString member = zipSafeMemberName(m.name);
        QFile f(ordner.filePath(member));
        if (!f.open(QIODevice::ReadOnly))
            return scheitern(QStringLiteral("Die Datei '%1' kann nicht gelesen werden.").arg(name));
        daten->paket.setze(member, f.readAll());
    }

    // the main part, named by the package's relationships
    XmlKnoten rels;
    // The target is resolved against the package root, so "word/document.xml" and
    // "/word/document.xml" name the same part. Without such a relationship the default name stays.
    if (xmlLesen(daten->paket.teil(QStringLiteral("_rels/.rels")), &rels, nullptr))
        for (const XmlKnoten &k : rels.kinder)
            if (!k.istText && k.attribut(QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")))
                daten->hauptteil = zielTeil(QString(), k.attribut(QLatin1String("Target")));
    const int haupt = daten->paket.index(daten->hauptteil);
    if (haupt < 0 || !xmlLesen(daten->paket.teile[haupt].second, &daten->wurzel, nullptr)
        || !daten->wurzel.kind(kBody))
        return scheitern(keinDocx);
    // Takes the spelling from the package list, as the lookup ignores case and the relationship
    // may write the name differently.
    daten->hauptteil = daten->paket.teile[haupt].first;

    // no macros: the VBA project and what refers to it are left out
    const QString relsTeil = beziehungenTeil(daten->hauptteil);
    XmlKnoten hauptRels;
    if (xmlLesen(daten->paket.teil(relsTeil), &hauptRels, nullptr)) {
        QStringList weg;
        std::vector<XmlKnoten> bleiben;
        for (XmlKnoten &k : hauptRels.kinder) {
            if (!k.istText && istMakroBeziehung(k.attribut(QLatin1String("Type"))))
                weg << zielTeil(daten->hauptteil, k.attribut(QLatin1String("Target")));
            else
                bleiben.push_back(std::move(k));
        }
        if (!weg.isEmpty()) {
            hauptRels.kinder = std::move(bleiben);
            daten->paket.setze(relsTeil, xmlSchreiben(hauptRels));
            // The list grows while it is walked: parts that a removed part refers to are removed
            // as well, for example the data part of a VBA project. Hence the index loop and the
            // copy of the name. A relationship part is deleted once it has been read, so parts
            // that refer to each other do not keep the loop going.
            for (int n = 0; n < int(weg.size()); ++n) {
                const QString teil = weg[n];
                XmlKnoten unter;
                if (xmlLesen(daten->paket.teil(beziehungenTeil(teil)), &unter, nullptr))
                    for (const XmlKnoten &k : unter.kinder)
                        if (!k.istText && k.attribut(QLatin1String("TargetMode")) != QLatin1String("External"))
                            weg << zielTeil(teil, k.attribut(QLatin1String("Target")));
                daten->paket.entferne(teil);
                daten->paket.entferne(beziehungenTeil(teil));
            }
            XmlKnoten typen;
            if (xmlLesen(daten->paket.teil(QStringLiteral("[Content_Types].xml")), &typen, nullptr)) {
                std::vector<XmlKnoten> rest;
                for (XmlKnoten &k : typen.kinder) {
                    // Part names in the type list begin with a slash, the names in `weg` do not.
                    const QString teil = k.attribut(QLatin1String("PartName")).mid(1);
                    if (k.ist(QLatin1String("Override")) && weg.contains(teil, Qt::CaseInsensitive))
                        continue;
                    rest.push_back(std::move(k));
                }
                typen.kinder = std::move(rest);
                daten->paket.setze(QStringLiteral("[Content_Types].xml"), xmlSchreiben(typen));
            }
        }
    }

    // Must come before the body is read. Foreign elements are written with the ids they had, while
    // marks in the model get new ones from this counter; with 12 as the largest id the first new
    // key is 13, and the two cannot meet.
    daten->naechsteMarke = groessteMarkenId(daten->wurzel) + 1;
    daten->koerperLesen(*daten->wurzel.kind(kBody));
    *dokument = TextDokument(std::move(daten));
    return true;
}

// Works on copies of the root and the part list, so the document can be written several times and
// in both kinds. Empty bytes mean that a part could not be added to the archive.
QByteArray TextDokument::paket(Art art) const
{
    XmlKnoten wurzel = d->wurzel;
    if (XmlKnoten *body = wurzel.kind(kBody))
        *body = d->koerperXml();
    Paket p = d->paket;
    p.setze(d->hauptteil, xmlSchreiben(wurzel));

    XmlKnoten typen;
    if (xmlLesen(p.teil(QStringLiteral("[Content_Types].xml")), &typen, nullptr)) {
        const QString teilName = u'/' + d->hauptteil;
        bool gesetzt = false;
        for (XmlKnoten &k : typen.kinder)
            if (k.ist(QLatin1String("Override"))
                && k.attribut(QLatin1String("PartName")).compare(teilName, Qt::CaseInsensitive) == 0) {
                k.setzeAttribut(QStringLiteral("ContentType"), art == Art::Vorlage ? kVorlageTyp : kDokumentTyp);
                gesetzt = true;
            }
        // Without an entry of its own the main part would fall under the general type for its file
        // extension, and the kind asked for would be lost.
        if (!gesetzt) {
            XmlKnoten o = XmlKnoten::element(QStringLiteral("Override"));
            o.setzeAttribut(QStringLiteral("PartName"), teilName);
            o.setzeAttribut(QStringLiteral("ContentType"), art == Art::Vorlage ? kVorlageTyp : kDokumentTyp);
            typen.kinder.push_back(o);
        }
        p.setze(QStringLiteral("[Content_Types].xml"), xmlSchreiben(typen));
    }

    QByteArray bytes;
    const ZipArchive zip(&bytes, QStringLiteral("Dokument"));
    // the content types first, as office programs expect them
    const int typenIndex = p.index(QStringLiteral("[Content_Types].xml"));
    if (typenIndex > 0)
        p.teile.move(typenIndex, 0);
    for (const auto &[name, inhalt] : p.teile)
        if (!zip.addData(name, inhalt, {}).ok())
            return {};
    return bytes;
}

// The package is built in memory before the target is touched. The tests for a folder and for a
// missing directory come first so that the message can name the cause.
bool TextDokument::schreiben(const QString &pfad, Art art, QString *fehler) const
{
    const QString nichtGeschrieben = QStringLiteral("Die Datei '%1' kann nicht geschrieben werden.").arg(pfad);
    const QByteArray bytes = paket(art);
    if (bytes.isEmpty()) {
        if (fehler)
            *fehler = nichtGeschrieben;
        return false;
    }
    if (QFileInfo(pfad).isDir()) {
        if (fehler)
            *fehler = nichtGeschrieben + QStringLiteral(" Es ist ein Ordner.");
        return false;
    }
    if (!QFileInfo(pfad).absoluteDir().exists()) {
        if (fehler)
            *fehler = nichtGeschrieben + QStringLiteral(" Der Ordner ist nicht vorhanden.");
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in the place of the target at commit. When
    // writing fails, a file already there keeps its old content.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (fehler)
            *fehler = nichtGeschrieben;
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ bookmarks

bool TextDokument::hatTextmarke(const QString &name) const
{
    return d->finde(name).has_value();
}

// Names in document order, each once without regard to case, in the spelling of the first start
// that counts. A start must have an end, and hatTextmarke must find a bookmark of its name whose
// end follows the start.
QStringList TextDokument::textmarken() const
{
    QStringList out;
    QSet<int> ende;
    for (Absatz *a : d->absaetze())
        for (const Stueck &s : a->stuecke)
            if (s.art == Stueck::Art::MarkeEnde)
                ende.insert(s.marke);
    for (Absatz *a : d->absaetze())
        for (const Stueck &s : a->stuecke)
            if (s.art == Stueck::Art::MarkeAnfang && ende.contains(s.marke) && hatTextmarke(s.name)
                && !out.contains(s.name, Qt::CaseInsensitive))
                out << s.name;
    return out;
}

bool TextDokument::geheZuTextmarke(const QString &name)
{
    const auto o = d->finde(name);
    if (!o)
        return false;
    // The selection lies between the marks, not over them: with the start at item 3 and the end at
    // item 6 it goes from item 4 to item 6. It is set through bewege, so an extension in progress
    // grows to take in the bookmark.
    Stelle von{o->anfangAbsatz, o->anfang + 1, 0};
    Stelle bis{o->endeAbsatz, o->ende, 0};
    if (d->vor(bis, von))
        bis = von;
    d->bewege(von, bis);
    return true;
}

void TextDokument::textmarkeSetzen(const QString &name)
{
    // Must come before the selection is read, because removing marks shifts its item indexes. It
    // also makes sure that the name exists once.
    textmarkeLoeschen(name);
    auto [von, bis] = d->bereich();
    {
        Daten::Verfolgen v(*d, {&von, &bis});
        // Cuts the text at both edges, so that the marks can be put between items. The tracking
        // keeps the later place right when the cut at the earlier one adds an item to the same
        // paragraph.
        d->luecke(bis);
        d->luecke(von);
    }
    const int marke = d->naechsteMarke++;
    Stueck ende;
    ende.art = Stueck::Art::MarkeEnde;
    ende.marke = marke;
    Stueck anfang;
    anfang.art = Stueck::Art::MarkeAnfang;
    anfang.marke = marke;
    anfang.name = name.trimmed();
    // The end goes in first, as inserting it does not shift the earlier place. For an empty
    // selection both go to the same index, and the start inserted second then stands before the
    // end.
    bis.a->stuecke.insert(bis.a->stuecke.begin() + bis.i, ende);
    von.a->stuecke.insert(von.a->stuecke.begin() + von.i, anfang);
    // The start pushed the end one item on. For items 1 to 3 the start now stands at 1 and the end
    // at 4, and the selection becomes 2 to 4, just inside the marks.
    if (von.a == bis.a)
        ++bis.i;
    d->anker = {von.a, von.i + 1, 0};
    d->ende = bis;
    d->fett.reset();
}

// The answer tells whether a complete bookmark of that name existed; starts without an end are
// removed also when it is false. The text between the marks stays.
bool TextDokument::textmarkeLoeschen(const QString &name)
{
    const bool da = hatTextmarke(name);
    // every start of that name goes, also one whose end an edit removed
    const QSet<int> marken = d->markenNamens(name);
    if (!marken.isEmpty())
        d->entferneOhneZeichen([&](const Stueck &s) {
            return (s.art == Stueck::Art::MarkeAnfang || s.art == Stueck::Art::MarkeEnde) && marken.contains(s.marke);
        });
    return da;
}

namespace {

// The text between two places, with a line feed at each change of paragraph. `von` must not come
// after `bis`, and `ia` and `ib` are the positions of their paragraphs in `alle`.
QString textZwischen(const std::vector<Absatz *> &alle, int ia, const Stelle &von, int ib, const Stelle &bis)
{
    QString out;
    for (int n = ia; n <= ib; ++n) {
        const Absatz *a = alle[std::size_t(n)];
        const int erstes = n == ia ? von.i : 0;
        const int letztes = n == ib ? bis.i : int(a->stuecke.size());
        for (int k = erstes; k <= letztes && k < int(a->stuecke.size()); ++k) {
            QString t = stueckText(a->stuecke[std::size_t(k)]);
            // The end is cut before the beginning, since both offsets count from the start of the
            // item. In "Hallo" from 1 to 3, left(3) gives "Hal" and mid(1) then gives "al"; the
            // other way round the end would be counted from the wrong character.
            if (n == ib && k == bis.i)
                t = t.left(bis.v);
            if (n == ia && k == von.i)
                t = t.mid(von.v);
            out += t;
        }
        if (n < ib)
            out += u'\n';
    }
    return out;
}

} // namespace

// Reads the content without moving the selection. An empty result can mean an empty bookmark or
// none of that name; hatTextmarke tells them apart.
QString TextDokument::textmarkenText(const QString &name) const
{
    const auto o = d->finde(name);
    if (!o)
        return {};
    return textZwischen(d->absaetze(), d->absatzIndex(o->anfangAbsatz), {o->anfangAbsatz, o->anfang + 1, 0},
                        d->absatzIndex(o->endeAbsatz), {o->endeAbsatz, o->ende, 0});
}

// Paragraphs are joined by line feeds, also across table cells, in contrast to text(), which puts
// a tab after a cell.
QString TextDokument::markierterText() const
{
    const auto [von, bis] = d->bereich();
    const Stelle a = Daten::normal(von);
    const Stelle b = Daten::normal(bis);
    return textZwischen(d->absaetze(), d->absatzIndex(a.a), a, d->absatzIndex(b.a), b);
}

// ------------------------------------------------------------------ editing

void TextDokument::einfuegen(const QString &text)
{
    const auto [von, bis] = d->bereich();
    Stelle s = d->loescheBereich(von, bis);
    s = d->textEinfuegen(s, text);
    // Set directly and not through setze, which would forget the switched bold: several insertions
    // in a row thus keep it.
    d->anker = d->ende = Daten::normal(s);
    d->erweitern = false;
}

void TextDokument::fett(bool an)
{
    // Remembered in both cases. Without a selection this is all that happens, and the value takes
    // effect with the next insertion.
    d->fett = an;
    if (d->leer())
        return;
    auto [von, bis] = d->bereich();
    {
        Daten::Verfolgen v(*d, {&von, &bis});
        // Cuts the items at the edges of the selection so that only the selected characters change
        // their format. The selection itself is corrected by the splits and remains in place.
        d->luecke(bis);
        d->luecke(von);
    }
    const auto alle = d->absaetze();
    const int ia = d->absatzIndex(von.a);
    const int ib = d->absatzIndex(bis.a);
    for (int n = ia; n <= ib; ++n) {
        Absatz *a = alle[std::size_t(n)];
        const int erstes = n == ia ? von.i : 0;
        const int letztes = n == ib ? bis.i : int(a->stuecke.size());
        for (int k = erstes; k < letztes; ++k)
            if (a->stuecke[std::size_t(k)].traegtFormat())
                setzeFett(a->stuecke[std::size_t(k)].rPr, an);
    }
}

void TextDokument::absatz()
{
    const auto [von, bis] = d->bereich();
    Stelle s = d->loescheBereich(von, bis);
    // setze forgets the switched bold, so it is saved and put back: text typed in the new
    // paragraph goes on in the weight chosen before.
    const std::optional<bool> fett = d->fett;
    d->setze(d->absatzTeilen(s));
    d->fett = fett;
    d->erweitern = false;
}

void TextDokument::seitenumbruch()
{
    const auto [von, bis] = d->bereich();
    Stelle s = d->loescheBereich(von, bis);
    const int i = d->luecke(s);
    Stueck st;
    st.art = Stueck::Art::Seitenumbruch;
    // The break takes the format of its surroundings, so Schreiber can leave it in the same run as
    // the text before it.
    st.rPr = d->formatBei(s.a, i);
    s.a->stuecke.insert(s.a->stuecke.begin() + i, st);
    d->setze({s.a, i + 1, 0});
    d->erweitern = false;
}

void TextDokument::tab()
{
    // Inside a table the key moves on instead of writing a tab: it selects the content of the next
    // cell, and in the last cell it adds a row. The cell is that of the moving end of the
    // selection.
    if (Zelle *z = Daten::zelleVon(d->ende.a)) {
        d->erweitern = false;
        if (Zelle *naechste = d->naechsteZelle(*z))
            d->zelleMarkieren(*naechste);
        return;
    }
    einfuegen(QStringLiteral("\t"));
}

void TextDokument::rueckschritt()
{
    // Without a selection one character to the left is selected first and then deleted like any
    // other range. At the start of a paragraph that step reaches the end of the one before, and
    // deleting joins the two; across a cell border no text is hit and nothing is joined.
    if (d->leer()) {
        d->erweiterungBeginnen();
        zeichenLinks(1);
    }
    d->erweitern = false;
    const auto [von, bis] = d->bereich();
    d->setze(d->loescheBereich(von, bis));
}

void TextDokument::loeschen(int anzahl)
{
    // A positive number deletes to the right, a negative one to the left, and a paragraph end
    // counts as one step. When something is selected, the number is ignored and the selection is
    // deleted.
    if (d->leer() && anzahl != 0) {
        d->erweiterungBeginnen();
        if (anzahl > 0)
            zeichenRechts(anzahl);
        else
            zeichenLinks(-anzahl);
    }
    d->erweitern = false;
    const auto [von, bis] = d->bereich();
    d->setze(d->loescheBereich(von, bis));
}

void TextDokument::satzMarkieren()
{
    Absatz *a = Daten::normal(d->ende).a;
    const QString t = absatzText(*a);
    const int laenge = int(t.size());
    // The offset of the cursor in the paragraph text; it can be used as an index because
    // stueckText gives as many characters as an item counts.
    const int c = qMin(Daten::zeichen(Daten::normal(d->ende)), laenge);
    // Sentences begin at the start of the paragraph and after ".", "!" or
    // "?" followed by blanks (the blanks belong to the sentence before).
    QList<int> anfaenge{0};
    for (int k = 0; k < laenge; ++k) {
        const QChar z = t[k];
        if ((z == u'.' || z == u'!' || z == u'?') && k + 1 < laenge && t[k + 1].isSpace()) {
            int e = k + 1;
            while (e < laenge && t[e].isSpace())
                ++e;
            if (e < laenge)
                anfaenge << e;
            // Goes on with the first character after the blanks, as the loop adds one. "Ja. Nein?
            // Gut" has its sentence starts at 0, 4 and 10; with the cursor at 5 the selection runs
            // from 4 to 10, the blank included. Blanks at the end of the paragraph open no new
            // sentence.
            k = e - 1;
        }
    }
    int s = 0;
    int e = laenge;
    for (int n = 0; n < int(anfaenge.size()); ++n)
        if (anfaenge[n] <= c) {
            s = anfaenge[n];
            e = n + 1 < int(anfaenge.size()) ? anfaenge[n + 1] : laenge;
        }
    // The two functions place the edges right at the characters, so bookmarks before the first and
    // after the last one stay outside. In an empty paragraph both edges are the same place.
    d->anker = Daten::vorZeichen(a, s);
    d->ende = s == e ? d->anker : Daten::nachZeichen(a, e);
    d->fett.reset();
}

void TextDokument::erweitern(bool an)
{
    if (an)
        d->erweiterungBeginnen();
    else
        d->erweitern = false;
}

bool TextDokument::tabellenzeileMarkieren()
{
    // With nested tables this is the cell closest around the cursor, hence a row of the inner
    // table. The selection runs from the start of the row's first cell to the end of its last one.
    Zelle *z = Daten::zelleVon(Daten::normal(d->ende).a);
    if (!z)
        return false;
    Zeile &zeile = *z->zeile;
    Zelle *erste = nullptr;
    Zelle *letzte = nullptr;
    for (ZeilenTeil &t : zeile.teile)
        if (t.zelle) {
            if (!erste)
                erste = t.zelle.get();
            letzte = t.zelle.get();
        }
    if (!erste)
        return false;
    Absatz *von = ersterAbsatz(*erste);
    Absatz *bis = letzterAbsatz(*letzte);
    d->anker = {von, 0, 0};
    d->ende = {bis, int(bis->stuecke.size()), 0};
    d->fett.reset();
    d->erweitern = false;
    return true;
}

bool TextDokument::tabellenzeileLoeschen()
{
    const auto [von, bis] = d->bereich();
    Zelle *z1 = Daten::zelleVon(von.a);
    Zelle *z2 = Daten::zelleVon(bis.a);
    if (!z2)
        return false;
    // If the selection begins outside this table or in another one, only the row with its later
    // end is deleted; otherwise the rows from the first to the last one touched go.
    if (!z1 || z1->zeile->tabelle != z2->zeile->tabelle)
        z1 = z2;
    Tabelle &t = *z2->zeile->tabelle;
    const int erste = Daten::zeilenIndex(t, z1->zeile);
    const int letzte = Daten::zeilenIndex(t, z2->zeile);
    // This frees the paragraphs the selection points to, so each way out below sets the cursor
    // anew. Row numbers include the other parts of the table, and such parts lying between the
    // rows go with them.
    t.teile.erase(t.teile.begin() + erste, t.teile.begin() + letzte + 1);
    d->erweitern = false;
    // the cursor to the row now in the place, or the one before it
    for (int n = erste; n < int(t.teile.size()); ++n)
        if (t.teile[std::size_t(n)].zeile) {
            for (ZeilenTeil &zt : t.teile[std::size_t(n)].zeile->teile)
                if (zt.zelle) {
                    d->setze({ersterAbsatz(*zt.zelle), 0, 0});
                    return true;
                }
        }
    for (int n = erste - 1; n >= 0; --n)
        if (t.teile[std::size_t(n)].zeile)
            for (ZeilenTeil &zt : t.teile[std::size_t(n)].zeile->teile)
                if (zt.zelle) {
                    d->setze({ersterAbsatz(*zt.zelle), 0, 0});
                    return true;
                }
    // no row left: the table goes
    Behaelter &b = *t.eltern;
    // The index and the container are fetched before the erase, because `t` no longer exists after
    // it. The cursor then goes to the next paragraph of the container, or else to its last one;
    // sichere provides one if the table was the only block.
    const int i = blockIndex(b, &t);
    b.bloecke.erase(b.bloecke.begin() + i);
    sichere(b);
    Absatz *ziel = nullptr;
    for (int n = i; n < int(b.bloecke.size()) && !ziel; ++n) {
        if (b.bloecke[std::size_t(n)]->art == Block::Art::Absatz)
            ziel = static_cast<Absatz *>(b.bloecke[std::size_t(n)].get());
    }
    if (!ziel)
        ziel = letzterAbsatz(b);
    d->setze({ziel, 0, 0});
    return true;
}

void TextDokument::anfangZeile()
{
    // The model knows no line layout, so a line here means a paragraph. The same holds for the end
    // of the line and for moving up and down.
    d->bewege({Daten::normal(d->ende).a, 0, 0});
}

void TextDokument::endeZeile()
{
    Absatz *a = Daten::normal(d->ende).a;
    d->bewege({a, int(a->stuecke.size()), 0});
}

void TextDokument::anfangDokument()
{
    d->bewege({ersterAbsatz(d->koerper), 0, 0});
}

void TextDokument::endeDokument()
{
    Absatz *a = letzterAbsatz(d->koerper);
    d->bewege({a, int(a->stuecke.size()), 0});
}

void TextDokument::zeichenRechts(int anzahl)
{
    Stelle s = Daten::normal(d->ende);
    // Without extending, the first step only drops the selection and puts the cursor at its end: a
    // call with 1 stops there, a call with 3 goes on by two characters.
    if (!d->erweitern && !d->leer()) {
        s = Daten::normal(d->bereich().second);
        --anzahl;
    }
    const auto alle = d->absaetze();
    for (int n = 0; n < anzahl; ++n) {
        const int c = Daten::zeichen(s);
        // Steps by characters, so bookmarks are passed without costing a step. At the end of a
        // paragraph one step leads to the start of the next; at the end of the document the loop
        // stops early.
        if (c < Daten::laenge(s.a)) {
            s = Daten::nachZeichen(s.a, c + 1);
            continue;
        }
        const int i = d->absatzIndex(s.a);
        if (i + 1 >= int(alle.size()))
            break;
        s = {alle[std::size_t(i + 1)], 0, 0};
    }
    d->bewege(s);
}

void TextDokument::zeichenLinks(int anzahl)
{
    Stelle s = Daten::normal(d->ende);
    // The mirror of zeichenRechts: a selection is first dropped to its beginning, which uses up
    // one step, and from the start of a paragraph one step leads to the end of the one before.
    if (!d->erweitern && !d->leer()) {
        s = Daten::normal(d->bereich().first);
        --anzahl;
    }
    const auto alle = d->absaetze();
    for (int n = 0; n < anzahl; ++n) {
        const int c = Daten::zeichen(s);
        if (c > 0) {
            s = Daten::vorZeichen(s.a, c - 1);
            continue;
        }
        const int i = d->absatzIndex(s.a);
        if (i <= 0)
            break;
        Absatz *p = alle[std::size_t(i - 1)];
        s = {p, int(p->stuecke.size()), 0};
    }
    d->bewege(s);
}

void TextDokument::zeilenHoch(int anzahl)
{
    const Stelle s = Daten::normal(d->ende);
    const auto alle = d->absaetze();
    // Stops at the first paragraph, and a negative number does not move. The offset in the
    // paragraph is kept where it fits: from character 12 the cursor goes to 5 in a paragraph of
    // five characters.
    const int i = qMax(0, d->absatzIndex(s.a) - qMax(0, anzahl));
    Absatz *ziel = alle[std::size_t(i)];
    d->bewege(Daten::nachZeichen(ziel, qMin(Daten::zeichen(s), Daten::laenge(ziel))));
}

void TextDokument::zeilenRunter(int anzahl)
{
    const Stelle s = Daten::normal(d->ende);
    const auto alle = d->absaetze();
    // Stops at the last paragraph; the offset is limited to the length of the target as in
    // zeilenHoch.
    const int i = qMin(int(alle.size()) - 1, d->absatzIndex(s.a) + qMax(0, anzahl));
    Absatz *ziel = alle[std::size_t(i)];
    d->bewege(Daten::nachZeichen(ziel, qMin(Daten::zeichen(s), Daten::laenge(ziel))));
}

namespace {

// Elements of another package's body that refer to its other parts: left out
// when its text is inserted here.
bool fremderVerweis(const XmlKnoten &k)
{
    static const QStringList weg{
        QStringLiteral("w:drawing"),        QStringLiteral("w:pict"),           QStringLiteral("w:object"),
        QStringLiteral("mc:AlternateContent"), QStringLiteral("w:footnoteReference"), QStringLiteral("w:endnoteReference"),
        QStringLiteral("w:commentReference"), QStringLiteral("w:commentRangeStart"), QStringLiteral("w:commentRangeEnd"),
        QStringLiteral("w:numPr"),          QStringLiteral("w:sectPr"),         QStringLiteral("w:del"),
        QStringLiteral("w:altChunk")};
    if (k.istText)
        return false;
    if (weg.contains(k.name))
        return true;
    // Such attributes hold relationship ids, which have a meaning only in the package they come
    // from; here they would point to nothing or to another part.
    for (const auto &a : k.attribute)
        if (a.first.startsWith(QLatin1String("r:")))
            return true;
    return false;
}

// Wrappers whose children move up into the parent. For the text in them this also means that it
// becomes part of the model, since paragraphs take up only direct runs as characters.
bool auspacken(const XmlKnoten &k)
{
    return k.ist(QLatin1String("w:hyperlink")) || k.ist(QLatin1String("w:smartTag"))
           || k.ist(QLatin1String("w:customXml")) || k.ist(QLatin1String("w:ins"));
}

// Rebuilds the list of children from the innermost level outwards: a child is cleaned before its
// own children are taken over, so wrappers inside wrappers are already dissolved by then.
void bereinigen(XmlKnoten &k)
{
    std::vector<XmlKnoten> kinder;
    for (XmlKnoten &c : k.kinder) {
        // a link keeps its text; what else refers to the other package goes
        if (!auspacken(c) && fremderVerweis(c))
            continue;
        bereinigen(c);
        if (auspacken(c)) {
            for (XmlKnoten &e : c.kinder)
                if (!e.ist(QLatin1String("w:hyperlink")) && !e.ist(QLatin1String("w:rPr")))
                    kinder.push_back(std::move(e));
        } else {
            kinder.push_back(std::move(c));
        }
    }
    k.kinder = std::move(kinder);
}

} // namespace

void TextDokument::dokumentEinfuegen(const TextDokument &quelle)
{
    // Works on the XML of the source and leaves it unchanged. Only the body comes over: a style is
    // still named by its id, and how it looks depends on the styles of this package.
    XmlKnoten body = quelle.d->koerperXml();
    body.kinder.erase(std::remove_if(body.kinder.begin(), body.kinder.end(),
                                     [](const XmlKnoten &k) { return k.ist(kSectPr); }),
                      body.kinder.end());
    bereinigen(body);
    Behaelter neu;
    // With this document's counter the bookmarks read here get keys not yet used in it, whatever
    // ids they have in the source.
    Leser l{&d->naechsteMarke, {}};
    l.bloecke(body, neu, false);

    // bookmarks whose names this document has stay out
    QSet<int> doppelt;
    std::vector<Absatz *> neueAbsaetze;
    sammleAbsaetze(neu, neueAbsaetze);
    // Checked before anything is inserted, while hatTextmarke still sees only the bookmarks of
    // this document. The marks are removed by key, start and end together, and the text between
    // them stays.
    for (Absatz *a : neueAbsaetze)
        for (const Stueck &s : a->stuecke)
            if (s.art == Stueck::Art::MarkeAnfang && hatTextmarke(s.name))
                doppelt.insert(s.marke);
    for (Absatz *a : neueAbsaetze)
        a->stuecke.erase(std::remove_if(a->stuecke.begin(), a->stuecke.end(),
                                        [&](const Stueck &s) {
                                            return (s.art == Stueck::Art::MarkeAnfang
                                                    || s.art == Stueck::Art::MarkeEnde)
                                                   && doppelt.contains(s.marke);
                                        }),
                         a->stuecke.end());
    if (neu.bloecke.empty())
        return;

    const auto [von, bis] = d->bereich();
    Stelle s = d->loescheBereich(von, bis);
    d->erweitern = false;
    // A single paragraph flows into the text at the cursor as items; the paragraph there keeps its
    // own properties.
    if (neu.bloecke.size() == 1 && neu.bloecke.front()->art == Block::Art::Absatz) {
        auto &st = static_cast<Absatz &>(*neu.bloecke.front()).stuecke;
        const int i = d->luecke(s);
        s.a->stuecke.insert(s.a->stuecke.begin() + i, st.begin(), st.end());
        d->setze({s.a, i + int(st.size()), 0});
        return;
    }
    // Splits at the cursor and joins the outer paragraphs to the halves. Inserting A, B, C between
    // x and y gives the paragraphs xA, B and Cy with the cursor after C. A table at either end is
    // not joined and stands as a block between the halves.
    Absatz *p = s.a;
    const Stelle rest = d->absatzTeilen(s);
    Absatz *q = rest.a;
    if (neu.bloecke.front()->art == Block::Art::Absatz) {
        auto &st = static_cast<Absatz &>(*neu.bloecke.front()).stuecke;
        p->stuecke.insert(p->stuecke.end(), st.begin(), st.end());
        neu.bloecke.erase(neu.bloecke.begin());
    }
    int nachher = 0;
    if (!neu.bloecke.empty() && neu.bloecke.back()->art == Block::Art::Absatz) {
        auto &st = static_cast<Absatz &>(*neu.bloecke.back()).stuecke;
        q->stuecke.insert(q->stuecke.begin(), st.begin(), st.end());
        nachher = int(st.size());
        neu.bloecke.pop_back();
    }
    Behaelter &b = *q->eltern;
    int i = blockIndex(b, q);
    // Put in before the second half, with the index moving on to keep the order. `eltern` must be
    // set anew, since the container the blocks were read into ends with this function.
    for (auto &block : neu.bloecke) {
        block->eltern = &b;
        b.bloecke.insert(b.bloecke.begin() + i, std::move(block));
        ++i;
    }
    d->setze({q, nachher, 0});
}

// ------------------------------------------------------------------ mail merge

namespace {

// The field name of a MERGEFIELD instruction, or empty.
QString seriendruckName(const QString &anweisung)
{
    // MERGEFIELD Name followed by switches gives Name; for "Vor Name" in quotes the text between
    // them is taken, blanks included. If the closing quote is missing, the rest of the text counts
    // as the name.
    const QString t = anweisung.trimmed();
    if (!t.startsWith(QLatin1String("MERGEFIELD"), Qt::CaseInsensitive))
        return {};
    // The keyword has ten letters. What follows must begin with a blank, so a longer word that
    // merely starts like the keyword is not taken for a merge field.
    QString rest = t.mid(10);
    if (rest.isEmpty() || !rest[0].isSpace())
        return {};
    rest = rest.trimmed();
    if (rest.startsWith(u'"')) {
        const qsizetype e = rest.indexOf(u'"', 1);
        return e < 0 ? rest.mid(1) : rest.mid(1, e - 1);
    }
    qsizetype e = 0;
    while (e < rest.size() && !rest[e].isSpace())
        ++e;
    return rest.left(e);
}

bool hatFeldzeichen(const XmlKnoten &r, const QString &art)
{
    if (!r.ist(kR))
        return false;
    for (const XmlKnoten &k : r.kinder)
        if (k.ist(QLatin1String("w:fldChar")) && k.attribut(QLatin1String("w:fldCharType")) == art)
            return true;
    return false;
}

// Makes one run from a value: line ends become breaks inside the run, so the value stays in its
// paragraph. An empty value gives a run without text.
XmlKnoten wertLauf(const XmlKnoten *rPr, const QString &wert)
{
    XmlKnoten r = XmlKnoten::element(kR);
    if (rPr)
        r.kinder.push_back(*rPr);
    QString t = wert;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    const QStringList zeilen = t.split(u'\n');
    for (int n = 0; n < int(zeilen.size()); ++n) {
        if (n > 0)
            r.kinder.push_back(XmlKnoten::element(QStringLiteral("w:br")));
        if (!zeilen[n].isEmpty())
            r.kinder.push_back(Schreiber::textElement(zeilen[n]));
    }
    return r;
}

// Walks the merge fields below `k`; `ersetzen` answers the value of a field
// (nullopt: the field stays).
void felderBearbeiten(XmlKnoten &k, const std::function<std::optional<QString>(const QString &)> &ersetzen)
{
    auto &kinder = k.kinder;
    for (std::size_t i = 0; i < kinder.size(); ++i) {
        XmlKnoten &c = kinder[i];
        // The simple form: the whole element is replaced by one run with the format of a run
        // inside it. If the field stays, fields nested in it are still looked at.
        if (c.ist(QLatin1String("w:fldSimple"))) {
            const QString name = seriendruckName(c.attribut(QLatin1String("w:instr")));
            if (!name.isEmpty())
                if (const auto wert = ersetzen(name)) {
                    const XmlKnoten *r = c.kind(kR);
                    // The format pointer leads into `c` itself. That is in order because the new
                    // run is complete, with its own copy of the format, before it is assigned.
                    c = wertLauf(r ? r->kind(kRPr) : nullptr, *wert);
                    continue;
                }
            felderBearbeiten(c, ersetzen);
            continue;
        }
        // The long form is spread over sibling runs: begin, instruction, separate, shown result,
        // end. `tiefe` counts open fields, and the instruction is gathered from several runs,
        // since it may be cut into pieces. The end is sought among the same siblings.
        if (hatFeldzeichen(c, QStringLiteral("begin"))) {
            int tiefe = 0;
            bool verschachtelt = false;
            QString anweisung;
            std::size_t ende = 0;
            bool geschlossen = false;
            std::size_t trenner = 0;
            bool getrennt = false;
            for (std::size_t j = i; j < kinder.size(); ++j) {
                if (!kinder[j].ist(kR))
                    continue;
                for (const XmlKnoten &e : kinder[j].kinder) {
                    if (e.ist(QLatin1String("w:fldChar"))) {
                        const QString art = e.attribut(QLatin1String("w:fldCharType"));
                        if (art == QLatin1String("begin") && ++tiefe > 1)
                            verschachtelt = true;
                        else if (art == QLatin1String("separate") && tiefe == 1) {
                            trenner = j;
                            getrennt = true;
                        }
                        else if (art == QLatin1String("end"))
                            --tiefe;
                    } else if (e.ist(QLatin1String("w:instrText")) && tiefe == 1) {
                        anweisung += e.alleTexte();
                    }
                }
                if (tiefe == 0) {
                    ende = j;
                    geschlossen = true;
                    break;
                }
            }
            // A field that does not end here or holds another field stays. The loop then goes on
            // with the next run and not behind the end, so a merge field inside, with a begin run
            // of its own, is still found.
            if (!geschlossen || verschachtelt)
                continue;
            const QString name = seriendruckName(anweisung);
            if (name.isEmpty())
                continue;
            const auto wert = ersetzen(name);
            if (!wert) {
                // The field stays, and the loop skips its remaining runs.
                i = ende;
                continue;
            }
            const XmlKnoten *rPr = nullptr;
            // The value takes the format of the shown result, the first run with text and
            // properties after the separator, as that is what the reader of the template saw.
            // Failing that, the format of the run with the field's begin is used.
            for (std::size_t j = getrennt ? trenner + 1 : i; j < ende && !rPr; ++j)
                if (kinder[j].ist(kR) && kinder[j].kind(kT))
                    rPr = kinder[j].kind(kRPr);
            if (!rPr)
                rPr = kinder[i].kind(kRPr);
            XmlKnoten lauf = wertLauf(rPr, *wert);
            // The new run was built before this, since `rPr` points into the list being changed.
            // For a field in the items 2 to 6, the items 3 to 6 are erased and item 2 becomes the
            // value.
            kinder.erase(kinder.begin() + std::ptrdiff_t(i) + 1, kinder.begin() + std::ptrdiff_t(ende) + 1);
            kinder[i] = std::move(lauf);
            continue;
        }
        felderBearbeiten(c, ersetzen);
    }
}

// Removes the marks on every level below `k`. In a mail merge the template is repeated, and its
// bookmarks would otherwise occur several times with the same name.
void markenEntfernen(XmlKnoten &k)
{
    k.kinder.erase(std::remove_if(k.kinder.begin(), k.kinder.end(),
                                  [](const XmlKnoten &c) { return c.ist(kMarkeAnfang) || c.ist(kMarkeEnde); }),
                   k.kinder.end());
    for (XmlKnoten &c : k.kinder)
        markenEntfernen(c);
}

} // namespace

QStringList TextDokument::seriendruckfelder() const
{
    // Uses the replacing walk on a copy and answers no value for each field, so nothing is
    // changed. A name is listed once regardless of case, in the spelling met first.
    XmlKnoten body = d->koerperXml();
    QStringList out;
    felderBearbeiten(body, [&](const QString &name) -> std::optional<QString> {
        if (!out.contains(name, Qt::CaseInsensitive))
            out << name;
        return std::nullopt;
    });
    return out;
}

TextDokument TextDokument::seriendruck(const QList<QHash<QString, QString>> &saetze) const
{
    // Joins one filled copy of the body for each record. The template is turned into XML once, and
    // fields are replaced there and not in the model, where they are spread over foreign items.
    const XmlKnoten vorlage = d->koerperXml();
    XmlKnoten body = XmlKnoten::element(kBody);
    body.attribute = vorlage.attribute;
    XmlKnoten sectPr;
    for (int n = 0; n < int(saetze.size()); ++n) {
        XmlKnoten kopie = vorlage;
        const QHash<QString, QString> &satz = saetze[n];
        felderBearbeiten(kopie, [&](const QString &name) -> std::optional<QString> {
            // The keys of a record must be in lower case. A field without an entry gets an empty
            // value and so disappears from the result instead of staying as a field.
            return satz.value(name.toLower());
        });
        markenEntfernen(kopie);
        // A paragraph with a page break goes between two records: three records give two of them,
        // and none stands before the first or after the last.
        if (n > 0) {
            XmlKnoten p = XmlKnoten::element(kP);
            XmlKnoten r = XmlKnoten::element(kR);
            XmlKnoten br = XmlKnoten::element(QStringLiteral("w:br"));
            br.setzeAttribut(QStringLiteral("w:type"), QStringLiteral("page"));
            r.kinder.push_back(br);
            p.kinder.push_back(r);
            body.kinder.push_back(p);
        }
        for (XmlKnoten &k : kopie.kinder) {
            // The section properties must be the last child of the body, so they are held back
            // from each copy and appended once after the loop.
            if (k.ist(kSectPr)) {
                sectPr = k;
                continue;
            }
            body.kinder.push_back(std::move(k));
        }
    }
    if (!sectPr.name.isEmpty())
        body.kinder.push_back(sectPr);
    // The new document gets its own copy of the other parts. The old body in the root does no
    // harm, as paket() replaces it by the XML of the model. An empty list of records gives a
    // document with one empty paragraph.
    auto daten = std::make_unique<Daten>();
    daten->paket = d->paket;
    daten->hauptteil = d->hauptteil;
    daten->wurzel = d->wurzel;
    daten->naechsteMarke = d->naechsteMarke;
    daten->koerperLesen(body);
    return TextDokument(std::move(daten));
}

// ------------------------------------------------------------------ reading

QString TextDokument::text() const
{
    QString out;
    behaelterText(d->koerper, out);
    return out;
}

QStringList TextDokument::fetteTexte() const
{
    // Collects neighbouring bold items into one text, since a word may be split into several
    // items. Bookmarks and foreign elements do not interrupt it, but a character that is not bold
    // or the end of the paragraph does: bold "ab", a bookmark, bold "cd" give "abcd".
    QStringList out;
    QString lauf;
    for (Absatz *a : d->absaetze()) {
        for (const Stueck &s : a->stuecke) {
            if (!s.traegtFormat())
                continue;
            if (istFett(s.rPr)) {
                lauf += stueckText(s);
            } else if (!lauf.isEmpty()) {
                out << lauf;
                lauf.clear();
            }
        }
        if (!lauf.isEmpty()) {
            out << lauf;
            lauf.clear();
        }
    }
    return out;
}

} // namespace vz::office
