#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vz::office {

// A word-processing document in the Office Open XML format (DOCX, and DOTX
// for templates), held in memory to be filled by a program: text inserted
// at bookmarks (named marks of the document), bold on and off, paragraphs,
// page breaks, table rows, other documents and text files inserted, a mail
// merge. Everything of the package that is not edited here (styles, headers
// and footers, pictures, fields, numbering) is kept as it was read.
//
// The document has one selection, as a word processor has: two places in
// the text, the anchor and the active end; when they are the same it is the
// insertion point. Places lie between characters, and also between a
// character and a bookmark's start or end, so that a bookmark can be filled:
// going to a bookmark selects what lies between its start and its end, and
// text inserted there lies inside it. Characters are those of the text, a
// tab, a line break and a page break; the end of a paragraph counts as one
// character when the insertion point moves over it. There is no layout
// here, so a line is a paragraph: the moves by lines go from paragraph to
// paragraph, and the start and end of a line are those of its paragraph.
//
// Bookmark names are found without regard to case. Macros of a template
// (a VBA project) are not carried into the document: a document written here
// holds no macros.
class TextDokument {
public:
    // What is written: a document or a template.
    enum class Art { Dokument, Vorlage };

    // A new empty document: one empty paragraph on an A4 page.
    TextDokument();
    ~TextDokument();
    TextDokument(TextDokument &&) noexcept;
    TextDokument &operator=(TextDokument &&) noexcept;
    TextDokument(const TextDokument &) = delete;
    TextDokument &operator=(const TextDokument &) = delete;

    // Reads the DOCX or DOTX package `pfad` (`gezeigt` names it in messages).
    // False, with a German message in `*fehler`, when the file cannot be
    // read or is no such package (an old binary Word file, an RTF file, ...).
    static bool lesen(const QString &pfad, TextDokument *dokument, QString *fehler, const QString &gezeigt = {});
    // Whether `pfad` begins like a zip package (DOCX, DOTX, ...).
    static bool istPaket(const QString &pfad);

    // The package bytes of the document as `art`.
    QByteArray paket(Art art = Art::Dokument) const;
    // Writes the package to `pfad` whole or not at all: into a temporary
    // file beside it, renamed over it when complete. False, with a German
    // message naming the file, when that fails (an existing file stays).
    [[nodiscard]] bool schreiben(const QString &pfad, Art art, QString *fehler) const;

    // ---- bookmarks
    bool hatTextmarke(const QString &name) const;
    QStringList textmarken() const;
    // Selects the bookmark's content (its start and end; an empty bookmark
    // gives the insertion point between them). False when there is none.
    // While the selection is being extended, it extends to the bookmark.
    bool geheZuTextmarke(const QString &name);
    // Puts a bookmark of that name around the selection (one of the same
    // name is removed first).
    void textmarkeSetzen(const QString &name);
    bool textmarkeLoeschen(const QString &name);
    // The text of the bookmark's content (paragraph ends as "\n").
    QString textmarkenText(const QString &name) const;

    // ---- editing at the selection
    // Replaces the selection by `text`: CR LF, CR and LF start a new
    // paragraph, a tab is a tab, character 11 a line break; other control
    // characters are dropped. The text takes the format of the text before
    // it (or after it, at the start of a paragraph) and the bold of fett().
    // The insertion point is then after it.
    void einfuegen(const QString &text);
    // Bold on or off: for the selected text, and for the text inserted next
    // at the insertion point (until it is moved).
    void fett(bool an);
    // A new paragraph at the insertion point (replacing the selection).
    void absatz();
    void seitenumbruch();
    // In a table: to the next cell (a new row after the last cell), its
    // content selected. Elsewhere: a tab.
    void tab();
    // Deletes the selection, or the character before the insertion point.
    void rueckschritt();
    // Deletes the selection, or `anzahl` characters after the insertion point
    // (before it when negative).
    void loeschen(int anzahl);
    // Selects the sentence at the active end: up to ".", "!" or "?" and the
    // blanks after it, within its paragraph.
    void satzMarkieren();
    // While on, moves and go-tos extend the selection: it runs over what it
    // held when the extension began and up to the place moved to.
    void erweitern(bool an);
    // Selects the table row at the insertion point; false outside a table.
    bool tabellenzeileMarkieren();
    // Deletes the table rows of the selection; false outside a table.
    bool tabellenzeileLoeschen();
    void anfangZeile();
    void endeZeile();
    void anfangDokument();
    void endeDokument();
    void zeichenLinks(int anzahl);
    void zeichenRechts(int anzahl);
    void zeilenHoch(int anzahl);
    void zeilenRunter(int anzahl);

    // Inserts the text of `quelle` at the selection (replacing it): its
    // paragraphs and tables with their paragraph and character formats. What
    // refers to other parts of its package (pictures, links, notes, section
    // settings, numbering) is left out, and its bookmarks whose names this
    // document already has.
    void dokumentEinfuegen(const TextDokument &quelle);

    // ---- mail merge
    // The names of the merge fields (MERGEFIELD) of the document, in order.
    QStringList seriendruckfelder() const;
    // The merged document: the document once per record, each beginning on
    // a new page, its merge fields replaced by the record's values (names
    // compared without regard to case; a field whose name the record lacks
    // must not exist: the caller checks with seriendruckfelder()). Bookmarks
    // are not carried over.
    TextDokument seriendruck(const QList<QHash<QString, QString>> &saetze) const;

    // ---- reading (for checks)
    // The text: paragraphs ended by "\n", table cells ended by "\t" and rows
    // by "\n", tabs as "\t", line breaks as "\v", page breaks as "\f".
    QString text() const;
    QString markierterText() const;
    // The texts of the document that are bold, in order, each run of bold
    // characters once.
    QStringList fetteTexte() const;

private:
    struct Daten;
    explicit TextDokument(std::unique_ptr<Daten> d);
    std::unique_ptr<Daten> d;
};

} // namespace vz::office
