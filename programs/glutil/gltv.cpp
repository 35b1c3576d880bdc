/*
 * Builds the command texts of a word processor hand-over and sends them to
 * vz::office::Textverarbeitung. Setting tvname decides twice: tvStart chooses the procedure that
 * opens the document, and sprache chooses whether the queuing procedures write German or English
 * commands, or none. These procedures only append to the caller's queue; nothing is carried out
 * until a start procedure sends the queue with lSenden, after its own start and opening commands.
 * anMarke and ohneMarke shape nearly all queued texts, and uebergeben is the one place where
 * commands are carried out and the resulting documents shown. tvBefehlAusfuehren reaches the
 * procedures by name through the table in prozeduren.
 */
#include "programs/glutil/gltv.h"

#include "platform/core/runden.h"
#include "platform/office/befehlstext.h"
#include "platform/office/textverarbeitung.h"
#include "programs/glutil/glhandover_p.h"
#include "programs/glutil/glmeldung.h"
#include "programs/glutil/glpfad.h"
#include "programs/umgebung/umgebung.h"

#include <QFileInfo>

#include <functional>

using vz::office::BefehlsWert;
using vz::office::befehlsText;

namespace {

const QString kNichtGestartet = QStringLiteral("Ihre Textverarbeitung konnte nicht gestartet werden !");

// Trimmed and in upper case, so the callers compare exactly with upper-case names: " ww8 " counts
// as "WW8". The setting is asked for on each call, so commands already queued keep their language
// when tvname changes afterwards.
QString familie()
{
    return ProjektUmgebung().text(QStringLiteral("tvname")).trimmed().toUpper();
}

void unbekannteFamilie()
{
    // Shows the setting trimmed but in its own case, so that the user finds it again as it was
    // entered; familie would give it in capitals.
    glFehler(QStringLiteral("Die Textverarbeitung '%1' (Einstellung tvname) ist nicht bekannt.")
                 .arg(ProjektUmgebung().text(QStringLiteral("tvname")).trimmed()));
}

// The language of the macro commands. Keine covers the families WP and AMI as well as unknown
// names.
enum class Sprache { Keine, Deutsch, Englisch };

// Shows no message for an unknown family: the queuing procedures then add nothing and still answer
// true, and the message comes only from the start procedures.
Sprache sprache()
{
    const QString f = familie();
    if (f == QLatin1String("WW6") || f == QLatin1String("WW7"))
        return Sprache::Deutsch;
    if (f == QLatin1String("WW8"))
        return Sprache::Englisch;
    return Sprache::Keine;
}

// Turns a value into a text literal of the command language. Names and texts from callers pass
// through it before they are put into a command, so that a quote in them does not end the literal
// early.
QString zitat(const QString &s)
{
    return befehlsText(s);
}

// A command tied to a bookmark: carried out only when the bookmark exists.
bool anMarke(QStringList &queue, const QString &marke, const QString &deutsch, const QString &englisch,
             bool bedingung = true)
{
    // True also when nothing is queued. bedingung is the caller's own condition and is decided
    // now, while the bookmark is tested only when the command is carried out.
    const Sprache s = sprache();
    if (s == Sprache::Keine || !bedingung)
        return true;
    // The command is given without brackets, as they are added here: mark "ANREDE" and "Fett 1"
    // become "[if TextmarkeVorhanden("ANREDE") then Fett 1]". Both places are filled in one pass,
    // so a "%1" inside the inserted text stays untouched.
    if (s == Sprache::Deutsch)
        queue << QStringLiteral("[if TextmarkeVorhanden(%1) then %2]").arg(zitat(marke), deutsch);
    else
        queue << QStringLiteral("[if ExistingBookmark(%1) then %2]").arg(zitat(marke), englisch);
    return true;
}

// The counterpart without a bookmark condition. The texts are queued as they come, so the caller
// has to supply the brackets, unlike with anMarke.
bool ohneMarke(QStringList &queue, const QString &deutsch, const QString &englisch, bool bedingung = true)
{
    const Sprache s = sprache();
    if (s == Sprache::Keine || !bedingung)
        return true;
    queue << (s == Sprache::Deutsch ? deutsch : englisch);
    return true;
}

QString anzahl(double n)
{
    // Written without decimals and without an exponent: 3.0 gives "3", and 1000000 stays
    // "1000000". A negative number keeps its sign.
    return QString::number(vz::runden(n, 0), 'f', 0);
}

// One hand-over: the commands to the word processor of this system, then the
// documents it wrote to the desktop.
bool uebergeben(const QStringList &befehle)
{
    // The word processor gets its way of resolving file names and its working folder from here. o
    // is moved into it and must not be used afterwards.
    vz::office::Textverarbeitung::Optionen o;
    o.pfad = [](const QString &name) { return glLokalerPfad(name); };
    o.arbeitsordner = glTempPfad();
    vz::office::Textverarbeitung tv(std::move(o));
    QStringList zeigen;
    bool ok = true;
    // Empty entries are passed over; the first command that fails ends the hand-over, and the rest
    // of the queue is not carried out.
    for (const QString &b : befehle)
        if (!b.trimmed().isEmpty() && !tv.ausfuehren(b)) {
            ok = false;
            break;
        }
    // beenden fills the list of documents to show, so it has to run after the last command and
    // before the hand-over to the desktop. It is left out after a failure, and then nothing is
    // shown.
    if (ok)
        ok = tv.beenden(&zeigen);
    // One place reports failures of both the commands and beenden; an empty error text shows no
    // message, but the answer is false all the same.
    if (!ok) {
        if (!tv.fehler().isEmpty())
            glFehler(tv.fehler());
        return false;
    }
    return vz::glhandover::zeigen(zeigen, kNichtGestartet);
}

// What differs between the families when a document is started: the commands sent first, the
// function that builds the opening command from the file name, and whether lNeu suppresses that
// command.
struct Familie {
    QStringList start;
    std::function<QString(const QString &)> oeffnen;
    bool neuOhneOeffnen = false;
};

// Puts the commands together in a fixed order: start commands, opening of the file, queue. The
// queue must come last, because its commands work on the document opened before it.
bool starten(const Familie &f, const QString &cDatei, bool lSenden, bool lNeu, const QStringList &queue)
{
    QStringList befehle = f.start;
    // Without a file name only the start commands are sent, even when lSenden is true.
    if (!cDatei.trimmed().isEmpty()) {
        // With lNeu a family that has neuOhneOeffnen gets no opening command. The name must still
        // be given, or the queue is not sent; the queue itself can create the document, for
        // instance with tvDateiNeu.
        if (!(f.neuOhneOeffnen && lNeu))
            befehle << f.oeffnen(cDatei);
        if (lSenden)
            befehle << queue;
    }
    return uebergeben(befehle);
}

// Sent first by tvWW6, tvWW7 and tvWW7ro; the English pair below does the same for tvWW8 and
// tvWW8ro.
const QStringList kDeutschStart{QStringLiteral("[if AnwMinimieren() = 0 then AnwMinimieren]"),
                                QStringLiteral("[AnwMaximieren]")};
const QStringList kEnglischStart{QStringLiteral("[if AppMinimize() = 0 then AppMinimize]"),
                                 QStringLiteral("[AppMaximize]")};

QString deutschOeffnen(const QString &datei)
{
    return QStringLiteral("[DateiÖffnen .Name= %1]").arg(zitat(datei));
}

// Already a quoted literal, ready for a command. No separator is added, so the folder from
// glPRGPfad has to end with one.
QString ro()
{
    return zitat(glPRGPfad() + QStringLiteral("ro.dot"));
}

// ---- the dispatcher's table

using A = QList<BefehlsWert>;
using vz::glhandover::Prozedur;

// The names of a procedure: as written and with its umlauts transliterated,
// both in lower case.
QStringList namen(const QString &name)
{
    // Lowering comes first, so the replacements need only the small umlauts: "tvÜberschreiben"
    // gives "tvüberschreiben" and "tvueberschreiben". A name without umlauts, such as "tvTab",
    // gives one key.
    const QString l = name.toLower();
    QString t = l;
    t.replace(QStringLiteral("ä"), QStringLiteral("ae"));
    t.replace(QStringLiteral("ö"), QStringLiteral("oe"));
    t.replace(QStringLiteral("ü"), QStringLiteral("ue"));
    t.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return l == t ? QStringList{l} : QStringList{l, t};
}

// The procedures that can be called by name. An entry returns false, without calling anything,
// when the arguments do not fit, and otherwise true with the procedure's answer in *r. Procedures
// of the same signature share one checking function, so a new one usually needs only a line in the
// matching list.
const QHash<QString, Prozedur> &prozeduren()
{
    using vz::glhandover::logisch;
    using vz::glhandover::text;
    using vz::glhandover::zahl;
    static const QHash<QString, Prozedur> t = [] {
        QHash<QString, Prozedur> h;
        // def refers to the local h and is usable only while the table is built. The functions
        // stored in the table must therefore not capture def or h; they hold just a copy of the
        // function pointer.
        const auto def = [&h](const QString &name, Prozedur p) {
            for (const QString &n : namen(name))
                h.insert(n, p);
        };
        using Start = bool (*)(const QString &, bool, bool, const QStringList &);
        // For procedures with file, lSenden and lNeu, each of which may be left out from the end.
        // A function pointer carries no default arguments, so the missing values are filled in
        // here: tvStart("C:\a.doc") runs with false and false. The queue is the one the dispatcher
        // was given.
        const auto start = [&def](const QString &name, Start f) {
            def(name, [f](QStringList &queue, const A &a, bool *r) {
                if (a.size() > 3 || (a.size() >= 1 && !text(a, 0)) || (a.size() >= 2 && !logisch(a, 1))
                    || (a.size() == 3 && !logisch(a, 2)))
                    return false;
                *r = f(text(a, 0).value_or(QString()), logisch(a, 1).value_or(false), logisch(a, 2).value_or(false),
                       queue);
                return true;
            });
        };
        start(QStringLiteral("tvStart"), &tvStart);
        start(QStringLiteral("tvWW6"), &tvWW6);
        start(QStringLiteral("tvWW7"), &tvWW7);
        start(QStringLiteral("tvWW8"), &tvWW8);
        start(QStringLiteral("tvWP"), &tvWP);
        start(QStringLiteral("tvAMI"), &tvAMI);
        using Datei = bool (*)(const QString &);
        // The read-only procedures take exactly one text and leave the queue unused. f is copied
        // into each stored function, because the list itself ends with the loop.
        for (const auto &[name, f] : {std::pair{QStringLiteral("tvStartRo"), Datei(&tvStartRo)},
                                      std::pair{QStringLiteral("tvWW7ro"), Datei(&tvWW7ro)},
                                      std::pair{QStringLiteral("tvWW8ro"), Datei(&tvWW8ro)}})
            def(name, [f](QStringList &, const A &a, bool *r) {
                if (a.size() != 1 || !text(a, 0))
                    return false;
                *r = f(*text(a, 0));
                return true;
            });
        using Ohne = bool (*)();
        // The procedures without arguments; one that is given makes the call invalid instead of
        // being ignored.
        for (const auto &[name, f] : {std::pair{QStringLiteral("tvStartaus"), Ohne(&tvStartaus)},
                                      std::pair{QStringLiteral("tvWW6aus"), Ohne(&tvWW6aus)},
                                      std::pair{QStringLiteral("tvWW7aus"), Ohne(&tvWW7aus)},
                                      std::pair{QStringLiteral("tvWW8aus"), Ohne(&tvWW8aus)}})
            def(name, [f](QStringList &, const A &a, bool *r) {
                if (!a.isEmpty())
                    return false;
                *r = f();
                return true;
            });
        def(QStringLiteral("tvSeriendruckInDokument"), [](QStringList &queue, const A &a, bool *r) {
            if (!a.isEmpty())
                return false;
            *r = tvSeriendruckInDokument(queue);
            return true;
        });
        using EinText = bool (*)(QStringList &, const QString &);
        // A new entry must have exactly the signature of EinText, since a cast in this notation
        // converts any function pointer without complaint. Names are written with their umlauts,
        // and def adds the second spelling, so "tvRück" can also be called as "tvrueck".
        for (const auto &[name, f] : {
                 std::pair{QStringLiteral("tvBefehl"), EinText(&tvBefehl)},
                 std::pair{QStringLiteral("tvFettEin"), EinText(&tvFettEin)},
                 std::pair{QStringLiteral("tvFettAus"), EinText(&tvFettAus)},
                 std::pair{QStringLiteral("tvTab"), EinText(&tvTab)},
                 std::pair{QStringLiteral("tvTabZeile"), EinText(&tvTabZeile)},
                 std::pair{QStringLiteral("tvRück"), EinText(&tvRueck)},
                 std::pair{QStringLiteral("tvAbsatz"), EinText(&tvAbsatz)},
                 std::pair{QStringLiteral("tvGehezuMarke"), EinText(&tvGehezuMarke)},
                 std::pair{QStringLiteral("tvLöschenMarke"), EinText(&tvLoeschenMarke)},
                 std::pair{QStringLiteral("tvFeldMarkieren"), EinText(&tvFeldMarkieren)},
                 std::pair{QStringLiteral("tvTabelleZeileMarkieren"), EinText(&tvTabelleZeileMarkieren)},
                 std::pair{QStringLiteral("tvTabelleZeileLöschen"), EinText(&tvTabelleZeileLoeschen)},
                 std::pair{QStringLiteral("tvAnfangZeile"), EinText(&tvAnfangZeile)},
                 std::pair{QStringLiteral("tvEndeZeile"), EinText(&tvEndeZeile)},
                 std::pair{QStringLiteral("tvEinfügenMarke"), EinText(&tvEinfuegenMarke)},
                 std::pair{QStringLiteral("tvSDSteuersatz"), EinText(&tvSDSteuersatz)},
                 std::pair{QStringLiteral("tvSDDatensatz"), EinText(&tvSDDatensatz)},
                 std::pair{QStringLiteral("tvDateiÖffnen"), EinText(&tvDateiOeffnen)},
             })
            def(name, [f](QStringList &queue, const A &a, bool *r) {
                if (a.size() != 1 || !text(a, 0))
                    return false;
                *r = f(queue, *text(a, 0));
                return true;
            });
        using ZweiTexte = bool (*)(QStringList &, const QString &, const QString &);
        // Both texts are required. For tvMarkieren they are two bookmarks, for the others a
        // bookmark and the text to insert.
        for (const auto &[name, f] : {
                 std::pair{QStringLiteral("tvEinfügen"), ZweiTexte(&tvEinfuegen)},
                 std::pair{QStringLiteral("tvMarkieren"), ZweiTexte(&tvMarkieren)},
                 std::pair{QStringLiteral("tvTextEinfügen"), ZweiTexte(&tvTextEinfuegen)},
                 std::pair{QStringLiteral("tvÜberschreiben"), ZweiTexte(&tvUeberschreiben)},
                 std::pair{QStringLiteral("tvTextÜberschreiben"), ZweiTexte(&tvTextUeberschreiben)},
             })
            def(name, [f](QStringList &queue, const A &a, bool *r) {
                if (a.size() != 2 || !text(a, 0) || !text(a, 1))
                    return false;
                *r = f(queue, *text(a, 0), *text(a, 1));
                return true;
            });
        using TextBedingung = bool (*)(QStringList &, const QString &, bool);
        // The condition may be left out and then counts as true: tvEndeDokument("ENDE") queues its
        // command, tvEndeDokument("ENDE", .F.) queues nothing.
        for (const auto &[name, f] : {
                 std::pair{QStringLiteral("tvAnfangDokument"), TextBedingung(&tvAnfangDokument)},
                 std::pair{QStringLiteral("tvEndeDokument"), TextBedingung(&tvEndeDokument)},
                 std::pair{QStringLiteral("tvEinfügenSeitenumbruch"), TextBedingung(&tvEinfuegenSeitenumbruch)},
                 std::pair{QStringLiteral("tvMakroAusführen"), TextBedingung(&tvMakroAusfuehren)},
                 std::pair{QStringLiteral("tvDateiEinfügen"), TextBedingung(&tvDateiEinfuegen)},
             })
            def(name, [f](QStringList &queue, const A &a, bool *r) {
                if (a.size() < 1 || a.size() > 2 || !text(a, 0) || (a.size() == 2 && !logisch(a, 1)))
                    return false;
                *r = f(queue, *text(a, 0), logisch(a, 1).value_or(true));
                return true;
            });
        using TextZahl = bool (*)(QStringList &, const QString &, double);
        // The number is required here and is passed on as it is; anzahl rounds it when the command
        // is written.
        for (const auto &[name, f] : {
                 std::pair{QStringLiteral("tvZeichenLinks"), TextZahl(&tvZeichenLinks)},
                 std::pair{QStringLiteral("tvZeichenRechts"), TextZahl(&tvZeichenRechts)},
                 std::pair{QStringLiteral("tvZeichenHoch"), TextZahl(&tvZeichenHoch)},
                 std::pair{QStringLiteral("tvZeichenRunter"), TextZahl(&tvZeichenRunter)},
                 std::pair{QStringLiteral("tvZeilenHoch"), TextZahl(&tvZeilenHoch)},
                 std::pair{QStringLiteral("tvZeilenRunter"), TextZahl(&tvZeilenRunter)},
                 std::pair{QStringLiteral("tvZeichenLöschen"), TextZahl(&tvZeichenLoeschen)},
             })
            def(name, [f](QStringList &queue, const A &a, bool *r) {
                if (a.size() != 2 || !text(a, 0) || !zahl(a, 1))
                    return false;
                *r = f(queue, *text(a, 0), *zahl(a, 1));
                return true;
            });
        def(QStringLiteral("tvFelderAnsicht"), [](QStringList &queue, const A &a, bool *r) {
            if (a.size() > 1 || (a.size() == 1 && !logisch(a, 0)))
                return false;
            *r = tvFelderAnsicht(queue, logisch(a, 0).value_or(true));
            // Without an argument the field codes are switched on.
            return true;
        });
        def(QStringLiteral("tvDateiNeu"), [](QStringList &queue, const A &a, bool *r) {
            if (a.size() != 3 || !text(a, 0) || !text(a, 1) || !zahl(a, 2))
                return false;
            *r = tvDateiNeu(queue, *text(a, 0), *text(a, 1), int(vz::runden(*zahl(a, 2), 0)));
            return true;
        });
        return h;
    }();
    return t;
}

// False for an empty name, for one without a local path and for a folder, so the callers have one
// test before they queue a file command.
bool dateiDa(const QString &datei)
{
    if (datei.isEmpty())
        return false;
    const QString pfad = glLokalerPfad(datei);
    return !pfad.isEmpty() && QFileInfo(pfad).isFile();
}

} // namespace

