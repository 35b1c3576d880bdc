#pragma once

#include <QString>

// Copies every user of the current business year that a previous business
// year does not know into that year's user table. The previous years are the
// years of `jaab` before the year of setting `aktujahr` whose data folder
// ("dat" followed by the year, beside the current database folder) exists;
// years without a folder are skipped. A user is copied with his login id,
// password (as stored: its hash), staff number, salutation, names, room, net
// login, phones, fax, e-mail, attachment folder and the three rights strings;
// users already present in a previous year are left as they are there, with
// their rights and passwords. While it works, "Einfügen --- " + year + "---" +
// user id shows as a transient text. The current year's data session is never
// left: each previous year is written in a session of its own, each year in
// one transaction. Works in the current data session.
void bhUserVorjahre();
