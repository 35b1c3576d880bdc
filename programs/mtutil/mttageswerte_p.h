#pragma once

#include "programs/mtutil/mtkontext.h"

// The run's window on a person's values (mtTageswerteLesen, mtzeitwert.h)
// keeping the values it is given itself: for the preprocessing run, which
// saves its days in blocks.
//
// From mtTageswerteSelbstHalten on, a value that mtZeitwertSetzen appends to
// a key without a row of the cursor is kept in the window, not in the
// cursor, and replaced, lessened and removed there (mtZeitwertSetzen,
// mtZeitwertMindern, mtZeitwertLoeschen); the sums and balances over the
// window's days count it as a row of the cursor. Before anything reads the
// cursor itself - a hook's exchange, a read past the window's person or
// days, a writer without a step of its own (mt_zeitwert_Ins_Upd), a change
// of the cursor past the window, the window's end - the values go into the
// cursor (mtTageswerteEinbringen), appended in their order as the writers
// would have appended them. mtTageswerteSchreiben writes them into the table
// inside the caller's open level after the caller saved the cursor
// (vz::db::insertAtOnce), in their order, so that the stored rows are those
// a save of the cursor would have stored. False after a reported failure
// (the caller rolls its level back). mtTageswerteVergessen drops what was
// not written.
void mtTageswerteSelbstHalten(vz::mt::Kontext &kontext);
bool mtTageswerteEinbringen(vz::mt::Kontext &kontext);
bool mtTageswerteSchreiben(vz::mt::Kontext &kontext);