// ------------------------------------------------------------------ start

bool tvStart(const QString &cDatei, bool lSenden, bool lNeu, const QStringList &mctvbefehl)
{
    // The name is asked for once and compared in turn; all arguments are passed on unchanged. A
    // name that fits none, the empty one included, ends in the message.
    const QString f = familie();
    if (f == QLatin1String("WW6"))
        return tvWW6(cDatei, lSenden, lNeu, mctvbefehl);
    if (f == QLatin1String("WW7"))
        return tvWW7(cDatei, lSenden, lNeu, mctvbefehl);
    if (f == QLatin1String("WW8"))
        return tvWW8(cDatei, lSenden, lNeu, mctvbefehl);
    if (f == QLatin1String("WP"))
        return tvWP(cDatei, lSenden, lNeu, mctvbefehl);
    if (f == QLatin1String("AMI"))
        return tvAMI(cDatei, lSenden, lNeu, mctvbefehl);
    unbekannteFamilie();
    return false;
}

bool tvStartRo(const QString &cDatei)
{
    const QString f = familie();
    if (f == QLatin1String("WW7"))
        return tvWW7ro(cDatei);
    if (f == QLatin1String("WW8"))
        return tvWW8ro(cDatei);
    // These three families are known but have no read-only opening, so they get a message of their
    // own instead of the one about an unknown name.
    if (f == QLatin1String("WW6") || f == QLatin1String("WP") || f == QLatin1String("AMI")) {
        glFehler(QStringLiteral("Die Textverarbeitung '%1' kann ein Dokument nicht schreibgeschützt öffnen.").arg(f));
        return false;
    }
    unbekannteFamilie();
    return false;
}

