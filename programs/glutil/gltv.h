#pragma once

#include <QString>
#include <QStringList>

// The word-processor hand-over: a caller queues commands that fill a
// document (open it, create it from a template, go to bookmarks, insert
// text and files, bold, table rows, mail merge, macros) and then starts the
// hand-over, which sends them to the word processor and has the desktop's
// word processor show the result.
//
// The word processor is the one of this system (vz::office::Textverarbeitung,
// platform/office/textverarbeitung.h): it carries out the command texts of
// the families below on documents in the DOCX format and writes them when
// the hand-over ends; the desktop then opens the written files with its word
// processor. Documents are written in the DOCX format (templates as DOTX)
// whatever the extension of their name (setting `tvendung` gives "DOC"): the
// old binary format is not written here, and the word processors recognise
// the format by the content.
//
// Families (setting `tvname`, trimmed, without regard to case): "WW6" and
// "WW7" (German command names), "WW8" (English command names), "WP" and
// "AMI" (their open commands only). The start procedures serve all five; the
// queuing procedures queue commands for the three Word families and nothing
// for the others. Setting `tvpfad` (the folder of WINWORD.EXE) is not read:
// the desktop chooses the program.
//
// The command queue belongs to the caller (mctvbefehl, its count ntvz is
// its size): create it empty, queue commands, then call tvStart with the
// document, the send flag true, and the new-document flag true when the
// queued commands create the document. Nothing here empties the queue.
//
// Failures: a command the word processor does not know (also a macro that is
// not in its table, a key other than {Tab} and {Rück}), a missing or
// unreadable file, template or data source, and a document that cannot be
// written are shown through glFehler; the hand-over then stops, writes
// nothing and shows nothing, and answers false. When the desktop cannot open
// a document: "Ihre Textverarbeitung konnte nicht gestartet werden !", CR LF
// and the desktop's reason, and false. Otherwise every procedure answers
// true. A command that the document cannot carry out (a bookmark that does
// not exist) does nothing.
//
// A text or file name put into a command is written with its double quotes
// doubled, so that it cannot end the command's text.

// ---- start procedures

// Calls the start procedure of the family: with a file alone, the file and
// both flags false. An unknown family: "Die Textverarbeitung '<name>'
// (Einstellung tvname) ist nicht bekannt." and false.
bool tvStart(const QString &cDatei = {}, bool lSenden = false, bool lNeu = false,
             const QStringList &mctvbefehl = {});
// The read-only opening of the family (WW7, WW8): the desktop shows a
// read-only copy in the temporary folder. The other families cannot open a
// document read-only: "Die Textverarbeitung '<name>' kann ein Dokument nicht
// schreibgeschützt öffnen." and false.
bool tvStartRo(const QString &cDatei);
// The closing procedure of the family: it would minimise a running word
// processor; none keeps running between hand-overs here, so it does nothing.
bool tvStartaus();

// The families' start sequences: the start commands, the open command when
// a file is given (WW7 and WW8 not when lNeu is true), the queue when a file
// is given and lSenden is true (empty entries skipped), then the documents
// are written and shown.
bool tvWW6(const QString &cDatei = {}, bool lSenden = false, bool lNeu = false, const QStringList &mctvbefehl = {});
bool tvWW7(const QString &cDatei = {}, bool lSenden = false, bool lNeu = false, const QStringList &mctvbefehl = {});
bool tvWW8(const QString &cDatei = {}, bool lSenden = false, bool lNeu = false, const QStringList &mctvbefehl = {});
bool tvWP(const QString &cDatei = {}, bool lSenden = false, bool lNeu = false, const QStringList &mctvbefehl = {});
bool tvAMI(const QString &cDatei = {}, bool lSenden = false, bool lNeu = false, const QStringList &mctvbefehl = {});
bool tvWW7ro(const QString &cDatei);
bool tvWW8ro(const QString &cDatei);
bool tvWW6aus();
bool tvWW7aus();
bool tvWW8aus();

// ---- the queue

bool tvBefehl(QStringList &mctvbefehl, const QString &cBefehl);
// As tkBefehlAusfuehren with "TV": a call of one of this library's
// procedures with literal arguments, a bracketed command queued, anything
// else "Das ist kein gültiger Befehl !", CR LF and the text.
bool tvBefehlAusfuehren(QStringList &mctvbefehl, const QString &cBefehl);

