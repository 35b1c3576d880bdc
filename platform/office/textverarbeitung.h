#pragma once

#include "platform/office/textdokument.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vz::office {

// The word processor of this system: it carries out the command texts that
// the word-processor hand-over sends (in the German command names of the
// older Word generations and in the English ones of the later), on
// documents in the DOCX format (TextDokument), and then names the files
// that the desktop's word processor is to show.
//
// One object is one conversation: the commands of one hand-over, one after
// the other (ausfuehren), then beenden. Documents live as long as the
// conversation; at its end every document is written, and nothing is
// written before it, so a conversation that fails leaves no document half
// filled:
//   - a document saved under a name (FileSaveAs, FileSave) is written
//     there, as it stands at the end;
//   - a document that was opened and then changed, without being saved, is
//     written as a new file into the work folder, and the opened file stays
//     as it was (as the word processor would keep the changes unsaved
//     until the user saves them);
//   - a document opened read-only, or protected, is shown as a read-only
//     copy in the work folder;
//   - a document opened and left unchanged is shown as it is (any kind of
//     file: it is handed to the desktop, not read here).
//
// Commands come only from the fixed table of this class; every argument is
// a literal (see befehlstext.h). A command word that the table does not
// hold, a text that cannot be read, a macro that the macro table does not
// hold, a file, template or data source that is missing or cannot be read,
// and a document that cannot be written give a German message, and the
// conversation carries out nothing more. A command that the document
// cannot carry out (a bookmark that does not exist, a table command outside
// a table) does nothing, as in the word processor, without a message.
//
// Command words (German | English), their arguments and what they do:
//   AnwMinimieren | AppMinimize, AnwMaximieren | AppMaximize,
//   AnwWiederherstellen, AnwVollbild      the window: nothing to do here
//   DateiÖffnen | FileOpen  .Name (or DateiName:, or the first value),
//       .Schreibgeschützt | .Readonly=1   opens a file, makes it active
//   DateiNeu | FileNew  .Dokvorlage= | Template:=, .DokVorlageNeu= |
//       NewTemplate:=                     a document from a template, or an
//                                         empty one without a template
//   DateiSpeichernUnter | FileSaveAs .Name=, .format= 0 (document) or 1
//       (template)                        saves the active document there
//   DateiSpeichern | FileSave             saves it under its name
//   EinfügenDatei | InsertFile .Name=     inserts a DOCX document or a text
//                                         file at the selection
//   BearbeitenGeheZu | EditGoTo .Ziel= | .Destination=   goes to a bookmark
//   BearbeitenTextmarke | EditBookmark .Name=, .Hinzufügen | .Add or
//       .Löschen | .Delete                adds or deletes a bookmark
//   Einfügen | Insert "text"              inserts text
//   Fett | Bold 1 or 0                    bold on or off
//   EinfügenAbsatz | InsertPara, EinfügenSeitenwechsel | InsertPageBreak
//   SendKeys "{Tab}" | "{Rück}"           tab (next table cell) or
//                                         backspace; no other keys
//   MarkierungAktuellSatz | SelectCurSentence, MarkierungErweitern |
//       ExtendSelection
//   TabelleZeileMarkieren | TableSelectRow, TabelleZeileLöschen |
//       TableDeleteRow
//   BeginnZeile | StartOfLine, EndeZeile | EndOfLine, BeginnDokument |
//       StartOfDocument, EndeDokument | EndOfDocument
//   ZeichenLinks | CharLeft n, ZeichenRechts | CharRight n, ZeileOben |
//       CharUp | LineUp n, ZeileUnten | CharDown | LineDown n,
//       BearbeitenLöschen | EditClear n
//   AnsichtFeldfunktionen | ViewFieldCodes 1 or 0   a view: nothing in the file
//   SeriendruckÖffnenSteuersatzQuelle | MailMergeOpenHeaderSource .Name=
//   SeriendruckÖffnenDatenQuelle | MailMergeOpenDataSource .Name=
//   SeriendruckInDokument | MailMergeToDoc   the merged document becomes a
//                                         new document
//   ExtrasMakro | ToolsMacro .name= | name:=   runs a macro of the macro
//                                         table, or a command of this table
//                                         that takes no arguments
//   DateiDokVorlagen | FileTemplates      accepted; the template's styles
//                                         are not taken over here
//   ExtrasDokumentSchützen | ToolsProtectDocument   the document is shown
//                                         read-only
// Conditions: TextmarkeVorhanden | ExistingBookmark("name") (the active
// document has the bookmark), AnwMinimieren() | AppMinimize() (0: the
// window is not minimised).
//
// Data sources of a mail merge are text files: one record a line, the
// values separated by tabs, ";" or "," (the first that the first line
// holds), a value in double quotes may hold those and line breaks (a double
// quote inside written twice); UTF-8, or Windows-1252 when the bytes are no
// UTF-8. The first line names the fields, unless a header source was opened:
// then its first line does, and every line of the data source is a record.
class Textverarbeitung {
public:
    using Makro = std::function<bool(TextDokument &dokument, QString *fehler)>;

    struct Optionen {
        // Turns a file name of a command into a path of this machine; an
        // empty answer means the file cannot be reached (the function has
        // told the user why). Without a function names are used as given.
        std::function<QString(const QString &)> pfad;
        // The folder of the documents that have no file of their own yet
        // (changed after opening, merged, read-only copies).
        QString arbeitsordner;
        // The macros that may be run by name (names compared without regard
        // to case).
        QHash<QString, Makro> makros;
    };

    explicit Textverarbeitung(Optionen optionen);
    ~Textverarbeitung();
    Textverarbeitung(const Textverarbeitung &) = delete;
    Textverarbeitung &operator=(const Textverarbeitung &) = delete;

    // Carries out one entry of a queue (one or more commands). False when it
    // failed (see above), or when the conversation failed before.
    bool ausfuehren(const QString &eintrag);

    // Ends the conversation: writes the documents and answers in `*zeigen`
    // the files to show, in the order the documents were opened. False when
    // the conversation failed or a document cannot be written (the files
    // written before stay, each whole).
    bool beenden(QStringList *zeigen);

    // The German message of the failure; empty when the path function has
    // already told the user.
    QString fehler() const;
    bool gescheitert() const;

private:
    struct Daten;
    std::unique_ptr<Daten> d;
};

// Makes a read-only copy of `datei` in `ordner` (under the same name, or a
// free one beside it) and answers its path; empty, with a German message in
// `*fehler`, when that fails.
QString schreibgeschuetzteKopie(const QString &datei, const QString &ordner, QString *fehler);

} // namespace vz::office