bool tvStartaus()
{
    const QString f = familie();
    if (f == QLatin1String("WW6"))
        return tvWW6aus();
    if (f == QLatin1String("WW7"))
        return tvWW7aus();
    if (f == QLatin1String("WW8"))
        return tvWW8aus();
    // WP and AMI have no closing procedure; they count as done, so that only an unknown name gives
    // a message.
    if (f == QLatin1String("WP") || f == QLatin1String("AMI"))
        return true;
    unbekannteFamilie();
    return false;
}

bool tvWW6(const QString &cDatei, bool lSenden, bool lNeu, const QStringList &mctvbefehl)
{
    // With neuOhneOeffnen false, lNeu has no effect here: a named file is opened in any case.
    return starten({kDeutschStart, &deutschOeffnen, false}, cDatei, lSenden, lNeu, mctvbefehl);
}

bool tvWW7(const QString &cDatei, bool lSenden, bool lNeu, const QStringList &mctvbefehl)
{
    // The same German commands as tvWW6, but with lNeu the opening command is left out.
    return starten({kDeutschStart, &deutschOeffnen, true}, cDatei, lSenden, lNeu, mctvbefehl);
}

bool tvWW8(const QString &cDatei, bool lSenden, bool lNeu, const QStringList &mctvbefehl)
{
    // Works like tvWW7 in the English command language.
    return starten({kEnglischStart, [](const QString &d) { return QStringLiteral("[FileOpen .Name= %1]").arg(zitat(d)); },
                    true},
                   cDatei, lSenden, lNeu, mctvbefehl);
}

