#pragma once

#include <QString>

namespace vz::db {
class DataEnvironment;
}

// The set-up of a form's data environment (its private set of open tables)
// and of the program's data search path.
//
// The search path, setting `setpath` (folders separated by ";"), is the only
// link between forms and data folders: the database `vazido` and the tables a
// form opens by path are found in its first folder. Pointing `setpath` at
// another folder (another tenant, a past business year "dat2023") makes every
// form set up afterwards work on that folder's data; tables already open stay
// where they are.

// With a data environment (called when it initialises, with the form's
// status: 1 read only, 2 full access):
//   1. `setpath`, when not empty, becomes the program's data search path
//      (every entry a folder of this machine; when an entry cannot be mapped,
//      which is reported, the search path stays as it was);
//   2. the tables close (when they open automatically), every cursor object
//      whose member name begins with "Cursor" keeps only the file name of its
//      database ("..\dat\vazido.dbc" becomes "vazido.dbc") or, without a
//      database, of its table path ("..\dat\auft.dbf" becomes "auft.dbf");
//   3. with status 1 every cursor object becomes read-only;
//   then the tables open again (when automatic), now along the search path.
//   4. The data settings of the settings object are applied to the data
//      environment's set of tables, in the order setansi, setautosave,
//      setblocksize, setcarry, (the fixed date rules), setcollate, setconfirm,
//      setcurrency, setcursor, (the current database), setdate, setdecimals,
//      setdeleted, setdelimiters, setescape, setexact, setexclusive,
//      setfields, setfixed, sethelp, sethours, setkeycomp, setlock, setmarkto,
//      setmemowidth, setmultilocks, setnear, setnull, setnulldisplay,
//      setpalette, setpoint, setrefresh, setreprocess, setsafety,
//      setseparator, settalk, setunique; an empty value is not applied, nor is
//      a numeric one that reads as 0. sethelp only when it names a file ending
//      in "HLP" or "CHM" (any case) that exists.
//   5. Current database (when setting `inidatei` is not empty): with
//      `setdatabase` empty the application's database, if there is one;
//      otherwise `setdatabase`, which also becomes the application's database.
//   6. Fixed rules: four-digit years; two-digit years typed 00 to 49 are 20xx,
//      50 to 99 19xx.
// Without a data environment, steps 1 and 4 to 6 only, the settings applied
// to the current data session (the program's main set), when there is one.
// glDBCPfad() answers the folder of the current session's database from then
// on. True; false after a table could not be opened again (reported).
bool glSetDataEnv(vz::db::DataEnvironment *oData = nullptr, int pnStatus = 0);

// Unless setting `standalone` is "0" (also while it holds no value): every
// cursor object of the data environment that names a database forgets it, so
// that its table is opened by its name along the search path. Called before
// the tables open.
void glDelDatabase(vz::db::DataEnvironment &oData);

// The application's database (the database the program opened at start),
// empty when it has none; step 5 of glSetDataEnv sets it.
QString glAnwendungsDatenbank();
void glSetAnwendungsDatenbank(const QString &name);
