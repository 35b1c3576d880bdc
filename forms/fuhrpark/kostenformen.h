#pragma once

// Enters the forms of the vehicle cost ledger, the year readings and the
// maintenance kinds in the table of forms (the start-mask entries open them by
// name): vefumakost (kind, number), vefumawart (kind, number, date, from-time),
// stfmKostKM (number), stwart (staff kinds).
void fuhrparkKostenformenAnmelden();