bool tvWP(const QString &cDatei, bool lSenden, bool lNeu, const QStringList &mctvbefehl)
{
    // The commands of this family have no brackets. sprache gives Keine for WP, so the queue holds
    // entries only when they were put there by tvBefehl or filled under another tvname.
    return starten({{QStringLiteral("AnwWiederherstellen()"), QStringLiteral("AnwVollbild()")},
                    [](const QString &d) { return QStringLiteral("DateiÖffnen(DateiName:%1)").arg(zitat(d)); },
                    false},
                   cDatei, lSenden, lNeu, mctvbefehl);
}

bool tvAMI(const QString &cDatei, bool lSenden, bool lNeu, const QStringList &mctvbefehl)
{
    // There are no start commands, so without a file name nothing at all is sent.
    return starten({{}, [](const QString &d) { return QStringLiteral("[FileOpen(%1 1 \"\")]").arg(zitat(d)); }, false},
                   cDatei, lSenden, lNeu, mctvbefehl);
}

bool tvWW7ro(const QString &cDatei)
{
    // The order matters: the document has to be open before the template ro.dot can be attached to
    // it and the protection set. No queue is taken, and the opening command is sent whatever
    // cDatei holds.
    return uebergeben(kDeutschStart
                      + QStringList{QStringLiteral("[DateiÖffnen .Name= %1, .Schreibgeschützt=1]").arg(zitat(cDatei)),
                                    QStringLiteral("[DateiDokVorlagen .DokVorlage = %1,.VerbindenFV = 1]").arg(ro()),
                                    QStringLiteral("[ExtrasDokumentSchützen .Art=2]")});
}

