#pragma once

#include <QString>

// Mail sending of the global procedure library: glMailTo is the one procedure
// through which the system sends an e-mail.
//
// The way is a code (a text, blanks around it ignored):
//   "1"   over the SMTP server of the settings, then the message
//         "Die E-Mail wurde versendet!"
//   "11"  the same without the message
//   "2"   a new mail in the workstation's mail program, with the recipient,
//         subject, text and the attachments argument as one file (the user
//         sends it from there)
//   "3"   a "mailto:" link opened by the desktop: recipient, subject, text and
//         attachments, each trimmed and percent-encoded (line breaks as CR LF)
//   "4"   a new mail in the mail program with To and Cc, the subject trimmed,
//         the text as given and every file of the comma-separated
//         attachments argument (the user sends it from there, or completes it
//         when no recipient is given)
//   "0" and every other text: nothing is sent and nothing reported.
// Ways "2" and "4" stand in for the MAPI client and Outlook of Windows
// workstations: both hand the mail to the desktop's mail program
// (vz::ui::desktop(), xdg-email).
//
// SMTP settings: `smtp_serveraddress`, `smtp_serverport` (its leading digits;
// port 465 means TLS from the start, any other port STARTTLS when the server
// offers it), `smtp_senduser` and `smtp_sendpw` (login only when a user is
// set), `smtp_contenttype` ("text/plain" or "text/html"), `smtp_logfile` (a
// plain file name in the database folder for the protocol log; empty: none;
// the log never holds the login). Sender address `user_email`, or
// `smtp_sendmail` when the user has none; sender name `smtp_sendname`, " - "
// and the user's `user_anrede`, `user_name2` and `user_name1`, the non-empty
// ones trimmed and separated by one blank, trailing blanks removed.
//
// While the SMTP server is being reached, the status bar shows "Versuche zum
// E-Mail-Server zu verbinden:". Every failure (server, login, recipient,
// missing attachment, missing mail program) is shown with glFehler. Callers
// that send mails as part of a save call glMailTo only after the save has
// committed.

// How glMailTo ended.
enum class MailErgebnis {
    Gesendet,                 // the SMTP server took the mail
    AnMailprogrammUebergeben, // the desktop took the link or the new mail (ways "2", "3", "4")
    NichtGesendet,            // way "0" or a way not in the list: nothing was done
    Fehlgeschlagen,           // the way failed; the error has been shown
};

// True when the mail went out or was handed to the mail program: only then
// may a caller record the mailing (day and user of the mailing).
bool glMailVerschickt(MailErgebnis ergebnis);

// Sends one mail. pcEmpfaenger and pcCc hold one address or several separated
// by "," or ";"; pcAnhaenge one full path or several separated by ","; a null
// pcArt means setting `email`. pcCc serves the SMTP ways and way "4" only.
MailErgebnis glMailTo(const QString &pcEmpfaenger, const QString &pcBetreff, const QString &pcText,
                      const QString &pcAnhaenge = QString(), const QString &pcArt = QString(),
                      const QString &pcCc = QString());