// Commands tied to a bookmark ("[if TextmarkeVorhanden("<mark>") then ...]"
// or "[if ExistingBookmark("<mark>") then ...]"): the word processor carries
// them out only when the bookmark exists. The mark is trimmed and in upper
// case unless said otherwise.
bool tvFettEin(QStringList &mctvbefehl, const QString &cMarke);
bool tvFettAus(QStringList &mctvbefehl, const QString &cMarke);
bool tvTab(QStringList &mctvbefehl, const QString &cMarke);
bool tvTabZeile(QStringList &mctvbefehl, const QString &cMarke);
bool tvRueck(QStringList &mctvbefehl, const QString &cMarke);
bool tvAbsatz(QStringList &mctvbefehl, const QString &cMarke);
bool tvGehezuMarke(QStringList &mctvbefehl, const QString &cMarke);
bool tvLoeschenMarke(QStringList &mctvbefehl, const QString &cMarke);
bool tvFeldMarkieren(QStringList &mctvbefehl, const QString &cMarke);
// One insert command per piece of at most 190 characters.
bool tvEinfuegen(QStringList &mctvbefehl, const QString &cMarke, const QString &cText);
// The mark passed unchanged:
bool tvTabelleZeileMarkieren(QStringList &mctvbefehl, const QString &cMarke);
bool tvTabelleZeileLoeschen(QStringList &mctvbefehl, const QString &cMarke);
bool tvAnfangZeile(QStringList &mctvbefehl, const QString &cMarke);
bool tvEndeZeile(QStringList &mctvbefehl, const QString &cMarke);
bool tvAnfangDokument(QStringList &mctvbefehl, const QString &cMarke, bool lBedingung = true);
bool tvEndeDokument(QStringList &mctvbefehl, const QString &cMarke, bool lBedingung = true);
bool tvEinfuegenSeitenumbruch(QStringList &mctvbefehl, const QString &cMarke, bool lBedingung = true);
// Cursor moves by a count, written as the nearest whole number (half away
// from zero); the mark passed unchanged.
bool tvZeichenLinks(QStringList &mctvbefehl, const QString &cMarke, double nAnzahl);
bool tvZeichenRechts(QStringList &mctvbefehl, const QString &cMarke, double nAnzahl);
bool tvZeichenHoch(QStringList &mctvbefehl, const QString &cMarke, double nAnzahl);
bool tvZeichenRunter(QStringList &mctvbefehl, const QString &cMarke, double nAnzahl);
bool tvZeilenHoch(QStringList &mctvbefehl, const QString &cMarke, double nAnzahl);
bool tvZeilenRunter(QStringList &mctvbefehl, const QString &cMarke, double nAnzahl);
bool tvZeichenLoeschen(QStringList &mctvbefehl, const QString &cMarke, double nAnzahl);

// Commands without a bookmark test.
bool tvEinfuegenMarke(QStringList &mctvbefehl, const QString &cMarke);
bool tvFelderAnsicht(QStringList &mctvbefehl, bool lAn = true);
bool tvSDSteuersatz(QStringList &mctvbefehl, const QString &cQuelle);
bool tvSDDatensatz(QStringList &mctvbefehl, const QString &cQuelle);
bool tvSeriendruckInDokument(QStringList &mctvbefehl);
// The macro name trimmed; the word processor runs only macros of its table.
bool tvMakroAusfuehren(QStringList &mctvbefehl, const QString &cMakro, bool lBedingung = true);
// The file trimmed; queued only when it exists.
bool tvDateiOeffnen(QStringList &mctvbefehl, const QString &cDatei);
bool tvDateiEinfuegen(QStringList &mctvbefehl, const QString &cDatei, bool lBedingung = true);
// A new document saved under cDatei: type 0 from the template, 1 a new
// template from the template, 2 an empty document; another type queues
// nothing.
bool tvDateiNeu(QStringList &mctvbefehl, const QString &cDatei, const QString &cVorlage, int nTyp);

// Combined procedures.
bool tvMarkieren(QStringList &mctvbefehl, const QString &cErsteMarke, const QString &cLetzteMarke);
bool tvTextEinfuegen(QStringList &mctvbefehl, const QString &cMarke, const QString &cText);
bool tvUeberschreiben(QStringList &mctvbefehl, const QString &cMarke, const QString &cText);
bool tvTextUeberschreiben(QStringList &mctvbefehl, const QString &cMarke, const QString &cText);