bool tvWW8ro(const QString &cDatei)
{
    // Opens read-only first and then attaches ro.dot to the opened document; here the hand-over
    // ends with the template command.
    return uebergeben(kEnglischStart
                      + QStringList{QStringLiteral("[FileOpen .Name= %1, .Readonly=1]").arg(zitat(cDatei)),
                                    QStringLiteral("[FileTemplates .Template = %1,.LinkStyles = 1]").arg(ro())});
}

// No word processor keeps running between hand-overs: there is nothing to
// minimise.
bool tvWW6aus()
{
    return true;
}

bool tvWW7aus()
{
    return true;
}

bool tvWW8aus()
{
    return true;
}

// ------------------------------------------------------------------ queue

bool tvBefehl(QStringList &mctvbefehl, const QString &cBefehl)
{
    // Queued as it is, for any tvname and without a look at its syntax. The procedures that write
    // commands of their own queue nothing when sprache gives Keine.
    mctvbefehl.append(cBefehl);
    return true;
}

bool tvBefehlAusfuehren(QStringList &mctvbefehl, const QString &cBefehl)
{
    // "TV" is the prefix that marks a text as a call of one of the procedures in the table.
    return vz::glhandover::befehlAusfuehren(mctvbefehl, cBefehl, QLatin1String("TV"), prozeduren());
}

using vz::glhandover::marke;

bool tvFettEin(QStringList &q, const QString &m)
{
    // The bookmark is only a condition: bold is switched on where the cursor stands, not at the
    // mark. To write at the mark, tvGehezuMarke has to be queued first.
    return anMarke(q, marke(m), QStringLiteral("Fett 1"), QStringLiteral("Bold 1"));
}

bool tvFettAus(QStringList &q, const QString &m)
{
    // Tied to the same kind of condition as tvFettEin, so with the same mark both are carried out
    // or both passed over, as long as the mark is not set or deleted in between.
    return anMarke(q, marke(m), QStringLiteral("Fett 0"), QStringLiteral("Bold 0"));
}

bool tvTab(QStringList &q, const QString &m)
{
    return anMarke(q, marke(m), QStringLiteral("SendKeys \"{Tab}\""), QStringLiteral("SendKeys \"{Tab}\""));
}

bool tvTabZeile(QStringList &q, const QString &m)
{
    // Queues the same command as tvTab; the name is kept as a second way to call it.
    return tvTab(q, m);
}

bool tvRueck(QStringList &q, const QString &m)
{
    return anMarke(q, marke(m), QStringLiteral("SendKeys \"{Rück}\""), QStringLiteral("SendKeys \"{Rück}\""));
}

bool tvAbsatz(QStringList &q, const QString &m)
{
    return anMarke(q, marke(m), QStringLiteral("EinfügenAbsatz"), QStringLiteral("InsertPara"));
}

bool tvGehezuMarke(QStringList &queue, const QString &m)
{
    // The name is brought into its standard form once and used twice, as the condition and as the
    // target, so the two cannot differ. Without the mark the cursor stays where it is.
    const QString mk = marke(m);
    return anMarke(queue, mk, QStringLiteral("BearbeitenGeheZu .Ziel = %1").arg(zitat(mk)),
                   QStringLiteral("EditGoTo .Destination = %1").arg(zitat(mk)));
}

bool tvLoeschenMarke(QStringList &queue, const QString &m)
{
    // Removes the bookmark itself. Commands queued later for the same mark then no longer find it,
    // unless tvEinfuegenMarke sets it again.
    const QString mk = marke(m);
    return anMarke(queue, mk, QStringLiteral("BearbeitenTextmarke .Name = %1, .Löschen").arg(zitat(mk)),
                   QStringLiteral("EditBookmark .Name = %1, .Delete").arg(zitat(mk)));
}

bool tvFeldMarkieren(QStringList &q, const QString &m)
{
    // Selects the sentence at the cursor, so the cursor has to be moved to the field beforehand,
    // as tvTextUeberschreiben does.
    return anMarke(q, marke(m), QStringLiteral("MarkierungAktuellSatz"), QStringLiteral("SelectCurSentence"));
}

bool tvEinfuegen(QStringList &queue, const QString &m, const QString &cText)
{
    const QString mk = marke(m);
    // The text is cut into pieces, and each becomes a command with its own bookmark condition.
    // They are queued in order, so the pieces join up at the cursor to the whole text. The cursor
    // is not moved to the mark; tvTextEinfuegen does that.
    for (const QString &stueck : vz::glhandover::stuecke(cText))
        anMarke(queue, mk, QStringLiteral("Einfügen %1").arg(zitat(stueck)), QStringLiteral("Insert %1").arg(zitat(stueck)));
    return true;
}

bool tvTabelleZeileMarkieren(QStringList &q, const QString &m)
{
    // From here to tvZeichenLoeschen the bookmark name goes into the condition exactly as the
    // caller gave it, without passing through marke.
    return anMarke(q, m, QStringLiteral("TabelleZeileMarkieren"), QStringLiteral("TableSelectRow"));
}

bool tvTabelleZeileLoeschen(QStringList &q, const QString &m)
{
    // Acts on the table row at the cursor; the bookmark decides only whether the command is
    // carried out.
    return anMarke(q, m, QStringLiteral("TabelleZeileLöschen"), QStringLiteral("TableDeleteRow"));
}

bool tvAnfangZeile(QStringList &q, const QString &m)
{
    return anMarke(q, m, QStringLiteral("BeginnZeile"), QStringLiteral("StartOfLine"));
}

bool tvEndeZeile(QStringList &q, const QString &m)
{
    return anMarke(q, m, QStringLiteral("EndeZeile"), QStringLiteral("EndOfLine"));
}

bool tvAnfangDokument(QStringList &q, const QString &m, bool lBedingung)
{
    // Two conditions apply at different times: with lBedingung false nothing is queued at all,
    // otherwise the bookmark is tested when the queue is carried out.
    return anMarke(q, m, QStringLiteral("BeginnDokument"), QStringLiteral("StartOfDocument"), lBedingung);
}

bool tvEndeDokument(QStringList &q, const QString &m, bool lBedingung)
{
    return anMarke(q, m, QStringLiteral("EndeDokument"), QStringLiteral("EndOfDocument"), lBedingung);
}

bool tvEinfuegenSeitenumbruch(QStringList &q, const QString &m, bool lBedingung)
{
    // The break goes in at the cursor and not at the bookmark, so a jump has to be queued before
    // it if the place matters.
    return anMarke(q, m, QStringLiteral("EinfügenSeitenwechsel"), QStringLiteral("InsertPageBreak"), lBedingung);
}

bool tvZeichenLinks(QStringList &q, const QString &m, double n)
{
    // With 3 this queues "ZeichenLinks 3" or "CharLeft 3", each inside the bookmark condition.
    return anMarke(q, m, QStringLiteral("ZeichenLinks ") + anzahl(n), QStringLiteral("CharLeft ") + anzahl(n));
}

bool tvZeichenRechts(QStringList &q, const QString &m, double n)
{
    return anMarke(q, m, QStringLiteral("ZeichenRechts ") + anzahl(n), QStringLiteral("CharRight ") + anzahl(n));
}

bool tvZeichenHoch(QStringList &q, const QString &m, double n)
{
    // In German this is the same command as in tvZeilenHoch; only the English texts differ,
    // "CharUp" here and "LineUp" there. tvZeichenRunter and tvZeilenRunter are paired in the same
    // way.
    return anMarke(q, m, QStringLiteral("ZeileOben ") + anzahl(n), QStringLiteral("CharUp ") + anzahl(n));
}

bool tvZeichenRunter(QStringList &q, const QString &m, double n)
{
    return anMarke(q, m, QStringLiteral("ZeileUnten ") + anzahl(n), QStringLiteral("CharDown ") + anzahl(n));
}

bool tvZeilenHoch(QStringList &q, const QString &m, double n)
{
    return anMarke(q, m, QStringLiteral("ZeileOben ") + anzahl(n), QStringLiteral("LineUp ") + anzahl(n));
}

bool tvZeilenRunter(QStringList &q, const QString &m, double n)
{
    return anMarke(q, m, QStringLiteral("ZeileUnten ") + anzahl(n), QStringLiteral("LineDown ") + anzahl(n));
}

bool tvZeichenLoeschen(QStringList &q, const QString &m, double n)
{
    // The number goes into the command with its sign, as in the moves above; only its decimals are
    // rounded away.
    return anMarke(q, m, QStringLiteral("BearbeitenLöschen ") + anzahl(n), QStringLiteral("EditClear ") + anzahl(n));
}

bool tvEinfuegenMarke(QStringList &queue, const QString &m)
{
    // Queued without a condition, because the bookmark need not exist yet. It is set where the
    // cursor or the selection is when the command is carried out, and it passes through marke so
    // that the later conditions find the same name.
    const QString mk = zitat(marke(m));
    return ohneMarke(queue, QStringLiteral("[BearbeitenTextmarke .Name = %1, .Hinzufügen]").arg(mk),
                     QStringLiteral("[EditBookmark .Name = %1, .Add]").arg(mk));
}

bool tvFelderAnsicht(QStringList &q, bool lAn)
{
    // The switch is written as a number: true gives "[ViewFieldCodes 1]", false "[ViewFieldCodes
    // 0]".
    return ohneMarke(q, QStringLiteral("[AnsichtFeldfunktionen %1]").arg(lAn ? 1 : 0),
                     QStringLiteral("[ViewFieldCodes %1]").arg(lAn ? 1 : 0));
}

bool tvSDSteuersatz(QStringList &queue, const QString &cQuelle)
{
    // The source name is quoted as given; it is neither trimmed nor looked up here, unlike the
    // file in tvDateiOeffnen. The same holds for the data source in tvSDDatensatz.
    return ohneMarke(queue, QStringLiteral("[SeriendruckÖffnenSteuersatzQuelle .Name = %1]").arg(zitat(cQuelle)),
                     QStringLiteral("[MailMergeOpenHeaderSource .Name = %1]").arg(zitat(cQuelle)));
}

bool tvSDDatensatz(QStringList &queue, const QString &cQuelle)
{
    return ohneMarke(queue, QStringLiteral("[SeriendruckÖffnenDatenQuelle .Name = %1]").arg(zitat(cQuelle)),
                     QStringLiteral("[MailMergeOpenDataSource .Name = %1]").arg(zitat(cQuelle)));
}

bool tvSeriendruckInDokument(QStringList &q)
{
    // Needs the sources queued before it by tvSDSteuersatz and tvSDDatensatz, since the queue is
    // carried out in order.
    return ohneMarke(q, QStringLiteral("[SeriendruckInDokument]"), QStringLiteral("[MailMergeToDoc]"));
}

bool tvMakroAusfuehren(QStringList &queue, const QString &cMakro, bool lBedingung)
{
    // m is here the macro name, trimmed and quoted, not a bookmark. lBedingung is the only
    // condition and is decided while queuing.
    const QString m = zitat(cMakro.trimmed());
    return ohneMarke(queue, QStringLiteral("[ExtrasMakro .name=%1, .ausführen]").arg(m),
                     QStringLiteral("[ToolsMacro name:=%1, run:=1]").arg(m), lBedingung);
}

bool tvDateiOeffnen(QStringList &queue, const QString &cDatei)
{
    const QString datei = cDatei.trimmed();
    // A missing file is left out silently and the answer is still true. The language is asked
    // first, so no file is looked up when nothing could be queued anyway.
    if (sprache() == Sprache::Keine || !dateiDa(datei))
        return true;
    // The trimmed name goes into the command, not the local path; uebergeben gives the word
    // processor glLokalerPfad to resolve it when the command is carried out.
    return ohneMarke(queue, QStringLiteral("[DateiÖffnen .Name = %1]").arg(zitat(datei)),
                     QStringLiteral("[FileOpen .Name = %1]").arg(zitat(datei)));
}

bool tvDateiEinfuegen(QStringList &queue, const QString &cDatei, bool lBedingung)
{
    const QString datei = cDatei.trimmed();
    // The tests run from cheap to costly, and the disk is asked only when the command would really
    // be queued. The file is looked for now, so it has to exist before the queue is sent.
    if (sprache() == Sprache::Keine || !lBedingung || !dateiDa(datei))
        return true;
    return ohneMarke(queue, QStringLiteral("[EinfügenDatei .Name = %1]").arg(zitat(datei)),
                     QStringLiteral("[InsertFile .Name = %1]").arg(zitat(datei)));
}

// Queues two commands, creating a document and saving it as cDatei. Types 0 and 1 name the
// template and pass the type on as the switch for a new template; type 2 creates a plain document
// and leaves cVorlage unused. Any other type queues nothing and still answers true.
bool tvDateiNeu(QStringList &queue, const QString &cDatei, const QString &cVorlage, int nTyp)
{
    const Sprache s = sprache();
    if (s == Sprache::Keine || nTyp < 0 || nTyp > 2)
        return true;
    const QString datei = zitat(cDatei.trimmed());
    const QString vorlage = zitat(cVorlage.trimmed());
    // Only type 1 is saved with format 1; types 0 and 2 use format 0. With WW8,
    // tvDateiNeu("C:\a.dot", "C:\v.dot", 1) thus queues "[FileNew Template:="C:\v.dot",
    // NewTemplate:=1]" and "[FileSaveAs .Name="C:\a.dot", .format=1]".
    const int format = nTyp == 1 ? 1 : 0;
    if (s == Sprache::Deutsch) {
        queue << (nTyp == 2 ? QStringLiteral("[DateiNeu]")
                            : QStringLiteral("[DateiNeu .Dokvorlage=%1, .DokVorlageNeu=%2]").arg(vorlage).arg(nTyp));
        // Must follow the command that creates the document, because it saves whatever is then the
        // current one.
        queue << QStringLiteral("[DateiSpeichernUnter .Name=%1, .format=%2]").arg(datei).arg(format);
    } else {
        queue << (nTyp == 2 ? QStringLiteral("[FileNew]")
                            : QStringLiteral("[FileNew Template:=%1, NewTemplate:=%2]").arg(vorlage).arg(nTyp));
        queue << QStringLiteral("[FileSaveAs .Name=%1, .format=%2]").arg(datei).arg(format);
    }
    return true;
}

// ------------------------------------------------------------------ combined

bool tvMarkieren(QStringList &queue, const QString &cErste, const QString &cLetzte)
{
    const Sprache s = sprache();
    if (s == Sprache::Englisch) {
        const QString erste = zitat(marke(cErste));
        const QString letzte = zitat(marke(cLetzte));
        // One entry holds three commands here, while the German branch queues three entries; code
        // that counts or searches the queue must allow for both. The first jump sets the start,
        // extending is switched on, and the second jump then selects up to the last mark.
        queue << QStringLiteral("[if ExistingBookmark(%1) then EditGoTo .Destination = %1][ExtendSelection]"
                                "[if ExistingBookmark(%2) then EditGoTo .Destination = %2]")
                     .arg(erste, letzte);
        return true;
    }
    if (s == Sprache::Deutsch) {
        tvGehezuMarke(queue, cErste);
        // Has to stand between the two jumps: before the first it would extend the selection from
        // the old cursor position, after the second there would be nothing left to extend. It has
        // no condition, so it is carried out even when the first mark is missing.
        queue << QStringLiteral("[MarkierungErweitern]");
        tvGehezuMarke(queue, cLetzte);
    }
    return true;
}

bool tvTextEinfuegen(QStringList &q, const QString &m, const QString &cText)
{
    // The jump comes first because tvEinfuegen writes at the cursor. Both are tied to the same
    // mark, so without it neither is carried out.
    tvGehezuMarke(q, m);
    return tvEinfuegen(q, m, cText);
}

bool tvUeberschreiben(QStringList &queue, const QString &m, const QString &cText)
{
    // The sentence at the cursor is selected first, so that the insertion meets a selection. No
    // jump is queued; tvTextUeberschreiben adds one.
    tvFeldMarkieren(queue, m);
    // The whole text goes into one command here, not into pieces as in tvEinfuegen, so an empty
    // text also gives exactly one insertion.
    return anMarke(queue, marke(m), QStringLiteral("Einfügen %1").arg(zitat(cText)), QStringLiteral("Insert %1").arg(zitat(cText)));
}

bool tvTextUeberschreiben(QStringList &q, const QString &m, const QString &cText)
{
    // The order carries the result: jump to the mark, select the sentence there, then insert. Only
    // the first piece of a long text meets the selection, and the others follow at the cursor
    // behind it.
    tvGehezuMarke(q, m);
    tvFeldMarkieren(q, m);
    return tvEinfuegen(q, m, cText);
}
